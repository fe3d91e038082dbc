// The arithmetic routines and their condition-code rules, one row per edge
// case. Each row gives the whole CC before and after, so bits a routine must
// leave alone (E, F, I, and H outside the 8-bit additions) are checked too.
#include "machine.h"

namespace {

using namespace cc;

// Names the processor routine a row exercises; apply() maps each value to a call.
enum class Routine { add8, adc8, sub8, sbc8, cmp8, add16, sub16, cmp16, neg8, com8, inc8, dec8, lsr8, ror8, asr8,
                     asl8, rol8, clr8, mul, daa, setNZ8, setNZ16 };

// One call with its complete input and outcome. Operands are held as unsigned so that one layout
// serves 8-bit and 16-bit routines, and apply() narrows them to the width the routine takes.
struct AluRow
{
    const char *name;
    Routine routine;
    unsigned a;       // accumulator, D, register value or operand of a one-operand routine
    unsigned b;       // second operand (B for mul)
    uint8_t ccBefore;
    unsigned result;  // accumulator, D, or the returned byte; a for the compares
    uint8_t ccAfter;
};

// Makes GoogleTest identify a failing row by its name.
void PrintTo(const AluRow &row, std::ostream *out) { *out << row.name; }

// Runs one routine the way the instructions use it.
unsigned apply(CMC6809 &cpu, const AluRow &row)
{
    CMC6809Registers &r = *cpu.registers();
    // CC is loaded before the call because adc8, sbc8, the rotates and daa take the incoming carry
    // from it, and because the flags a routine keeps must come from the row.
    r.CC = row.ccBefore;
    switch (row.routine) {
    // The routine changes the accumulator it is given in place, so the result is read back from
    // the register.
    case Routine::add8: r.A = uint8_t(row.a); cpu.add8(r.A, uint8_t(row.b)); return r.A;
    case Routine::adc8: r.A = uint8_t(row.a); cpu.adc8(r.A, uint8_t(row.b)); return r.A;
    // The subtractions go through B where the additions use A, so the 8-bit routines are exercised
    // on both accumulators.
    case Routine::sub8: r.B = uint8_t(row.a); cpu.sub8(r.B, uint8_t(row.b)); return r.B;
    case Routine::sbc8: r.B = uint8_t(row.a); cpu.sbc8(r.B, uint8_t(row.b)); return r.B;
    // Returning the register after the compare shows that it was not written: the row's result has
    // to equal a.
    case Routine::cmp8: r.A = uint8_t(row.a); cpu.cmp8(r.A, uint8_t(row.b)); return r.A;
    // Only the second operand is passed; the first is implicitly D, which must be set beforehand.
    case Routine::add16: r.setD(uint16_t(row.a)); cpu.add16(uint16_t(row.b)); return r.D();
    case Routine::sub16: r.setD(uint16_t(row.a)); cpu.sub16(uint16_t(row.b)); return r.D();
    case Routine::cmp16: r.X = uint16_t(row.a); cpu.cmp16(r.X, uint16_t(row.b)); return r.X;
    // From here the one-operand routines take a value and return the new one, leaving it to the
    // caller to store it.
    case Routine::neg8: return cpu.neg8(uint8_t(row.a));
    case Routine::com8: return cpu.com8(uint8_t(row.a));
    case Routine::inc8: return cpu.inc8(uint8_t(row.a));
    case Routine::dec8: return cpu.dec8(uint8_t(row.a));
    case Routine::lsr8: return cpu.lsr8(uint8_t(row.a));
    case Routine::ror8: return cpu.ror8(uint8_t(row.a));
    case Routine::asr8: return cpu.asr8(uint8_t(row.a));
    case Routine::asl8: return cpu.asl8(uint8_t(row.a));
    case Routine::rol8: return cpu.rol8(uint8_t(row.a));
    // Nothing is returned by clr8, so the zero is supplied here and such a row really tests only
    // the flags.
    case Routine::clr8: cpu.clr8(); return 0;
    // The factors go in A and B and the product replaces both, so it is read as D: 0x0C * 0x0C
    // leaves 0x0090.
    case Routine::mul: r.A = uint8_t(row.a); r.B = uint8_t(row.b); cpu.mul(); return r.D();
    case Routine::daa: r.A = uint8_t(row.a); cpu.daa(); return r.A;
    // The value is only examined, so handing back a makes the result comparison hold by
    // construction and leaves CC as the real check.
    case Routine::setNZ8: cpu.setNZ8(uint8_t(row.a)); return row.a;
    case Routine::setNZ16: cpu.setNZ16(uint16_t(row.a)); return row.a;
    }
    // Reached only if the routine matches no case; it gives every path a return value.
    return 0;
}

// Names give the operands in hex, with C for a carry or borrow coming in. In the shifts left, V is
// the old bit 7 xor the old bit 6: 0x40 sets it and 0xC0 does not. For daa, 0x9A + 0x06 is 0xA0,
// whose high digit then needs 0x60, giving 0x00 with carry. 0x8A + 0x06 is 0x90, which needs no
// more.
const AluRow aluRows[] = {
    // add8: H is the carry out of bit 3.
    {"add8 7F+01 overflows into the sign", Routine::add8, 0x7F, 0x01, 0, 0x80, H | N | V},
    {"add8 FF+01 carries out", Routine::add8, 0xFF, 0x01, 0, 0x00, H | Z | C},
    {"add8 08+08 half carry only", Routine::add8, 0x08, 0x08, 0, 0x10, H},
    {"add8 80+80 overflow and carry, no half carry", Routine::add8, 0x80, 0x80, 0, 0x00, Z | V | C},
    {"add8 clears H N Z V C and keeps E F I", Routine::add8, 0x01, 0x01, 0xFF, 0x02, E | F | I},
    {"add8 F0+10 carry without half carry", Routine::add8, 0xF0, 0x10, 0, 0x00, Z | C},
    // adc8: the carry in counts for H, V and C.
    {"adc8 0F+00+C half carry from the carry in", Routine::adc8, 0x0F, 0x00, C, 0x10, H},
    {"adc8 7F+00+C overflow", Routine::adc8, 0x7F, 0x00, C, 0x80, H | N | V},
    {"adc8 FF+00+C carries out to zero", Routine::adc8, 0xFF, 0x00, C, 0x00, H | Z | C},
    {"adc8 FF+FF+C", Routine::adc8, 0xFF, 0xFF, C, 0xFF, H | N | C},
    {"adc8 without carry in", Routine::adc8, 0x0F, 0x00, 0, 0x0F, 0},
    // sub8: C is the borrow; H is not touched.
    {"sub8 00-01 borrows, H kept", Routine::sub8, 0x00, 0x01, H, 0xFF, H | N | C},
    {"sub8 80-01 overflows", Routine::sub8, 0x80, 0x01, 0, 0x7F, V},
    {"sub8 01-01 zero", Routine::sub8, 0x01, 0x01, N | V | C, 0x00, Z},
    {"sub8 7F-FF overflows and borrows", Routine::sub8, 0x7F, 0xFF, 0, 0x80, N | V | C},
    {"sub8 keeps E F H I", Routine::sub8, 0x05, 0x03, E | F | H | I, 0x02, E | F | H | I},
    // sbc8: the borrow in counts.
    {"sbc8 00-00-C borrows", Routine::sbc8, 0x00, 0x00, C, 0xFF, N | C},
    {"sbc8 80-00-C overflows", Routine::sbc8, 0x80, 0x00, C, 0x7F, V},
    {"sbc8 10-0F-C zero", Routine::sbc8, 0x10, 0x0F, C, 0x00, Z},
    {"sbc8 without borrow in", Routine::sbc8, 0x10, 0x0F, 0, 0x01, 0},
    // cmp8: flags of the subtraction, value kept.
    {"cmp8 equal", Routine::cmp8, 0x42, 0x42, N | V | C, 0x42, Z},
    {"cmp8 lower borrows", Routine::cmp8, 0x01, 0x02, 0, 0x01, N | C},
    {"cmp8 80 against 01 overflows", Routine::cmp8, 0x80, 0x01, 0, 0x80, V},
    // 16-bit additions and subtractions: bit 15 for N, H untouched.
    {"add16 7FFF+0001 overflows, H kept", Routine::add16, 0x7FFF, 0x0001, H, 0x8000, H | N | V},
    {"add16 FFFF+0001 carries out", Routine::add16, 0xFFFF, 0x0001, 0, 0x0000, Z | C},
    {"add16 00FF+0001 carries between bytes only", Routine::add16, 0x00FF, 0x0001, Z | C, 0x0100, 0},
    {"add16 8000+8000", Routine::add16, 0x8000, 0x8000, 0, 0x0000, Z | V | C},
    {"sub16 0000-0001 borrows", Routine::sub16, 0x0000, 0x0001, 0, 0xFFFF, N | C},
    {"sub16 8000-0001 overflows", Routine::sub16, 0x8000, 0x0001, 0, 0x7FFF, V},
    {"sub16 1234-1234 zero", Routine::sub16, 0x1234, 0x1234, N | C, 0x0000, Z},
    {"cmp16 8000 against 0001", Routine::cmp16, 0x8000, 0x0001, 0, 0x8000, V},
    {"cmp16 equal", Routine::cmp16, 0xBEEF, 0xBEEF, 0, 0xBEEF, Z},
    {"cmp16 0100 against 0200", Routine::cmp16, 0x0100, 0x0200, 0, 0x0100, N | C},
    {"cmp16 0001 against 8000", Routine::cmp16, 0x0001, 0x8000, 0, 0x0001, N | V | C},
    // One-operand routines.
    {"neg8 80 stays 80", Routine::neg8, 0x80, 0, 0, 0x80, N | V | C},
    {"neg8 00 is zero without carry", Routine::neg8, 0x00, 0, N | V | C, 0x00, Z},
    {"neg8 01", Routine::neg8, 0x01, 0, 0, 0xFF, N | C},
    {"neg8 keeps H", Routine::neg8, 0x7F, 0, H, 0x81, H | N | C},
    {"com8 00", Routine::com8, 0x00, 0, V | Z, 0xFF, N | C},
    {"com8 FF", Routine::com8, 0xFF, 0, 0, 0x00, Z | C},
    {"inc8 7F overflows, C kept", Routine::inc8, 0x7F, 0, C, 0x80, N | V | C},
    {"inc8 FF wraps, C not set", Routine::inc8, 0xFF, 0, 0, 0x00, Z},
    {"dec8 80 overflows", Routine::dec8, 0x80, 0, 0, 0x7F, V},
    {"dec8 01 zero, C kept", Routine::dec8, 0x01, 0, C, 0x00, Z | C},
    {"dec8 00 wraps", Routine::dec8, 0x00, 0, 0, 0xFF, N},
    {"lsr8 01 shifts out into C, V kept", Routine::lsr8, 0x01, 0, V | N, 0x00, Z | C | V},
    {"lsr8 80 clears C", Routine::lsr8, 0x80, 0, C, 0x40, 0},
    {"lsr8 FF never negative", Routine::lsr8, 0xFF, 0, N, 0x7F, C},
    {"ror8 02 with C", Routine::ror8, 0x02, 0, C, 0x81, N},
    {"ror8 01 without C", Routine::ror8, 0x01, 0, 0, 0x00, Z | C},
    {"ror8 keeps V", Routine::ror8, 0x00, 0, V, 0x00, Z | V},
    {"asr8 81 keeps the sign", Routine::asr8, 0x81, 0, 0, 0xC0, N | C},
    {"asr8 01, V kept", Routine::asr8, 0x01, 0, V, 0x00, Z | C | V},
    {"asl8 40 overflows", Routine::asl8, 0x40, 0, 0, 0x80, N | V},
    {"asl8 80 carries and overflows", Routine::asl8, 0x80, 0, 0, 0x00, Z | V | C},
    {"asl8 C0 carries without overflow", Routine::asl8, 0xC0, 0, V, 0x80, N | C},
    {"rol8 80 with C", Routine::rol8, 0x80, 0, C, 0x01, V | C},
    {"rol8 40 without C", Routine::rol8, 0x40, 0, 0, 0x80, N | V},
    {"rol8 00 with C", Routine::rol8, 0x00, 0, C | Z, 0x01, 0},
    {"clr8 sets Z only among N Z V C", Routine::clr8, 0, 0, E | F | H | I | N | V | C, 0, E | F | H | I | Z},
    // MUL: C is bit 7 of the new B; N cleared; V and H kept.
    {"mul 0C*0C", Routine::mul, 0x0C, 0x0C, N, 0x0090, C},
    {"mul 10*10", Routine::mul, 0x10, 0x10, C, 0x0100, 0},
    {"mul 00*55 keeps V and H", Routine::mul, 0x00, 0x55, V | H, 0x0000, V | H | Z},
    {"mul FF*FF", Routine::mul, 0xFF, 0xFF, 0, 0xFE01, 0},
    // DAA: both corrections, C never cleared, V = C xor N.
    {"daa 9A corrects both digits", Routine::daa, 0x9A, 0, 0, 0x00, Z | V | C},
    {"daa 0F corrects the low digit", Routine::daa, 0x0F, 0, 0, 0x15, 0},
    {"daa 15 with H, H kept", Routine::daa, 0x15, 0, H, 0x1B, H},
    {"daa 00 with C", Routine::daa, 0x00, 0, C, 0x60, V | C},
    {"daa 99 leaves a valid number", Routine::daa, 0x99, 0, 0, 0x99, N | V},
    {"daa A0 corrects the high digit", Routine::daa, 0xA0, 0, 0, 0x00, Z | V | C},
    {"daa 8A: the high test sees the low correction", Routine::daa, 0x8A, 0, 0, 0x90, N | V},
    // The load/store rules.
    {"setNZ8 80, C kept", Routine::setNZ8, 0x80, 0, C | V, 0x80, N | C},
    {"setNZ8 00", Routine::setNZ8, 0x00, 0, N, 0x00, Z},
    {"setNZ16 8000", Routine::setNZ16, 0x8000, 0, Z, 0x8000, N},
    {"setNZ16 0000", Routine::setNZ16, 0x0000, 0, V, 0x0000, Z},
    {"setNZ16 0080 is not negative", Routine::setNZ16, 0x0080, 0, 0, 0x0080, 0},
};

// GoogleTest builds a new fixture for each row, so no register or flag carries over from one row
// to the next.
class Alu : public ::testing::TestWithParam<AluRow>
{
protected:
    std::unique_ptr<Machine> m = makeMachine();
};

TEST_P(Alu, ResultAndFlags)
{
    const AluRow &row = GetParam();
    // CC is read only after this call, because apply() both loads the starting flags and runs the
    // routine.
    const unsigned result = apply(m->cpu, row);
    EXPECT_EQ(result, row.result);
    // The whole register is compared, so a flag changed by mistake fails the row as surely as a
    // wrong one. The cast prints the starting flags as a number, since a uint8_t would be streamed
    // as a character.
    EXPECT_EQ(m->r().CC, row.ccAfter) << "CC before " << std::hex << unsigned(row.ccBefore);
}

INSTANTIATE_TEST_SUITE_P(Rows, Alu, ::testing::ValuesIn(aluRows));

// The half carry of the 8-bit additions against its definition, over every
// pair of low digits and both carries in.
TEST(AluExhaustive, HalfCarryAndCarryOfTheAdditions)
{
    // One machine serves all 131072 combinations, which works because CC and A are reloaded before
    // both the addition and the subtraction.
    auto m = makeMachine();
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned carry = 0; carry < 2; ++carry) {
                // C is bit 0 of CC, so the loop value 0 or 1 can be stored directly as the
                // incoming carry.
                m->r().CC = uint8_t(carry);
                m->r().A = uint8_t(a);
                m->cpu.adc8(m->r().A, uint8_t(b));
                // Computed in int so that the ninth bit survives: 0xFF + 0x00 + 1 is 256, which is
                // above 255 and so means carry.
                const int sum = int(a) + int(b) + int(carry);
                // The same bytes read as signed numbers. 0x7F + 0x00 + 1 is 128, outside -128 to
                // 127, so V must be set although there is no carry.
                const int signedSum = int(int8_t(a)) + int(int8_t(b)) + int(carry);
                const uint8_t cc = m->r().CC;
                // ASSERT stops the test at the first mismatch, where EXPECT could report many
                // thousands.
                ASSERT_EQ(m->r().A, uint8_t(sum));
                // The definition of the half carry: the low digits and the incoming carry exceed
                // 15, as in 0x0F + 0x00 + 1 = 16.
                ASSERT_EQ(bool(cc & H), (a & 15) + (b & 15) + carry > 15) << a << "+" << b;
                ASSERT_EQ(bool(cc & C), sum > 255) << a << "+" << b;
                ASSERT_EQ(bool(cc & V), signedSum < -128 || signedSum > 127) << a << "+" << b;

                // H starts set here, otherwise a subtraction that cleared it would pass unnoticed.
                m->r().CC = uint8_t(carry | H);
                m->r().A = uint8_t(a);
                m->cpu.sbc8(m->r().A, uint8_t(b));
                // A negative difference means a borrow: 0 - 0 - 1 is -1, so A becomes 0xFF and C
                // is set.
                const int difference = int(a) - int(b) - int(carry);
                // Overflow is judged on the signed values: 0x80 - 0x00 - 1 is -129, so V is set,
                // while the unsigned difference 127 needs no borrow.
                const int signedDifference = int(int8_t(a)) - int(int8_t(b)) - int(carry);
                ASSERT_EQ(m->r().A, uint8_t(difference));
                ASSERT_EQ(bool(m->r().CC & C), difference < 0);
                ASSERT_EQ(bool(m->r().CC & V), signedDifference < -128 || signedDifference > 127);
                ASSERT_TRUE(m->r().CC & H) << "H is not a subtraction flag";
            }
}

} // namespace
