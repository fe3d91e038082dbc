// Inline building blocks of the 6809: bus access, operand fetch and the
// addressing modes, the arithmetic with its condition-code rules, and the
// stack primitives; included at the end of mc6809.h.
#pragma once

#include "bus.h"
#include "mc6809.h"

#include <array>

// ---------------------------------------------------------------------------
// Bus access. All address arithmetic is 16-bit and wraps at 0xFFFF.

inline uint8_t CMC6809::read8(uint16_t address) { return bus->readByte(address); }
inline uint16_t CMC6809::read16(uint16_t address) { return bus->readWord(address); }
inline void CMC6809::write8(uint16_t address, uint8_t value) { bus->writeByte(address, value); }
inline void CMC6809::write16(uint16_t address, uint16_t value) { bus->writeWord(address, value); }

// ---------------------------------------------------------------------------
// The step: the opcode fetched, its entry (mc6809_step.cpp) does the rest.

inline uint16_t CMC6809::step(uint8_t *cycles)
{
    const uint32_t result = stepEntries[fetchByte()](*this);
    *cycles = uint8_t(result);
    return uint16_t(result >> 8);
}

// ---------------------------------------------------------------------------
// Operand fetch from the instruction stream.

inline uint8_t CMC6809::fetchByte()
{
    const uint8_t value = read8(regs.PC);
    ++regs.PC;
    return value;
}

// The offset byte is latched next to DP, where the overlaid pair reads as
// the effective address; the address returned is DP high, offset low.
inline uint16_t CMC6809::fetchDirect()
{
    const uint8_t offset = fetchByte();
    regs.directOffset = offset;
    return uint16_t(regs.DP << 8 | offset);
}

inline uint16_t CMC6809::fetchWord()
{
    const uint8_t high = fetchByte();
    const uint8_t low = fetchByte();
    regs.operand = uint16_t(high << 8 | low);
    return regs.operand;
}

// Indexed postbyte: bits 6-5 pick X, Y, U or S; with bit 7 clear the low
// five bits are a signed offset. With bit 7 set the low four bits select the
// form and bit 4 asks for indirection. The forms the 6809 leaves undefined
// fall back to an offset made of the postbyte itself (p AND 0x9F, sign-
// extended from bit 4), which is what the decoder's offset path does with
// them; they are silent and cost nothing extra.
//
// The 5-bit offset, ,R and ,R+ are decided here; indexedEffectiveAddress()
// decides every form.
inline uint16_t CMC6809::indexedAddress(uint8_t *cycles)
{
    const uint8_t postbyte = fetchByte();
    uint16_t &index = *regs.indexTable[(postbyte >> 5) & 3];
    if (!(postbyte & 0x80)) // the 5-bit offset, sign-extended from bit 4
        return uint16_t(index + (int8_t(uint8_t(postbyte << 3)) >> 3));
    if ((postbyte & 0x1F) == 0x04) // ,R
        return index;
    if ((postbyte & 0x1F) == 0x00) { // ,R+
        const uint16_t address = index;
        index = uint16_t(index + 1);
        *cycles = uint8_t(*cycles + 2);
        return address;
    }
    return indexedEffectiveAddress(postbyte, cycles);
}

// ---------------------------------------------------------------------------
// Arithmetic. Each routine clears the bits it defines, then sets those that
// apply; E, F and I are never touched, H only by the 8-bit additions. The
// results are computed in unsigned int so that bit 8 (or 16) is the carry or
// borrow, and the sign rule for V reads the operands' and result's top bits.

namespace mc6809flags {
// N and Z of every byte, so that the loads, stores and logic operations set
// both with one look-up.
struct NZTable {
    uint8_t flags[256];
};
constexpr NZTable makeNZTable()
{
    NZTable table{};
    for (unsigned value = 0; value < 256; ++value)
        table.flags[value] = uint8_t((value & 0x80 ? cc::N : 0) | (value == 0 ? cc::Z : 0));
    return table;
}
constexpr NZTable nz8 = makeNZTable();

constexpr unsigned nz(unsigned r) { return nz8.flags[r & 0xFF]; }
constexpr unsigned negative8(unsigned r) { return (r & 0x80) >> 4; }
constexpr unsigned negative16(unsigned r) { return (r & 0x8000) >> 12; }
constexpr unsigned zero8(unsigned r) { return (r & 0xFF) == 0 ? cc::Z : 0; }
constexpr unsigned zero16(unsigned r) { return (r & 0xFFFF) == 0 ? cc::Z : 0; }
// Overflow of a + b = r: both operands of one sign, the result of the other.
constexpr unsigned addOverflow8(unsigned a, unsigned b, unsigned r) { return ((a ^ r) & (b ^ r) & 0x80) >> 6; }
// Overflow of a - b = r: operands of different signs, result not of a's.
constexpr unsigned subOverflow8(unsigned a, unsigned b, unsigned r) { return ((a ^ b) & (a ^ r) & 0x80) >> 6; }
constexpr unsigned addOverflow16(unsigned a, unsigned b, unsigned r) { return ((a ^ r) & (b ^ r) & 0x8000) >> 14; }
constexpr unsigned subOverflow16(unsigned a, unsigned b, unsigned r) { return ((a ^ b) & (a ^ r) & 0x8000) >> 14; }
// Bit 4 of a ^ b ^ r is the carry that entered bit 4, that is the carry out
// of bit 3.
constexpr unsigned halfCarry(unsigned a, unsigned b, unsigned r) { return ((a ^ b ^ r) & 0x10) << 1; }
}

inline void CMC6809::add8(uint8_t &accumulator, uint8_t operand)
{
    using namespace mc6809flags;
    const unsigned a = accumulator, b = operand, r = a + b;
    regs.CC = uint8_t((regs.CC & ~(cc::H | cc::N | cc::Z | cc::V | cc::C)) | halfCarry(a, b, r) | nz(r) |
                      addOverflow8(a, b, r) | ((r >> 8) & 1));
    accumulator = uint8_t(r);
}

inline void CMC6809::adc8(uint8_t &accumulator, uint8_t operand)
{
    using namespace mc6809flags;
    const unsigned a = accumulator, b = operand, r = a + b + (regs.CC & cc::C);
    regs.CC = uint8_t((regs.CC & ~(cc::H | cc::N | cc::Z | cc::V | cc::C)) | halfCarry(a, b, r) | nz(r) |
                      addOverflow8(a, b, r) | ((r >> 8) & 1));
    accumulator = uint8_t(r);
}

inline void CMC6809::sub8(uint8_t &accumulator, uint8_t operand)
{
    using namespace mc6809flags;
    const unsigned a = accumulator, b = operand, r = a - b;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | nz(r) | subOverflow8(a, b, r) |
                      ((r >> 8) & 1));
    accumulator = uint8_t(r);
}

inline void CMC6809::sbc8(uint8_t &accumulator, uint8_t operand)
{
    using namespace mc6809flags;
    const unsigned a = accumulator, b = operand, r = a - b - (regs.CC & cc::C);
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | nz(r) | subOverflow8(a, b, r) |
                      ((r >> 8) & 1));
    accumulator = uint8_t(r);
}

inline void CMC6809::cmp8(uint8_t value, uint8_t operand)
{
    sub8(value, operand);
}

inline void CMC6809::add16(uint16_t operand)
{
    using namespace mc6809flags;
    const unsigned a = regs.D(), b = operand, r = a + b;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | negative16(r) | zero16(r) |
                      addOverflow16(a, b, r) | ((r >> 16) & 1));
    regs.setD(uint16_t(r));
}

inline void CMC6809::cmp16(uint16_t value, uint16_t operand)
{
    using namespace mc6809flags;
    const unsigned a = value, b = operand, r = a - b;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | negative16(r) | zero16(r) |
                      subOverflow16(a, b, r) | ((r >> 16) & 1));
}

inline void CMC6809::sub16(uint16_t operand)
{
    const uint16_t value = regs.D();
    cmp16(value, operand);
    regs.setD(uint16_t(value - operand));
}

inline uint8_t CMC6809::neg8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = (0u - value) & 0xFF;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | nz(r) |
                      (r == 0x80 ? cc::V : 0) | (r != 0 ? cc::C : 0));
    return uint8_t(r);
}

inline uint8_t CMC6809::com8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = uint8_t(~value);
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | nz(r) | cc::C);
    return uint8_t(r);
}

inline uint8_t CMC6809::inc8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = uint8_t(value + 1);
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V)) | nz(r) | (r == 0x80 ? cc::V : 0));
    return uint8_t(r);
}

inline uint8_t CMC6809::dec8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = uint8_t(value - 1);
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V)) | nz(r) | (r == 0x7F ? cc::V : 0));
    return uint8_t(r);
}

// The right shifts leave V alone; the left shifts set it from the two top
// bits of the operand (the sign changes exactly when they differ).
inline uint8_t CMC6809::lsr8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = value >> 1;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::C)) | zero8(r) | (value & 1));
    return uint8_t(r);
}

inline uint8_t CMC6809::ror8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = unsigned(regs.CC & cc::C) << 7 | value >> 1;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::C)) | nz(r) | (value & 1));
    return uint8_t(r);
}

inline uint8_t CMC6809::asr8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = (value & 0x80) | value >> 1;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::C)) | nz(r) | (value & 1));
    return uint8_t(r);
}

inline uint8_t CMC6809::asl8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = uint8_t(value << 1);
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | nz(r) |
                      (((value ^ (value << 1)) & 0x80) >> 6) | (value >> 7));
    return uint8_t(r);
}

inline uint8_t CMC6809::rol8(uint8_t value)
{
    using namespace mc6809flags;
    const unsigned r = uint8_t(value << 1 | (regs.CC & cc::C));
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | nz(r) |
                      (((value ^ (value << 1)) & 0x80) >> 6) | (value >> 7));
    return uint8_t(r);
}

inline void CMC6809::clr8()
{
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | cc::Z);
}

inline void CMC6809::setNZ8(uint8_t value)
{
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V)) | mc6809flags::nz8.flags[value]);
}

inline void CMC6809::setNZ16(uint16_t value)
{
    using namespace mc6809flags;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V)) | negative16(value) | zero16(value));
}

// MUL: C is bit 7 of the product's low byte (so that rounding D to A is an
// ADCA #0 away); N is cleared and never set, V and H are kept.
inline void CMC6809::mul()
{
    using namespace mc6809flags;
    const unsigned r = unsigned(regs.A) * regs.B;
    regs.setD(uint16_t(r));
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::C)) | zero16(r) | ((r >> 7) & 1));
}

// DAA: corrects each BCD digit of A after an addition. The upper test is
// made after the lower correction; a carry once set is never cleared, and V
// is left as C XOR N.
inline void CMC6809::daa()
{
    unsigned v = regs.A;
    if ((regs.CC & cc::H) || (v & 0x0F) > 9)
        v += 0x06;
    if ((regs.CC & cc::C) || (v & 0x1F0) > 0x90)
        v += 0x60;
    regs.A = uint8_t(v);
    const unsigned carry = (regs.CC & cc::C) | ((v >> 8) & 1);
    const unsigned negative = mc6809flags::negative8(v);
    const unsigned overflow = (carry ^ (negative >> 3)) << 1;
    regs.CC = uint8_t((regs.CC & ~(cc::N | cc::Z | cc::V | cc::C)) | negative | mc6809flags::zero8(v) | overflow |
                      carry);
}

// ---------------------------------------------------------------------------
// Branch conditions, one 16-bit set per condition over the 16 values of
// N Z V C (CC's low nibble): bit n is set when the branch is taken with
// flags n.

namespace mc6809branches {
constexpr bool holds(unsigned condition, unsigned flags)
{
    const bool c = flags & cc::C, v = flags & cc::V, z = flags & cc::Z, n = flags & cc::N;
    switch (condition) {
    case 0x0: return true;           // BRA
    case 0x1: return false;          // BRN
    case 0x2: return !c && !z;       // BHI
    case 0x3: return c || z;         // BLS
    case 0x4: return !c;             // BCC
    case 0x5: return c;              // BCS
    case 0x6: return !z;             // BNE
    case 0x7: return z;              // BEQ
    case 0x8: return !v;             // BVC
    case 0x9: return v;              // BVS
    case 0xA: return !n;             // BPL
    case 0xB: return n;              // BMI
    case 0xC: return n == v;         // BGE
    case 0xD: return n != v;         // BLT
    case 0xE: return !z && n == v;   // BGT
    default: return z || n != v;     // BLE
    }
}

constexpr std::array<uint16_t, 16> makeTable()
{
    std::array<uint16_t, 16> table{};
    for (unsigned condition = 0; condition < 16; ++condition)
        for (unsigned flags = 0; flags < 16; ++flags)
            if (holds(condition, flags))
                table[condition] = uint16_t(table[condition] | 1u << flags);
    return table;
}

constexpr std::array<uint16_t, 16> taken = makeTable();
}

inline bool CMC6809::branchTaken(uint8_t condition) const
{
    return (mc6809branches::taken[condition & 0x0F] >> (regs.CC & 0x0F)) & 1;
}

// A short branch reads its offset only when it is taken.
inline void CMC6809::shortBranch(uint8_t condition)
{
    if (branchTaken(condition)) {
        const int8_t offset = int8_t(fetchByte());
        regs.PC = uint16_t(regs.PC + offset);
    } else {
        regs.PC = uint16_t(regs.PC + 1);
    }
}

// ---------------------------------------------------------------------------
// Stacks. A push pre-decrements and stores a word low byte first, so that it
// lies big-endian; a pull reads the high byte first and post-increments.

inline void CMC6809::push8(uint16_t &stack, uint8_t value)
{
    stack = uint16_t(stack - 1);
    write8(stack, value);
}

inline void CMC6809::push16(uint16_t &stack, uint16_t value)
{
    push8(stack, uint8_t(value));
    push8(stack, uint8_t(value >> 8));
}

inline uint8_t CMC6809::pull8(uint16_t &stack)
{
    const uint8_t value = read8(stack);
    stack = uint16_t(stack + 1);
    return value;
}

inline uint16_t CMC6809::pull16(uint16_t &stack)
{
    const uint8_t high = pull8(stack);
    const uint8_t low = pull8(stack);
    return uint16_t(high << 8 | low);
}

inline void CMC6809::push(CMC6809Registers *block, uint16_t &stack, uint16_t other, uint8_t mask)
{
    if (mask & 0x80)
        push16(stack, block->PC);
    if (mask & 0x40)
        push16(stack, other);
    if (mask & 0x20)
        push16(stack, block->Y);
    if (mask & 0x10)
        push16(stack, block->X);
    if (mask & 0x08)
        push8(stack, block->DP);
    if (mask & 0x04)
        push8(stack, block->B);
    if (mask & 0x02)
        push8(stack, block->A);
    if (mask & 0x01)
        push8(stack, block->CC);
}

inline void CMC6809::pull(CMC6809Registers *block, uint16_t &stack, uint16_t &other, uint8_t mask)
{
    if (mask & 0x01)
        block->CC = pull8(stack);
    if (mask & 0x02)
        block->A = pull8(stack);
    if (mask & 0x04)
        block->B = pull8(stack);
    if (mask & 0x08)
        block->DP = pull8(stack);
    if (mask & 0x10)
        block->X = pull16(stack);
    if (mask & 0x20)
        block->Y = pull16(stack);
    if (mask & 0x40)
        other = pull16(stack);
    if (mask & 0x80)
        block->PC = pull16(stack);
}

inline void CMC6809::pushS(CMC6809Registers *block, uint8_t mask) { push(block, block->S, block->U, mask); }
inline void CMC6809::pushU(CMC6809Registers *block, uint8_t mask) { push(block, block->U, block->S, mask); }
inline void CMC6809::pullS(CMC6809Registers *block, uint8_t mask) { pull(block, block->S, block->U, mask); }
inline void CMC6809::pullU(CMC6809Registers *block, uint8_t mask) { pull(block, block->U, block->S, mask); }
