// The 6809's state: reset, interrupt entries, register transfers and the
// illegal-opcode path. The instruction decoder is in mc6809_step.cpp.
#include "mc6809.h"

#include "debuglog.h"
#include "opcodes.h"
#include "registers6809.h"

#include <array>

namespace {

using registers6809::Register;

// Where a register's first (low) byte lies in the register block; D's is B's.
constexpr size_t offsetInBlock(Register r)
{
    switch (r) {
    case Register::D: return offsetof(CMC6809Registers, B);
    case Register::X: return offsetof(CMC6809Registers, X);
    case Register::Y: return offsetof(CMC6809Registers, Y);
    case Register::U: return offsetof(CMC6809Registers, U);
    case Register::S: return offsetof(CMC6809Registers, S);
    case Register::PC: return offsetof(CMC6809Registers, PC);
    case Register::A: return offsetof(CMC6809Registers, A);
    case Register::B: return offsetof(CMC6809Registers, B);
    case Register::CC: return offsetof(CMC6809Registers, CC);
    case Register::DP: return offsetof(CMC6809Registers, DP);
    }
    return offsetof(CMC6809Registers, scratch);
}

// Whether a TFR/EXG source code moves two bytes, per code.
constexpr std::array<bool, 16> wordTransfer = [] {
    std::array<bool, 16> word{};
    for (int code = 0; code < 16; ++code)
        word[size_t(code)] = registers6809::transfersWord(code);
    return word;
}();

}

void CMC6809::create()
{
    regs = CMC6809Registers{};
}

void CMC6809::reset(CBus *newBus, uint16_t vectorAddress)
{
    regs.setD(0);
    regs.DP = 0;
    regs.CC = 0;
    regs.X = 0;
    regs.Y = 0;
    regs.U = 0;
    regs.S = 0x8000;

    regs.indexTable[0] = &regs.X;
    regs.indexTable[1] = &regs.Y;
    regs.indexTable[2] = &regs.U;
    regs.indexTable[3] = &regs.S;

    // TFR/EXG work on the bytes of the register block itself, so the
    // pointers are taken from the start of the whole record: a 16-bit
    // transfer into an 8-bit register reaches the byte stored after it.
    // The undefined codes all reach the scratch word.
    uint8_t *const block = reinterpret_cast<uint8_t *>(&regs);
    for (int code = 0; code < 16; ++code) {
        const registers6809::Description *r = registers6809::fromTransferCode(code);
        regs.registerTable[code] = block + (r ? offsetInBlock(r->id) : offsetof(CMC6809Registers, scratch));
    }

    bus = newBus;
    regs.PC = bus->readWord(vectorAddress);
    debuglog::write("Init Adresse: %04x Code: %02x\n", unsigned(regs.PC), unsigned(bus->readByte(regs.PC)));
}

void CMC6809::interrupt(CMC6809Registers *block, uint16_t vectorAddress)
{
    if (block->CC & cc::I)
        return;
    enterInterrupt(block, vectorAddress);
}

void CMC6809::nmi(uint16_t vectorAddress)
{
    enterInterrupt(&regs, vectorAddress);
}

// The one entry sequence of every interrupt source, software ones included:
// E set before stacking, the whole state pushed, then I set. F is left as it
// is: the board has no fast-interrupt source to mask.
void CMC6809::enterInterrupt(CMC6809Registers *block, uint16_t vectorAddress)
{
    block->CC |= cc::E;
    pushS(block, 0xFF);
    block->CC |= cc::I;
    const uint8_t high = read8(vectorAddress);
    const uint8_t low = read8(uint16_t(vectorAddress + 1));
    block->PC = uint16_t(high << 8 | low);
}

// The addresses in the log line are PC minus a fixed amount, not the
// opcode's own address; they are kept so that logs stay comparable. They
// wrap within 16 bits like every address.
void CMC6809::illegalInstruction(uint16_t pageCode)
{
    if (pageCode == pageOne)
        debuglog::write("Unsupported/Illegal OpState %X at 0x%X", unsigned(pageCode), unsigned(uint16_t(regs.PC - 2)));
    else
        debuglog::write("Unsupported/Illegal OpState %X at %X", unsigned(pageCode), unsigned(uint16_t(regs.PC - 4)));
    if (illegalHandler)
        illegalHandler(illegalContext, pageCode);
    regs.PC = read16(resetVector);
}

uint16_t CMC6809::illegal(uint16_t pageCode)
{
    illegalInstruction(pageCode);
    return pageCode;
}

// TFR and EXG move bytes of the register block. The source code alone sets
// the size: a 16-bit register's code moves two bytes, any other one. Between
// sizes this reaches the byte stored after an 8-bit register (see the
// register layout), so TFR X,DP also sets CC from X's high byte.
void CMC6809::transfer(uint8_t postbyte)
{
    const unsigned sourceCode = postbyte >> 4;
    const uint8_t *source = regs.registerTable[sourceCode];
    uint8_t *destination = regs.registerTable[postbyte & 0x0F];
    const uint8_t low = source[0];
    if (wordTransfer[sourceCode]) {
        const uint8_t high = source[1];
        destination[0] = low;
        destination[1] = high;
    } else {
        destination[0] = low;
    }
}

// EXG reads both groups of bytes first, then writes the destination and
// finally the source, so where the groups overlap the source's write wins.
void CMC6809::exchange(uint8_t postbyte)
{
    const unsigned sourceCode = postbyte >> 4;
    uint8_t *source = regs.registerTable[sourceCode];
    uint8_t *destination = regs.registerTable[postbyte & 0x0F];
    if (wordTransfer[sourceCode]) {
        const uint8_t destinationLow = destination[0], destinationHigh = destination[1];
        const uint8_t sourceLow = source[0], sourceHigh = source[1];
        destination[0] = sourceLow;
        destination[1] = sourceHigh;
        source[0] = destinationLow;
        source[1] = destinationHigh;
    } else {
        const uint8_t destinationLow = destination[0];
        const uint8_t sourceLow = source[0];
        destination[0] = sourceLow;
        source[0] = destinationLow;
    }
}

// Every indexed form (see indexedAddress() for the postbyte). Defined here,
// out of line, so that each indexed instruction carries only the common
// forms that indexedAddress() decides itself.
uint16_t CMC6809::indexedEffectiveAddress(uint8_t postbyte, uint8_t *cycles)
{
    uint16_t &index = *regs.indexTable[(postbyte >> 5) & 3];
    if (!(postbyte & 0x80)) // the 5-bit offset, sign-extended from bit 4
        return uint16_t(index + (int8_t(uint8_t(postbyte << 3)) >> 3));

    if (isUndefinedIndexedForm(postbyte)) {
        uint8_t offset = postbyte & 0x9F;
        if (postbyte & 0x10)
            offset |= 0xF0;
        return uint16_t(index + int8_t(offset));
    }

    uint16_t address;
    uint8_t extra;
    // [,R+] is one of the undefined forms above.
    switch (postbyte & 0x0F) {
    case 0x00: // ,R+
        address = index;
        index = uint16_t(index + 1);
        extra = 2;
        break;
    case 0x01: // ,R++
        address = index;
        index = uint16_t(index + 2);
        extra = 3;
        break;
    case 0x02: // ,-R
        index = uint16_t(index - 1);
        address = index;
        extra = 2;
        break;
    case 0x03: // ,--R
        index = uint16_t(index - 2);
        address = index;
        extra = 3;
        break;
    case 0x04: // ,R
        address = index;
        extra = 0;
        break;
    case 0x05: // B,R
        address = uint16_t(index + int8_t(regs.B));
        extra = 1;
        break;
    case 0x06: // A,R
        address = uint16_t(index + int8_t(regs.A));
        extra = 1;
        break;
    case 0x08: // n,R with an 8-bit offset
        address = uint16_t(index + int8_t(fetchByte()));
        extra = 1;
        break;
    case 0x09: // n,R with a 16-bit offset
        address = uint16_t(index + fetchWord());
        extra = 4;
        break;
    case 0x0B: // D,R
        address = uint16_t(index + regs.D());
        extra = 4;
        break;
    case 0x0C: { // n,PCR with an 8-bit offset, from the address after it
        const int8_t offset = int8_t(fetchByte());
        address = uint16_t(regs.PC + offset);
        extra = 1;
        break;
    }
    case 0x0D: { // n,PCR with a 16-bit offset
        const uint16_t offset = fetchWord();
        address = uint16_t(regs.PC + offset);
        extra = 5;
        break;
    }
    default: // 0x0F, only reached with bit 4 set: [n], extended indirect
        address = fetchWord();
        extra = 5;
        break;
    }
    *cycles = uint8_t(*cycles + extra);
    if (postbyte & 0x10)
        address = read16(address);
    return address;
}
