// Cases run on the real board and monitor, with solutions assembled in
// process: each end mode, the cycle limit, an illegal instruction, a
// program that does not assemble, registers and memory given and expected,
// the display, hidden cases and points, and every case starting afresh.
#include "exercisecheck.h"
#include "exercisefile.h"
#include "solutionfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed parse marks the test as failed and goes on with whatever was read. ASSERT_TRUE cannot
// be used here, because it returns without a value.
exercise::Exercise exerciseFrom(const std::string &text)
{
    exercise::Exercise read;
    exercise::ReadError error;
    EXPECT_TRUE(exercise::parse(text, &read, &error)) << error.text() << "\n" << text;
    return read;
}

// The whole path in one call: parse the exercise, assemble the source from memory, run the cases.
// A source that does not assemble still goes through check(), which reports the problem as the
// reason of the cases.
exercise::SolutionResult checkSource(const std::string &exerciseText, const std::string &source)
{
    return exercise::check(exerciseFrom(exerciseText), exercise::assembleSolution("solution.asm", source));
}

// A passing row leaves both reason fields empty; a failing one gives the French part and the
// English part, which are looked for separately.
struct Row
{
    const char *what;
    std::string exercise; // the head and one case
    std::string source;
    bool passed;
    std::string reason;  // a part of it; the whole of it when `passed`
    std::string english; // the same part of the tools' English reason
};

// One case, "c", whose expectation is given by each row.
std::string oneCase(const std::string &head, const std::string &caseKeys, const std::string &expect)
{
    // The order matters in TOML, where a key belongs to the last table header above it: head has
    // to come before [[case]], and caseKeys before [case.expect]. Each piece is empty or ends with
    // a newline.
    return "title = \"t\"\n" + head + "[[case]]\nname = \"c\"\n" + caseKeys + "[case.expect]\n" + expect;
}

// ADDA #1 takes two bytes at 0100, so the SWI is at 0102, the address several rows expect in PC or
// in a message.
const std::string addToA = "        ORG $0100\nSTART   ADDA #1\n        SWI\n";

// A row changes one thing at a time. Where several registers are expected, the others agree: in
// the 16-bit row A = 01 and B = 34 give D = 0134 as asked, so X is what fails.
TEST(ExerciseCheck, OneCaseTable)
{
    // Some rows traced: 05 + 06 is 0B and INCA makes it 0C, hence 0C instead of 0B. For rts, B = 3
    // is copied to A and doubled to 6, and S is back at 0780 once the return address is pulled.
    // With DONE at 0102, A stays 3 because LDA #9 is not run. With a SWI at 0102, DONE is at 0103
    // and is not reached. An endless loop fails at 5000 cycles, except under "limit", where that
    // count is the normal end.
    const Row rows[] = {
        {"SWI ends the case; the program's registers, not the monitor's",
         oneCase("", "registers = { A = 0x29 }\n", "registers = { A = 0x2A, PC = 0x0102 }\n"), addToA, true, "", ""},
        {"a register that differs: both values",
         oneCase("", "registers = { A = 0x10 }\n", "registers = { A = 0x2A }\n"), addToA, false,
         "A = 11 au lieu de 2A", "A = 11 instead of 2A"},
        {"16-bit registers in four digits, D from A and B",
         oneCase("", "registers = { X = 0x1234, B = 0x34 }\n", "registers = { X = 0x0034, D = 0x0134 }\n"),
         "        ORG $0100\nSTART   LDA #1\n        SWI\n", false, "X = 1234 au lieu de 0034", "X = 1234 instead of 0034"},
        {"the registers Cnt starts a program with: the monitor's after reset",
         oneCase("", "", "registers = { A = 0, B = 0, DP = 0, X = 0, Y = 0, U = 0, S = 0x0780, CC = 0xD0 }\n"),
         "        ORG $0100\nSTART   SWI\n", true, "", ""},
        {"start by label, else the program's own start",
         oneCase("start = \"GO\"\n", "", "registers = { A = 7 }\n"),
         "        ORG $0100\n        LDA #1\n        SWI\nGO      LDA #7\n        SWI\n", true, "", ""},
        {"a label the program does not have",
         oneCase("start = \"BEGIN\"\n", "", "registers = { A = 7 }\n"), addToA, false,
         "l'étiquette BEGIN n'existe pas", "the label BEGIN is not in the program"},
        {"memory given, then expected: the bytes read and expected",
         oneCase("", "memory = [\"0040: 05 06\"]\n", "memory = [\"0042: 0B\"]\n"),
         "        ORG $0100\nSTART   LDA $40\n        ADDA $41\n        INCA\n        STA $42\n        SWI\n", false,
         "mémoire 0042 : 0C au lieu de 0B", "memory 0042: 0C instead of 0B"},
        {"expected memory by label",
         oneCase("", "", "memory = [\"RESULT: 2A\"]\n"),
         "        ORG $0100\nSTART   LDA #$2A\n        STA RESULT\n        SWI\nRESULT  RMB 1\n", true, "", ""},
        {"the RAM holds ram_fill: an unwritten result does not pass for zero",
         oneCase("ram_fill = 0x5A\n", "", "memory = [\"0040: 00\"]\n"), addToA, false,
         "mémoire 0040 : 5A au lieu de 00", "memory 0040: 5A instead of 00"},
        {"rts: the program's return ends the case",
         oneCase("end = \"rts\"\n", "registers = { B = 3 }\n", "registers = { A = 6, S = 0x0780 }\n"),
         "        ORG $0100\nTWICE   TFR B,A\n        ASLA\n        RTS\n", true, "", ""},
        {"rts: a SWI instead of the return",
         oneCase("end = \"rts\"\n", "", "registers = { A = 1 }\n"), addToA, false,
         "SWI en 0102 : le programme s'arrête au lieu de revenir par RTS", "SWI at 0102: the program stops instead of returning by RTS"},
        {"an address reached ends the case, before its instruction",
         oneCase("end = \"DONE\"\n", "", "registers = { A = 3 }\n"),
         "        ORG $0100\nSTART   LDA #3\nDONE    LDA #9\n        SWI\n", true, "", ""},
        {"an end address that holds the program's SWI",
         oneCase("end = \"DONE\"\n", "", "registers = { A = 3 }\n"),
         "        ORG $0100\nSTART   LDA #3\nDONE    SWI\n", true, "", ""},
        {"a SWI before the end address",
         oneCase("end = \"DONE\"\n", "", "registers = { A = 3 }\n"),
         "        ORG $0100\nSTART   LDA #3\n        SWI\nDONE    NOP\n", false,
         "SWI en 0102 : le programme s'arrête au lieu d'arriver en 0103", "SWI at 0102: the program stops instead of reaching 0103"},
        {"an end address never reached",
         oneCase("end = \"0200\"\nmax_cycles = 5000\n", "", "registers = { A = 3 }\n"),
         "        ORG $0100\nSTART   LDA #3\n        BRA START\n", false, "n'a pas fini en 5000 cycles", "did not finish in 5000 cycles"},
        {"a program that never ends fails at max_cycles",
         oneCase("max_cycles = 5000\n", "", "registers = { A = 1 }\n"),
         "        ORG $0100\nSTART   BRA START\n", false, "n'a pas fini en 5000 cycles", "did not finish in 5000 cycles"},
        {"limit: max_cycles is the end, then the checks",
         oneCase("end = \"limit\"\nmax_cycles = 5000\n", "", "memory = [\"0040: 2A\"]\n"),
         "        ORG $0100\nSTART   LDA #$2A\n        STA $40\nLOOP    BRA LOOP\n", true, "", ""},
        {"an illegal instruction: its address and opcode",
         oneCase("", "", "registers = { A = 1 }\n"),
         "        ORG $0100\nSTART   NOP\n        FCB $02\n        SWI\n", false,
         "instruction illégale en 0101 (opcode 02)", "illegal instruction at 0101 (opcode 02)"},
        {"an illegal instruction on the second page",
         oneCase("", "", "registers = { A = 1 }\n"),
         "        ORG $0100\nSTART   FCB $10,$00\n        SWI\n", false, "instruction illégale en 0100 (opcode 10 00)", "illegal instruction at 0100 (opcode 10 00)"},
        {"a program that does not assemble: the assembler's line and message",
         oneCase("", "", "registers = { A = 1 }\n"), "        ORG $0100\nSTART   LDA #1\n        FOO 3\n", false,
         "ne s'assemble pas : ligne 3 : ", "does not assemble: line 3: "},
        {"a stack outside the RAM: the monitor refuses to start",
         oneCase("", "registers = { S = 0xE800 }\n", "registers = { A = 1 }\n"), addToA, false,
         "le moniteur n'a pas lancé le programme en 0100", "the monitor did not start the program at 0100"},
        {"the display as it reads when the case ends",
         oneCase("", "", "display = \"1234 56\"\n"), "        ORG $0100\nSTART   SWI\n", false,
         "affichage « 6809 uP » au lieu de « 1234 56 »", "display \"6809 uP\" instead of \"1234 56\""},
    };
    for (const Row &row : rows) {
        // Parses, assembles and runs afresh for each row, so no row depends on the one before.
        const exercise::SolutionResult result = checkSource(row.exercise, row.source);
        // Stops the test here, since cases[0] would be read outside an empty vector.
        ASSERT_EQ(result.cases.size(), 1u) << row.what;
        const exercise::CaseResult &entry = result.cases[0];
        EXPECT_EQ(entry.passed, row.passed) << row.what << ": " << entry.reason;
        if (row.passed) {
            // A passing case must leave both reasons empty, which a search for an empty part would
            // not prove.
            EXPECT_EQ(entry.reason, "") << row.what;
            EXPECT_EQ(entry.reasonEnglish, "") << row.what;
        } else {
            // A part is enough, so the rows need not repeat the assembler's full message.
            EXPECT_NE(entry.reason.find(row.reason), std::string::npos) << row.what << ": " << entry.reason;
            EXPECT_NE(entry.reasonEnglish.find(row.english), std::string::npos)
                << row.what << ": " << entry.reasonEnglish;
        }
        // These exercises give no points, so a case is worth the default of 1.
        EXPECT_EQ(entry.points, row.passed ? 1 : 0) << row.what;
    }
}

TEST(ExerciseCheck, HiddenCasesAndPoints)
{
    // The program adds 1 to A: 1 gives the 2 expected, 10 gives 11 where 20 is expected, and 4
    // gives 5. So the first and third cases pass and the second, worth 3, fails.
    const std::string text = "title = \"t\"\n"
                             "[[case]]\nname = \"shown\"\nregisters = { A = 1 }\npoints = 2\n"
                             "expect = { registers = { A = 2 } }\n"
                             "[[case]]\nname = \"hidden, failing\"\nregisters = { A = 0x10 }\nhidden = true\n"
                             "points = 3\nexpect = { registers = { A = 0x20 } }\n"
                             "[[case]]\nname = \"hidden, passing\"\nregisters = { A = 4 }\nhidden = true\n"
                             "expect = { registers = { A = 5 } }\n";
    const exercise::SolutionResult result = checkSource(text, addToA);
    ASSERT_EQ(result.cases.size(), 3u);
    EXPECT_TRUE(result.cases[0].passed);
    EXPECT_FALSE(result.cases[1].passed);
    EXPECT_EQ(result.cases[1].reason, exercise::hiddenFailure); // no values given away
    EXPECT_EQ(result.cases[1].reasonEnglish, exercise::hiddenFailureEnglish);
    // 11 is what A really held; it must not appear even if the general wording changes.
    EXPECT_EQ(result.cases[1].reason.find("11"), std::string::npos);
    EXPECT_TRUE(result.cases[2].passed);
    EXPECT_EQ(result.passedCount(), 2);
    // The third case gives no points and counts 1, so the score is 2 + 1 = 3 out of 2 + 3 + 1 = 6.
    // Being hidden changes what is told, not what is earned.
    EXPECT_EQ(result.points(), 3);
    EXPECT_EQ(result.maxPoints(), 6);
    EXPECT_FALSE(result.allPassed());
}

// A program that counts its runs in memory: every case starts from the
// same fresh machine, so each sees the count 1.
TEST(ExerciseCheck, EveryCaseStartsAfresh)
{
    std::string text = "title = \"t\"\n";
    // Three identical cases: on a machine kept from one case to the next, INC would leave 02 and
    // then 03. The expected 01 also needs the byte to start at 00 when no ram_fill is given.
    for (int i = 1; i <= 3; ++i)
        text += "[[case]]\nname = \"run " + std::to_string(i) + "\"\nexpect = { memory = [\"0040: 01\"] }\n";
    const exercise::SolutionResult result =
        checkSource(text, "        ORG $0100\nSTART   INC $40\n        SWI\n");
    // The second case's reason is shown because it is the first that could see something left by
    // an earlier run.
    EXPECT_EQ(result.passedCount(), 3) << result.cases[1].reason;
}

TEST(ExerciseCheck, SolutionWithoutProgramFailsEveryCase)
{
    std::string text = "title = \"t\"\n";
    for (int i = 1; i <= 2; ++i)
        text += "[[case]]\nname = \"c" + std::to_string(i) +
                "\"\nhidden = true\nexpect = { registers = { A = 1 } }\n";
    // The second line has an LDA with no operand, so there is nothing to run. The cases are still
    // listed and fail one by one, which keeps the maximum score the same as for other solutions.
    const exercise::SolutionResult result = checkSource(text, "        ORG $0100\n        LDA #\n");
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_EQ(result.cases.size(), 2u);
    for (const exercise::CaseResult &entry : result.cases) {
        EXPECT_FALSE(entry.passed);
        // The student's own file: its fault is told even in a hidden case.
        EXPECT_NE(entry.reason.find("ne s'assemble pas : ligne 2"), std::string::npos) << entry.reason;
    }
}

TEST(ExerciseCheck, SolutionOutsideTheRamRefused)
{
    // The source is valid and assembles; it is its address, E000, that is refused. This happens
    // while the solution is prepared, before any exercise is involved.
    const exercise::Solution solution =
        exercise::assembleSolution("rom.asm", "        ORG $E000\nSTART   SWI\n");
    EXPECT_FALSE(solution.ready);
    // The problem text is in French, like the reason field of a case.
    EXPECT_NE(solution.problem.find("hors de la RAM"), std::string::npos) << solution.problem;
}

}
