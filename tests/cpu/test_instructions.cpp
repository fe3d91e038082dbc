// Data instructions: each opcode reaches the right operation with the right
// operand, and the register transfers between sizes.
#include "state.h"

namespace {

using namespace cc;

// ---------------------------------------------------------------------------
// TFR and EXG. The whole block is compared, latches included, because a
// transfer between sizes reaches the byte stored after an 8-bit register.

struct Block
{
    uint8_t A, B, directOffset, DP, CC, ccSpare;
    uint16_t X, Y, U, S, PC, scratch;

    bool operator==(const Block &o) const
    {
        return A == o.A && B == o.B && directOffset == o.directOffset && DP == o.DP && CC == o.CC &&
               ccSpare == o.ccSpare && X == o.X && Y == o.Y && U == o.U && S == o.S && PC == o.PC &&
               scratch == o.scratch;
    }
    static Block of(const CMC6809Registers &r)
    {
        return {r.A, r.B, r.directOffset, r.DP, r.CC, r.ccSpare, r.X, r.Y, r.U, r.S, r.PC, r.scratch};
    }
    void applyTo(CMC6809Registers &r) const
    {
        r.A = A;
        r.B = B;
        r.directOffset = directOffset;
        r.DP = DP;
        r.CC = CC;
        r.ccSpare = ccSpare;
        r.X = X;
        r.Y = Y;
        r.U = U;
        r.S = S;
        r.PC = PC;
        r.scratch = scratch;
    }
};

void PrintTo(const Block &b, std::ostream *out)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "A=%02X B=%02X off=%02X DP=%02X CC=%02X spare=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X scratch=%04X",
                  b.A, b.B, b.directOffset, b.DP, b.CC, b.ccSpare, b.X, b.Y, b.U, b.S, b.PC, b.scratch);
    *out << text;
}

// Every byte distinct; the code sits at 0x0100, so PC reads 0x0102 after
// the postbyte.
constexpr Block initial = {0xA1, 0xB2, 0xD0, 0xDD, 0xC5, 0x5E, 0x1234, 0x5678, 0x9ABC, 0xDEF0, 0x0100, 0x5C5C};

struct TransferRow
{
    const char *name;
    std::vector<uint8_t> code;
    Block after;
};

void PrintTo(const TransferRow &row, std::ostream *out) { *out << row.name; }

Block changed(void (*edit)(Block &))
{
    Block b = initial;
    b.PC = 0x0102;
    edit(b);
    return b;
}

const TransferRow transferRows[] = {
    {"TFR X,Y", {0x1F, 0x12}, changed([](Block &b) { b.Y = 0x1234; })},
    {"TFR D,X", {0x1F, 0x01}, changed([](Block &b) { b.X = 0xA1B2; })},
    {"TFR X,D", {0x1F, 0x10}, changed([](Block &b) { b.A = 0x12; b.B = 0x34; })},
    {"TFR A,B", {0x1F, 0x89}, changed([](Block &b) { b.B = 0xA1; })},
    {"TFR CC,A", {0x1F, 0xA8}, changed([](Block &b) { b.A = 0xC5; })},
    {"TFR A,CC", {0x1F, 0x8A}, changed([](Block &b) { b.CC = 0xA1; })},
    {"TFR DP,A", {0x1F, 0xB8}, changed([](Block &b) { b.A = 0xDD; })},
    {"TFR S,S", {0x1F, 0x44}, changed([](Block &) {})},
    {"TFR X,DP sets CC from the high byte", {0x1F, 0x1B}, changed([](Block &b) { b.DP = 0x34; b.CC = 0x12; })},
    {"TFR X,A leaves the high byte in the offset latch", {0x1F, 0x18},
     changed([](Block &b) { b.A = 0x34; b.directOffset = 0x12; })},
    {"TFR X,B sets all of D", {0x1F, 0x19}, changed([](Block &b) { b.B = 0x34; b.A = 0x12; })},
    {"TFR X,CC writes the spare byte", {0x1F, 0x1A}, changed([](Block &b) { b.CC = 0x34; b.ccSpare = 0x12; })},
    {"TFR D,A", {0x1F, 0x08}, changed([](Block &b) { b.A = 0xB2; b.directOffset = 0xA1; })},
    {"TFR A,X replaces the low byte only", {0x1F, 0x81}, changed([](Block &b) { b.X = 0x12A1; })},
    {"TFR A,D replaces B only", {0x1F, 0x80}, changed([](Block &b) { b.B = 0xA1; })},
    {"TFR X,PC jumps", {0x1F, 0x15}, changed([](Block &b) { b.PC = 0x1234; })},
    {"TFR PC,X reads the address after the postbyte", {0x1F, 0x51}, changed([](Block &b) { b.X = 0x0102; })},
    {"TFR X,code 6 and code 6,Y move only the low byte onward", {0x1F, 0x16, 0x1F, 0x62},
     changed([](Block &b) { b.scratch = 0x1234; b.Y = 0x5634; b.PC = 0x0104; })},
    {"TFR code 14,D is an 8-bit transfer into B", {0x1F, 0xE0}, changed([](Block &b) { b.B = 0x5C; })},
    {"TFR Y,code 15", {0x1F, 0x2F}, changed([](Block &b) { b.scratch = 0x5678; })},
    {"EXG A,B", {0x1E, 0x89}, changed([](Block &b) { b.A = 0xB2; b.B = 0xA1; })},
    {"EXG D,X", {0x1E, 0x01}, changed([](Block &b) { b.A = 0x12; b.B = 0x34; b.X = 0xA1B2; })},
    {"EXG A,CC", {0x1E, 0x8A}, changed([](Block &b) { b.A = 0xC5; b.CC = 0xA1; })},
    {"EXG X,DP swaps with the DP and CC pair", {0x1E, 0x1B},
     changed([](Block &b) { b.DP = 0x34; b.CC = 0x12; b.X = 0xC5DD; })},
    {"EXG DP,X swaps with X's low byte", {0x1E, 0xB1}, changed([](Block &b) { b.X = 0x12DD; b.DP = 0x34; })},
    {"EXG D,A overlapping bytes, the last write wins", {0x1E, 0x08},
     changed([](Block &b) { b.A = 0xD0; b.B = 0xA1; b.directOffset = 0xA1; })},
    {"EXG D,PC jumps and keeps the return address", {0x1E, 0x05},
     changed([](Block &b) { b.PC = 0xA1B2; b.A = 0x01; b.B = 0x02; })},
    {"EXG X,code 6", {0x1E, 0x16}, changed([](Block &b) { b.X = 0x5C5C; b.scratch = 0x1234; })},
};

class Transfers : public ::testing::TestWithParam<TransferRow>
{
};

TEST_P(Transfers, BytesMoved)
{
    const TransferRow &row = GetParam();
    auto m = makeMachine();
    initial.applyTo(m->r());
    m->poke(0x0100, row.code);
    const uint8_t cycles = m->step();
    EXPECT_EQ(cycles, row.code[0] == 0x1E ? 8 : 6);
    if (row.code.size() > 2)
        m->step();
    EXPECT_EQ(Block::of(m->r()), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, Transfers, ::testing::ValuesIn(transferRows));

// ---------------------------------------------------------------------------
// One row per opcode family and mode: the registers before and after, and
// at most one memory byte checked.

struct InstructionRow
{
    const char *name;
    std::vector<uint8_t> code; // at 0x0100
    State before;
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> memory;
    State after;
    int checkAddress; // -1: none
    std::vector<uint8_t> checkBytes;
};

void PrintTo(const InstructionRow &row, std::ostream *out) { *out << row.name; }

// X points at 0x0300 (bytes 0x40 0x41 ...), DP 0x02 (direct 0x0210 holds
// 0x81), extended 0x0400 holds 0x7F 0xFE.
constexpr State s0 = {0x10, 0x20, 0x02, 0x00, 0x0300, 0x0480, 0x0600, 0x0800, 0x0100};

State with(State s, void (*edit)(State &))
{
    edit(s);
    return s;
}

const InstructionRow instructionRows[] = {
    {"LDA immediate", {0x86, 0x80}, s0, {}, with(s0, [](State &s) { s.A = 0x80; s.CC = N; s.PC = 0x0102; }), -1, {}},
    {"LDB direct", {0xD6, 0x10}, s0, {}, with(s0, [](State &s) { s.B = 0x81; s.CC = N; s.PC = 0x0102; }), -1, {}},
    {"LDA indexed", {0xA6, 0x01}, s0, {}, with(s0, [](State &s) { s.A = 0x41; s.PC = 0x0102; }), -1, {}},
    {"LDB extended", {0xF6, 0x04, 0x00}, s0, {}, with(s0, [](State &s) { s.B = 0x7F; s.PC = 0x0103; }), -1, {}},
    {"LDD immediate 8000 keeps C", {0xCC, 0x80, 0x00}, with(s0, [](State &s) { s.CC = C | V; }), {},
     with(s0, [](State &s) { s.A = 0x80; s.B = 0x00; s.CC = N | C; s.PC = 0x0103; }), -1, {}},
    {"LDX extended", {0xBE, 0x04, 0x00}, s0, {}, with(s0, [](State &s) { s.X = 0x7FFE; s.PC = 0x0103; }), -1, {}},
    {"LDU direct", {0xDE, 0x10}, s0, {}, with(s0, [](State &s) { s.U = 0x8182; s.CC = N; s.PC = 0x0102; }), -1, {}},
    {"LDY immediate zero", {0x10, 0x8E, 0x00, 0x00}, s0, {},
     with(s0, [](State &s) { s.Y = 0; s.CC = Z; s.PC = 0x0104; }), -1, {}},
    {"LDS indexed", {0x10, 0xEE, 0x84}, s0, {}, with(s0, [](State &s) { s.S = 0x4041; s.PC = 0x0103; }), -1, {}},
    {"STA extended", {0xB7, 0x05, 0x00}, s0, {}, with(s0, [](State &s) { s.PC = 0x0103; }), 0x0500, {0x10}},
    {"STB direct sets N from B", {0xD7, 0x50}, with(s0, [](State &s) { s.A = 0; s.B = 0x80; }), {},
     with(s0, [](State &s) { s.A = 0; s.B = 0x80; s.CC = N; s.PC = 0x0102; }), 0x0250, {0x80}},
    {"STD indexed", {0xED, 0x88, 0x10}, s0, {}, with(s0, [](State &s) { s.PC = 0x0103; }), 0x0310, {0x10, 0x20}},
    {"STU extended", {0xFF, 0x05, 0x00}, s0, {}, with(s0, [](State &s) { s.PC = 0x0103; }), 0x0500, {0x06, 0x00}},
    {"STY direct", {0x10, 0x9F, 0x50}, s0, {}, with(s0, [](State &s) { s.PC = 0x0103; }), 0x0250, {0x04, 0x80}},
    {"STS indexed sets N and Z from S", {0x10, 0xEF, 0x84}, with(s0, [](State &s) { s.S = 0x8000; s.CC = Z; }), {},
     with(s0, [](State &s) { s.S = 0x8000; s.CC = N; s.PC = 0x0103; }), 0x0300, {0x80, 0x00}},
    {"STX ,X++ at FFFE", {0xAF, 0x81}, with(s0, [](State &s) { s.X = 0xFFFE; }), {},
     with(s0, [](State &s) { s.X = 0x0000; s.CC = N; s.PC = 0x0102; }), 0xFFFE, {0xFF, 0xFE}},
    {"SUBA immediate", {0x80, 0x11}, s0, {}, with(s0, [](State &s) { s.A = 0xFF; s.CC = N | C; s.PC = 0x0102; }), -1, {}},
    {"CMPA direct", {0x91, 0x10}, s0, {}, with(s0, [](State &s) { s.CC = N | V | C; s.PC = 0x0102; }), -1, {}},
    {"SBCA indexed with borrow", {0xA2, 0x84}, with(s0, [](State &s) { s.A = 0x41; s.CC = C; }), {},
     with(s0, [](State &s) { s.A = 0x00; s.CC = Z; s.PC = 0x0102; }), -1, {}},
    {"SUBD extended", {0xB3, 0x04, 0x00}, s0, {},
     with(s0, [](State &s) { s.A = 0x90; s.B = 0x22; s.CC = N | C; s.PC = 0x0103; }), -1, {}},
    {"ANDA immediate", {0x84, 0x30}, s0, {}, with(s0, [](State &s) { s.A = 0x10; s.PC = 0x0102; }), -1, {}},
    {"BITA keeps A", {0x85, 0x0F}, with(s0, [](State &s) { s.CC = V; }), {},
     with(s0, [](State &s) { s.CC = Z; s.PC = 0x0102; }), -1, {}},
    {"EORA direct", {0x98, 0x10}, s0, {}, with(s0, [](State &s) { s.A = 0x91; s.CC = N; s.PC = 0x0102; }), -1, {}},
    {"ADCA with carry", {0x89, 0x0F}, with(s0, [](State &s) { s.A = 0x00; s.CC = C; }), {},
     with(s0, [](State &s) { s.A = 0x10; s.CC = H; s.PC = 0x0102; }), -1, {}},
    {"ORA extended", {0xBA, 0x04, 0x01}, s0, {}, with(s0, [](State &s) { s.A = 0xFE; s.CC = N; s.PC = 0x0103; }), -1, {}},
    {"ADDA indexed", {0xAB, 0x84}, s0, {}, with(s0, [](State &s) { s.A = 0x50; s.PC = 0x0102; }), -1, {}},
    {"CMPX immediate 8000 against 0001", {0x8C, 0x00, 0x01}, with(s0, [](State &s) { s.X = 0x8000; }), {},
     with(s0, [](State &s) { s.X = 0x8000; s.CC = V; s.PC = 0x0103; }), -1, {}},
    {"SUBB immediate", {0xC0, 0x21}, s0, {}, with(s0, [](State &s) { s.B = 0xFF; s.CC = N | C; s.PC = 0x0102; }), -1, {}},
    {"CMPB equal", {0xC1, 0x20}, s0, {}, with(s0, [](State &s) { s.CC = Z; s.PC = 0x0102; }), -1, {}},
    {"SBCB", {0xC2, 0x20}, with(s0, [](State &s) { s.CC = C; }), {},
     with(s0, [](State &s) { s.B = 0xFF; s.CC = N | C; s.PC = 0x0102; }), -1, {}},
    {"ADDD direct", {0xD3, 0x10}, s0, {}, with(s0, [](State &s) { s.A = 0x91; s.B = 0xA2; s.CC = N; s.PC = 0x0102; }), -1, {}},
    {"ANDB", {0xC4, 0x0F}, s0, {}, with(s0, [](State &s) { s.B = 0x00; s.CC = Z; s.PC = 0x0102; }), -1, {}},
    {"BITB", {0xC5, 0x20}, s0, {}, with(s0, [](State &s) { s.PC = 0x0102; }), -1, {}},
    {"EORB", {0xC8, 0x20}, s0, {}, with(s0, [](State &s) { s.B = 0; s.CC = Z; s.PC = 0x0102; }), -1, {}},
    {"ADCB", {0xC9, 0xE0}, with(s0, [](State &s) { s.CC = C; }), {},
     with(s0, [](State &s) { s.B = 0x01; s.CC = C; s.PC = 0x0102; }), -1, {}},
    {"ORB", {0xCA, 0x80}, s0, {}, with(s0, [](State &s) { s.B = 0xA0; s.CC = N; s.PC = 0x0102; }), -1, {}},
    {"ADDB", {0xCB, 0x70}, s0, {}, with(s0, [](State &s) { s.B = 0x90; s.CC = N | V; s.PC = 0x0102; }), -1, {}},
    {"CMPD", {0x10, 0x83, 0x10, 0x21}, s0, {}, with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0104; }), -1, {}},
    {"CMPY", {0x10, 0x9C, 0x10}, s0, {}, with(s0, [](State &s) { s.CC = N | V | C; s.PC = 0x0103; }), -1, {}},
    {"CMPU", {0x11, 0xB3, 0x04, 0x00}, s0, {}, with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0104; }), -1, {}},
    {"CMPS", {0x11, 0x8C, 0x08, 0x00}, s0, {}, with(s0, [](State &s) { s.CC = Z; s.PC = 0x0104; }), -1, {}},
    {"NEG direct", {0x00, 0x10}, s0, {}, with(s0, [](State &s) { s.CC = C; s.PC = 0x0102; }), 0x0210, {0x7F}},
    {"COM indexed", {0x63, 0x84}, s0, {}, with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0102; }), 0x0300, {0xBF}},
    {"LSR extended", {0x74, 0x04, 0x00}, s0, {}, with(s0, [](State &s) { s.CC = C; s.PC = 0x0103; }), 0x0400, {0x3F}},
    {"ROR direct", {0x06, 0x10}, with(s0, [](State &s) { s.CC = C; }), {},
     with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0102; }), 0x0210, {0xC0}},
    {"ASR direct", {0x07, 0x10}, s0, {}, with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0102; }), 0x0210, {0xC0}},
    {"ASL extended", {0x78, 0x04, 0x01}, s0, {}, with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0103; }), 0x0401, {0xFC}},
    {"ROL indexed", {0x69, 0x84}, s0, {}, with(s0, [](State &s) { s.CC = N | V; s.PC = 0x0102; }), 0x0300, {0x80}},
    {"DEC direct", {0x0A, 0x10}, s0, {}, with(s0, [](State &s) { s.CC = N; s.PC = 0x0102; }), 0x0210, {0x80}},
    {"INC extended", {0x7C, 0x04, 0x00}, s0, {}, with(s0, [](State &s) { s.CC = N | V; s.PC = 0x0103; }), 0x0400, {0x80}},
    {"TST direct", {0x0D, 0x10}, with(s0, [](State &s) { s.CC = V | C; }), {},
     with(s0, [](State &s) { s.CC = N | C; s.PC = 0x0102; }), 0x0210, {0x81}},
    {"CLR indexed", {0x6F, 0x84}, with(s0, [](State &s) { s.CC = N | V | C; }), {},
     with(s0, [](State &s) { s.CC = Z; s.PC = 0x0102; }), 0x0300, {0x00}},
    {"NEGA", {0x40}, s0, {}, with(s0, [](State &s) { s.A = 0xF0; s.CC = N | C; s.PC = 0x0101; }), -1, {}},
    {"COMB", {0x53}, s0, {}, with(s0, [](State &s) { s.B = 0xDF; s.CC = N | C; s.PC = 0x0101; }), -1, {}},
    {"LSRA", {0x44}, s0, {}, with(s0, [](State &s) { s.A = 0x08; s.PC = 0x0101; }), -1, {}},
    {"RORB", {0x56}, with(s0, [](State &s) { s.CC = C; }), {},
     with(s0, [](State &s) { s.B = 0x90; s.CC = N; s.PC = 0x0101; }), -1, {}},
    {"ASRA", {0x47}, s0, {}, with(s0, [](State &s) { s.A = 0x08; s.PC = 0x0101; }), -1, {}},
    {"ASLB", {0x58}, s0, {}, with(s0, [](State &s) { s.B = 0x40; s.PC = 0x0101; }), -1, {}},
    {"ROLA", {0x49}, with(s0, [](State &s) { s.CC = C; }), {},
     with(s0, [](State &s) { s.A = 0x21; s.PC = 0x0101; }), -1, {}},
    {"DECB", {0x5A}, s0, {}, with(s0, [](State &s) { s.B = 0x1F; s.PC = 0x0101; }), -1, {}},
    {"INCA", {0x4C}, s0, {}, with(s0, [](State &s) { s.A = 0x11; s.PC = 0x0101; }), -1, {}},
    {"TSTB", {0x5D}, with(s0, [](State &s) { s.B = 0; }), {},
     with(s0, [](State &s) { s.B = 0; s.CC = Z; s.PC = 0x0101; }), -1, {}},
    {"CLRA", {0x4F}, s0, {}, with(s0, [](State &s) { s.A = 0; s.CC = Z; s.PC = 0x0101; }), -1, {}},
    {"CLRB", {0x5F}, s0, {}, with(s0, [](State &s) { s.B = 0; s.CC = Z; s.PC = 0x0101; }), -1, {}},
    {"LEAX to zero sets Z and keeps N V C", {0x30, 0x89, 0xFD, 0x00}, with(s0, [](State &s) { s.CC = N | V | C; }), {},
     with(s0, [](State &s) { s.X = 0; s.CC = N | Z | V | C; s.PC = 0x0104; }), -1, {}},
    {"LEAY nonzero clears Z", {0x31, 0x21}, with(s0, [](State &s) { s.CC = Z; }), {},
     with(s0, [](State &s) { s.Y = 0x0481; s.CC = 0; s.PC = 0x0102; }), -1, {}},
    {"LEAS changes no flag", {0x32, 0x7F}, with(s0, [](State &s) { s.CC = Z; }), {},
     with(s0, [](State &s) { s.S = 0x07FF; s.CC = Z; s.PC = 0x0102; }), -1, {}},
    {"LEAU to zero changes no flag", {0x33, 0xC4}, with(s0, [](State &s) { s.U = 0; }), {},
     with(s0, [](State &s) { s.U = 0; s.PC = 0x0102; }), -1, {}},
    {"ABX is unsigned", {0x3A}, with(s0, [](State &s) { s.B = 0xFF; s.CC = 0xFF; }), {},
     with(s0, [](State &s) { s.B = 0xFF; s.X = 0x03FF; s.CC = 0xFF; s.PC = 0x0101; }), -1, {}},
    {"SEX negative", {0x1D}, with(s0, [](State &s) { s.B = 0x80; s.CC = V; }), {},
     with(s0, [](State &s) { s.A = 0xFF; s.B = 0x80; s.CC = N; s.PC = 0x0101; }), -1, {}},
    {"SEX zero", {0x1D}, with(s0, [](State &s) { s.A = 0x55; s.B = 0x00; }), {},
     with(s0, [](State &s) { s.A = 0x00; s.B = 0x00; s.CC = Z; s.PC = 0x0101; }), -1, {}},
    {"ORCC reaches E F I", {0x1A, 0xD0}, s0, {}, with(s0, [](State &s) { s.CC = E | F | I; s.PC = 0x0102; }), -1, {}},
    {"ANDCC", {0x1C, 0xAF}, with(s0, [](State &s) { s.CC = 0xFF; }), {},
     with(s0, [](State &s) { s.CC = 0xAF; s.PC = 0x0102; }), -1, {}},
    {"MUL", {0x3D}, with(s0, [](State &s) { s.A = 0x0C; s.B = 0x0C; }), {},
     with(s0, [](State &s) { s.A = 0x00; s.B = 0x90; s.CC = C; s.PC = 0x0101; }), -1, {}},
    {"DAA", {0x19}, with(s0, [](State &s) { s.A = 0x9A; }), {},
     with(s0, [](State &s) { s.A = 0x00; s.CC = Z | V | C; s.PC = 0x0101; }), -1, {}},
    {"NOP", {0x12}, s0, {}, with(s0, [](State &s) { s.PC = 0x0101; }), -1, {}},
    {"a store to where nothing answers completes", {0xB7, 0x30, 0x00}, s0, {},
     with(s0, [](State &s) { s.PC = 0x0103; }), 0x3000, {0x10}},
};

class Instructions : public ::testing::TestWithParam<InstructionRow>
{
};

TEST_P(Instructions, RegistersAndMemory)
{
    const InstructionRow &row = GetParam();
    auto m = makeMachine();
    for (int i = 0; i < 16; ++i)
        m->at(uint16_t(0x0300 + i)) = uint8_t(0x40 + i);
    m->poke(0x0210, {0x81, 0x82});
    m->poke(0x0400, {0x7F, 0xFE});
    m->poke(0x0480, {0x12, 0x34});
    for (const auto &block : row.memory)
        m->poke(block.first, block.second);
    row.before.applyTo(m->r());
    m->poke(0x0100, row.code);
    m->step();
    EXPECT_EQ(m->status, 0);
    EXPECT_EQ(State::of(m->r()), row.after);
    if (row.checkAddress >= 0) {
        const std::vector<uint8_t> bytes(&m->at(uint16_t(row.checkAddress)),
                                         &m->at(uint16_t(row.checkAddress)) + row.checkBytes.size());
        EXPECT_EQ(bytes, row.checkBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Instructions, ::testing::ValuesIn(instructionRows));

} // namespace
