// Programs written in assembly, assembled by tarrasm's engine and run on the
// bare processor until their SWI lands on a halt loop; registers and memory
// are compared with results computed on the host.
#include "machine.h"

#include "assembler.h"

#include <string>

namespace {

// Lies far above the programs at 0x0100 and their stack below 0x0800, so the halt loop does not
// overlap them.
constexpr uint16_t haltAddress = 0xF000;

// Keeps the machine alive after the run, with the assembler's symbols, so a test can look up a
// label and read the memory behind it.
struct ProgramRun
{
    std::unique_ptr<Machine> m = makeMachine();
    AssemblerResult assembled;
    bool halted = false;
    long cycles = 0;
};

// Assembles the source (ORG'd at 0x0100), points the SWI vector at a
// BRA * and runs until PC reaches it.
ProgramRun runProgram(const std::string &source)
{
    ProgramRun run;
    run.assembled = CAssembler().assemble(source);
    // The first message is taken only when there is one, since front() on an empty list is
    // undefined. EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(run.assembled.ok()) << (run.assembled.errors.empty() ? std::string()
                                                                     : run.assembled.errors.front().message);
    // Only bytes the assembler wrote are copied, so RMB space keeps the machine's own contents.
    for (int a = 0; a < 65536; ++a)
        if (run.assembled.written[a])
            run.m->at(uint16_t(a)) = run.assembled.memory[a];
    // The offset 0xFE is -2, counted from 0xF002, so the branch returns to 0xF000.
    run.m->poke(haltAddress, {0x20, 0xFE});
    run.m->poke(CMC6809::swiVector, {haltAddress >> 8, haltAddress & 0xFF});
    run.m->r().PC = 0x0100;
    // The step limit ends a program that never reaches its SWI; halted then stays false and the
    // check below fails.
    for (int i = 0; i < 200000 && !run.halted; ++i) {
        run.cycles += run.m->step();
        EXPECT_EQ(run.m->status, 0);
        run.halted = run.m->r().PC == haltAddress;
    }
    EXPECT_TRUE(run.halted);
    return run;
}

// Throws if the program does not define the label, instead of yielding a false address.
uint16_t symbol(const ProgramRun &run, const char *name) { return uint16_t(run.assembled.symbols.at(name)); }

TEST(AssembledPrograms, BinaryToBcdWithDaa)
{
    // Each round shifts the top bit of VALUE into C, then doubles RES in decimal and adds that
    // bit. LDA, STA and DECB leave C alone, so the carry passes from byte to byte, starting at
    // RES+2.
    const ProgramRun run = runProgram(R"(
        ORG $0100
START   LDS #$0800
        CLR RES
        CLR RES+1
        CLR RES+2
        LDB #16
LOOP    ASL VALUE+1
        ROL VALUE
        LDA RES+2
        ADCA RES+2
        DAA
        STA RES+2
        LDA RES+1
        ADCA RES+1
        DAA
        STA RES+1
        LDA RES
        ADCA RES
        DAA
        STA RES
        DECB
        BNE LOOP
        SWI
VALUE   FDB 54321
RES     RMB 3
)");
    const uint16_t res = symbol(run, "RES");
    EXPECT_EQ(run.m->at(res), 0x05);
    EXPECT_EQ(run.m->at(uint16_t(res + 1)), 0x43);
    EXPECT_EQ(run.m->at(uint16_t(res + 2)), 0x21);
}

TEST(AssembledPrograms, StringReversedThroughTheStack)
{
    // B counts the pushes so that the same number is pulled. The pull loop tests at its end, so
    // the text needs at least one character.
    const ProgramRun run = runProgram(R"(
        ORG $0100
START   LDS #$0800
        LDX #TEXT
        CLRB
PUSH    LDA ,X+
        BEQ POP
        PSHS A
        INCB
        BRA PUSH
POP     LDX #OUT
POPL    PULS A
        STA ,X+
        DECB
        BNE POPL
        CLR ,X
        SWI
TEXT    FCC "TARRABOX"
        FCB 0
OUT     RMB 16
)");
    const uint16_t out = symbol(run, "OUT");
    std::string text;
    for (uint16_t a = out; run.m->at(a) != 0; ++a)
        text += char(run.m->at(a));
    EXPECT_EQ(text, "XOBARRAT");
    // SWI stacks PC, U, Y, X, DP, B, A and CC, which is 12 bytes.
    EXPECT_EQ(run.m->r().S, 0x0800 - 12) << "balanced pushes and pulls, then the SWI frame";
}

TEST(AssembledPrograms, IndirectCallsThroughAJumpTable)
{
    // B is saved because ASLB turns it into a byte offset: index 2 becomes 4, where the pointer to
    // THREE lies.
    const ProgramRun run = runProgram(R"(
        ORG $0100
START   LDS #$0800
        LDY #RESULTS
        CLRB
NEXT    PSHS B
        LDX #TABLE
        ASLB
        JSR [B,X]
        STA ,Y+
        PULS B
        INCB
        CMPB #3
        BLO NEXT
        SWI
TABLE   FDB ONE,TWO,THREE
ONE     LDA #$11
        RTS
TWO     LDA #$22
        RTS
THREE   LDA #$33
        RTS
RESULTS RMB 3
)");
    const uint16_t results = symbol(run, "RESULTS");
    EXPECT_EQ(run.m->at(results), 0x11);
    EXPECT_EQ(run.m->at(uint16_t(results + 1)), 0x22);
    EXPECT_EQ(run.m->at(uint16_t(results + 2)), 0x33);
    EXPECT_EQ(run.m->r().Y, results + 3);
}

TEST(AssembledPrograms, SixteenBitMultiplyByShiftAndAdd)
{
    // MCAND also holds its low word first. LDD and STD keep C, so the carry from ADDD reaches ADCB
    // and then ADCA.
    const ProgramRun run = runProgram(R"(
        ORG $0100
START   LDS #$0800
        LDD #0
        STD PROD
        STD PROD+2
        LDX #16
LOOP    LSR MULT
        ROR MULT+1
        BCC NOADD
        LDD PROD
        ADDD MCAND
        STD PROD
        LDD PROD+2
        ADCB MCAND+3
        ADCA MCAND+2
        STD PROD+2
NOADD   ASL MCAND+1
        ROL MCAND
        ROL MCAND+3
        ROL MCAND+2
        LEAX -1,X
        BNE LOOP
        SWI
MULT    FDB 40503
MCAND   FDB 12345,0
PROD    RMB 4
)");
    // PROD holds the low word first, then the high word.
    const uint16_t prod = symbol(run, "PROD");
    const uint32_t low = run.m->word(prod), high = run.m->word(uint16_t(prod + 2));
    // The product is 500009535, or 0x1DCD8A3F, so high is 0x1DCD and low 0x8A3F.
    EXPECT_EQ(high << 16 | low, 40503u * 12345u);
}

} // namespace
