#include "disassembler.h"

#include "bus.h"
#include "registers6809.h"

#include <cstdio>
#include <cstring>

namespace {

void appendHex(std::string &line, const char *format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    line += text;
}

void padTo(std::string &line, size_t column)
{
    if (line.size() < column)
        line.append(column - line.size(), ' ');
}

// Extra bytes after an indexed postbyte: 1 for the 8-bit forms, 2 for the
// 16-bit ones (offset, PC-relative, extended indirect); none otherwise.
int indexedOffsetBytes(uint8_t postbyte)
{
    if (!(postbyte & 0x80))
        return 0;
    switch (postbyte & 0x9F) {
    case 0x88: case 0x98: case 0x8C: case 0x9C: return 1;
    case 0x89: case 0x99: case 0x8D: case 0x9D: case 0x9F: return 2;
    default: return 0;
    }
}

// Page-1 jumps, branches and calls; prefixed instructions never count.
bool isTransfer(uint8_t opcode)
{
    return opcode == 0x0E || opcode == 0x6E || opcode == 0x7E || opcode == 0x16 || opcode == 0x17 ||
           (opcode >= 0x20 && opcode <= 0x2F) || opcode == 0x8D || opcode == 0x9D || opcode == 0xAD ||
           opcode == 0xBD;
}

// An undefined TFR/EXG register code is shown as "inv".
const char *transferRegisterName(int code)
{
    const registers6809::Description *r = registers6809::fromTransferCode(code);
    return r ? r->name : "inv";
}

bool isCall(uint8_t opcode)
{
    return opcode == 0x17 || opcode == 0x8D || opcode == 0x9D || opcode == 0xAD || opcode == 0xBD;
}

} // namespace

const char *const CDisassembler::indexRegisterNames[4] = {"X", "Y", "U", "S"};

CDisassembler::CDisassembler()
{
    std::memcpy(pages, opcodeTable.page, sizeof pages);
}

QString CDisassembler::disassemble(CBus &bus, uint16_t start)
{
    if (start != 0)
        address = start;
    targetAddress = 0;
    const uint16_t instructionStart = address;

    std::string line;
    line.reserve(64);
    appendHex(line, " %04X ", instructionStart);

    uint8_t opcode = bus.readByte(address);
    bool transfer = false;
    bool call = false;
    if (opcode == 0x10 || opcode == 0x11) {
        appendHex(line, "%02X", opcode);
        page = opcode == 0x10 ? 1 : 2;
        ++address;
        opcode = bus.readByte(address);
    } else {
        page = 0;
        transfer = isTransfer(opcode);
        call = isCall(opcode);
    }
    appendHex(line, "%X ", opcode);

    const OpcodeInfo &info = pages[page][opcode];
    const uint16_t opcodeAddress = address;
    const int prefixLength = page ? 2 : 1;
    // Bytes after the opcode, read once each: a read can have side effects
    // (the PIA clears its flags on a data read).
    uint8_t bytes[4] = {};
    int byteCount = info.length - prefixLength;
    if (byteCount < 0)
        byteCount = 0;
    if (byteCount > 2)
        byteCount = 2;
    for (int i = 0; i < byteCount; ++i)
        bytes[i] = bus.readByte(uint16_t(opcodeAddress + 1 + i));

    int length = info.length;
    const AddressingMode mode = AddressingMode(info.mode);
    uint8_t postbyte = 0;
    if (mode == AddressingMode::Indexed && byteCount >= 1) {
        postbyte = bytes[0];
        const int extra = indexedOffsetBytes(postbyte);
        for (int i = 0; i < extra; ++i)
            bytes[byteCount + i] = bus.readByte(uint16_t(opcodeAddress + 1 + byteCount + i));
        byteCount += extra;
        length += extra;
    }
    const uint16_t next = uint16_t(instructionStart + length);

    auto byteAt = [&](int i) { return unsigned(bytes[i]); };
    auto wordAt = [&](int i) { return unsigned(bytes[i] << 8 | bytes[i + 1]); };
    auto finish = [&](uint16_t target) {
        address = next;
        page = 0;
        returnTo = call ? next : 0;
        targetAddress = transfer ? target : 0;
        return QString::fromUtf8(line.c_str());
    };

    // The undefined indexed postbytes end the line right after the opcode.
    if (mode == AddressingMode::Indexed) {
        switch (postbyte & 0x9F) {
        case 0x87: case 0x8A: case 0x8E: case 0x8F: case 0x90: case 0x92: case 0x97: case 0x9A: case 0x9E:
            if (postbyte & 0x80)
                return finish(0);
            break;
        default: break;
        }
    }

    for (int i = 0; i < byteCount; ++i)
        appendHex(line, "%02X ", bytes[i]);

    const char *const undefinedText = " Illegal Erreur adressage";
    const char *const unknownModeText = " Illegal Erreur mnémonique";
    if (mode == AddressingMode::Undefined) {
        // Blanks up to and including column 28: the text's own leading blank
        // stands in the mnemonic column, 29.
        padTo(line, 29);
        line += undefinedText;
        return finish(0);
    }
    if (mode > AddressingMode::Undefined || mode == AddressingMode::Page2Prefix ||
        mode == AddressingMode::Page3Prefix || int32_t(mode) < 0) {
        line += unknownModeText;
        return finish(0);
    }

    padTo(line, 29);
    line.append(info.mnemonic, strnlen(info.mnemonic, 5));
    padTo(line, 36);

    uint16_t target = 0;
    switch (mode) {
    case AddressingMode::Inherent:
        break;
    case AddressingMode::Direct:
        target = uint16_t(byteAt(0));
        appendHex(line, "<$%04X ", target);
        break;
    case AddressingMode::Extended:
        target = uint16_t(wordAt(0));
        appendHex(line, ">$%04X ", target);
        break;
    case AddressingMode::Immediate8:
        appendHex(line, "#$%02X ", byteAt(0));
        break;
    case AddressingMode::Immediate16:
        appendHex(line, "#$%04X ", wordAt(0));
        break;
    case AddressingMode::Relative:
        target = uint16_t(next + int8_t(bytes[0]));
        appendHex(line, "%04X ", target);
        break;
    case AddressingMode::LongRelative:
        target = uint16_t(next + wordAt(0));
        appendHex(line, "%04X ", target);
        break;
    case AddressingMode::RegisterPair:
        line += transferRegisterName(bytes[0] >> 4);
        line += ',';
        line += transferRegisterName(bytes[0] & 0x0F);
        break;
    case AddressingMode::StackListS:
    case AddressingMode::StackListU:
        for (int bit = 0; bit < 8; ++bit) {
            if (!(bytes[0] & (1 << bit)))
                continue;
            const auto r = registers6809::stackListRegister(bit, mode == AddressingMode::StackListU);
            line += registers6809::describe(r).name;
            line += ',';
        }
        break;
    case AddressingMode::Indexed: {
        const char *r = indexRegisterNames[(postbyte >> 5) & 3];
        auto add = [&](const char *before, const char *after) {
            line += before;
            line += r;
            line += after;
        };
        bool knownTarget = false;
        if (!(postbyte & 0x80)) {
            appendHex(line, "%02X,", postbyte & 0x1F);
            add("", " ");
            break;
        }
        switch (postbyte & 0x9F) {
        case 0x84: add("0,", " "); break;
        case 0x94: add("[0,", "] "); break;
        case 0x88: appendHex(line, "%02X,", byteAt(1)); add("", " "); break;
        case 0x98: appendHex(line, "[%02X,", byteAt(1)); add("", "] "); break;
        case 0x89: appendHex(line, "%04X ,", wordAt(1)); add("", " "); break;
        case 0x99: appendHex(line, "[%04X ,", wordAt(1)); add("", "] "); break;
        case 0x86: add("A,", " "); break;
        case 0x96: add("[A,", "] "); break;
        case 0x85: add("B,", " "); break;
        case 0x95: add("[B,", "] "); break;
        case 0x8B: add("D,", " "); break;
        case 0x9B: add("[D,", "] "); break;
        case 0x80: add(",", "+ "); break;
        case 0x81: add(",", "++ "); break;
        case 0x91: add("[,", "++]"); break;
        case 0x82: add(",-", ""); break;
        case 0x83: add(",--", ""); break;
        case 0x93: add("[,--", "]"); break;
        case 0x8C:
            target = uint16_t(next + int8_t(bytes[1]));
            appendHex(line, "<$%04X ,PCR", target);
            knownTarget = true;
            break;
        case 0x9C:
            target = uint16_t(next + int8_t(bytes[1]));
            appendHex(line, "[$%04X ,PCR]", target);
            knownTarget = true;
            break;
        case 0x8D:
            target = uint16_t(next + wordAt(1));
            appendHex(line, "$%04X ,PCR ", target);
            knownTarget = true;
            break;
        case 0x9D:
            target = uint16_t(next + wordAt(1));
            appendHex(line, "[$%04X ,PCR] ", target);
            knownTarget = true;
            break;
        case 0x9F:
            target = uint16_t(wordAt(1));
            appendHex(line, "[%04X ]", target);
            knownTarget = true;
            break;
        default: break;
        }
        // A JMP or JSR through a register goes where the register points
        // when it runs, which memory alone cannot tell: no target then.
        if (!knownTarget)
            target = 0;
        break;
    }
    default:
        break;
    }
    return finish(target);
}
