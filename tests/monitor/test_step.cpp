// X, the software single step: after each step the saved registers must be
// what the processor itself holds after running that one instruction.
#include "monitorharness.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Registers and one instruction for a single step. The table rows fill the fields by position, so
// their order here must not change without changing each row.
struct StepCase
{
    const char *name;
    const char *source; // assembled as is; the instruction to step is at $0100
    // The order is CC first, unlike the register set passed to setSavedRegisters(), which starts
    // A, B, CC.
    uint8_t cc, a, b, dp;
    uint16_t x, y, u, s;
};

// The stack area the returns read from, filled by the sources below.
const char stackData[] = R"(
        ORG     $0700
        FDB     $0150           ; RTS, PULS PC: return address
        FCB     $00             ; RTI, E clear: CC
        FDB     $0160           ;   PC
        ORG     $0710
        FCB     $80,$01,$02,$03 ; RTI, E set: CC A B DP
        FDB     $1111,$2222,$3333,$0170 ; X Y U PC
        ORG     $0720
        FCB     $44             ; PULS A,X,PC / PULU A,X,PC: A
        FDB     $5555,$0180     ;   X, PC
        ORG     $0730
        FDB     $0190           ; [n] and [,X] tables
        FDB     $01A0
)";

// Runs each row on two boards, one stepped by the processor core and one by the monitor's X key,
// and compares the outcome. No expected values are written in the table; the core supplies them.
class Step : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(Step, MatchesTheProcessorRunFreely)
{
    const StepCase &c = GetParam();
    // The stack data comes first and each row's source sets its own ORG, so both boards hold the
    // same tables and the instruction at 0100.
    const std::string source = std::string(stackData) + c.source;

    // The processor on its own: same memory, same registers, one step.
    MonitorHarness reference;
    reference.load(source);
    // This points at the processor's live registers, so after the step below it holds the results
    // that the monitor is compared with.
    CMC6809Registers *r = reference.board.cpu.registers();
    r->CC = uint8_t(c.cc | 0x80); // the monitor starts programs with E set
    // The harness constructor has already run the monitor on this board, so every register is set,
    // zeros included, and none is left from the sign-on.
    r->A = c.a;
    r->B = c.b;
    r->DP = c.dp;
    r->X = c.x;
    r->Y = c.y;
    r->U = c.u;
    r->S = c.s;
    r->PC = 0x0100;
    uint8_t cycles = 0;
    reference.board.cpu.step(&cycles);

    // The monitor: registers set through its saved copy, then X.
    MonitorHarness monitor;
    monitor.load(source);
    // Positional again, but in the order A, B, CC, DP, X, Y, U, S, PC. Swapping CC with A or B
    // would still compile.
    monitor.setSavedRegisters({c.a, c.b, c.cc, c.dp, c.x, c.y, c.u, c.s, 0x0100});
    // X works on the saved registers just written, so no Go or address entry is needed before it.
    monitor.keys("X");

    const auto m = monitor.savedRegisters();
    EXPECT_EQ(m.PC, r->PC);
    EXPECT_EQ(m.CC & 0x7F, r->CC & 0x7F) << "E aside: every stop stacks with E set";
    EXPECT_EQ(m.A, r->A);
    EXPECT_EQ(m.B, r->B);
    EXPECT_EQ(m.DP, r->DP);
    EXPECT_EQ(m.X, r->X);
    EXPECT_EQ(m.Y, r->Y);
    EXPECT_EQ(m.U, r->U);
    EXPECT_EQ(m.S, r->S);
    // Exactly seven characters and the terminator, for example "0150 00".
    char expected[8];
    std::snprintf(expected, sizeof expected, "%04X %02X", r->PC, monitor.peek(r->PC));
    for (char &c : expected) // the display draws the hex digits B and D in lower case
        c = c == 'B' ? 'b' : c == 'D' ? 'd' : c;
    EXPECT_EQ(monitor.display().toStdString(), expected) << "the stop display";
    // Memory as the processor left it: no trap byte anywhere, the only
    // difference the register frames below the stack pointers.
    const auto inFrame = [](int a, int s) { return a >= ((s - 12) & 0xFFFF) && a < s; };
    // The monitor starts a program from a frame below the old S and receives the stop in one below
    // the new S, so both ranges are left out: for S = 0780 that is 0774 to 077F. The comparison
    // ends at 0780, since the monitor's own RAM above it differs between the two boards.
    for (int a = 0; a < 0x780; ++a) {
        if (!inFrame(a, c.s) && !inFrame(a, r->S)) {
            ASSERT_EQ(monitor.peek(uint16_t(a)), reference.peek(uint16_t(a))) << "address " << a;
        }
    }
}

// Joined to the instruction as adjacent string literals. The trailing blanks matter: a word in the
// first column would be taken for a label.
#define AT0100 "        ORG $0100\n        "
// The rows cover the ways an instruction can set PC, because a step has to stop wherever it leads.
// Some targets: JSR <$60 with DP 02 goes to 0260; JSR A,X with A = F0, or -16, and X = 0300 goes
// to 02F0; JMP ,--Y with Y = 0242 goes to 0240; JMP [$0732] reads 01A0 from the table. The return
// rows point S or U at the stack data: RTS at 0700 goes to 0150 and leaves S at 0702. Frames are
// built below S, so the data read upward from it stays intact.
const StepCase stepCases[] = {
    {"Load", AT0100 "LDA #$42", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"AutoIncrementIndex", AT0100 "LDA ,X+", 0x50, 0, 0, 0, 0x0730, 0, 0, 0x0780},
    {"Page2Load", AT0100 "LDY $1234,X", 0x50, 0, 0, 0, 0x0100, 0, 0, 0x0780},
    {"Page3Compare", AT0100 "CMPU #$1234", 0x50, 0, 0, 0, 0, 0, 0x1234, 0x0780},
    {"ShortBranchTaken", AT0100 "BEQ *+$20", 0x54, 0, 0, 0, 0, 0, 0, 0x0780},
    {"ShortBranchNotTaken", AT0100 "BEQ *+$20", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"ShortBranchBack", AT0100 "BCS *-$10", 0x51, 0, 0, 0, 0, 0, 0, 0x0780},
    {"BranchNever", AT0100 "BRN *+$20", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"BranchAlways", AT0100 "BRA *+$40", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"SignedBranchTaken", AT0100 "BLT *+$30", 0x58, 0, 0, 0, 0, 0, 0, 0x0780},
    {"SignedBranchNotTaken", AT0100 "BGT *+$30", 0x5A, 0, 0, 0, 0, 0, 0, 0x0780},
    {"LongBranchTaken", AT0100 "LBNE $0400", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"LongBranchNotTaken", AT0100 "LBNE $0400", 0x54, 0, 0, 0, 0, 0, 0, 0x0780},
    {"LongBranchAlways", AT0100 "LBRA $0020", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"Bsr", AT0100 "BSR *+$10", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"Lbsr", AT0100 "LBSR $0300", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"JsrExtended", AT0100 "JSR $0250", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"JsrDirect", AT0100 "JSR <$60", 0x50, 0, 0, 0x02, 0, 0, 0, 0x0780},
    {"JsrIndexed", AT0100 "JSR 3,X", 0x50, 0, 0, 0, 0x0200, 0, 0, 0x0780},
    {"JsrIndirectExtended", AT0100 "JSR [$0730]", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"JsrIndirectIndexed", AT0100 "JSR [2,Y]", 0x50, 0, 0, 0, 0, 0x0730, 0, 0x0780},
    {"JsrDOffset", AT0100 "JSR D,U", 0x50, 0x01, 0x10, 0, 0, 0, 0x0100, 0x0780},
    {"JsrNegativeA", AT0100 "JSR A,X", 0x50, 0xF0, 0, 0, 0x0300, 0, 0, 0x0780},
    {"JmpBOffset", AT0100 "JMP B,Y", 0x50, 0, 0x20, 0, 0, 0x0200, 0, 0x0780},
    {"JmpBigOffset", AT0100 "JMP $0200,S", 0x50, 0, 0, 0, 0, 0, 0, 0x0300},
    {"JmpPostIncrement", AT0100 "JMP ,X++", 0x50, 0, 0, 0, 0x0240, 0, 0, 0x0780},
    {"JmpPreDecrement", AT0100 "JMP ,--Y", 0x50, 0, 0, 0, 0, 0x0242, 0, 0x0780},
    {"JmpPcRelative", AT0100 "JMP $40,PCR", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"JmpPcRelativeLong", AT0100 "JMP $0300,PCR", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"JmpIndirectN", AT0100 "JMP [$0732]", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"JmpIndirectPostIncrement", AT0100 "JMP [,X++]", 0x50, 0, 0, 0, 0x0730, 0, 0, 0x0780},
    {"JmpFiveBitNegative", AT0100 "JMP -3,U", 0x50, 0, 0, 0, 0, 0, 0x0250, 0x0780},
    {"Rts", AT0100 "RTS", 0x50, 0, 0, 0, 0, 0, 0, 0x0700},
    {"RtiEClear", AT0100 "RTI", 0x50, 0, 0, 0, 0, 0, 0, 0x0702},
    {"RtiESet", AT0100 "RTI", 0x50, 0, 0, 0, 0, 0, 0, 0x0710},
    {"PulsWithPc", AT0100 "PULS A,X,PC", 0x50, 0, 0, 0, 0, 0, 0, 0x0720},
    {"PulsWithoutPc", AT0100 "PULS A,X", 0x50, 0, 0, 0, 0, 0, 0, 0x0720},
    {"PuluWithPc", AT0100 "PULU A,X,PC", 0x50, 0, 0, 0, 0, 0, 0x0720, 0x0780},
    {"TfrXToPc", AT0100 "TFR X,PC", 0x50, 0, 0, 0, 0x0345, 0, 0, 0x0780},
    {"TfrDToPc", AT0100 "TFR D,PC", 0x50, 0x03, 0x21, 0, 0, 0, 0, 0x0780},
    {"ExgYWithPc", AT0100 "EXG Y,PC", 0x50, 0, 0, 0, 0, 0x0360, 0, 0x0780},
    {"TfrPcToX", AT0100 "TFR PC,X", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    // EXG with PC either side: PC takes the partner's value, the partner
    // the address after the postbyte.
    {"ExgPcWithX", AT0100 "EXG PC,X", 0x50, 0, 0, 0, 0x0345, 0, 0, 0x0780},
    {"ExgPcWithD", AT0100 "EXG PC,D", 0x50, 0x03, 0x21, 0, 0, 0, 0, 0x0780},
    {"ExgDWithPc", AT0100 "EXG D,PC", 0x50, 0x02, 0x34, 0, 0, 0, 0, 0x0780},
    {"ExgUWithPc", AT0100 "EXG U,PC", 0x50, 0, 0, 0, 0, 0, 0x0456, 0x0780},
    {"ExgPcWithY", AT0100 "EXG PC,Y", 0x50, 0, 0, 0, 0, 0x0210, 0, 0x0780},
    {"ExgPcWithU", AT0100 "EXG PC,U", 0x50, 0, 0, 0, 0, 0, 0x0188, 0x0780},
    {"ExgPcWithS", AT0100 "EXG PC,S", 0x50, 0, 0, 0, 0, 0, 0, 0x0300},
    {"ExgSWithPc", AT0100 "EXG S,PC", 0x50, 0, 0, 0, 0, 0, 0, 0x0400},
    {"ExgPcWithPc", AT0100 "EXG PC,PC", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    // Across sizes (bytes, as the assembler refuses them): a 16-bit PC read
    // into B takes all of D; an 8-bit source replaces only PC's low byte
    // (CC as the program runs: E set).
    {"ExgPcWithB", AT0100 "FCB $1E,$59 ; EXG PC,B", 0x50, 0x03, 0x21, 0, 0, 0, 0, 0x0780},
    {"ExgBWithPc", AT0100 "FCB $1E,$95 ; EXG B,PC", 0x50, 0, 0x60, 0, 0, 0, 0, 0x0780},
    {"ExgAWithPc", AT0100 "FCB $1E,$85 ; EXG A,PC", 0x50, 0x44, 0, 0, 0, 0, 0, 0x0780},
    {"ExgCcWithPc", AT0100 "FCB $1E,$A5 ; EXG CC,PC", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"TfrAToPc", AT0100 "FCB $1F,$85 ; TFR A,PC", 0x50, 0x40, 0, 0, 0, 0, 0, 0x0780},
    {"TfrDpToPc", AT0100 "FCB $1F,$B5 ; TFR DP,PC", 0x50, 0, 0, 0x20, 0, 0, 0, 0x0780},
    // PC not written: the step stops after the instruction.
    {"TfrSToX", AT0100 "TFR S,X", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
    {"ExgXWithY", AT0100 "EXG X,Y", 0x50, 0, 0, 0, 0x0123, 0x0456, 0, 0x0780},
    {"Cwai", AT0100 "CWAI #$EF", 0x50, 0, 0, 0, 0, 0, 0, 0x0780},
};

// The row's name becomes the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Monitor, Step, ::testing::ValuesIn(stepCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The monitor's ROM cannot take a trap byte, so X must run the whole call and stop behind it. JSR
// with an extended address is three bytes long, giving 0103 and the NOP's 12. S back at 0780 shows
// that the return address was pulled again.
TEST(MonitorStep, CallIntoTheRomIsSteppedOver)
{
    MonitorHarness monitor;
    char source[128];
    // The address comes from the symbol file, so the test still calls the right place when the ROM
    // is reassembled with other addresses.
    std::snprintf(source, sizeof source, "        ORG $0100\n        JSR $%04X\n        NOP\n",
                  MonitorHarness::symbol("INCBASE")); // an RTS in the ROM
    monitor.load(source);
    monitor.keys("Go 0 1 0 0 X");
    EXPECT_EQ(monitor.display().toStdString(), "0103 12");
    EXPECT_EQ(monitor.savedRegisters().S, 0x0780);
}

// The stepped instruction is itself an SWI, the same opcode as a trap. The step must end at 0101,
// just after it, with its frame taken off S.
TEST(MonitorStep, SwiIsSteppedToTheAddressAfterIt)
{
    MonitorHarness monitor;
    monitor.load("        ORG $0100\n        SWI\n        NOP\n");
    monitor.keys("Go 0 1 0 0 X");
    EXPECT_EQ(monitor.display().toStdString(), "0101 12");
    EXPECT_EQ(monitor.savedRegisters().S, 0x0780);
}

// Steps through a loop to check that each X continues from where the last one stopped, with the
// branch both taken and not taken.
TEST(MonitorStep, StepsFollowOneAnother)
{
    MonitorHarness monitor;
    monitor.load(R"(
        ORG     $0100
        LDA     #3
LOOP    DECA
        BNE     LOOP
        SWI
)");
    monitor.keys("Go 0 1 0 0 X");
    EXPECT_EQ(monitor.display().toStdString(), "0102 4A");
    // The BNE at 0103 is taken while A is 2 and then 1, going back to 0102. When the third DECA
    // makes A 0 it falls through to 0105. The 3F shown there is the program's own SWI, which has
    // not run yet.
    const char *stops[] = {"0103 26", "0102 4A", "0103 26", "0102 4A", "0103 26", "0105 3F"};
    for (const char *stop : stops) {
        monitor.keys("X");
        EXPECT_EQ(monitor.display().toStdString(), stop);
    }
    EXPECT_EQ(monitor.savedRegisters().A, 0);
    // The opcodes of DECA and BNE must be back after being stepped several times, and the byte
    // after the SWI must be unchanged.
    EXPECT_EQ(monitor.peek(0x0102), 0x4A);
    EXPECT_EQ(monitor.peek(0x0103), 0x26);
    EXPECT_EQ(monitor.peek(0x0106), 0x00);
}

} // namespace
