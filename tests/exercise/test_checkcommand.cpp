// The check command as a teacher runs it: the documented examples with
// their right and wrong solutions, the outputs (lines, table, CSV, JSON),
// parallel checking giving the same results, solution files of every kind,
// and the exit statuses.
#include "checkcommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The command repeats file names as they were given, so the expected outputs below are built from
// this same path.
const std::string examples = TARRA_EXERCISE_EXAMPLES;

// The status starts at -1, which no test here expects; run() replaces it with 0 when all is well,
// 1 when a case fails or 2 when the command is refused.
struct Outcome
{
    int status = -1;
    std::string out;
    std::string err;
};

// The command is called in process with string streams in place of the console, so its return
// value stands for the exit status and both outputs can be compared exactly.
Outcome run(std::vector<std::string> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = exercise::runCheckCommand(arguments, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

std::string example(const std::string &name)
{
    return examples + "/" + name;
}

class CheckFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so two tests of this fixture running at the same
        // time do not write into each other's files.
        folder = fs::temp_directory_path() /
                 ("tarra_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    // Runs after a failed expectation too, so the files go whatever the result.
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string &name, const std::string &content)
    {
        const fs::path path = folder / name;
        // Binary mode keeps line ends and the bytes of r.bin as given. The stream is a temporary,
        // closed at the end of this statement, so the content is on disk before the command opens
        // the file.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    // A file that cannot be opened reads as an empty string, so a missing output fails the
    // comparison that follows.
    static std::string read(const std::string &path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path folder;
};

// Every documented example: its solution passes every case, and the wrong
// solution beside it (where there is one) fails with the reason shown.
TEST(CheckCommand, DocumentedExamples)
{
    // An exercise with no wrong solution has null in both last fields.
    struct Row
    {
        const char *exercise;
        const char *right;
        const char *wrong;
        const char *reason;
    };
    const Row rows[] = {
        {"addition16.toml", "addition16.asm", "addition16_sans_retenue.asm",
         "memory 0044: 00 00 5A instead of 00 00 01"},
        {"maximum.toml", "maximum.asm", "maximum_signe.asm", "A = 7F instead of 80"},
        {"affichage.toml", "affichage.asm", nullptr, nullptr},
    };
    for (const Row &row : rows) {
        const Outcome right = run({"--check", example(row.exercise), example(row.right)});
        EXPECT_EQ(right.status, 0) << row.exercise << "\n" << right.out << right.err;
        EXPECT_EQ(right.out.find("FAILED"), std::string::npos) << right.out;
        // Needed before example() is called with row.wrong, since a std::string cannot be built
        // from a null pointer.
        if (!row.wrong)
            continue;
        const Outcome wrong = run({"--check", example(row.exercise), example(row.wrong)});
        EXPECT_EQ(wrong.status, 1) << row.exercise << "\n" << wrong.out << wrong.err;
        // In the addition, the third byte should hold the carry, 01, and still reads 5A. In the
        // maximum, 80 is the larger unsigned byte, but read as signed it is negative and 7F wins.
        EXPECT_NE(wrong.out.find(row.reason), std::string::npos) << wrong.out;
    }
}

TEST(CheckCommand, TableCsvAndJson)
{
    const std::string exercise = example("addition16.toml");
    const std::string right = example("addition16.asm");
    const std::string wrong = example("addition16_sans_retenue.asm");

    const Outcome text = run({"--check", exercise, right, wrong});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find(right + ": passed  1234 + 1111\n"), std::string::npos) << text.out;
    // The case's name is shown, but the values that differ are held back because the case is
    // hidden.
    EXPECT_NE(text.out.find(wrong + ": FAILED  ailleurs en mémoire : failed (hidden case)\n"), std::string::npos)
        << text.out;
    // The table's first column is as wide as the longest file name, plus two.
    EXPECT_NE(text.out.find(right + std::string(wrong.size() - right.size() + 2, ' ') + "3/3     4/4\n"),
              std::string::npos)
        << text.out;

    const Outcome csv = run({"--check", exercise, right, wrong, "--csv"});
    // Whole-output equality: a bare --csv replaces the text report on standard output, as --json
    // does below.
    EXPECT_EQ(csv.out, "solution,cases passed,cases,points,max points\n" + right + ",3,3,4,4\n" + wrong +
                           ",0,3,0,4\n");

    const Outcome json = run({"--check", exercise, wrong, "--json"});
    // The first sum, 2345, is right and only its third byte differs. The hidden case keeps its
    // name and its place in the list, with the general reason instead of values.
    EXPECT_EQ(json.out,
              "{\"solutions\": [{\"file\": \"" + wrong +
                  "\", \"points\": 0, \"max_points\": 4, \"cases\": ["
                  "{\"name\": \"1234 + 1111\", \"passed\": false, \"hidden\": false, \"points\": 0, "
                  "\"reason\": \"memory 0044: 23 45 5A instead of 23 45 00\"}, "
                  "{\"name\": \"retenue : FFFF + 0001\", \"passed\": false, \"hidden\": false, \"points\": 0, "
                  "\"reason\": \"memory 0044: 00 00 5A instead of 00 00 01\"}, "
                  "{\"name\": \"ailleurs en mémoire\", \"passed\": false, \"hidden\": true, \"points\": 0, "
                  "\"reason\": \"failed (hidden case)\"}]}]}\n");
}

TEST_F(CheckFiles, OutputsToFilesBesideTheText)
{
    const std::string csvPath = (folder / "notes.csv").string();
    const std::string jsonPath = (folder / "notes.json").string();
    // Given a path, each option writes to its file and the text report stays on standard output;
    // both may then be used together.
    const Outcome both = run({"--check", example("maximum.toml"), example("maximum.asm"), "--csv=" + csvPath,
                              "--json=" + jsonPath});
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_NE(both.out.find("Plus grand octet d'une table\n"), std::string::npos);
    EXPECT_EQ(read(csvPath), "solution,cases passed,cases,points,max points\n" + example("maximum.asm") + ",3,3,4,4\n");
    // Searching backwards from position 0 can match only at the start, so this tests how the file
    // begins.
    EXPECT_EQ(read(jsonPath).rfind("{\"solutions\": [{\"file\": ", 0), 0u);
}

// Many solutions at a time give the very results of one at a time.
TEST(CheckCommand, ParallelGivesTheSameResults)
{
    std::vector<std::string> arguments = {"--check", example("maximum.toml")};
    // Right and wrong solutions alternate, so results given out of order would change the output.
    for (int i = 0; i < 6; ++i) {
        arguments.push_back(example("maximum.asm"));
        arguments.push_back(example("maximum_signe.asm"));
    }
    arguments.push_back("--json");
    const Outcome serial = run(arguments);
    // Added to the same arguments, so the two runs differ in nothing but the number of jobs.
    arguments.push_back("-j");
    arguments.push_back("4");
    const Outcome parallel = run(arguments);
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(parallel.status, 1);
    // Byte equality also fixes the order: results follow the arguments, not the order in which the
    // jobs finish.
    EXPECT_EQ(parallel.out, serial.out);
}

TEST_F(CheckFiles, SolutionFilesOfEveryKind)
{
    const std::string exercise = write("e.toml", "title = \"t\"\nstart = \"GO\"\n[[case]]\nname = \"c\"\n"
                                                 "expect = { registers = { A = 0x2A } }\n");
    // LDA #$2A, SWI at 0100; GO names 0100 in the symbols beside the HEX.
    write("p.s19", "S1060100862A3F09\nS9030100FB\n");
    // Shares its base name with p.s19, which is how the symbols are found; q.hex has no such file.
    write("p.sym", "GO      EQU $0100\n");
    write("q.hex", ":03010000862A3F0D\n:00000001FF\n");
    write("r.bin", std::string("\x86\x2A\x3F", 3));
    // The record of p.s19 with its checksum spoiled. The bytes 06 01 00 86 2A 3F add up to F6,
    // whose complement is 09, the value the message must name.
    write("bad.s19", "S1060100862A3F00\n");
    const std::string s19 = (folder / "p.s19").string();
    const std::string hex = (folder / "q.hex").string();

    const Outcome withSymbols = run({"--check", exercise, s19});
    EXPECT_EQ(withSymbols.status, 0) << withSymbols.out;

    // The same program bytes, but GO cannot be resolved. That is a failed solution, status 1, not
    // a refused command.
    const Outcome noSymbols = run({"--check", exercise, hex});
    EXPECT_EQ(noSymbols.status, 1);
    EXPECT_NE(noSymbols.out.find("the label GO is not in the program"), std::string::npos)
        << noSymbols.out;

    const std::string byAddress = write("f.toml", "title = \"t\"\nstart = \"$0100\"\n[[case]]\nname = \"c\"\n"
                                                  "expect = { registers = { A = 0x2A } }\n");
    // A raw binary carries no address, so it is given after the @, in hexadecimal without a sign.
    // The start is an address this time, so neither file needs symbols.
    const Outcome binary = run({"--check", byAddress, (folder / "r.bin").string() + "@0100", hex});
    EXPECT_EQ(binary.status, 0) << binary.out;

    const Outcome noAddress = run({"--check", byAddress, (folder / "r.bin").string()});
    EXPECT_EQ(noAddress.status, 1);
    EXPECT_NE(noAddress.out.find("FILE@ADDRESS"), std::string::npos) << noAddress.out;

    // Two files that cannot be loaded in one command: each gets its own reason, so the first does
    // not stop the second.
    const Outcome badFile = run({"--check", byAddress, (folder / "bad.s19").string(), (folder / "none.s19").string()});
    EXPECT_EQ(badFile.status, 1);
    EXPECT_NE(badFile.out.find("does not load: line 1: checksum 09 expected, 00 read"), std::string::npos) << badFile.out;
    EXPECT_NE(badFile.out.find("none.s19: FAILED  c : No such file or directory\n"), std::string::npos) << badFile.out;
}

TEST_F(CheckFiles, RefusalsExitTwo)
{
    // The expect key is on the fifth line, counting the blank one, which is the line the message
    // gives. Cases are numbered from 1.
    const std::string bad = write("bad.toml", "title = \"t\"\n\n[[case]]\nname = \"c\"\nexpect = { registers = { Q = 1 } }\n");
    const Outcome badExercise = run({"--check", bad, example("maximum.asm")});
    EXPECT_EQ(badExercise.status, 2);
    EXPECT_EQ(badExercise.err, "tarrarun: " + bad +
                                   ":5: case[1].expect.registers.Q: not a 6809 register (A, B, D, CC, DP, X, Y, U, "
                                   "S, PC)\n");
    EXPECT_EQ(badExercise.out, "");

    // In order: no exercise, no solution, zero jobs, an unknown option, two formats both bound for
    // standard output, and an exercise file that does not exist. A missing solution file, by
    // contrast, gives 1.
    const std::vector<std::vector<std::string>> refused = {
        {"--check"},
        {"--check", example("maximum.toml")},
        {"--check", example("maximum.toml"), example("maximum.asm"), "-j", "0"},
        {"--check", example("maximum.toml"), example("maximum.asm"), "--frobnicate"},
        {"--check", example("maximum.toml"), example("maximum.asm"), "--csv", "--json"},
        {"--check", (folder / "missing.toml").string(), example("maximum.asm")},
    };
    for (const auto &arguments : refused) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments.back();
        EXPECT_EQ(outcome.err.rfind("tarrarun: ", 0), 0u) << outcome.err;
    }
    // Help is answered without an exercise or a solution, although a bare --check is refused.
    const Outcome help = run({"--check", "-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: tarrarun --check", 0), 0u);
}

}
