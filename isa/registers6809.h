// The 6809's programmer-visible registers as data: one row per register with
// its name, its width, its code in a TFR/EXG postbyte, its bit in a PSH/PUL
// postbyte and how it is written in hexadecimal. The processor's TFR/EXG,
// the disassembler, the assembler, the debugger's views and trace and the
// tests all read this one table, so a name, a code or a width cannot drift
// between them.
//
// Plain C++ without Qt: the assembler, which builds before the core, uses it
// too. Everything is constexpr so the processor's lookups cost nothing at run
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace registers6809 {

// In the order of the table below (the TFR/EXG code order).
enum class Register : uint8_t { D, X, Y, U, S, PC, A, B, CC, DP };

struct Description
{
    Register id;
    const char *name;  // as the assembler reads it and every view shows it
    int bits;          // 8 or 16
    int transferCode;  // the nibble that names it in a TFR/EXG postbyte
    uint8_t stackBits; // its bits in a PSH/PUL postbyte (D is A and B)

    // Written in upper-case hexadecimal with this many digits, leading zeros
    // included: two for an 8-bit register, four for a 16-bit one.
    constexpr int hexDigits() const { return bits / 4; }
};

// Bit 0x40 of a stack list is the other stack's pointer: U for PSHS/PULS,
// S for PSHU/PULU. Both rows carry it; stackListRegister() tells which one a
// list means.
constexpr Description registers[] = {
    {Register::D, "D", 16, 0x0, 0x06},  {Register::X, "X", 16, 0x1, 0x10}, {Register::Y, "Y", 16, 0x2, 0x20},
    {Register::U, "U", 16, 0x3, 0x40},  {Register::S, "S", 16, 0x4, 0x40}, {Register::PC, "PC", 16, 0x5, 0x80},
    {Register::A, "A", 8, 0x8, 0x02},   {Register::B, "B", 8, 0x9, 0x04},  {Register::CC, "CC", 8, 0xA, 0x01},
    {Register::DP, "DP", 8, 0xB, 0x08},
};
constexpr int registerCount = int(sizeof registers / sizeof registers[0]);

constexpr bool inEnumOrder()
{
    for (int i = 0; i < registerCount; ++i)
        if (registers[i].id != Register(i))
            return false;
    return true;
}
static_assert(inEnumOrder(), "describe() indexes the table by the enum");

constexpr const Description &describe(Register r)
{
    return registers[int(r)];
}

// The register a TFR/EXG nibble names; nullptr for the undefined codes
// (6, 7 and 12 to 15).
constexpr const Description *fromTransferCode(int code)
{
    for (const Description &r : registers)
        if (r.transferCode == code)
            return &r;
    return nullptr;
}

// Whether a TFR/EXG with this source code moves two bytes. An undefined
// code moves one.
constexpr bool transfersWord(int code)
{
    const Description *r = fromTransferCode(code);
    return r && r->bits == 16;
}

// The register of that exact (upper-case) name; nullptr for any other text.
constexpr const Description *fromName(std::string_view name)
{
    for (const Description &r : registers)
        if (name == r.name)
            return &r;
    return nullptr;
}

// The register that bit `bit` (0 to 7) of a PSH/PUL postbyte stands for, on
// the system stack (PSHS/PULS) or the user stack (PSHU/PULU).
constexpr Register stackListRegister(int bit, bool userStack)
{
    const uint8_t mask = uint8_t(1u << bit);
    if (mask == 0x40)
        return userStack ? Register::S : Register::U;
    for (const Description &r : registers)
        if (r.stackBits == mask)
            return r.id;
    return Register::D; // not reached: every bit names one register
}

// The stack list's own pointer, which a list cannot name.
constexpr Register stackPointer(bool userStack)
{
    return userStack ? Register::U : Register::S;
}

// The value of `r` in any record that names its registers A, B, CC, DP, X,
// Y, U, S and PC (the processor's block, the debugger's copy, a test's
// state). D is A high, B low.
template <typename Block>
constexpr unsigned valueIn(const Block &block, Register r)
{
    switch (r) {
    case Register::D: return unsigned(block.A) << 8 | block.B;
    case Register::X: return block.X;
    case Register::Y: return block.Y;
    case Register::U: return block.U;
    case Register::S: return block.S;
    case Register::PC: return block.PC;
    case Register::A: return block.A;
    case Register::B: return block.B;
    case Register::CC: return block.CC;
    case Register::DP: return block.DP;
    }
    return 0;
}

// Replaces `r` in such a record; an 8-bit register takes the low byte.
template <typename Block>
constexpr void setIn(Block &block, Register r, unsigned value)
{
    const auto low = uint8_t(value);
    const auto word = uint16_t(value);
    switch (r) {
    case Register::D:
        block.A = uint8_t(value >> 8);
        block.B = low;
        break;
    case Register::X: block.X = word; break;
    case Register::Y: block.Y = word; break;
    case Register::U: block.U = word; break;
    case Register::S: block.S = word; break;
    case Register::PC: block.PC = word; break;
    case Register::A: block.A = low; break;
    case Register::B: block.B = low; break;
    case Register::CC: block.CC = low; break;
    case Register::DP: block.DP = low; break;
    }
}

// Writes `value` as the register is written (see hexDigits) at `out`, no
// terminating zero; returns the end.
inline char *writeHex(char *out, Register r, unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = (describe(r).hexDigits() - 1) * 4; shift >= 0; shift -= 4)
        *out++ = digits[(value >> shift) & 0xF];
    return out;
}

// Writes "PC=E012, A=01, ..." for the registers of `order`, in that order,
// `separator` between two; no terminating zero. Returns the end.
template <typename Block, size_t N>
char *writeAssignments(char *out, const Block &block, const Register (&order)[N], const char *separator)
{
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            for (const char *s = separator; *s; ++s)
                *out++ = *s;
        for (const char *s = describe(order[i]).name; *s; ++s)
            *out++ = *s;
        *out++ = '=';
        out = writeHex(out, order[i], valueIn(block, order[i]));
    }
    return out;
}

} // namespace registers6809
