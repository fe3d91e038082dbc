// The 6809's instruction decoder: one handler per opcode, reached by one
// table look-up per page, written out along the processor's own grid. The high digit of an opcode gives the mode
// (0x, 6x, 7x: memory read-modify-write in direct, indexed and extended;
// 4x, 5x: the same on A and B; 8x-Bx on A and Cx-Fx on B: immediate, direct,
// indexed, extended) and the low digit the operation.
#include "mc6809.h"

#include <array>
#include <utility>

namespace {

// Base cycle counts of page 1. The indexed forms add their extra cycles.
// An undefined opcode counts 1; the prefixes (0x10, 0x11) take the count of
// their second byte. The counts that the part makes depend on the operands
// (stack instructions, RTI) are flat here.
constexpr uint8_t cyclesPageOne[256] = {
    //  0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
        6,  1,  1,  6,  6,  1,  6,  6,  6,  6,  6,  1,  6,  6,  3,  6, // 0x
        0,  0,  2,  2,  1,  1,  5,  9,  1,  2,  3,  1,  3,  2,  8,  6, // 1x
        3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, // 2x
        4,  4,  4,  4,  5,  5,  5,  5,  1,  5,  3,  6, 20, 11,  1, 19, // 3x
        2,  1,  1,  2,  2,  1,  2,  2,  2,  2,  2,  1,  2,  2,  1,  2, // 4x
        2,  1,  1,  2,  2,  1,  2,  2,  2,  2,  2,  1,  2,  2,  1,  2, // 5x
        6,  1,  1,  6,  6,  1,  6,  6,  6,  6,  6,  1,  6,  6,  3,  6, // 6x
        7,  1,  1,  7,  7,  1,  7,  7,  7,  7,  7,  1,  7,  7,  4,  7, // 7x
        2,  2,  2,  4,  2,  2,  2,  1,  2,  2,  2,  2,  4,  7,  3,  1, // 8x
        4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  7,  5,  5, // 9x
        4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  7,  5,  5, // Ax
        5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  5,  7,  8,  6,  6, // Bx
        2,  2,  2,  4,  2,  2,  2,  1,  2,  2,  2,  2,  3,  1,  3,  1, // Cx
        4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5, // Dx
        4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5, // Ex
        5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  5,  6,  6,  6,  6, // Fx
};

// Page 2 (after 0x10) and page 3 (after 0x11): base counts by second byte;
// 0 marks an undefined second byte, which counts 0.
struct PageCounts {
    uint8_t counts[256];
};

constexpr PageCounts makePageTwoCounts()
{
    PageCounts table{};
    for (int op = 0x21; op <= 0x2F; ++op)
        table.counts[op] = 5;                                  // long conditional branches, taken or not
    table.counts[0x3F] = 20;                                   // SWI2
    const int groups[] = {0x83, 0x8C};                         // CMPD, CMPY
    for (int base : groups) {
        table.counts[base] = 5;
        table.counts[base + 0x10] = 7;
        table.counts[base + 0x20] = 7;
        table.counts[base + 0x30] = 8;
    }
    const int loads[] = {0x8E, 0xCE};                          // LDY, LDS; STY, STS one column on
    for (int base : loads) {
        table.counts[base] = 4;
        table.counts[base + 0x10] = 6;
        table.counts[base + 0x20] = 6;
        table.counts[base + 0x30] = 7;
        table.counts[base + 0x11] = 6;
        table.counts[base + 0x21] = 6;
        table.counts[base + 0x31] = 7;
    }
    return table;
}

constexpr PageCounts makePageThreeCounts()
{
    PageCounts table{};
    table.counts[0x3F] = 20;                                   // SWI3
    const int groups[] = {0x83, 0x8C};                         // CMPU, CMPS
    for (int base : groups) {
        table.counts[base] = 5;
        table.counts[base + 0x10] = 7;
        table.counts[base + 0x20] = 7;
        table.counts[base + 0x30] = 8;
    }
    return table;
}

constexpr PageCounts cyclesPageTwo = makePageTwoCounts();
constexpr PageCounts cyclesPageThree = makePageThreeCounts();

}

// The dispatch tables: entry n of a page calls that page's handler of opcode
// n. Each entry is flattened, so the operand fetch, the bus access and the
// flag rules of an instruction all end up in one function, leaving one call
// per chip access. An entry starts the instruction's count at its base (a
// constant there, kept in a register) and returns it with the status
// (CMC6809::step), so the step itself is a fetch and a call. The tables are
// defined at the end of this file, once every handler is.
struct CMC6809Decoder
{
    using Handler = CMC6809::StepEntry;

    static uint32_t result(uint16_t status, uint8_t count) { return uint32_t(status) << 8 | count; }

    template <int opcode> [[gnu::flatten]] static uint32_t pageOne(CMC6809 &cpu)
    {
        uint8_t count = cyclesPageOne[opcode];
        const uint16_t status = cpu.pageOneOp<opcode>(count);
        return result(status, count);
    }
    template <int opcode> [[gnu::flatten]] static uint32_t pageTwo(CMC6809 &cpu)
    {
        uint8_t count = cyclesPageTwo.counts[opcode];
        const uint16_t status = cpu.pageTwoOp<opcode>(count);
        return result(status, count);
    }
    template <int opcode> [[gnu::flatten]] static uint32_t pageThree(CMC6809 &cpu)
    {
        uint8_t count = cyclesPageThree.counts[opcode];
        const uint16_t status = cpu.pageThreeOp<opcode>(count);
        return result(status, count);
    }

    template <size_t... opcodes> static constexpr std::array<Handler, 256> pageOneTable(std::index_sequence<opcodes...>)
    {
        return {{&pageOne<int(opcodes)>...}};
    }
    template <size_t... opcodes> static constexpr std::array<Handler, 256> pageTwoTable(std::index_sequence<opcodes...>)
    {
        return {{&pageTwo<int(opcodes)>...}};
    }
    template <size_t... opcodes>
    static constexpr std::array<Handler, 256> pageThreeTable(std::index_sequence<opcodes...>)
    {
        return {{&pageThree<int(opcodes)>...}};
    }

    static const std::array<Handler, 256> pageTwoHandlers;
    static const std::array<Handler, 256> pageThreeHandlers;
};

// ---------------------------------------------------------------------------
// The prefixes: the second byte's entry sets the count.

template <> uint32_t CMC6809Decoder::pageOne<0x10>(CMC6809 &cpu)
{
    const uint8_t opcode = cpu.fetchByte();
    return pageTwoHandlers[opcode](cpu);
}

template <> uint32_t CMC6809Decoder::pageOne<0x11>(CMC6809 &cpu)
{
    const uint8_t opcode = cpu.fetchByte();
    return pageThreeHandlers[opcode](cpu);
}

// Every opcode without a handler below is undefined on its page.
template <int opcode> uint16_t CMC6809::pageOneOp(uint8_t &) { return illegal(pageOne); }
template <int opcode> uint16_t CMC6809::pageTwoOp(uint8_t &) { return illegal(pageTwo); }
template <int opcode> uint16_t CMC6809::pageThreeOp(uint8_t &) { return illegal(pageThree); }

// `count` is the instruction's cycle count, which the indexed forms add to.
#define OP(page, opcode) template <> inline uint16_t CMC6809::page<opcode>([[maybe_unused]] uint8_t & count)

// Memory read-modify-write in direct (0x), indexed (6x) and extended (7x)
// mode, and the same routine on A (4x) and B (5x): the byte is read once and
// written once.
#define READ_MODIFY_WRITE(opcode, routine)                                                                             \
    OP(pageOneOp, opcode)                                                                                              \
    {                                                                                                                  \
        const uint16_t address = fetchDirect();                                                                        \
        write8(address, routine(read8(address)));                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(pageOneOp, opcode + 0x60)                                                                                       \
    {                                                                                                                  \
        const uint16_t address = indexedAddress(&count);                                                               \
        write8(address, routine(read8(address)));                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(pageOneOp, opcode + 0x70)                                                                                       \
    {                                                                                                                  \
        const uint16_t address = fetchWord();                                                                          \
        write8(address, routine(read8(address)));                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(pageOneOp, opcode + 0x40)                                                                                       \
    {                                                                                                                  \
        regs.A = routine(regs.A);                                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(pageOneOp, opcode + 0x50)                                                                                       \
    {                                                                                                                  \
        regs.B = routine(regs.B);                                                                                      \
        return 0;                                                                                                      \
    }

// Direct, indexed and extended forms of a memory instruction; `address`
// names the effective address inside the statement.
#define MEMORY(page, direct, indexed, extended, statement)                                                             \
    OP(page, direct)                                                                                                   \
    {                                                                                                                  \
        const uint16_t address = fetchDirect();                                                                        \
        statement;                                                                                                     \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(page, indexed)                                                                                                  \
    {                                                                                                                  \
        const uint16_t address = indexedAddress(&count);                                                               \
        statement;                                                                                                     \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(page, extended)                                                                                                 \
    {                                                                                                                  \
        const uint16_t address = fetchWord();                                                                          \
        statement;                                                                                                     \
        return 0;                                                                                                      \
    }

// An operation with an 8-bit operand in its four modes: immediate (8x, Cx),
// direct (9x, Dx), indexed (Ax, Ex), extended (Bx, Fx). `operand` names the
// byte inside the statement.
#define OPERAND8(opcode, statement)                                                                                    \
    OP(pageOneOp, opcode)                                                                                              \
    {                                                                                                                  \
        const uint8_t operand = fetchByte();                                                                           \
        statement;                                                                                                     \
        return 0;                                                                                                      \
    }                                                                                                                  \
    MEMORY(pageOneOp, opcode + 0x10, opcode + 0x20, opcode + 0x30, const uint8_t operand = read8(address); statement)

// The same with a 16-bit operand: the immediate word comes through the
// operand latch, a memory word is read high byte first.
#define OPERAND16(page, opcode, statement)                                                                             \
    OP(page, opcode)                                                                                                   \
    {                                                                                                                  \
        const uint16_t operand = fetchWord();                                                                          \
        statement;                                                                                                     \
        return 0;                                                                                                      \
    }                                                                                                                  \
    MEMORY(page, opcode + 0x10, opcode + 0x20, opcode + 0x30, const uint16_t operand = read16(address); statement)

// Stores in direct, indexed and extended mode. The value is taken before
// the address is formed: STX ,X++ stores the old X.
#define STORE8(opcode, reg)                                                                                            \
    OP(pageOneOp, opcode)                                                                                              \
    {                                                                                                                  \
        const uint8_t value = regs.reg;                                                                                \
        write8(fetchDirect(), value);                                                                                  \
        setNZ8(value);                                                                                                 \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(pageOneOp, opcode + 0x10)                                                                                       \
    {                                                                                                                  \
        const uint8_t value = regs.reg;                                                                                \
        write8(indexedAddress(&count), value);                                                                         \
        setNZ8(value);                                                                                                 \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(pageOneOp, opcode + 0x20)                                                                                       \
    {                                                                                                                  \
        const uint8_t value = regs.reg;                                                                                \
        write8(fetchWord(), value);                                                                                    \
        setNZ8(value);                                                                                                 \
        return 0;                                                                                                      \
    }

#define STORE16(page, opcode, source)                                                                                  \
    OP(page, opcode)                                                                                                   \
    {                                                                                                                  \
        const uint16_t value = source;                                                                                 \
        write16(fetchDirect(), value);                                                                                 \
        setNZ16(value);                                                                                                \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(page, opcode + 0x10)                                                                                            \
    {                                                                                                                  \
        const uint16_t value = source;                                                                                 \
        write16(indexedAddress(&count), value);                                                                        \
        setNZ16(value);                                                                                                \
        return 0;                                                                                                      \
    }                                                                                                                  \
    OP(page, opcode + 0x20)                                                                                            \
    {                                                                                                                  \
        const uint16_t value = source;                                                                                 \
        write16(fetchWord(), value);                                                                                   \
        setNZ16(value);                                                                                                \
        return 0;                                                                                                      \
    }

// An instruction with a single form; the body returns nothing.
#define SIMPLE(page, opcode, statement)                                                                                \
    OP(page, opcode)                                                                                                   \
    {                                                                                                                  \
        statement;                                                                                                     \
        return 0;                                                                                                      \
    }

// ---------------------------------------------------------------------------
// Page 1.

// 0x, 4x, 5x, 6x, 7x: one-operand operations.
READ_MODIFY_WRITE(0x00, neg8)
READ_MODIFY_WRITE(0x03, com8)
READ_MODIFY_WRITE(0x04, lsr8)
READ_MODIFY_WRITE(0x06, ror8)
READ_MODIFY_WRITE(0x07, asr8)
READ_MODIFY_WRITE(0x08, asl8)
READ_MODIFY_WRITE(0x09, rol8)
READ_MODIFY_WRITE(0x0A, dec8)
READ_MODIFY_WRITE(0x0C, inc8)

MEMORY(pageOneOp, 0x0D, 0x6D, 0x7D, setNZ8(read8(address)))  // TST
SIMPLE(pageOneOp, 0x4D, setNZ8(regs.A))
SIMPLE(pageOneOp, 0x5D, setNZ8(regs.B))

// CLR writes without reading, so no read side effect of a chip occurs.
MEMORY(pageOneOp, 0x0F, 0x6F, 0x7F, clr8(); write8(address, 0))
SIMPLE(pageOneOp, 0x4F, clr8(); regs.A = 0)
SIMPLE(pageOneOp, 0x5F, clr8(); regs.B = 0)

MEMORY(pageOneOp, 0x0E, 0x6E, 0x7E, regs.PC = address)       // JMP

// Skips the byte that follows it.
SIMPLE(pageOneOp, 0x01, regs.PC = uint16_t(regs.PC + 1))

// 1x: inherent instructions (the prefixes 0x10 and 0x11 are above).
SIMPLE(pageOneOp, 0x12, )                                      // NOP
SIMPLE(pageOneOp, 0x13, )                                      // SYNC: does not wait
OP(pageOneOp, 0x16)                                            // LBRA
{
    const uint16_t offset = read16(regs.PC);
    regs.PC = uint16_t(regs.PC + 2 + offset);
    return 0;
}
OP(pageOneOp, 0x17)                                            // LBSR
{
    const uint16_t offset = fetchWord();
    pushS(&regs, 0x80);
    regs.PC = uint16_t(regs.PC + offset);
    return 0;
}
SIMPLE(pageOneOp, 0x19, daa())
SIMPLE(pageOneOp, 0x1A, regs.CC |= fetchByte())                // ORCC
SIMPLE(pageOneOp, 0x1C, regs.CC &= fetchByte())                // ANDCC
SIMPLE(pageOneOp, 0x1D, regs.A = (regs.B & 0x80) ? 0xFF : 0x00; setNZ16(regs.D())) // SEX
SIMPLE(pageOneOp, 0x1E, exchange(fetchByte()))
SIMPLE(pageOneOp, 0x1F, transfer(fetchByte()))

// 2x: short branches.
#define SHORT_BRANCH(opcode) SIMPLE(pageOneOp, opcode, shortBranch(opcode))
SHORT_BRANCH(0x20) SHORT_BRANCH(0x21) SHORT_BRANCH(0x22) SHORT_BRANCH(0x23)
SHORT_BRANCH(0x24) SHORT_BRANCH(0x25) SHORT_BRANCH(0x26) SHORT_BRANCH(0x27)
SHORT_BRANCH(0x28) SHORT_BRANCH(0x29) SHORT_BRANCH(0x2A) SHORT_BRANCH(0x2B)
SHORT_BRANCH(0x2C) SHORT_BRANCH(0x2D) SHORT_BRANCH(0x2E) SHORT_BRANCH(0x2F)

// 3x: effective addresses, stacks, returns, software interrupt.
OP(pageOneOp, 0x30)                                            // LEAX
{
    regs.X = indexedAddress(&count);
    regs.CC = uint8_t((regs.CC & ~cc::Z) | (regs.X == 0 ? cc::Z : 0));
    return 0;
}
OP(pageOneOp, 0x31)                                            // LEAY
{
    regs.Y = indexedAddress(&count);
    regs.CC = uint8_t((regs.CC & ~cc::Z) | (regs.Y == 0 ? cc::Z : 0));
    return 0;
}
SIMPLE(pageOneOp, 0x32, regs.S = indexedAddress(&count))       // LEAS
SIMPLE(pageOneOp, 0x33, regs.U = indexedAddress(&count))       // LEAU
SIMPLE(pageOneOp, 0x34, pushS(&regs, fetchByte()))             // PSHS
SIMPLE(pageOneOp, 0x35, pullS(&regs, fetchByte()))             // PULS
SIMPLE(pageOneOp, 0x36, pushU(&regs, fetchByte()))             // PSHU
SIMPLE(pageOneOp, 0x37, pullU(&regs, fetchByte()))             // PULU
SIMPLE(pageOneOp, 0x39, pullS(&regs, 0x80))                    // RTS
SIMPLE(pageOneOp, 0x3A, regs.X = uint16_t(regs.X + regs.B))    // ABX
OP(pageOneOp, 0x3B)                                            // RTI
{
    pullS(&regs, 0x01);
    pullS(&regs, (regs.CC & cc::E) ? 0xFE : 0x80);
    return 0;
}
SIMPLE(pageOneOp, 0x3C, regs.CC = uint8_t((regs.CC & fetchByte()) | cc::E)) // CWAI: does not wait
SIMPLE(pageOneOp, 0x3D, mul())
SIMPLE(pageOneOp, 0x3F, enterInterrupt(&regs, swiVector))      // SWI

// 8x-Bx: accumulator A and the 16-bit D and X.
OPERAND8(0x80, sub8(regs.A, operand))                          // SUBA
OPERAND8(0x81, cmp8(regs.A, operand))                          // CMPA
OPERAND8(0x82, sbc8(regs.A, operand))                          // SBCA
OPERAND16(pageOneOp, 0x83, sub16(operand))                     // SUBD
OPERAND8(0x84, regs.A &= operand; setNZ8(regs.A))              // ANDA
OPERAND8(0x85, setNZ8(uint8_t(regs.A & operand)))              // BITA
OPERAND8(0x86, regs.A = operand; setNZ8(operand))              // LDA
STORE8(0x97, A)                                                // STA
OPERAND8(0x88, regs.A ^= operand; setNZ8(regs.A))              // EORA
OPERAND8(0x89, adc8(regs.A, operand))                          // ADCA
OPERAND8(0x8A, regs.A |= operand; setNZ8(regs.A))              // ORA
OPERAND8(0x8B, add8(regs.A, operand))                          // ADDA
OPERAND16(pageOneOp, 0x8C, cmp16(regs.X, operand))             // CMPX
OPERAND16(pageOneOp, 0x8E, regs.X = operand; setNZ16(operand)) // LDX
STORE16(pageOneOp, 0x9F, regs.X)                               // STX

// BSR pushes the return address before it reads its offset.
OP(pageOneOp, 0x8D)
{
    const uint16_t offsetAddress = regs.PC;
    regs.PC = uint16_t(regs.PC + 1);
    pushS(&regs, 0x80);
    regs.PC = uint16_t(regs.PC + int8_t(read8(offsetAddress)));
    return 0;
}
// JSR forms its address (with any indexed side effect) before pushing.
MEMORY(pageOneOp, 0x9D, 0xAD, 0xBD, pushS(&regs, 0x80); regs.PC = address)

// Cx-Fx: accumulator B and the 16-bit D and U.
OPERAND8(0xC0, sub8(regs.B, operand))                          // SUBB
OPERAND8(0xC1, cmp8(regs.B, operand))                          // CMPB
OPERAND8(0xC2, sbc8(regs.B, operand))                          // SBCB
OPERAND16(pageOneOp, 0xC3, add16(operand))                     // ADDD
OPERAND8(0xC4, regs.B &= operand; setNZ8(regs.B))              // ANDB
OPERAND8(0xC5, setNZ8(uint8_t(regs.B & operand)))              // BITB
OPERAND8(0xC6, regs.B = operand; setNZ8(operand))              // LDB
STORE8(0xD7, B)                                                // STB
OPERAND8(0xC8, regs.B ^= operand; setNZ8(regs.B))              // EORB
OPERAND8(0xC9, adc8(regs.B, operand))                          // ADCB
OPERAND8(0xCA, regs.B |= operand; setNZ8(regs.B))              // ORB
OPERAND8(0xCB, add8(regs.B, operand))                          // ADDB
OPERAND16(pageOneOp, 0xCC, regs.setD(operand); setNZ16(operand)) // LDD
STORE16(pageOneOp, 0xDD, regs.D())                               // STD
OPERAND16(pageOneOp, 0xCE, regs.U = operand; setNZ16(operand)) // LDU
STORE16(pageOneOp, 0xDF, regs.U)                               // STU

// ---------------------------------------------------------------------------
// Page 2: long conditional branches, SWI2, and the Y and S instructions.

// A long conditional branch reads its offset only when it is taken.
#define LONG_BRANCH(opcode)                                                                                            \
    OP(pageTwoOp, opcode)                                                                                              \
    {                                                                                                                  \
        if (branchTaken(opcode)) {                                                                                     \
            const uint16_t offset = read16(regs.PC);                                                                   \
            regs.PC = uint16_t(regs.PC + 2 + offset);                                                                  \
        } else {                                                                                                       \
            regs.PC = uint16_t(regs.PC + 2);                                                                           \
        }                                                                                                              \
        return 0;                                                                                                      \
    }
LONG_BRANCH(0x21) LONG_BRANCH(0x22) LONG_BRANCH(0x23) LONG_BRANCH(0x24) LONG_BRANCH(0x25)
LONG_BRANCH(0x26) LONG_BRANCH(0x27) LONG_BRANCH(0x28) LONG_BRANCH(0x29) LONG_BRANCH(0x2A)
LONG_BRANCH(0x2B) LONG_BRANCH(0x2C) LONG_BRANCH(0x2D) LONG_BRANCH(0x2E) LONG_BRANCH(0x2F)

SIMPLE(pageTwoOp, 0x3F, enterInterrupt(&regs, swi2Vector))     // SWI2
OPERAND16(pageTwoOp, 0x83, cmp16(regs.D(), operand))           // CMPD
OPERAND16(pageTwoOp, 0x8C, cmp16(regs.Y, operand))             // CMPY
OPERAND16(pageTwoOp, 0x8E, regs.Y = operand; setNZ16(operand)) // LDY
STORE16(pageTwoOp, 0x9F, regs.Y)                               // STY
OPERAND16(pageTwoOp, 0xCE, regs.S = operand; setNZ16(operand)) // LDS
STORE16(pageTwoOp, 0xDF, regs.S)                               // STS

// ---------------------------------------------------------------------------
// Page 3: SWI3 and the U and S compares.

SIMPLE(pageThreeOp, 0x3F, enterInterrupt(&regs, swi3Vector))   // SWI3
OPERAND16(pageThreeOp, 0x83, cmp16(regs.U, operand))           // CMPU
OPERAND16(pageThreeOp, 0x8C, cmp16(regs.S, operand))           // CMPS

// ---------------------------------------------------------------------------
// The dispatch tables, built from the handlers above.

const std::array<CMC6809::StepEntry, 256> CMC6809::stepEntries =
    CMC6809Decoder::pageOneTable(std::make_index_sequence<256>());
const std::array<CMC6809Decoder::Handler, 256> CMC6809Decoder::pageTwoHandlers =
    pageTwoTable(std::make_index_sequence<256>());
const std::array<CMC6809Decoder::Handler, 256> CMC6809Decoder::pageThreeHandlers =
    pageThreeTable(std::make_index_sequence<256>());
