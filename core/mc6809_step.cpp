// The 6809's instruction decoder, page 1: one dispatch per opcode, laid out
// by the processor's own grid. The high digit of an opcode gives the mode
// (0x, 6x, 7x: memory read-modify-write in direct, indexed and extended;
// 4x, 5x: the same on A and B; 8x-Bx on A and Cx-Fx on B: immediate, direct,
// indexed, extended) and the low digit the operation.
#include "mc6809.h"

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

}

// Memory read-modify-write in direct (0x), indexed (6x) and extended (7x)
// mode, and the same routine on A (4x) and B (5x): the byte is read once and
// written once.
#define READ_MODIFY_WRITE(opcode, routine)                                                                             \
    case opcode: {                                                                                                     \
        const uint16_t address = fetchDirect();                                                                        \
        write8(address, routine(read8(address)));                                                                      \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x60: {                                                                                              \
        const uint16_t address = indexedAddress(&count);                                                               \
        write8(address, routine(read8(address)));                                                                      \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x70: {                                                                                              \
        const uint16_t address = fetchWord();                                                                          \
        write8(address, routine(read8(address)));                                                                      \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x40: regs.A = routine(regs.A); break;                                                               \
    case opcode + 0x50: regs.B = routine(regs.B); break;

// An operation with an 8-bit operand in its four modes: immediate (8x, Cx),
// direct (9x, Dx), indexed (Ax, Ex), extended (Bx, Fx). `operand` names the
// byte inside the statement.
#define OPERAND8(opcode, statement)                                                                                    \
    case opcode: {                                                                                                     \
        const uint8_t operand = fetchByte();                                                                           \
        statement;                                                                                                     \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x10: {                                                                                              \
        const uint8_t operand = read8(fetchDirect());                                                                  \
        statement;                                                                                                     \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x20: {                                                                                              \
        const uint8_t operand = read8(indexedAddress(&count));                                                         \
        statement;                                                                                                     \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x30: {                                                                                              \
        const uint8_t operand = read8(fetchWord());                                                                    \
        statement;                                                                                                     \
        break;                                                                                                         \
    }

// The same with a 16-bit operand: the immediate word comes through the
// operand latch, a memory word is read high byte first.
#define OPERAND16(opcode, statement)                                                                                   \
    case opcode: {                                                                                                     \
        const uint16_t operand = fetchWord();                                                                          \
        statement;                                                                                                     \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x10: {                                                                                              \
        const uint16_t operand = read16(fetchDirect());                                                                \
        statement;                                                                                                     \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x20: {                                                                                              \
        const uint16_t operand = read16(indexedAddress(&count));                                                       \
        statement;                                                                                                     \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x30: {                                                                                              \
        const uint16_t operand = read16(fetchWord());                                                                  \
        statement;                                                                                                     \
        break;                                                                                                         \
    }

// Stores in direct, indexed and extended mode. The value is taken before
// the address is formed: STX ,X++ stores the old X.
#define STORE8(opcode, reg)                                                                                            \
    case opcode: {                                                                                                     \
        const uint8_t value = regs.reg;                                                                                \
        write8(fetchDirect(), value);                                                                                  \
        setNZ8(value);                                                                                                 \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x10: {                                                                                              \
        const uint8_t value = regs.reg;                                                                                \
        write8(indexedAddress(&count), value);                                                                         \
        setNZ8(value);                                                                                                 \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x20: {                                                                                              \
        const uint8_t value = regs.reg;                                                                                \
        write8(fetchWord(), value);                                                                                    \
        setNZ8(value);                                                                                                 \
        break;                                                                                                         \
    }

#define STORE16(opcode, reg)                                                                                           \
    case opcode: {                                                                                                     \
        const uint16_t value = regs.reg;                                                                               \
        write16(fetchDirect(), value);                                                                                 \
        setNZ16(value);                                                                                                \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x10: {                                                                                              \
        const uint16_t value = regs.reg;                                                                               \
        write16(indexedAddress(&count), value);                                                                        \
        setNZ16(value);                                                                                                \
        break;                                                                                                         \
    }                                                                                                                  \
    case opcode + 0x20: {                                                                                              \
        const uint16_t value = regs.reg;                                                                               \
        write16(fetchWord(), value);                                                                                   \
        setNZ16(value);                                                                                                \
        break;                                                                                                         \
    }

uint16_t CMC6809::step(uint8_t *cycles)
{
    const uint8_t opcode = fetchByte();
    uint8_t count = cyclesPageOne[opcode];

    switch (opcode) {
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

    case 0x0D: setNZ8(read8(fetchDirect())); break;           // TST
    case 0x6D: setNZ8(read8(indexedAddress(&count))); break;
    case 0x7D: setNZ8(read8(fetchWord())); break;
    case 0x4D: setNZ8(regs.A); break;
    case 0x5D: setNZ8(regs.B); break;

    // CLR writes without reading, so no read side effect of a chip occurs.
    case 0x0F: clr8(); write8(fetchDirect(), 0); break;
    case 0x6F: clr8(); write8(indexedAddress(&count), 0); break;
    case 0x7F: clr8(); write8(fetchWord(), 0); break;
    case 0x4F: clr8(); regs.A = 0; break;
    case 0x5F: clr8(); regs.B = 0; break;

    case 0x0E: regs.PC = fetchDirect(); break;                 // JMP
    case 0x6E: regs.PC = indexedAddress(&count); break;
    case 0x7E: regs.PC = fetchWord(); break;

    // Skips the byte that follows it.
    case 0x01: regs.PC = uint16_t(regs.PC + 1); break;

    // 1x: prefixes and inherent instructions.
    case 0x10: return executePageTwo(cycles);
    case 0x11: return executePageThree(cycles);
    case 0x12: break;                                          // NOP
    case 0x13: break;                                          // SYNC: does not wait
    case 0x16: {                                               // LBRA
        const uint16_t offset = read16(regs.PC);
        regs.PC = uint16_t(regs.PC + 2 + offset);
        break;
    }
    case 0x17: {                                               // LBSR
        const uint16_t offset = fetchWord();
        pushS(&regs, 0x80);
        regs.PC = uint16_t(regs.PC + offset);
        break;
    }
    case 0x19: daa(); break;
    case 0x1A: regs.CC |= fetchByte(); break;                  // ORCC
    case 0x1C: regs.CC &= fetchByte(); break;                  // ANDCC
    case 0x1D:                                                 // SEX
        regs.A = (regs.B & 0x80) ? 0xFF : 0x00;
        setNZ16(regs.D);
        break;
    case 0x1E: exchange(fetchByte()); break;
    case 0x1F: transfer(fetchByte()); break;

    // 2x: short branches.
    case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        shortBranch(opcode);
        break;

    // 3x: effective addresses, stacks, returns, software interrupt.
    case 0x30: {                                               // LEAX
        regs.X = indexedAddress(&count);
        regs.CC = uint8_t((regs.CC & ~cc::Z) | (regs.X == 0 ? cc::Z : 0));
        break;
    }
    case 0x31: {                                               // LEAY
        regs.Y = indexedAddress(&count);
        regs.CC = uint8_t((regs.CC & ~cc::Z) | (regs.Y == 0 ? cc::Z : 0));
        break;
    }
    case 0x32: regs.S = indexedAddress(&count); break;         // LEAS
    case 0x33: regs.U = indexedAddress(&count); break;         // LEAU
    case 0x34: pushS(&regs, fetchByte()); break;               // PSHS
    case 0x35: pullS(&regs, fetchByte()); break;               // PULS
    case 0x36: pushU(&regs, fetchByte()); break;               // PSHU
    case 0x37: pullU(&regs, fetchByte()); break;               // PULU
    case 0x39: pullS(&regs, 0x80); break;                      // RTS
    case 0x3A: regs.X = uint16_t(regs.X + regs.B); break;      // ABX
    case 0x3B:                                                 // RTI
        pullS(&regs, 0x01);
        pullS(&regs, (regs.CC & cc::E) ? 0xFE : 0x80);
        break;
    case 0x3C:                                                 // CWAI: does not wait
        regs.CC = uint8_t((regs.CC & fetchByte()) | cc::E);
        break;
    case 0x3D: mul(); break;
    case 0x3F: enterInterrupt(&regs, swiVector); break;        // SWI

    // 8x-Bx: accumulator A and the 16-bit D and X.
    OPERAND8(0x80, sub8(regs.A, operand))                      // SUBA
    OPERAND8(0x81, cmp8(regs.A, operand))                      // CMPA
    OPERAND8(0x82, sbc8(regs.A, operand))                      // SBCA
    OPERAND16(0x83, sub16(operand))                            // SUBD
    OPERAND8(0x84, regs.A &= operand; setNZ8(regs.A))          // ANDA
    OPERAND8(0x85, setNZ8(uint8_t(regs.A & operand)))          // BITA
    OPERAND8(0x86, regs.A = operand; setNZ8(operand))          // LDA
    STORE8(0x97, A)                                            // STA
    OPERAND8(0x88, regs.A ^= operand; setNZ8(regs.A))          // EORA
    OPERAND8(0x89, adc8(regs.A, operand))                      // ADCA
    OPERAND8(0x8A, regs.A |= operand; setNZ8(regs.A))          // ORA
    OPERAND8(0x8B, add8(regs.A, operand))                      // ADDA
    OPERAND16(0x8C, cmp16(regs.X, operand))                    // CMPX
    OPERAND16(0x8E, regs.X = operand; setNZ16(operand))        // LDX
    STORE16(0x9F, X)                                           // STX

    // BSR pushes the return address before it reads its offset.
    case 0x8D: {
        const uint16_t offsetAddress = regs.PC;
        regs.PC = uint16_t(regs.PC + 1);
        pushS(&regs, 0x80);
        regs.PC = uint16_t(regs.PC + int8_t(read8(offsetAddress)));
        break;
    }
    // JSR forms its address (with any indexed side effect) before pushing.
    case 0x9D: {
        const uint16_t address = fetchDirect();
        pushS(&regs, 0x80);
        regs.PC = address;
        break;
    }
    case 0xAD: {
        const uint16_t address = indexedAddress(&count);
        pushS(&regs, 0x80);
        regs.PC = address;
        break;
    }
    case 0xBD: {
        const uint16_t address = fetchWord();
        pushS(&regs, 0x80);
        regs.PC = address;
        break;
    }

    // Cx-Fx: accumulator B and the 16-bit D and U.
    OPERAND8(0xC0, sub8(regs.B, operand))                      // SUBB
    OPERAND8(0xC1, cmp8(regs.B, operand))                      // CMPB
    OPERAND8(0xC2, sbc8(regs.B, operand))                      // SBCB
    OPERAND16(0xC3, add16(operand))                            // ADDD
    OPERAND8(0xC4, regs.B &= operand; setNZ8(regs.B))          // ANDB
    OPERAND8(0xC5, setNZ8(uint8_t(regs.B & operand)))          // BITB
    OPERAND8(0xC6, regs.B = operand; setNZ8(operand))          // LDB
    STORE8(0xD7, B)                                            // STB
    OPERAND8(0xC8, regs.B ^= operand; setNZ8(regs.B))          // EORB
    OPERAND8(0xC9, adc8(regs.B, operand))                      // ADCB
    OPERAND8(0xCA, regs.B |= operand; setNZ8(regs.B))          // ORB
    OPERAND8(0xCB, add8(regs.B, operand))                      // ADDB
    OPERAND16(0xCC, regs.D = operand; setNZ16(operand))        // LDD
    STORE16(0xDD, D)                                           // STD
    OPERAND16(0xCE, regs.U = operand; setNZ16(operand))        // LDU
    STORE16(0xDF, U)                                           // STU

    default:
        return illegal(cycles, count, pageOne);
    }

    *cycles = count;
    return 0;
}

namespace {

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

uint16_t CMC6809::executePageTwo(uint8_t *cycles)
{
    const uint8_t opcode = fetchByte();
    uint8_t count = cyclesPageTwo.counts[opcode];

    switch (opcode) {
    // Long conditional branches read their offset only when taken.
    case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27: case 0x28:
    case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        if (branchTaken(opcode)) {
            const uint16_t offset = read16(regs.PC);
            regs.PC = uint16_t(regs.PC + 2 + offset);
        } else {
            regs.PC = uint16_t(regs.PC + 2);
        }
        break;
    case 0x3F: enterInterrupt(&regs, swi2Vector); break;       // SWI2

    OPERAND16(0x83, cmp16(regs.D, operand))                    // CMPD
    OPERAND16(0x8C, cmp16(regs.Y, operand))                    // CMPY
    OPERAND16(0x8E, regs.Y = operand; setNZ16(operand))        // LDY
    STORE16(0x9F, Y)                                           // STY
    OPERAND16(0xCE, regs.S = operand; setNZ16(operand))        // LDS
    STORE16(0xDF, S)                                           // STS

    default:
        return illegal(cycles, count, pageTwo);
    }

    *cycles = count;
    return 0;
}

uint16_t CMC6809::executePageThree(uint8_t *cycles)
{
    const uint8_t opcode = fetchByte();
    uint8_t count = cyclesPageThree.counts[opcode];

    switch (opcode) {
    case 0x3F: enterInterrupt(&regs, swi3Vector); break;       // SWI3
    OPERAND16(0x83, cmp16(regs.U, operand))                    // CMPU
    OPERAND16(0x8C, cmp16(regs.S, operand))                    // CMPS
    default:
        return illegal(cycles, count, pageThree);
    }

    *cycles = count;
    return 0;
}
