// Line steps: run to the next source line, into a subroutine or over it.
#include "sessionfixture.h"

namespace {

class LineStep : public SessionFixture
{
protected:
    // Loads the program and gives the session its line map.
    void loadWithLines(const std::string &source)
    {
        load(source);
        std::vector<CLineMap::Entry> entries;
        for (const LineMapEntry &e : assembled.lineMap)
            entries.push_back({e.address, e.size, e.file, e.line});
        session->lines.assign({"main.asm"}, entries);
    }
    int line() const { return session->lines.at(board.cpu.pc()).line; }
};

const char program[] = "        ORG $0100\n"     // 1
                       "START   LDA #1\n"        // 2
                       "        JSR SUB\n"       // 3
                       "        INCA\n"          // 4
                       "        BSR SUB\n"       // 5
                       "        LDB #3\n"        // 6
                       "        SWI\n"           // 7
                       "SUB     PSHS A\n"        // 8
                       "        LDA #7\n"        // 9
                       "        PULS A,PC\n"     // 10
                       "        END START\n";

TEST_F(LineStep, IntoAndOverCalls)
{
    loadWithLines(program);
    ASSERT_EQ(line(), 2);
    const struct
    {
        bool over;
        int line;
    } steps[] = {
        {false, 3}, // LDA -> the JSR line
        {false, 8}, // into the subroutine
        {false, 9}, // PSHS lowers S: a plain step does not care
        {false, 10},
        {false, 4}, // back after the call
        {true, 5},
        {true, 6},  // BSR and the whole subroutine as one step
        {true, 7},
    };
    for (const auto &step : steps) {
        ASSERT_TRUE(session->stepLine(step.over));
        ASSERT_TRUE(run()) << "no stop on the way to line " << step.line;
        EXPECT_EQ(session->lastStop.reason, StopReason::LineStep);
        EXPECT_EQ(line(), step.line);
        EXPECT_EQ(board.cpu.pc(), session->lines.firstAddress(0, step.line)) << "stops on the line's first byte";
    }
}

TEST_F(LineStep, OverAJsrLineWithABreakpointInsideStopsThere)
{
    loadWithLines(program);
    session->breakpoints.add(symbol("SUB"));
    ASSERT_TRUE(session->stepLine(true)); // line 2 -> 3
    ASSERT_TRUE(run());
    ASSERT_TRUE(session->stepLine(true)); // over the JSR, but the breakpoint comes first
    ASSERT_TRUE(run());
    EXPECT_EQ(session->lastStop.reason, StopReason::Breakpoint);
    EXPECT_EQ(board.cpu.pc(), symbol("SUB"));
    EXPECT_FALSE(session->isRunning()) << "a stop ends the line step";
}

TEST_F(LineStep, LinesOfSeveralInstructionsAreOneStep)
{
    loadWithLines("TWO     MACRO\n"
                  "        NOP\n"
                  "        NOP\n"
                  "        ENDM\n"
                  "        ORG $0100\n"
                  "        TWO\n"    // line 6: two instructions
                  "        CLRA\n"   // line 7
                  "        SWI\n");
    ASSERT_EQ(line(), 6);
    ASSERT_TRUE(session->stepLine(false));
    ASSERT_TRUE(run());
    EXPECT_EQ(line(), 7);
    EXPECT_EQ(board.cpu.pc(), 0x0102);
}

TEST_F(LineStep, NothingToStepWithoutAMap)
{
    load(program);
    EXPECT_FALSE(session->stepLine(false));
    EXPECT_FALSE(session->isRunning());
}

} // namespace
