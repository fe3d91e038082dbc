// The readers' French reasons in English: the words of real refusals, and
// the bounded reader's reasons, which it also words in English itself.
#include "boundedfile.h"
#include "englishtext.h"
#include "programloader.h"
#include "symboltable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string loaderFault(const std::string &content)
{
    programloader::Program program;
    programloader::Error error;
    EXPECT_FALSE(programloader::parseText(content, &program, &error)) << content;
    return error.text;
}

std::string symbolFault(const std::string &content)
{
    std::vector<CSymbolTable::Symbol> symbols;
    FileError error;
    EXPECT_FALSE(CSymbolTable::parse(content, &symbols, &error)) << content;
    return error.text;
}

TEST(EnglishText, RefusalsOfTheReaders)
{
    struct Row
    {
        std::string french;
        const char *english;
    };
    const Row rows[] = {
        {loaderFault("S1060100862A3F00\n"), "line 1: checksum 09 expected, 00 read"},
        {loaderFault("hello\n"), "line 1: neither S-records nor Intel HEX"},
        {loaderFault("S1060100862A3F0\n"), "line 1: odd number of hexadecimal digits (13)"},
        {loaderFault(":03010000862A3F0D\n"), "incomplete file: no end record (type 01)"},
        {loaderFault("S1060900862A3F01\nS9030000FC\n"), "line 1: data at 0900-0902 outside the RAM (0000-07FF)"},
        {symbolFault("GO EQU $100\nGO EQU $200\n"), "line 2: \"GO\" already defined on line 1 with another value"},
        {symbolFault("GO $100\n"), "line 1: \"EQU\" expected after \"GO\""},
        // A text it does not know comes back as it is.
        {"quelque chose d'autre", "quelque chose d'autre"},
        // A reason inside a reason.
        {"erreur de lecture : accès refusé", "read error: access denied"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(englishtext::inEnglish(row.french), row.english) << row.french;
}

// A loaded program's summary, line by line.
TEST(EnglishText, ProgramSummary)
{
    programloader::Program program;
    programloader::Error error;
    ASSERT_TRUE(programloader::parseText("S1060100862A3F09\nS1040200AA4F\nS9030100FB\n", &program, &error)) << error.text;
    EXPECT_EQ(englishtext::inEnglish(programloader::describe(program)),
              "0100-0102: 3 bytes\n0200-0200: 1 byte\nTotal: 4 bytes\nStart: 0100");
}

// Each of the bounded reader's French reasons, in English, is its own
// English reason (the system's words aside, which the C library gives).
TEST(EnglishText, BoundedReaderInBothLanguages)
{
    using boundedfile::Status;
    std::vector<boundedfile::Outcome> outcomes;
    auto add = [&](Status status, std::size_t limit, std::uint64_t size, std::uint64_t line, std::uint8_t byte) {
        boundedfile::Outcome outcome;
        outcome.status = status;
        outcome.limit = limit;
        outcome.size = size;
        outcome.line = line;
        outcome.byte = byte;
        outcomes.push_back(outcome);
    };
    add(Status::IsFolder, 0, 0, 0, 0);
    add(Status::TooLarge, 64 * 1024, 1234567, 0, 0);
    add(Status::TooLarge, 16 << 20, 0, 0, 0);
    add(Status::TooLarge, 1000, 1001, 0, 0);
    add(Status::NotText, 0, 0, 12, 0);
    add(Status::NotText, 0, 0, 3, 0x07);
    add(Status::TimedOut, 0, 0, 0, 0);
    for (const boundedfile::Outcome &outcome : outcomes)
        EXPECT_EQ(englishtext::inEnglish(boundedfile::describeFrench(outcome)), boundedfile::describeEnglish(outcome))
            << boundedfile::describeFrench(outcome);
}

}
