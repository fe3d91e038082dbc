// What a program made of several pieces relies on: macros, INCLUDE,
// conditional assembly, local labels, symbols given from outside, strict
// left-to-right evaluation and several files assembled as one, with errors
// that say which file, line and chain of includes and macros.
#include "assembler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Outcome
{
    std::vector<uint8_t> bytes;  // from $2000, the run of written addresses
    std::string errors;          // "file:line: message" per error, context lines indented
    AssemblerResult result;
};

Outcome run(const std::vector<SourceText> &sources, AssemblerOptions options = {})
{
    Outcome out;
    out.result = CAssembler(std::move(options)).assemble(sources);
    for (unsigned a = 0x2000; a <= 0xFFFF && out.result.written[a]; ++a)
        out.bytes.push_back(out.result.memory[a]);
    for (const auto &e : out.result.errors) {
        out.errors += e.file + ":" + std::to_string(e.line) + ": " + e.message + "\n";
        for (const auto &step : e.context)
            out.errors += "  " + step + "\n";
    }
    return out;
}

// One unnamed source, after an ORG $2000 on line 1.
Outcome run(const std::string &body, AssemblerOptions options = {})
{
    return run({{"", " ORG $2000\n" + body + "\n"}}, std::move(options));
}

AssemblerOptions withFiles(const std::map<std::string, std::string> &files)
{
    AssemblerOptions options;
    options.readFile = [files](const std::string &path, std::string &text, std::string &error) {
        const auto it = files.find(path);
        if (it == files.end()) {
            error = "no such file";
            return false;
        }
        text = it->second;
        return true;
    };
    return options;
}

struct SameBytesRow
{
    const char *source;
    const char *plain;  // the same program written out without the feature
};

void PrintTo(const SameBytesRow &row, std::ostream *out)
{
    *out << row.source;
}

class SourceFeatures : public ::testing::TestWithParam<SameBytesRow>
{
};

TEST_P(SourceFeatures, GiveTheBytesOfThePlainProgram)
{
    const Outcome feature = run(GetParam().source);
    const Outcome plain = run(GetParam().plain);
    EXPECT_EQ(feature.errors, "");
    EXPECT_EQ(plain.errors, "");
    EXPECT_EQ(feature.bytes, plain.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Macros, SourceFeatures,
    ::testing::Values(
        SameBytesRow{"store MACRO\n LDA #\\1\n STA \\2\n ENDM\n store 5,$40\n store 6,$1234",
                     " LDA #5\n STA $40\n LDA #6\n STA $1234"},
        SameBytesRow{"m MACRO\n FCB 1\\1\n ENDM\n m\n m 2", " FCB 1\n FCB 12"},
        SameBytesRow{"m MACRO\n LDA \\1\n ENDM\n m [5,X]\n m (1+2)*3", " LDA [5,X]\n LDA 9"},
        SameBytesRow{"m MACRO\n FCB \\1,\\2\n ENDM\n m 'a,\"b,c\"", " FCB 'a','b',',','c'"},
        SameBytesRow{"M MACRO\n NOP\n ENDM\n m\n M", " NOP\n NOP"},
        // a macro calling another, arguments passed on
        SameBytesRow{"inner MACRO\n FCB \\1\n ENDM\nouter MACRO\n inner \\1+1\n inner \\2\n ENDM\n outer 1,7",
                     " FCB 2\n FCB 7"},
        // a macro defining another when called
        SameBytesRow{"maker MACRO\n\\1 MACRO\n FCB \\\\1\n ENDM\n ENDM\n maker made\n made 3", " FCB 3"},
        // \@: each expansion's labels are its own
        SameBytesRow{"wait MACRO\nl\\@ DECA\n BNE l\\@\n ENDM\n wait\n wait", " DECA\n BNE *-1\n DECA\n BNE *-1"},
        SameBytesRow{"m MACRO\n NOP\n ENDM\nhere m\n BRA here", " NOP\n BRA *-1"},
        SameBytesRow{"m MACRO\n FCB \\1 comment after the argument\n ENDM\n m 4 and after the call", " FCB 4"}));

INSTANTIATE_TEST_SUITE_P(
    Conditionals, SourceFeatures,
    ::testing::Values(
        SameBytesRow{" IF 1\n FCB 1\n ELSE\n FCB 2\n ENDIF", " FCB 1"},
        SameBytesRow{" IF 0\n FCB 1\n ELSE\n FCB 2\n ENDIF", " FCB 2"},
        SameBytesRow{"n EQU 3\n IF n-3\n FCB 1\n ENDIF\n IF n>>1\n FCB 2\n ENDIF", " FCB 2"},
        SameBytesRow{" IF 1\n IF 0\n FCB 1\n ELSE\n FCB 2\n ENDIF\n ELSE\n IF 1\n FCB 3\n ENDIF\n ENDIF", " FCB 2"},
        SameBytesRow{" IF 0\n IF 1\n FCB 1\n ENDIF\n ELSE\n FCB 4\n ENDC", " FCB 4"},
        SameBytesRow{"x EQU 1\n IFDEF x\n FCB 1\n ENDIF\n IFNDEF x\n FCB 2\n ENDIF\n IFNDEF y\n FCB 3\n ENDIF",
                     " FCB 1,3"},
        // IFDEF looks only above itself: a later symbol is not defined
        // yet, in every pass alike.
        SameBytesRow{" IFDEF later\n FCB 1\n ELSE\n FCB 2\n ENDIF\nlater FCB 3", " FCB 2,3"},
        // skipped lines are not assembled, whatever they hold
        SameBytesRow{" IF 0\n FROB !!\nbad-label NOP\n LDA #999\nm MACRO\n ENDIF\n FCB 1", " FCB 1"},
        SameBytesRow{" IF 0\n INCLUDE \"missing.asm\"\n ENDIF\n FCB 1", " FCB 1"},
        SameBytesRow{"m MACRO\n IF \\1\n FCB \\1\n ENDIF\n ENDM\n m 0\n m 5", " FCB 5"},
        // The Motorola tests compare the value with zero.
        SameBytesRow{"t MACRO\n IFEQ \\1\n FCB 1\n ENDC\n IFNE \\1\n FCB 2\n ENDC\n IFGT \\1\n FCB 3\n ENDC\n"
                     " IFGE \\1\n FCB 4\n ENDC\n IFLT \\1\n FCB 5\n ENDC\n IFLE \\1\n FCB 6\n ENDC\n ENDM\n"
                     " t -2\n t 0\n t 7",
                     " FCB 2,5,6\n FCB 1,4,6\n FCB 2,3,4"},
        SameBytesRow{"n EQU 3\n ifne n-3\n FCB 1\n else\n FCB 2\n endc", " FCB 2"},
        SameBytesRow{" IF 0\n IFNE 1\n FCB 1\n ENDC\n FCB 2\n ENDIF\n FCB 3", " FCB 3"}));

INSTANTIATE_TEST_SUITE_P(
    LocalLabels, SourceFeatures,
    ::testing::Values(
        SameBytesRow{"1 DECA\n BNE 1B", " DECA\n BNE *-1"},
        SameBytesRow{" BRA 1F\n NOP\n1 NOP", " BRA *+3\n NOP\n NOP"},
        // the nearest definition wins: later ones shadow earlier ones
        SameBytesRow{"1 NOP\n1 NOP\n BRA 1B\n BRA 1F\n1 NOP\n BRA 1B", " NOP\n NOP\n BRA *-1\n BRA *+2\n NOP\n BRA *-1"},
        SameBytesRow{"1 BRA 1B\n1 BRA 1F\n1 NOP", " BRA *\n BRA *+2\n NOP"},
        SameBytesRow{"10 NOP\n2 NOP\n BRA 10B", " NOP\n NOP\n BRA *-2"},
        // EQU and SET do not end a local stretch
        SameBytesRow{"1 NOP\nk EQU 3\n BRA 1B", " NOP\n BRA *-1"},
        SameBytesRow{"a NOP\n@l NOP\n BRA @l\nb NOP\n@l NOP\n BRA @l\n FDB a@l,b@l",
                     " NOP\n NOP\n BRA *-1\n NOP\n NOP\n BRA *-1\n FDB $2001,$2005"},
        SameBytesRow{"a LDA @v\n@v EQU $40", " LDA $40"}));

struct ErrorRow
{
    const char *source;  // after "ORG $2000" on line 1
    const char *errors;  // every error, as "file:line: message"
};

void PrintTo(const ErrorRow &row, std::ostream *out)
{
    *out << row.source;
}

class SourceErrors : public ::testing::TestWithParam<ErrorRow>
{
};

TEST_P(SourceErrors, AreReportedWhereTheyAre)
{
    EXPECT_EQ(run(GetParam().source).errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SourceErrors,
    ::testing::Values(
        ErrorRow{"m MACRO\n NOP\n NOP", ":2: MACRO m has no ENDM\n"},
        ErrorRow{" ENDM", ":2: ENDM without MACRO\n"},
        ErrorRow{"m MACRO\n ENDM\nm MACRO\n ENDM", ":4: macro m is already defined\n"},
        ErrorRow{"lda MACRO\n ENDM", ":2: macro name 'lda' is an instruction or directive\n"},
        ErrorRow{" MACRO\n ENDM", ":2: MACRO needs its name in the label field\n"},
        ErrorRow{" m 1\nm MACRO\n ENDM", ":2: unknown mnemonic 'm'\n"},
        ErrorRow{"m MACRO\n NOP\n m\n ENDM\n m",
                 ":4: macros and includes nested more than 64 deep (a macro calling itself?)\n"
                 "  in macro m called at line 4 (62 times)\n  in macro m called at line 6\n"},
        ErrorRow{"m MACRO\n ENDM\n m 1,2,3,4,5,6,7,8,9,10", ":4: a macro takes at most nine arguments (\\1 to \\9)\n"},
        ErrorRow{"m MACRO\n LDA #\\1\n ENDM\n NOP\n m 300",
                 ":3: value 300 out of range\n  in macro m called at line 6\n"},
        ErrorRow{" IF 1\n NOP", ":2: IF without ENDIF\n"},
        ErrorRow{" ELSE", ":2: ELSE without IF\n"},
        ErrorRow{" ENDIF", ":2: ENDIF without IF\n"},
        ErrorRow{" IF 1\n ELSE\n ELSE\n ENDIF", ":4: second ELSE for the IF on line 2\n"},
        ErrorRow{" IF later\n ENDIF\nlater NOP", ":2: symbol 'later' is not defined before this condition\n"},
        ErrorRow{"x IF 1\n ENDIF", ":2: IF takes no label\n"},
        ErrorRow{" IFDEF\n ENDIF", ":2: IFDEF needs a symbol\n"},
        ErrorRow{" IFGT later\n ENDC\nlater NOP", ":2: symbol 'later' is not defined before this condition\n"},
        ErrorRow{"m MACRO\n IF 1\n ENDM\n m", ":3: IF without ENDIF\n"},
        ErrorRow{"1 NOP\nglobal NOP\n BRA 1B", ":4: local label 1B would reach back past the label 'global'\n"},
        ErrorRow{" BRA 1F\nglobal NOP\n1 NOP", ":2: local label 1F would reach past the next ordinary label\n"},
        ErrorRow{" BRA 1B", ":2: no local label 1 before 1B\n"},
        ErrorRow{" BRA 2F", ":2: no local label 2 after 2F\n"},
        ErrorRow{"1 EQU 5", ":2: a numbered local label marks an address; EQU needs a name\n"},
        ErrorRow{"a NOP\n@l NOP\nb BRA @l", ":4: undefined symbol '@l'\n"},
        ErrorRow{" IF 1\n FCB 1\n END\n ENDIF", ":2: IF without ENDIF\n"},
        ErrorRow{" INCLUDE \"x.asm\"", ":2: cannot include 'x.asm': no files can be read here\n"}));

// Macros (or includes) that each use the next twice would double the work
// at every level; the assembly stops with an error instead of running for
// ever.
TEST(SourceLimits, RunawayExpansionEnds)
{
    std::string source;
    for (int level = 0; level < 40; ++level) {
        source += "m" + std::to_string(level) + " MACRO\n";
        if (level == 0) {
            source += " RMB 0\n";
        } else {
            source += " m" + std::to_string(level - 1) + "\n";
            source += " m" + std::to_string(level - 1) + "\n";
        }
        source += " ENDM\n";
    }
    source += " m39\n";
    const AssemblerResult r = CAssembler().assemble(source);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors.front().message.find("grows past"), std::string::npos) << r.errors.front().message;
}

// A run reports the first 500 errors and stops there: the lines after them
// are not even read.
TEST(SourceLimits, ErrorsStopAfterFiveHundred)
{
    std::string source;
    for (int i = 0; i < 700; ++i)
        source += " LDA #999\n";
    const AssemblerResult r = CAssembler().assemble(source);
    ASSERT_EQ(r.errors.size(), 501u);
    EXPECT_EQ(r.errors[499].line, 500);
    EXPECT_EQ(r.errors.back().line, 0);
    EXPECT_EQ(r.errors.back().message, "assembly stopped after 500 errors");
}

// A macro that calls itself with its argument doubled stays under the
// nesting limit for long enough to build gigabytes of text: the size of
// what expansion produces is capped.
TEST(SourceLimits, ExpansionThatGrowsIsStopped)
{
    const AssemblerResult r = CAssembler().assemble("grow MACRO\n grow \\1\\1\n ENDM\n grow ABCDEFGHIJKLMNOP\n");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors.front().message.find("macro expansion grows past 8 MiB"), std::string::npos)
        << r.errors.front().message;
}

// Many expansions that each make one error: the run stops at the error
// limit in every pass rather than measuring the whole expansion again and
// again.
TEST(SourceLimits, ManyErrorsFromMacrosEndTheRunEarly)
{
    std::string source = "bad MACRO\n FROB\n FROB\n FROB\n ENDM\n";
    source += "m1 MACRO\n bad\n bad\n bad\n bad\n ENDM\n";
    for (int level = 2; level <= 8; ++level)
        source += "m" + std::to_string(level) + " MACRO\n m" + std::to_string(level - 1) + "\n m" +
                  std::to_string(level - 1) + "\n m" + std::to_string(level - 1) + "\n ENDM\n";
    source += " m8\n";
    const AssemblerResult r = CAssembler().assemble(source);
    ASSERT_EQ(r.errors.size(), 501u);
    EXPECT_EQ(r.errors.back().message, "assembly stopped after 500 errors");
    EXPECT_LE(r.passes, 2);
}

// Without a listing to write, the lines are not kept.
TEST(SourceLimits, ListingIsKeptOnlyWhenAsked)
{
    AssemblerOptions options;
    const std::string source = "m MACRO\n FCB \\1\n ENDM\n ORG $100\n m 1\n m 2\n";
    EXPECT_EQ(CAssembler(options).assemble(source).listing.size(), 8u);
    options.keepListing = false;
    const AssemblerResult r = CAssembler(options).assemble(source);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.listing.empty());
    EXPECT_EQ(r.memory[0x100], 1);
    EXPECT_EQ(r.memory[0x101], 2);
}

// ---- INCLUDE ----------------------------------------------------------

TEST(Includes, AreReadRelativeToTheIncludingFile)
{
    const AssemblerOptions options = withFiles({
        {"src/lib/io.asm", " INCLUDE \"../defs.asm\"\nout STA port\n RTS\n"},
        {"src/defs.asm", "port EQU $A004 ; the PIA\n"},
        {"src/lib/more.asm", " FCB 9\n"},
    });
    const Outcome o = run({{"src/main.asm", " ORG $2000\n JSR out\n INCLUDE lib/io.asm\n INCLUDE \"lib/more.asm\""}},
                          options);
    EXPECT_EQ(o.errors, "");
    EXPECT_EQ(o.bytes, (std::vector<uint8_t>{0xBD, 0x20, 0x03, 0xB7, 0xA0, 0x04, 0x39, 0x09}));
    EXPECT_EQ(o.result.symbols.at("port"), 0xA004);
}

TEST(Includes, ErrorsNameTheFileAndTheChain)
{
    const AssemblerOptions options = withFiles({
        {"a.asm", "\n INCLUDE \"b.asm\"\n"},
        {"b.asm", " NOP\n LDA #300\n"},
    });
    const Outcome o = run({{"main.asm", " ORG $2000\n INCLUDE \"a.asm\""}}, options);
    EXPECT_EQ(o.errors, "b.asm:2: value 300 out of range\n  included from a.asm:2\n  included from main.asm:2\n");
}

TEST(Includes, LoopsAndMissingFilesAreErrors)
{
    const AssemblerOptions options = withFiles({
        {"a.asm", " INCLUDE \"b.asm\"\n"},
        {"b.asm", " INCLUDE \"./a.asm\"\n"},
        {"self.asm", " INCLUDE \"self.asm\"\n"},
    });
    EXPECT_EQ(run({{"main.asm", " INCLUDE a.asm"}}, options).errors,
              "b.asm:1: include loop: main.asm -> a.asm -> b.asm -> a.asm\n"
              "  included from a.asm:1\n  included from main.asm:1\n");
    EXPECT_EQ(run({{"main.asm", " INCLUDE \"self.asm\""}}, options).errors,
              "self.asm:1: include loop: main.asm -> self.asm -> self.asm\n  included from main.asm:1\n");
    EXPECT_EQ(run({{"main.asm", " INCLUDE \"gone.asm\""}}, options).errors,
              "main.asm:1: cannot include 'gone.asm': no such file\n");
}

// ---- several files, symbols from outside, evaluation order --------------

TEST(SeveralFiles, AreAssembledAsOneProgram)
{
    const Outcome o = run({{"one.asm", " ORG $2000\n JMP two\n END\n FCB $EE\n"},
                           {"two.asm", "two LDA #1\n BRA two\n END two\n"}});
    EXPECT_EQ(o.errors, "");
    // END ends its own file only; the entry comes from the one that has it.
    EXPECT_EQ(o.bytes, (std::vector<uint8_t>{0x7E, 0x20, 0x03, 0x86, 0x01, 0x20, 0xFC}));
    EXPECT_EQ(o.result.entry, 0x2003);
    const Outcome clash = run({{"one.asm", " ORG $2000\nx NOP\n END x\n"}, {"two.asm", "x NOP\n END $2001\n"}});
    EXPECT_EQ(clash.errors, "two.asm:1: duplicate label 'x' (first defined at one.asm:2)\n"
                            "two.asm:2: entry address $2001 differs from the one an earlier END gave, $2000\n");
}

TEST(OutsideSymbols, AreDefinedBeforeTheFirstLine)
{
    AssemblerOptions options;
    options.defines = {{"DEBUG", 1}, {"SIZE", -2}};
    const Outcome o = run(" IFDEF DEBUG\n FCB 1\n ENDIF\n FDB SIZE", options);
    EXPECT_EQ(o.errors, "");
    EXPECT_EQ(o.bytes, (std::vector<uint8_t>{0x01, 0xFF, 0xFE}));
    EXPECT_EQ(run("SIZE EQU 3", options).errors, ":2: duplicate label 'SIZE' (defined on the command line)\n");
}

TEST(LeftToRight, AppliesEveryOperatorInTurn)
{
    struct Row
    {
        const char *expression;
        int standard;
        int leftToRight;
    };
    const Row rows[] = {
        {"2+3*4", 14, 20}, {"10-2-3", 5, 5}, {"2*(3+4)", 14, 14}, {"1<<1+2", 8, 4},
        {"-2+8/2", 2, 3},  {"6/2*3", 9, 9},  {"1|6&2", 3, 2},     {"3-1*2", 1, 4},
    };
    AssemblerOptions ltr;
    ltr.leftToRight = true;
    for (const Row &row : rows) {
        const std::string source = std::string(" FCB ") + row.expression;
        EXPECT_EQ(run(source).bytes, std::vector<uint8_t>{uint8_t(row.standard)}) << row.expression;
        EXPECT_EQ(run(source, ltr).bytes, std::vector<uint8_t>{uint8_t(row.leftToRight)}) << row.expression;
    }
}

TEST(ErrorColumns, PointIntoTheOperand)
{
    const AssemblerResult r = CAssembler().assemble(" LDA #1+$G\n FCB 1,2)\nab-c NOP\n NOP\n FROB 1\n");
    ASSERT_EQ(r.errors.size(), 4u);
    EXPECT_EQ(r.errors[0].column, 10); // the G that is no hexadecimal digit
    EXPECT_EQ(r.errors[1].column, 9);  // the ) after the list
    EXPECT_EQ(r.errors[2].column, 3);  // the - in the label
    EXPECT_EQ(r.errors[3].column, 0);  // an unknown mnemonic is a whole-line error
}

} // namespace
