// Operand addressing: direct page, extended, and every indexed postbyte with
// its register side effect, the bytes it consumes and its extra cycles.
#include "machine.h"

namespace {

// The postbyte sits at 0x0FFF so that its offset byte is at 0x1000.
constexpr uint16_t postbyteAddress = 0x0FFF;

// One row sets up one postbyte and states what decoding it must give. The address is recorded
// before indirection, so direct and bracketed forms share a layout and check() does the extra
// memory read itself.
struct IndexedRow
{
    const char *name;
    uint8_t postbyte;
    std::vector<uint8_t> offset; // bytes after the postbyte
    uint16_t index;              // value of the register that bits 6-5 select
    uint8_t A, B;
    uint16_t before;             // address before any indirection
    // Equals index except in the auto increment and decrement rows, where it shows the step: ,X++
    // at 0xFFFF leaves 0x0001.
    uint16_t indexAfter;
    // Cycles the form adds to the count passed in, not a total.
    uint8_t extra;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const IndexedRow &row, std::ostream *out) { *out << row.name; }

// PC-relative rows count from the byte after the last offset byte. With 0x8D the offset fills
// 0x1000 and 0x1001, so the base is 0x1002, and 0xFFFD (-3) gives 0x0FFF. For the undefined forms,
// 0x87 adds 0xFF87 to 0x1000 and gives 0x0F87, while 0x90 has bit 4 set, adds 0xFFF0 and gives
// 0x0FF0.
const IndexedRow indexedRows[] = {
    // Constant offsets of five bits, from every register.
    {"5-bit 0 from X", 0x00, {}, 0x1000, 0, 0, 0x1000, 0x1000, 0},
    {"5-bit +15 from X", 0x0F, {}, 0x1000, 0, 0, 0x100F, 0x1000, 0},
    {"5-bit -1 from X", 0x1F, {}, 0x1000, 0, 0, 0x0FFF, 0x1000, 0},
    {"5-bit -16 from X", 0x10, {}, 0x1000, 0, 0, 0x0FF0, 0x1000, 0},
    {"5-bit -1 from Y", 0x3F, {}, 0x2000, 0, 0, 0x1FFF, 0x2000, 0},
    {"5-bit +1 from U", 0x41, {}, 0x3000, 0, 0, 0x3001, 0x3000, 0},
    {"5-bit -1 from S wraps", 0x7F, {}, 0x0000, 0, 0, 0xFFFF, 0x0000, 0},
    // Auto increment and decrement, with 16-bit wrap.
    {",X+ at FFFF", 0x80, {}, 0xFFFF, 0, 0, 0xFFFF, 0x0000, 2},
    {",X++ at FFFF", 0x81, {}, 0xFFFF, 0, 0, 0xFFFF, 0x0001, 3},
    {",-X at 0000", 0x82, {}, 0x0000, 0, 0, 0xFFFF, 0xFFFF, 2},
    {",--S at 0001", 0xE3, {}, 0x0001, 0, 0, 0xFFFF, 0xFFFF, 3},
    {",U+", 0xC0, {}, 0x3000, 0, 0, 0x3000, 0x3001, 2},
    {",--Y", 0xA3, {}, 0x2000, 0, 0, 0x1FFE, 0x1FFE, 3},
    // No offset, accumulator offsets (signed), constant offsets.
    {",X", 0x84, {}, 0x1234, 0, 0, 0x1234, 0x1234, 0},
    {",S", 0xE4, {}, 0x4321, 0, 0, 0x4321, 0x4321, 0},
    {"B,X negative", 0x85, {}, 0x1000, 0x00, 0x80, 0x0F80, 0x1000, 1},
    {"A,X negative", 0x86, {}, 0x1000, 0x80, 0x00, 0x0F80, 0x1000, 1},
    {"A,X positive", 0x86, {}, 0x1000, 0x7F, 0x00, 0x107F, 0x1000, 1},
    {"n,X 8-bit negative", 0x88, {0xFE}, 0x1000, 0, 0, 0x0FFE, 0x1000, 1},
    {"n,U 8-bit positive", 0xC8, {0x7F}, 0x3000, 0, 0, 0x307F, 0x3000, 1},
    {"n,X 16-bit", 0x89, {0x12, 0x34}, 0x1000, 0, 0, 0x2234, 0x1000, 4},
    {"n,Y 16-bit wraps", 0xA9, {0x20, 0x00}, 0xF000, 0, 0, 0x1000, 0xF000, 4},
    {"D,X", 0x8B, {}, 0x1000, 0x80, 0x01, 0x9001, 0x1000, 4},
    {"n,PCR 8-bit from the byte after the offset", 0x8C, {0xFE}, 0x5555, 0, 0, 0x0FFF, 0x5555, 1},
    {"n,PCR 16-bit", 0x8D, {0xFF, 0xFD}, 0x5555, 0, 0, 0x0FFF, 0x5555, 5},
    {"n,PCR 16-bit forward", 0x8D, {0x01, 0x00}, 0x5555, 0, 0, 0x1102, 0x5555, 5},
    // Undefined forms: the postbyte AND 0x9F, sign-extended from bit 4.
    {"undefined 87", 0x87, {}, 0x1000, 0, 0, 0x0F87, 0x1000, 0},
    {"undefined 8A", 0x8A, {}, 0x1000, 0, 0, 0x0F8A, 0x1000, 0},
    {"undefined 8E", 0x8E, {}, 0x1000, 0, 0, 0x0F8E, 0x1000, 0},
    {"undefined 8F", 0x8F, {}, 0x1000, 0, 0, 0x0F8F, 0x1000, 0},
    {"undefined 90", 0x90, {}, 0x1000, 0, 0, 0x0FF0, 0x1000, 0},
    {"undefined 92", 0x92, {}, 0x1000, 0, 0, 0x0FF2, 0x1000, 0},
    {"undefined 97", 0x97, {}, 0x1000, 0, 0, 0x0FF7, 0x1000, 0},
    {"undefined 9A", 0x9A, {}, 0x1000, 0, 0, 0x0FFA, 0x1000, 0},
    {"undefined 9E", 0x9E, {}, 0x1000, 0, 0, 0x0FFE, 0x1000, 0},
    {"undefined A7 from Y", 0xA7, {}, 0x2000, 0, 0, 0x1F87, 0x2000, 0},
    {"undefined F0 from S", 0xF0, {}, 0x4000, 0, 0, 0x3FF0, 0x4000, 0},
    // Indirect forms: the same extras as their partners, [n] 5.
    {"[,X++]", 0x91, {}, 0x2000, 0, 0, 0x2000, 0x2002, 3},
    {"[,--X]", 0x93, {}, 0x2000, 0, 0, 0x1FFE, 0x1FFE, 3},
    {"[,X]", 0x94, {}, 0x2000, 0, 0, 0x2000, 0x2000, 0},
    {"[B,X]", 0x95, {}, 0x2000, 0, 0xFF, 0x1FFF, 0x2000, 1},
    {"[A,Y]", 0xB6, {}, 0x2000, 0x10, 0, 0x2010, 0x2000, 1},
    {"[n,X] 8-bit", 0x98, {0x80}, 0x2000, 0, 0, 0x1F80, 0x2000, 1},
    {"[n,X] 16-bit", 0x99, {0x01, 0x00}, 0x2000, 0, 0, 0x2100, 0x2000, 4},
    {"[D,U]", 0xDB, {}, 0x2000, 0x01, 0x02, 0x2102, 0x2000, 4},
    {"[n,PCR] 8-bit", 0x9C, {0x10}, 0x5555, 0, 0, 0x1011, 0x5555, 1},
    {"[n,PCR] 16-bit", 0x9D, {0x10, 0x00}, 0x5555, 0, 0, 0x2002, 0x5555, 5},
    {"[n] extended indirect", 0x9F, {0x12, 0x34}, 0x5555, 0, 0, 0x1234, 0x5555, 5},
    {"[n] ignores the register bits", 0xBF, {0x12, 0x34}, 0x5555, 0, 0, 0x1234, 0x5555, 5},
    {"[n] from the S code", 0xFF, {0x43, 0x21}, 0x5555, 0, 0, 0x4321, 0x5555, 5},
};

class Indexed : public ::testing::TestWithParam<IndexedRow>
{
protected:
    // Runs before check() pokes the postbyte and offset, which therefore overwrite the pattern.
    // The byte at 0x2000 is 0x61 and the next one 0x68, so [,X++] from 0x2000 must return 0x6168
    // rather than 0x2000. The counter is wider than 16 bits because a uint16_t would never reach
    // the loop's limit.
    void SetUp() override
    {
        // Every word in memory differs, so an indirection is seen.
        for (unsigned a = 0; a < 0x10000; ++a)
            m->at(uint16_t(a)) = uint8_t(a * 7 + (a >> 8) * 3 + 1);
    }
    // The row through indexedAddress(), which fetches the postbyte and
    // decides the common forms itself, or straight through
    // indexedEffectiveAddress(), which decides every form.
    void check(const IndexedRow &row, bool fetchPostbyte);
    std::unique_ptr<Machine> m = makeMachine();
};

// Loads the registers from the row, decodes the postbyte by one of the two routes and compares
// address, index register, cycles and PC. Both routes must meet the same expectations.
void Indexed::check(const IndexedRow &row, bool fetchPostbyte)
{
    CMC6809Registers &r = m->r();
    // Four different values, so a decoder that picks or changes the wrong index register gives a
    // visibly different result.
    r.X = 0x1111;
    r.Y = 0x2222;
    r.U = 0x3333;
    r.S = 0x4444;
    r.A = row.A;
    r.B = row.B;
    // Bits 6-5 choose X, Y, U or S in that order: 0xA3 >> 5 is 5, and 5 & 3 is 1, which is Y. The
    // table holds pointers, so the row's value is written straight into the register.
    uint16_t *index = r.indexTable[(row.postbyte >> 5) & 3];
    *index = row.index;
    // Taken after the row's value is stored and before decoding, as the reference for the
    // registers that must stay unchanged.
    const uint16_t others[4] = {r.X, r.Y, r.U, r.S};
    r.PC = postbyteAddress;
    m->poke(postbyteAddress, {row.postbyte});
    m->poke(postbyteAddress + 1, row.offset);

    const unsigned form = row.postbyte & 0x1F;
    // Only undefined forms with bit 4 set are listed. The others, such as 0x07 and 0x0F, have it
    // clear and already fail the indirect test below.
    const bool undefinedForm = form == 0x10 || form == 0x12 || form == 0x17 || form == 0x1A || form == 0x1E;
    // Bit 4 means indirection only when bit 7 is set. In 0x1F bit 7 is clear, so bit 4 is the sign
    // of a five-bit offset, here -1.
    const bool indirect = (row.postbyte & 0x80) && (form & 0x10) && !undefinedForm;
    const uint16_t expected = indirect ? m->word(row.before) : row.before;
    // A nonzero start shows that the decoder adds to the caller's count instead of overwriting it.
    uint8_t cycles = 10;
    uint16_t address;
    if (fetchPostbyte) {
        address = m->cpu.indexedAddress(&cycles);
    } else {
        // This route receives the postbyte as an argument, so PC must already stand on the first
        // offset byte.
        r.PC = postbyteAddress + 1;
        address = m->cpu.indexedEffectiveAddress(row.postbyte, &cycles);
    }

    EXPECT_EQ(address, expected) << std::hex << "before indirection " << row.before;
    EXPECT_EQ(*index, row.indexAfter);
    EXPECT_EQ(cycles, 10 + row.extra);
    // PC must pass the postbyte and exactly the offset bytes of the row, so a form without an
    // offset ends at 0x1000.
    EXPECT_EQ(r.PC, postbyteAddress + 1 + row.offset.size());
    for (int i = 0; i < 4; ++i) {
        // The selected register may change legitimately and was compared with indexAfter above, so
        // only the other three are held to the snapshot.
        if (r.indexTable[i] != index) {
            EXPECT_EQ(*r.indexTable[i], others[i]) << "register " << i << " touched";
        }
    }
}

TEST_P(Indexed, AddressSideEffectLengthAndExtraCycles) { check(GetParam(), true); }
TEST_P(Indexed, TheWholeDecoderAgrees) { check(GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Postbytes, Indexed, ::testing::ValuesIn(indexedRows));

// DP supplies the high byte and the fetched byte the low one: 0x07 and 0xF0 make 0x07F0. The
// latched fields are checked as well as the return value.
TEST(Direct, OffsetLatchedNextToDp)
{
    auto m = makeMachine();
    m->r().DP = 0x07;
    m->code({0xF0});
    EXPECT_EQ(m->cpu.fetchDirect(), 0x07F0);
    EXPECT_EQ(m->r().directOffset, 0xF0);
    EXPECT_EQ(m->r().directAddress, 0x07F0);
    EXPECT_EQ(m->r().PC, Machine::start + 1);
}

TEST(Direct, LoadReadsThroughThePage)
{
    auto m = makeMachine();
    m->r().DP = 0x07;
    m->at(0x07F0) = 0x5A;
    m->code({0x96, 0xF0}); // LDA <$F0
    EXPECT_EQ(m->step(), 4);
    EXPECT_EQ(m->r().A, 0x5A);
}

// The first byte is the high one. The word must be both returned and left in operand.
TEST(Extended, WordLatchedAsOperand)
{
    auto m = makeMachine();
    m->code({0x12, 0x34});
    EXPECT_EQ(m->cpu.fetchWord(), 0x1234);
    EXPECT_EQ(m->r().operand, 0x1234);
    EXPECT_EQ(m->r().PC, Machine::start + 2);
}

// The opcode is at 0xFFFE and the high operand byte at 0xFFFF, so the low byte comes from 0x0000
// and PC ends at 0x0001.
TEST(Extended, OperandBytesWrapAtTheTopOfMemory)
{
    auto m = makeMachine();
    m->r().PC = 0xFFFE;
    m->poke(0xFFFE, {0xB6, 0x12}); // LDA $1234, its low byte at 0x0000
    m->at(0x0000) = 0x34;
    m->at(0x1234) = 0x77;
    EXPECT_EQ(m->step(), 5);
    EXPECT_EQ(m->r().A, 0x77);
    EXPECT_EQ(m->r().PC, 0x0001);
}

// The documented extras, for every postbyte, seen through an instruction's count
// (LEAX is 4 plus the extras).
unsigned expectedExtra(uint8_t postbyte)
{
    if (!(postbyte & 0x80))
        return 0;
    // The mask keeps bit 4, so indirect forms have their own cases. This matters for 0x1F, which
    // costs 5, while 0x0F is undefined and costs nothing.
    switch (postbyte & 0x1F) {
    case 0x00: case 0x02: return 2;
    case 0x01: case 0x03: case 0x11: case 0x13: return 3;
    case 0x04: case 0x14: return 0;
    case 0x05: case 0x06: case 0x08: case 0x0C: case 0x15: case 0x16: case 0x18: case 0x1C: return 1;
    case 0x09: case 0x0B: case 0x19: case 0x1B: return 4;
    case 0x0D: case 0x1D: case 0x1F: return 5;
    default: return 0; // undefined forms
    }
}

TEST(IndexedCycles, EveryPostbyteThroughLeax)
{
    auto m = makeMachine();
    for (unsigned postbyte = 0; postbyte < 256; ++postbyte) {
        m->r().PC = 0x0200;
        // Reloaded for each postbyte because LEAX writes X and the auto forms step whichever
        // register they select.
        m->r().X = m->r().Y = m->r().U = m->r().S = 0x0400;
        // The two zero bytes serve as the offset for the forms that read one or two bytes; the
        // others leave them unread.
        m->poke(0x0200, {0x30, uint8_t(postbyte), 0x00, 0x00});
        EXPECT_EQ(m->step(), 4 + expectedExtra(uint8_t(postbyte))) << std::hex << "postbyte " << postbyte;
    }
}

} // namespace
