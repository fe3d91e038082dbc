// The exercise file reader: a full file read into its values, and a table
// of faulty files each refused with its line and key.
#include "exercisefile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using exercise::EndMode;
using registers6809::Register;

const char *const fullFile = R"(title = "Addition de deux nombres de 16 bits"
start = "START"
end = "swi"
max_cycles = 2000000
ram_fill = 0x5A

[[case]]
name = "1234 + 1111"
memory = ["0040: 12 34 11 11", "$0050: FF"]
registers = { X = 0x0040, a = 3 }
hidden = true
points = 3
[case.expect]
memory = ["RESULT: 23 45 00"]
registers = { A = 0x2F, X = 0x1234, PC = 0x0110 }
display = "1234 5A"

[[case]]
name = "second"
[case.expect]
registers = { D = 0x0102 }
)";

TEST(ExerciseFile, ReadsEveryKey)
{
    exercise::Exercise read;
    exercise::ReadError error;
    // Fatal on purpose: if the text were refused, the checks below would look at values that were
    // not filled in, and error.text() tells why.
    ASSERT_TRUE(exercise::parse(fullFile, &read, &error)) << error.text();
    EXPECT_EQ(read.title, "Addition de deux nombres de 16 bits");
    ASSERT_TRUE(read.hasStart);
    EXPECT_TRUE(read.start.isLabel);
    EXPECT_EQ(read.start.label, "START");
    EXPECT_EQ(read.end, EndMode::Swi);
    EXPECT_EQ(read.maxCycles, 2000000);
    EXPECT_EQ(read.ramFill, 0x5A);
    // The size must be certain before cases[0] and cases[1] are indexed below, hence ASSERT rather
    // than EXPECT; the same goes for the list sizes checked further down.
    ASSERT_EQ(read.cases.size(), 2u);

    const exercise::Case &first = read.cases[0];
    EXPECT_EQ(first.name, "1234 + 1111");
    // Lines count from 1 and a case carries the line of its [[case]] header: five keys and a blank
    // line come before it, so 7.
    EXPECT_EQ(first.line, 7);
    EXPECT_TRUE(first.hidden);
    EXPECT_EQ(first.points, 3);
    ASSERT_EQ(first.memory.size(), 2u);
    EXPECT_EQ(first.memory[0].address.address, 0x0040);
    EXPECT_EQ(first.memory[0].bytes, (std::vector<uint8_t>{0x12, 0x34, 0x11, 0x11}));
    // Written as "$0050" in the file, where the first entry has a bare "0040": both are read as
    // hexadecimal.
    EXPECT_EQ(first.memory[1].address.address, 0x0050);
    ASSERT_EQ(first.registers.size(), 2u);
    EXPECT_EQ(first.registers[0].reg, Register::X); // a TOML table's keys come sorted
    EXPECT_EQ(first.registers[0].value, 0x0040);
    // The file writes this one as a lower-case "a", so register names are accepted in either case.
    // It still sorts after "X", because capitals come before small letters in ASCII; an "A" would
    // have come first.
    EXPECT_EQ(first.registers[1].reg, Register::A);
    ASSERT_EQ(first.expect.memory.size(), 1u);
    // RESULT is kept as a label name; the reader does not turn it into a number.
    EXPECT_TRUE(first.expect.memory[0].address.isLabel);
    EXPECT_EQ(first.expect.memory[0].address.label, "RESULT");
    // A, X and PC. PC is accepted among the expected registers, though the table of faults below
    // shows it refused among those a case starts with.
    EXPECT_EQ(first.expect.registers.size(), 3u);
    EXPECT_TRUE(first.expect.hasDisplay);
    // Seven characters, the fifth a blank. The faults below include a six-character display and
    // one with a hyphen in place of the blank.
    EXPECT_EQ(first.expect.display, "1234 5A");

    const exercise::Case &second = read.cases[1];
    EXPECT_FALSE(second.hidden);
    // A case that gives no points counts for 1, so the total below is 3 + 1 = 4.
    EXPECT_EQ(second.points, 1);
    EXPECT_EQ(read.totalPoints(), 4);
}

TEST(ExerciseFile, DefaultsAndEndModes)
{
    // A small valid file that leaves out start, end, max_cycles and ram_fill, so that their
    // defaults show. It also writes expect as an inline table instead of a [case.expect] header.
    const char *const cases = "title = \"t\"\n[[case]]\nname = \"n\"\nexpect = { registers = { A = 1 } }\n";
    struct Row
    {
        const char *end;
        EndMode mode;
        bool isLabel;
        uint16_t address;
    };
    // The last four rows give one address in four spellings. Quoted digits are hexadecimal with or
    // without a prefix, so "0120" is 0x0120 and not decimal 120; unquoted, the value is an
    // ordinary TOML integer and needs its 0x. Words that are not a known mode, such as DONE,
    // become labels.
    const Row rows[] = {
        {"", EndMode::Swi, false, 0},
        {"end = \"rts\"\n", EndMode::Rts, false, 0},
        {"end = \"limit\"\n", EndMode::Limit, false, 0},
        {"end = \"DONE\"\n", EndMode::Address, true, 0},
        {"end = \"0120\"\n", EndMode::Address, false, 0x0120},
        {"end = \"$0120\"\n", EndMode::Address, false, 0x0120},
        {"end = \"0x0120\"\n", EndMode::Address, false, 0x0120},
        {"end = 0x0120\n", EndMode::Address, false, 0x0120},
    };
    for (const Row &row : rows) {
        exercise::Exercise read;
        exercise::ReadError error;
        // The end line goes in front of the rest because in TOML a key written after [[case]]
        // would belong to that case, not to the whole file.
        ASSERT_TRUE(exercise::parse(std::string(row.end) + cases, &read, &error)) << row.end << error.text();
        EXPECT_EQ(read.end, row.mode) << row.end;
        EXPECT_FALSE(read.hasStart);
        EXPECT_EQ(read.maxCycles, 1000000);
        EXPECT_EQ(read.ramFill, 0);
        // The end address has a meaning only in this mode, so it is not checked for the others.
        if (row.mode == EndMode::Address) {
            EXPECT_EQ(read.endAddress.isLabel, row.isLabel) << row.end;
            EXPECT_EQ(read.endAddress.address, row.address) << row.end;
        }
    }
}

// Each faulty file: the line and key it is refused with, and a word of the
// reason.
TEST(ExerciseFile, RefusesFaultsWithLineAndKey)
{
    const std::string good = "[[case]]\nname = \"n\"\n[case.expect]\nregisters = { A = 1 }\n";
    struct Row
    {
        std::string text;
        // 0 when there is no line to point at, as for a missing title. A key missing inside a case
        // is reported at that case's [[case]] line instead.
        int line;
        const char *key;
        // Only a fragment of the English message, so the rest of the sentence can be reworded
        // without touching the table.
        const char *reason;
    };
    const Row rows[] = {
        {"title = \"t\"\ntitle = \"u\"\n" + good, 2, "", ""}, // TOML: a key given twice
        // Non-ASCII characters where the TOML library would test them for a blank.
        {"title = \"t\" \xC3\xA9\n" + good, 1, "", "non-ASCII"},
        {"title = \"t\"\nstart = 'S\xC3\xA9'\n" + good, 2, "", "non-ASCII"},
        {"title = \"t\xC3\"\n" + good, 1, "", "not UTF-8"},
        {"title = \"t\n" + good, 1, "", ""},                    // TOML: a text never closed
        {good, 0, "title", "missing"},
        {"title = 3\n" + good, 1, "title", "text"},
        {"title = \"t\"\ntitel = \"u\"\n" + good, 2, "titel", "unknown key"},
        {"title = \"t\"\nend = \"halt!\"\n" + good, 2, "end", "address"},
        {"title = \"t\"\nend = true\n" + good, 2, "end", "swi"},
        {"title = \"t\"\nstart = \"12345\"\n" + good, 2, "start", "address"},
        {"title = \"t\"\nstart = 70000\n" + good, 2, "start", "0xFFFF"},
        {"title = \"t\"\nmax_cycles = 0\n" + good, 2, "max_cycles", "from 1"},
        {"title = \"t\"\nmax_cycles = \"lots\"\n" + good, 2, "max_cycles", "whole number"},
        {"title = \"t\"\nram_fill = 256\n" + good, 2, "ram_fill", "255"},
        {"title = \"t\"\n", 0, "case", "at least one"},
        {"title = \"t\"\ncase = 1\n", 2, "case", "[[case]]"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\n", 2, "case[1].expect", "missing"},
        {"title = \"t\"\n[[case]]\n[case.expect]\nregisters = { A = 1 }\n", 2, "case[1].name", "missing"},
        {"title = \"t\"\n[[case]]\nname = \" \"\n[case.expect]\nregisters = { A = 1 }\n", 3, "case[1].name", "empty"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\n[case.expect]\n", 4, "case[1].expect", "checks nothing"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nexpected = 1\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].expected", "unknown key"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nregisters = { Q = 1 }\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].registers.Q", "not a 6809 register"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nregisters = { PC = 1 }\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].registers.PC", "start"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nregisters = { A = 256 }\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].registers.A", "8 bits"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nregisters = { X = -1 }\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].registers.X", "16 bits"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nregisters = { X = \"0040\" }\n[case.expect]\nregisters = { A = 1 }\n",
         4, "case[1].registers.X", "whole number"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\n[case.expect]\nregisters = { D = 1, B = 2 }\n", 5,
         "case[1].expect.registers", "D is A and B"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nmemory = \"0040: 12\"\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].memory", "list"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nmemory = [\"0040 12\"]\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].memory[1]", "colon"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nmemory = [\"0040: 123\"]\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].memory[1]", "not a byte"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nmemory = [\"0040:\"]\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].memory[1]", "no bytes"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nmemory = [\"$FFFF: 01 02\"]\n[case.expect]\nregisters = { A = 1 }\n",
         4, "case[1].memory[1]", "past FFFF"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nmemory = [\"0040: 1\", 2]\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].memory[2]", "text"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\n[case.expect]\ndisplay = \"12345A\"\n", 5,
         "case[1].expect.display", "seven"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\n[case.expect]\ndisplay = \"1234-5A\"\n", 5,
         "case[1].expect.display", "seven"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\nhidden = \"yes\"\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].hidden", "true or false"},
        {"title = \"t\"\n[[case]]\nname = \"n\"\npoints = -1\n[case.expect]\nregisters = { A = 1 }\n", 4,
         "case[1].points", "from 0"},
        {"title = \"t\"\n" + good + good, 7, "case[2].name", "already named"},
    };
    for (const Row &row : rows) {
        exercise::Exercise read;
        // A marker put in before the call: a refused file must leave the caller's exercise as it
        // was, not half overwritten.
        read.title = "kept";
        exercise::ReadError error;
        // EXPECT and not ASSERT, so one wrong row does not hide the results of those after it.
        EXPECT_FALSE(exercise::parse(row.text, &read, &error)) << row.text;
        EXPECT_EQ(read.title, "kept") << row.text;
        EXPECT_EQ(error.line, row.line) << row.text << "\n" << error.text();
        EXPECT_EQ(error.key, row.key) << row.text << "\n" << error.text();
        EXPECT_NE(error.message.find(row.reason), std::string::npos) << row.text << "\n" << error.text();
        // The window's French words the same fault, at the same place.
        EXPECT_FALSE(error.messageFrench.empty()) << row.text;
        EXPECT_NE(error.messageFrench, error.message) << row.text;
        const std::string place = (error.line > 0 ? "ligne " + std::to_string(error.line) + " : " : std::string()) +
                                  (error.key.empty() ? std::string() : error.key + " : ");
        EXPECT_EQ(error.textFrench(), place + error.messageFrench);
    }
}

TEST(ExerciseFile, AddressSyntax)
{
    struct Row
    {
        const char *text;
        bool ok;
        bool isLabel;
        uint16_t address;
    };
    // The value sets the limit, not the number of digits: "00FFFF" passes while "10000" is one too
    // many. "12G" is neither hexadecimal nor a label, a label may hold digits and an underscore
    // but no hyphen, and blanks around the text are ignored.
    const Row rows[] = {
        {"0100", true, false, 0x0100}, {"$0100", true, false, 0x0100}, {"0x0100", true, false, 0x0100},
        {"0XFFFF", true, false, 0xFFFF}, {"00FFFF", true, false, 0xFFFF}, {"START", true, true, 0},
        {"loop_2", true, true, 0},      {"10000", false, false, 0},        {"$", false, false, 0},
        {"0x", false, false, 0},        {"", false, false, 0},             {"12G", false, false, 0},
        {"A-B", false, false, 0},       {" 0040 ", true, false, 0x0040},
    };
    for (const Row &row : rows) {
        exercise::AddressRef ref;
        EXPECT_EQ(exercise::parseAddress(row.text, &ref), row.ok) << row.text;
        // After a refusal the content of ref is not part of what is checked.
        if (!row.ok)
            continue;
        EXPECT_EQ(ref.isLabel, row.isLabel) << row.text;
        // For a label the address column is only a filler.
        if (!row.isLabel) {
            EXPECT_EQ(ref.address, row.address) << row.text;
        }
    }
}

TEST(ExerciseFile, FileTooLargeOrMissing)
{
    exercise::Exercise read;
    exercise::ReadError error;
    EXPECT_FALSE(exercise::readFile("/nonexistent/exercise.toml", &read, &error));
    // The system's own text for a path that does not exist.
    EXPECT_EQ(error.message, "No such file or directory");
    // The same error object is used again, so this call must replace what the first one left. The
    // test ends only because readFile stops reading by itself.
    EXPECT_FALSE(exercise::readFile("/dev/zero", &read, &error)); // endless, and not text
    EXPECT_EQ(error.line, 1);
    EXPECT_NE(error.message.find("not a text file"), std::string::npos) << error.message;
}

}

// French texts keep their accents where they belong: comments, titles and
// case names in "..." strings, one line or several.
TEST(ExerciseFile, AccentsInStringsAndComments)
{
    // Accents in a comment, in a one-line string and in a triple-quoted one that spans two lines.
    // Compare the faulty rows above, where an é outside a string or inside single quotes is
    // refused.
    const std::string text = "# Exercice d'échange\n"
                             "title = \"Échange de deux octets\"\n"
                             "[[case]]\n"
                             "name = \"\"\"cas à\nvérifier\"\"\"\n"
                             "[case.expect]\n"
                             "registers = { A = 1 }\n";
    // The variable has the same name as the namespace. The exercise:: on the lines below still
    // compiles, because a name before :: is looked up among namespaces and types only.
    exercise::Exercise exercise;
    exercise::ReadError error;
    ASSERT_TRUE(exercise::parse(text, &exercise, &error)) << error.text();
    EXPECT_EQ(exercise.title, "Échange de deux octets");
    ASSERT_EQ(exercise.cases.size(), 1u);
    // The line break inside the triple quotes stays in the name, and the accents come through
    // unchanged.
    EXPECT_EQ(exercise.cases[0].name, "cas à\nvérifier");
}
