/*
 * Turns the bytes at an address into a decoded structure, then words that structure as one line
 * with fixed columns. Decoding picks a record by prefix and opcode, fetches the operand bytes that
 * record calls for, and only then works out values and addresses, because relative targets are
 * measured from the end of the instruction. Wording needs no bus: lineText() uses nothing but the
 * structure. disassemble() joins the two and leaves the next address, target and return address in
 * the object for the caller and for the following call.
 */
#include "disassembler.h"

#include "bus.h"
#include "registers6809.h"

#include <cstdio>
#include <cstring>

namespace {

void appendHex(std::string &line, const char *format, unsigned value)
{
    // Sixteen characters hold the longest text made here, "[$%04X ,PCR] ", which is 13 characters
    // and a terminator for a 16-bit value. A longer format would be cut by snprintf without
    // notice.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    line += text;
}

void padTo(std::string &line, size_t column)
{
    // A line already at or past the column is left as it is, so the next text then follows without
    // a blank.
    if (line.size() < column)
        line.append(column - line.size(), ' ');
}

// An undefined TFR/EXG register code is shown as "inv".
const char *transferRegisterName(int code)
{
    const registers6809::Description *r = registers6809::fromTransferCode(code);
    return r ? r->name : "inv";
}

IndexedForm indexedForm(uint8_t postbyte)
{
    // With bit 7 clear the low five bits are the offset itself, so this test must come before any
    // look at them as a form number.
    if (!(postbyte & 0x80))
        return IndexedForm::Offset5;
    if (isUndefinedIndexedForm(postbyte))
        return IndexedForm::Undefined;
    // Bit 4 only tells direct from indirect, so the low four bits are enough to name the form once
    // the undefined postbytes are gone.
    switch (postbyte & 0x0F) {
    case 0x0: return IndexedForm::PostIncrement;
    case 0x1: return IndexedForm::PostIncrement2;
    case 0x2: return IndexedForm::PreDecrement;
    case 0x3: return IndexedForm::PreDecrement2;
    case 0x4: return IndexedForm::NoOffset;
    case 0x5: return IndexedForm::AccumulatorB;
    case 0x6: return IndexedForm::AccumulatorA;
    case 0x8: return IndexedForm::Offset8;
    case 0x9: return IndexedForm::Offset16;
    case 0xB: return IndexedForm::AccumulatorD;
    case 0xC: return IndexedForm::ProgramCounter8;
    case 0xD: return IndexedForm::ProgramCounter16;
    case 0xF: return IndexedForm::ExtendedIndirect; // 0x9F: 0x8F is undefined
    default: return IndexedForm::Undefined;
    }
}

// Needs d.next and the operand bytes to be filled in already, since the PC-relative forms add
// their offset to d.next.
void decodeIndexed(DecodedInstruction &d)
{
    const uint8_t *op = d.operand();
    d.postbyte = op[0];
    d.indexedForm = indexedForm(d.postbyte);
    d.indexRegister = (d.postbyte >> 5) & 3;
    // Both bits are needed: when bit 7 is clear, bit 4 is the sign of the 5-bit offset. So 0x94 is
    // indirect, while 0x1F is the plain offset -1.
    d.indirect = (d.postbyte & 0x90) == 0x90;
    const uint16_t word = uint16_t(op[1] << 8 | op[2]);
    switch (d.indexedForm) {
    case IndexedForm::Offset5:
        // The shift left drops the register bits and brings the offset's sign to bit 7; the shift
        // right then spreads it. Postbyte 0x1F gives 0xF8, that is -8, then -1; 0x10 gives -128,
        // then -16.
        d.offset = int16_t(int8_t(uint8_t(d.postbyte << 3)) >> 3);
        break;
    case IndexedForm::Offset8:
        d.offset = int8_t(op[1]);
        break;
    case IndexedForm::Offset16:
        d.offset = int16_t(word);
        break;
    case IndexedForm::ProgramCounter8:
        d.offset = int8_t(op[1]);
        d.hasAddress = true;
        // For a three-byte instruction at 0x1000 with offset byte 0xFD, next is 0x1003 and the
        // address is 0x1003 - 3 = 0x1000. The cast wraps the sum to 16 bits.
        d.operandAddress = uint16_t(d.next + d.offset);
        break;
    case IndexedForm::ProgramCounter16:
        d.offset = int16_t(word);
        d.hasAddress = true;
        d.operandAddress = uint16_t(d.next + word);
        break;
    case IndexedForm::ExtendedIndirect:
        d.hasAddress = true;
        d.operandAddress = word;
        break;
    default:
        break;
    }
}

// The indexed operand in the disassembly line's notation: offsets as their
// raw bits in hexadecimal, a blank after most operands.
void appendIndexedText(std::string &line, const DecodedInstruction &d)
{
    const char *r = CDisassembler::indexRegisterNames[d.indexRegister];
    const uint8_t *op = d.operand();
    const unsigned word = unsigned(op[1] << 8 | op[2]);
    auto add = [&](const char *before, const char *after) {
        line += before;
        line += r;
        line += after;
    };
    const bool in = d.indirect;
    switch (d.indexedForm) {
    // The sign is not shown: postbyte 0x3F, offset -1 from Y, gives "1F,Y ".
    case IndexedForm::Offset5: appendHex(line, "%02X,", d.postbyte & 0x1F); add("", " "); break;
    case IndexedForm::NoOffset: in ? add("[0,", "] ") : add("0,", " "); break;
    case IndexedForm::Offset8: appendHex(line, in ? "[%02X," : "%02X,", op[1]); add("", in ? "] " : " "); break;
    case IndexedForm::Offset16: appendHex(line, in ? "[%04X ," : "%04X ,", word); add("", in ? "] " : " "); break;
    case IndexedForm::AccumulatorA: in ? add("[A,", "] ") : add("A,", " "); break;
    case IndexedForm::AccumulatorB: in ? add("[B,", "] ") : add("B,", " "); break;
    case IndexedForm::AccumulatorD: in ? add("[D,", "] ") : add("D,", " "); break;
    case IndexedForm::PostIncrement: add(",", "+ "); break;
    case IndexedForm::PostIncrement2: in ? add("[,", "++]") : add(",", "++ "); break;
    case IndexedForm::PreDecrement: add(",-", ""); break;
    case IndexedForm::PreDecrement2: in ? add("[,--", "]") : add(",--", ""); break;
    // The PC-relative forms show the address reached, not the offset, and leave out indexRegister,
    // whose bits play no part in them.
    case IndexedForm::ProgramCounter8: appendHex(line, in ? "[$%04X ,PCR]" : "<$%04X ,PCR", d.operandAddress); break;
    case IndexedForm::ProgramCounter16: appendHex(line, in ? "[$%04X ,PCR] " : "$%04X ,PCR ", d.operandAddress); break;
    case IndexedForm::ExtendedIndirect: appendHex(line, "[%04X ]", d.operandAddress); break;
    case IndexedForm::Undefined: break;
    }
}

} // namespace

DecodedInstruction decodeInstruction(CBus &bus, uint16_t address,
                                     const OpcodeInfo (&pages)[opcodePageCount][opcodePageSize])
{
    DecodedInstruction d;
    d.address = address;
    uint16_t at = address;
    uint8_t opcode = bus.readByte(at);
    d.bytes[0] = opcode;
    // One prefix at most is taken. A second 0x10 or 0x11 after it is looked up as an ordinary
    // opcode of the chosen page.
    if (opcode == 0x10 || opcode == 0x11) {
        d.page = opcode == 0x10 ? 1 : 2;
        ++at;
        opcode = bus.readByte(at);
        d.bytes[1] = opcode;
        d.byteCount = 2;
    }
    d.opcode = opcode;
    d.info = pages[d.page][opcode];
    d.mode = AddressingMode(d.info.mode);
    d.flow = instructionFlow(d.page, opcode);

    // Bytes after the opcode, read once each: a read can have side effects
    // (the PIA clears its flags on a data read).
    const int prefixLength = d.page ? 2 : 1;
    // The record's length includes prefix and opcode, so a page-2 record of length 4 leaves two
    // operand bytes. A length shorter than prefix and opcode would give a negative count, hence
    // the lower bound; the upper one protects the five-byte array.
    int count = d.info.length - prefixLength;
    count = count < 0 ? 0 : count > 2 ? 2 : count;
    for (int i = 0; i < count; ++i)
        d.bytes[d.byteCount++] = bus.readByte(uint16_t(at + 1 + i));
    // An indexed record's length counts the postbyte but not the offset bytes behind it. How many
    // there are is known only once the postbyte has been read, so they are fetched in a second
    // step and added to the length.
    int extra = 0;
    if (d.mode == AddressingMode::Indexed && count >= 1) {
        extra = indexedOffsetBytes(d.bytes[prefixLength]);
        for (int i = 0; i < extra; ++i)
            d.bytes[d.byteCount++] = bus.readByte(uint16_t(at + 1 + count + i));
    }
    d.operandCount = count + extra;
    d.length = d.info.length + extra;
    // Must be set before the switch below: relative branches and decodeIndexed() both measure from
    // it.
    d.next = uint16_t(address + d.length);

    const uint8_t *op = d.operand();
    switch (d.mode) {
    case AddressingMode::Direct:
        // The direct page register is not known here, so the address is the low byte alone, as if
        // that register held 0.
        d.value = op[0];
        d.hasAddress = true;
        d.operandAddress = op[0];
        break;
    case AddressingMode::Extended:
        d.value = uint16_t(op[0] << 8 | op[1]);
        d.hasAddress = true;
        d.operandAddress = d.value;
        break;
    case AddressingMode::Immediate16:
        d.value = uint16_t(op[0] << 8 | op[1]);
        break;
    case AddressingMode::Immediate8:
    case AddressingMode::RegisterPair:
    case AddressingMode::StackListS:
    case AddressingMode::StackListU:
        d.value = op[0];
        break;
    case AddressingMode::Relative:
        // The displacement is widened with its sign, so the 16-bit sum wraps to the right place. A
        // two-byte branch at 0x2000 with byte 0xFE has next 0x2002; adding 0xFFFE gives 0x2000, a
        // branch to itself.
        d.value = uint16_t(int8_t(op[0]));
        d.hasAddress = true;
        d.operandAddress = uint16_t(d.next + d.value);
        break;
    case AddressingMode::LongRelative:
        d.value = uint16_t(op[0] << 8 | op[1]);
        d.hasAddress = true;
        d.operandAddress = uint16_t(d.next + d.value);
        break;
    case AddressingMode::Indexed:
        if (d.operandCount >= 1)
            decodeIndexed(d);
        break;
    default:
        break;
    }
    return d;
}

const char *const CDisassembler::indexRegisterNames[4] = {"X", "Y", "U", "S"};

CDisassembler::CDisassembler()
{
    // The object decodes with its own copy of opcodeTable, not with the executedOpcodeTable that
    // the listing uses, so the two can word the same bytes differently.
    std::memcpy(pages, opcodeTable.page, sizeof pages);
}

std::string CDisassembler::lineText(const DecodedInstruction &d)
{
    std::string line;
    line.reserve(64);
    appendHex(line, " %04X ", d.address);
    if (d.page)
        appendHex(line, "%02X", d.bytes[0]);
    // The opcode has no leading zero, even after a prefix: 0x0E is shown as "E", and 0x10 0x8E as
    // "108E".
    appendHex(line, "%X ", d.opcode);

    // The undefined indexed forms end the line right after the opcode.
    if (d.mode == AddressingMode::Indexed && d.operandCount >= 1 && d.indexedForm == IndexedForm::Undefined)
        return line;

    const uint8_t *op = d.operand();
    for (int i = 0; i < d.operandCount; ++i)
        appendHex(line, "%02X ", op[i]);

    if (d.mode == AddressingMode::Undefined) {
        // Blanks up to and including column 28: the text's own leading blank
        // stands in the mnemonic column, 29.
        padTo(line, 29);
        line += " Illegal Erreur adressage";
        return line;
    }
    // The mode is cast from a number in the record and may match no enumerator. Such values are
    // stopped here, before the mnemonic is used; the test relies on Undefined standing after the
    // valid modes.
    if (d.mode > AddressingMode::Undefined || d.mode == AddressingMode::Page2Prefix ||
        d.mode == AddressingMode::Page3Prefix || int32_t(d.mode) < 0) {
        line += " Illegal Erreur mnémonique";
        return line;
    }

    padTo(line, 29);
    // At most five characters are taken, so a mnemonic that fills its field without a terminating
    // zero is not read beyond it.
    line.append(d.info.mnemonic, strnlen(d.info.mnemonic, 5));
    padTo(line, 36);

    switch (d.mode) {
    case AddressingMode::Direct: appendHex(line, "<$%04X ", d.operandAddress); break;
    case AddressingMode::Extended: appendHex(line, ">$%04X ", d.operandAddress); break;
    case AddressingMode::Immediate8: appendHex(line, "#$%02X ", d.value); break;
    case AddressingMode::Immediate16: appendHex(line, "#$%04X ", d.value); break;
    case AddressingMode::Relative:
    case AddressingMode::LongRelative: appendHex(line, "%04X ", d.operandAddress); break;
    case AddressingMode::RegisterPair:
        // The source register is in the high four bits and the destination in the low four: 0x89
        // gives "A,B".
        line += transferRegisterName(d.value >> 4);
        line += ',';
        line += transferRegisterName(d.value & 0x0F);
        break;
    case AddressingMode::StackListS:
    case AddressingMode::StackListU:
        // Registers are listed from bit 0 upwards, each followed by a comma: 0x06 gives "A,B,".
        // The mode is passed on because the name for a bit can depend on which stack is used.
        for (int bit = 0; bit < 8; ++bit) {
            if (!(d.value & (1 << bit)))
                continue;
            const auto r = registers6809::stackListRegister(bit, d.mode == AddressingMode::StackListU);
            line += registers6809::describe(r).name;
            line += ',';
        }
        break;
    case AddressingMode::Indexed:
        if (d.operandCount >= 1)
            appendIndexedText(line, d);
        break;
    default:
        break;
    }
    return line;
}

std::string CDisassembler::disassemble(CBus &bus, uint16_t start)
{
    // As 0 means "continue", address 0000 is formatted only when `address` is already 0, as it is
    // at first or after wrapping past 0xFFFF.
    if (start != 0)
        address = start;
    targetAddress = 0;
    const DecodedInstruction d = decodeInstruction(bus, address, pages);
    const std::string line = lineText(d);

    // Only page-1 jumps, branches and calls report where they go; a JMP or
    // JSR through a register goes where the register points when it runs,
    // which memory alone cannot tell: no target then.
    const bool transfer = d.page == 0 && (d.flow == InstructionFlow::Jump || d.flow == InstructionFlow::Branch ||
                                          d.flow == InstructionFlow::Call);
    // d.page counts from 0, so page 0 here is the processor's page 1. Long conditional branches,
    // which stand behind a 0x10 prefix, therefore report no target.
    const bool call = d.page == 0 && d.flow == InstructionFlow::Call;
    address = d.next;
    page = 0;
    // Zero stands for "not a call". A three-byte JSR at 0x1000 leaves 0x1003.
    returnTo = call ? d.next : 0;
    targetAddress = transfer && d.hasAddress ? d.operandAddress : 0;
    return line;
}
