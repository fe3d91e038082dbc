// Branches, calls, stacks, interrupts and the order of every bus access the
// control-flow instructions make.
#include "state.h"

namespace {

using namespace cc;

// ---------------------------------------------------------------------------
// Branch conditions over all sixteen combinations of N, Z, V and C.

bool expectedTaken(int condition, uint8_t flags)
{
    const bool c = flags & C, v = flags & V, z = flags & Z, n = flags & N;
    const bool conditions[16] = {true,  false,      !c && !z, c || z,  !c,     c,      !z,               z,
                                 !v,    v,          !n,       n,       n == v, n != v, !z && n == v, z || n != v};
    return conditions[condition];
}

TEST(Branches, ShortBranchesReadTheOffsetOnlyWhenTaken)
{
    for (int condition = 0; condition < 16; ++condition)
        for (int flags = 0; flags < 16; ++flags) {
            auto m = makeMachine();
            m->r().CC = uint8_t(flags | E | H);
            m->code({uint8_t(0x20 + condition), 0x10});
            const std::vector<BusAccess> trace = m->traceStep();
            EXPECT_EQ(m->lastCycles, 3);
            if (expectedTaken(condition, uint8_t(flags))) {
                EXPECT_EQ(m->r().PC, Machine::start + 2 + 0x10) << condition << "/" << flags;
                EXPECT_EQ(trace, (std::vector<BusAccess>{rd(0x0100, uint8_t(0x20 + condition)), rd(0x0101, 0x10)}));
            } else {
                EXPECT_EQ(m->r().PC, Machine::start + 2) << condition << "/" << flags;
                EXPECT_EQ(trace, (std::vector<BusAccess>{rd(0x0100, uint8_t(0x20 + condition))}));
            }
            EXPECT_EQ(m->r().CC, flags | E | H);
        }
}

TEST(Branches, LongBranchesCountFiveAndReadTheOffsetOnlyWhenTaken)
{
    for (int condition = 1; condition < 16; ++condition)
        for (int flags = 0; flags < 16; ++flags) {
            auto m = makeMachine();
            m->r().CC = uint8_t(flags);
            m->code({0x10, uint8_t(0x20 + condition), 0xFF, 0xF0});
            const std::vector<BusAccess> trace = m->traceStep();
            EXPECT_EQ(m->lastCycles, 5);
            EXPECT_EQ(m->status, 0);
            if (expectedTaken(condition, uint8_t(flags))) {
                EXPECT_EQ(m->r().PC, uint16_t(Machine::start + 4 - 0x10)) << condition << "/" << flags;
                EXPECT_EQ(trace.size(), 4u);
            } else {
                EXPECT_EQ(m->r().PC, Machine::start + 4) << condition << "/" << flags;
                EXPECT_EQ(trace.size(), 2u);
            }
        }
}

TEST(Branches, ExactlyOneOfEachPairIsTaken)
{
    auto m = makeMachine();
    for (int flags = 0; flags < 16; ++flags) {
        m->r().CC = uint8_t(flags);
        for (int condition = 0; condition < 16; condition += 2)
            EXPECT_NE(m->cpu.branchTaken(uint8_t(condition)), m->cpu.branchTaken(uint8_t(condition + 1)))
                << condition << "/" << flags;
    }
}

TEST(Branches, SignedConditionsAtTheirEdges)
{
    auto m = makeMachine();
    m->r().CC = C | Z;
    EXPECT_TRUE(m->cpu.branchTaken(0x3));  // BLS
    EXPECT_FALSE(m->cpu.branchTaken(0x2)); // BHI
    for (uint8_t flags : {uint8_t(Z | V), uint8_t(Z | N)}) {
        m->r().CC = flags;
        EXPECT_TRUE(m->cpu.branchTaken(0xF));  // BLE
        EXPECT_FALSE(m->cpu.branchTaken(0xE)); // BGT
    }
}

TEST(Branches, BranchTargetsWrapAroundTheAddressSpace)
{
    auto m = makeMachine();
    m->r().PC = 0xFFFE;
    m->poke(0xFFFE, {0x20, 0x02}); // BRA +2 from 0x0000
    m->step();
    EXPECT_EQ(m->r().PC, 0x0002);

    m->r().PC = 0x0002;
    m->poke(0x0002, {0x20, 0xFA}); // BRA -6 from 0x0004
    m->step();
    EXPECT_EQ(m->r().PC, 0xFFFE);
}

TEST(Branches, LongBranchAlwaysBackToItself)
{
    auto m = makeMachine();
    m->r().PC = 0x0200;
    m->poke(0x0200, {0x16, 0xFF, 0xFD}); // LBRA
    EXPECT_EQ(m->step(), 5);
    EXPECT_EQ(m->r().PC, 0x0200);
}

TEST(Flow, ProgramCounterWrapsAfterFFFF)
{
    auto m = makeMachine();
    m->r().PC = 0xFFFF;
    m->poke(0xFFFF, {0x12}); // NOP
    m->step();
    EXPECT_EQ(m->r().PC, 0x0000);
}

// ---------------------------------------------------------------------------
// Bus accesses of whole instructions, in order.

struct TraceRow
{
    const char *name;
    std::vector<uint8_t> code; // at 0x0100
    State before;               // PC is set to 0x0100
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> memory;
    std::vector<BusAccess> accesses;
    uint16_t pcAfter;
    uint8_t cycles;
};

void PrintTo(const TraceRow &row, std::ostream *out) { *out << row.name; }

// A 0x11, B 0x22, DP 0, CC 0, X 0x0300, Y 0x0400, U 0x0500, S 0x0800.
constexpr State base = {0x11, 0x22, 0x00, 0x00, 0x0300, 0x0400, 0x0500, 0x0800, 0x0100};

const TraceRow traceRows[] = {
    {"BSR pushes the return address before it reads the offset", {0x8D, 0x10}, base, {},
     {rd(0x0100, 0x8D), wr(0x07FF, 0x02), wr(0x07FE, 0x01), rd(0x0101, 0x10)}, 0x0112, 7},
    {"BSR backwards", {0x8D, 0xFE}, base, {},
     {rd(0x0100, 0x8D), wr(0x07FF, 0x02), wr(0x07FE, 0x01), rd(0x0101, 0xFE)}, 0x0100, 7},
    {"LBSR", {0x17, 0x00, 0x10}, base, {},
     {rd(0x0100, 0x17), rd(0x0101, 0x00), rd(0x0102, 0x10), wr(0x07FF, 0x03), wr(0x07FE, 0x01)}, 0x0113, 9},
    {"JSR ,X++ forms the address first and jumps to the old X", {0xAD, 0x81}, base, {},
     {rd(0x0100, 0xAD), rd(0x0101, 0x81), wr(0x07FF, 0x02), wr(0x07FE, 0x01)}, 0x0300, 10},
    {"JSR extended", {0xBD, 0x12, 0x34}, base, {},
     {rd(0x0100, 0xBD), rd(0x0101, 0x12), rd(0x0102, 0x34), wr(0x07FF, 0x03), wr(0x07FE, 0x01)}, 0x1234, 8},
    {"JSR direct through DP", {0x9D, 0x40}, {0x11, 0x22, 0x07, 0, 0x0300, 0x0400, 0x0500, 0x0800, 0x0100}, {},
     {rd(0x0100, 0x9D), rd(0x0101, 0x40), wr(0x07FF, 0x02), wr(0x07FE, 0x01)}, 0x0740, 7},
    {"RTS", {0x39}, base, {{0x0800, {0x12, 0x34}}}, {rd(0x0100, 0x39), rd(0x0800, 0x12), rd(0x0801, 0x34)}, 0x1234, 5},
    {"JMP indexed", {0x6E, 0x84}, base, {}, {rd(0x0100, 0x6E), rd(0x0101, 0x84)}, 0x0300, 3},
    {"CLR writes without reading", {0x0F, 0x50}, base, {{0x0050, {0x99}}},
     {rd(0x0100, 0x0F), rd(0x0101, 0x50), wr(0x0050, 0x00)}, 0x0102, 6},
    {"TST reads without writing", {0x7D, 0x00, 0x50}, base, {{0x0050, {0x99}}},
     {rd(0x0100, 0x7D), rd(0x0101, 0x00), rd(0x0102, 0x50), rd(0x0050, 0x99)}, 0x0103, 7},
    {"INC extended reads once and writes once", {0x7C, 0x02, 0x00}, base, {{0x0200, {0x41}}},
     {rd(0x0100, 0x7C), rd(0x0101, 0x02), rd(0x0102, 0x00), rd(0x0200, 0x41), wr(0x0200, 0x42)}, 0x0103, 7},
    {"NEG ,X+", {0x60, 0x80}, base, {{0x0300, {0x01}}},
     {rd(0x0100, 0x60), rd(0x0101, 0x80), rd(0x0300, 0x01), wr(0x0300, 0xFF)}, 0x0102, 8},
    {"STX ,X++ stores the old X", {0xAF, 0x81}, base, {},
     {rd(0x0100, 0xAF), rd(0x0101, 0x81), wr(0x0300, 0x03), wr(0x0301, 0x00)}, 0x0102, 8},
    {"LDD [,X] reads the pointer then the word, high bytes first", {0xEC, 0x94}, base,
     {{0x0300, {0x03, 0x10}}, {0x0310, {0xAB, 0xCD}}},
     {rd(0x0100, 0xEC), rd(0x0101, 0x94), rd(0x0300, 0x03), rd(0x0301, 0x10), rd(0x0310, 0xAB), rd(0x0311, 0xCD)},
     0x0102, 5},
    {"LDA [n] with the offset word first", {0xA6, 0x9F, 0x03, 0x00}, base, {{0x0300, {0x03, 0x20}}, {0x0320, {0x5A}}},
     {rd(0x0100, 0xA6), rd(0x0101, 0x9F), rd(0x0102, 0x03), rd(0x0103, 0x00), rd(0x0300, 0x03), rd(0x0301, 0x20),
      rd(0x0320, 0x5A)},
     0x0104, 9},
    {"ADDD extended", {0xF3, 0x03, 0x00}, base, {{0x0300, {0x01, 0x02}}},
     {rd(0x0100, 0xF3), rd(0x0101, 0x03), rd(0x0102, 0x00), rd(0x0300, 0x01), rd(0x0301, 0x02)}, 0x0103, 7},
    {"STD direct writes high byte first", {0xDD, 0x60}, base, {},
     {rd(0x0100, 0xDD), rd(0x0101, 0x60), wr(0x0060, 0x11), wr(0x0061, 0x22)}, 0x0102, 5},
    {"PSHS all: PC, U, Y, X low bytes first, then DP, B, A, CC", {0x34, 0xFF},
     {0x11, 0x22, 0x33, 0x44, 0x5566, 0x7788, 0x99AA, 0x0800, 0x0100}, {},
     {rd(0x0100, 0x34), rd(0x0101, 0xFF), wr(0x07FF, 0x02), wr(0x07FE, 0x01), wr(0x07FD, 0xAA), wr(0x07FC, 0x99),
      wr(0x07FB, 0x88), wr(0x07FA, 0x77), wr(0x07F9, 0x66), wr(0x07F8, 0x55), wr(0x07F7, 0x33), wr(0x07F6, 0x22),
      wr(0x07F5, 0x11), wr(0x07F4, 0x44)},
     0x0102, 5},
    {"PSHU S", {0x36, 0x40}, base, {}, {rd(0x0100, 0x36), rd(0x0101, 0x40), wr(0x04FF, 0x00), wr(0x04FE, 0x08)},
     0x0102, 5},
    {"PSHS with an empty mask", {0x34, 0x00}, base, {}, {rd(0x0100, 0x34), rd(0x0101, 0x00)}, 0x0102, 5},
    {"PULS CC first, PC last", {0x35, 0x81}, base, {{0x0800, {0x05, 0x12, 0x34}}},
     {rd(0x0100, 0x35), rd(0x0101, 0x81), rd(0x0800, 0x05), rd(0x0801, 0x12), rd(0x0802, 0x34)}, 0x1234, 5},
    {"RTI with E clear pulls CC and PC", {0x3B}, base, {{0x0800, {0x00, 0x12, 0x34}}},
     {rd(0x0100, 0x3B), rd(0x0800, 0x00), rd(0x0801, 0x12), rd(0x0802, 0x34)}, 0x1234, 6},
    {"SWI stacks everything then reads its vector", {0x3F}, base, {{0xFFFA, {0x20, 0x00}}},
     {rd(0x0100, 0x3F), wr(0x07FF, 0x01), wr(0x07FE, 0x01), wr(0x07FD, 0x00), wr(0x07FC, 0x05), wr(0x07FB, 0x00),
      wr(0x07FA, 0x04), wr(0x07F9, 0x00), wr(0x07F8, 0x03), wr(0x07F7, 0x00), wr(0x07F6, 0x22), wr(0x07F5, 0x11),
      wr(0x07F4, 0x80), rd(0xFFFA, 0x20), rd(0xFFFB, 0x00)},
     0x2000, 19},
    {"LBRN reads nothing after the opcode", {0x10, 0x21, 0x12, 0x34}, base, {}, {rd(0x0100, 0x10), rd(0x0101, 0x21)},
     0x0104, 5},
    {"CMPU immediate through the third page", {0x11, 0x83, 0x05, 0x00}, base, {},
     {rd(0x0100, 0x11), rd(0x0101, 0x83), rd(0x0102, 0x05), rd(0x0103, 0x00)}, 0x0104, 5},
};

class Trace : public ::testing::TestWithParam<TraceRow>
{
};

TEST_P(Trace, AccessesInOrder)
{
    const TraceRow &row = GetParam();
    auto m = makeMachine();
    row.before.applyTo(m->r());
    m->r().PC = 0x0100;
    for (const auto &block : row.memory)
        m->poke(block.first, block.second);
    m->poke(0x0100, row.code);
    EXPECT_EQ(m->traceStep(), row.accesses);
    EXPECT_EQ(m->r().PC, row.pcAfter);
    EXPECT_EQ(m->lastCycles, row.cycles);
    EXPECT_EQ(m->status, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, Trace, ::testing::ValuesIn(traceRows));

// ---------------------------------------------------------------------------
// Interrupt entries.

class Interrupts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m->poke(0xFFF8, {0x40, 0x00}); // IRQ
        m->poke(0xE7FC, {0x50, 0x00}); // NMI, as the board's button uses it
        m->poke(0xFFFA, {0x60, 0x00}); // SWI
        m->poke(0xFFF4, {0x70, 0x00}); // SWI2
        m->poke(0xFFF2, {0x78, 0x00}); // SWI3
        State{0xA1, 0xB2, 0xDD, 0x00, 0x1234, 0x5678, 0x9ABC, 0x07A0, 0xCDEF}.applyTo(m->r());
    }
    std::unique_ptr<Machine> m = makeMachine();
};

TEST_F(Interrupts, IrqFrameByteByByte)
{
    m->memory.recording = true;
    m->cpu.interrupt(m->cpu.registers(), 0xFFF8);
    m->memory.recording = false;
    const std::vector<uint8_t> frame(&m->at(0x0794), &m->at(0x0794) + 12);
    EXPECT_EQ(frame, (std::vector<uint8_t>{0x80, 0xA1, 0xB2, 0xDD, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xCD, 0xEF}));
    EXPECT_EQ(m->r().S, 0x0794);
    EXPECT_EQ(m->r().CC, E | I);
    EXPECT_EQ(m->r().PC, 0x4000);
    // Twelve writes from the top down, then the vector, high byte first.
    ASSERT_EQ(m->memory.accesses.size(), 14u);
    EXPECT_EQ(m->memory.accesses[0], wr(0x079F, 0xEF));
    EXPECT_EQ(m->memory.accesses[11], wr(0x0794, 0x80));
    EXPECT_EQ(m->memory.accesses[12], rd(0xFFF8, 0x40));
    EXPECT_EQ(m->memory.accesses[13], rd(0xFFF9, 0x00));
}

TEST_F(Interrupts, IrqIgnoredWhileMasked)
{
    m->r().CC = I;
    const State before = State::of(m->r());
    m->memory.recording = true;
    m->cpu.interrupt(m->cpu.registers(), 0xFFF8);
    EXPECT_EQ(State::of(m->r()), before);
    EXPECT_TRUE(m->memory.accesses.empty());
}

TEST_F(Interrupts, NmiTakenWhileMaskedAndLeavesF)
{
    for (uint8_t f : {uint8_t(0), F}) {
        m->r().S = 0x07A0;
        m->r().CC = uint8_t(I | f | N);
        m->cpu.nmi(0xE7FC);
        EXPECT_EQ(m->r().PC, 0x5000);
        EXPECT_EQ(m->r().CC, E | I | f | N);
        EXPECT_EQ(m->at(0x0794), E | I | f | N);
        EXPECT_EQ(m->r().S, 0x0794);
    }
}

TEST_F(Interrupts, EveryNmiCallIsTaken)
{
    m->cpu.nmi(0xE7FC);
    m->cpu.nmi(0xE7FC);
    EXPECT_EQ(m->r().S, 0x07A0 - 24);
}

struct SoftwareInterruptRow
{
    std::vector<uint8_t> code;
    uint16_t vectorValue;
    uint8_t cycles;
    uint16_t returnAddress;
};

TEST_F(Interrupts, SoftwareInterruptsSetIAndNeverF)
{
    const SoftwareInterruptRow rows[] = {
        {{0x3F}, 0x6000, 19, 0x0101},
        {{0x10, 0x3F}, 0x7000, 20, 0x0102},
        {{0x11, 0x3F}, 0x7800, 20, 0x0102},
    };
    for (const SoftwareInterruptRow &row : rows) {
        for (uint8_t f : {uint8_t(0), F}) {
            m->r().PC = 0x0100;
            m->r().S = 0x07A0;
            m->r().CC = uint8_t(f | C);
            m->poke(0x0100, row.code);
            EXPECT_EQ(m->step(), row.cycles);
            EXPECT_EQ(m->r().PC, row.vectorValue);
            EXPECT_EQ(m->r().CC, E | I | f | C);
            EXPECT_EQ(m->at(0x0794), E | f | C) << "stacked CC";
            EXPECT_EQ(m->word(0x079E), row.returnAddress);
        }
    }
}

TEST_F(Interrupts, RtiRestoresTheWholeFrameWhenEIsSet)
{
    const State before = State::of(m->r());
    m->cpu.interrupt(m->cpu.registers(), 0xFFF8);
    // The handler, at 0x4000, clobbers the registers and returns.
    m->r().A = m->r().B = 0;
    m->r().X = m->r().Y = m->r().U = 0;
    m->r().DP = 0;
    m->poke(0x4000, {0x3B});
    const std::vector<BusAccess> trace = m->traceStep();
    EXPECT_EQ(trace.size(), 13u);
    EXPECT_EQ(m->lastCycles, 6);
    State expected = before;
    expected.CC = E;
    EXPECT_EQ(State::of(m->r()), expected);
}

TEST_F(Interrupts, CwaiDoesNotWaitAndMakesTheNextIrqStackEverything)
{
    m->r().CC = I | F | N;
    m->r().PC = 0x0100;
    m->poke(0x0100, {0x3C, 0xEF, 0x12});
    EXPECT_EQ(m->step(), 20);
    EXPECT_EQ(m->r().CC, E | F | N);
    EXPECT_EQ(m->r().PC, 0x0102);
    EXPECT_EQ(m->r().S, 0x07A0) << "nothing stacked";
    EXPECT_EQ(m->step(), 2) << "the NOP runs at once";
    m->cpu.interrupt(m->cpu.registers(), 0xFFF8);
    EXPECT_EQ(m->r().S, 0x07A0 - 12);
    EXPECT_EQ(m->r().PC, 0x4000);
}

TEST_F(Interrupts, SyncIsANop)
{
    m->r().PC = 0x0100;
    m->poke(0x0100, {0x13});
    const State before = State::of(m->r());
    EXPECT_EQ(m->step(), 2);
    State expected = before;
    expected.PC = 0x0101;
    EXPECT_EQ(State::of(m->r()), expected);
}

// ---------------------------------------------------------------------------
// Stack primitives.

TEST(Stacks, EachStackPushesTheOtherPointer)
{
    auto m = makeMachine();
    m->r().S = 0x0800;
    m->r().U = 0x0600;
    m->cpu.pushU(m->cpu.registers(), 0x40);
    EXPECT_EQ(m->word(0x05FE), 0x0800);
    m->cpu.pushS(m->cpu.registers(), 0x40);
    EXPECT_EQ(m->word(0x07FE), 0x05FE);
    m->r().U = 0;
    m->cpu.pullS(m->cpu.registers(), 0x40);
    EXPECT_EQ(m->r().U, 0x05FE);
    m->r().S = 0;
    m->cpu.pullU(m->cpu.registers(), 0x40);
    EXPECT_EQ(m->r().S, 0x0800);
    EXPECT_EQ(m->r().U, 0x0600);
}

TEST(Stacks, PullingCcReplacesEveryFlagIncludingE)
{
    auto m = makeMachine();
    m->r().S = 0x0800;
    m->r().CC = 0;
    m->at(0x0800) = 0xFF;
    m->cpu.pullS(m->cpu.registers(), 0x01);
    EXPECT_EQ(m->r().CC, 0xFF);
}

TEST(Stacks, PointersWrapAtTheEndsOfMemory)
{
    auto m = makeMachine();
    m->r().S = 0x0001;
    m->r().X = 0xABCD;
    m->cpu.pushS(m->cpu.registers(), 0x10);
    EXPECT_EQ(m->r().S, 0xFFFF);
    EXPECT_EQ(m->at(0x0000), 0xCD);
    EXPECT_EQ(m->at(0xFFFF), 0xAB);
    m->r().X = 0;
    m->cpu.pullS(m->cpu.registers(), 0x10);
    EXPECT_EQ(m->r().X, 0xABCD);
    EXPECT_EQ(m->r().S, 0x0001);
}

TEST(Stacks, PushAndPullEverythingRoundTrips)
{
    auto m = makeMachine();
    const State start{0x01, 0x02, 0x03, 0x04, 0x1111, 0x2222, 0x0600, 0x0800, 0x0100};
    start.applyTo(m->r());
    m->code({0x34, 0x7F, 0x36, 0x7F}); // PSHS all but PC; PSHU all but PC
    m->step();
    m->step();
    EXPECT_EQ(m->r().S, 0x0800 - 10);
    EXPECT_EQ(m->r().U, 0x0600 - 10);
    State scrambled{0, 0, 0, 0, 0, 0, 0x0600 - 10, 0, 0x0104};
    scrambled.applyTo(m->r());
    m->poke(0x0104, {0x37, 0x7F, 0x35, 0x7F}); // PULU, PULS
    m->step();
    EXPECT_EQ(m->r().S, 0x0800 - 10) << "PULU bit 6 restores S";
    EXPECT_EQ(m->r().U, 0x0600);
    m->step();
    State expected = start;
    expected.PC = 0x0108;
    EXPECT_EQ(State::of(m->r()), expected);
}

} // namespace
