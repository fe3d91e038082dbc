// Sources written for the Motorola-style assemblers of the time: every
// classic spelling gives the bytes of its modern one, the mistakes that
// look like them stay errors, and whole published programs assemble
// unedited to the bytes of their published S-records.
#include "assembler.h"
#include "output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One run boiled down to two values that compare with a plain ==. Errors are kept as text, so a
// failing expectation prints the messages themselves, and an empty string means the source
// assembled cleanly.
struct Assembled
{
    std::vector<uint8_t> bytes;  // from $2000, the run of written addresses
    std::string errors;
};

Assembled assembleAt2000(const std::string &body)
{
    const AssemblerResult r = CAssembler().assemble("        ORG $2000\n" + body + "\n");
    Assembled out;
    // Collection stops at the first address not written, so bytes after a gap or at another ORG do
    // not reach the comparison. The test on 0xFFFF comes before the array access and keeps the
    // index inside the 64 KB of memory.
    for (unsigned a = 0x2000; a <= 0xFFFF && r.written[a]; ++a)
        out.bytes.push_back(r.memory[a]);
    for (const auto &e : r.errors)
        out.errors += std::to_string(e.line) + ": " + e.message + "\n";
    return out;
}

// Two sources that must give the same bytes. A row may hold several lines, joined by \n, and text
// that starts right at the beginning of a line is a label, as in "PROMPT EQU '>".
struct SpellingRow
{
    const char *classic;
    const char *modern;
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter.
// Without it a failing row would be shown as the raw bytes of two pointers.
void PrintTo(const SpellingRow &row, std::ostream *out)
{
    *out << row.classic;
}

class ClassicSpelling : public ::testing::TestWithParam<SpellingRow>
{
};

TEST_P(ClassicSpelling, GivesTheBytesOfTheModernSpelling)
{
    // The two spellings go through separate assembler objects, so a label such as "back" can be
    // defined in both without counting as defined twice.
    const Assembled classic = assembleAt2000(GetParam().classic);
    const Assembled modern = assembleAt2000(GetParam().modern);
    EXPECT_EQ(classic.errors, "");
    EXPECT_EQ(modern.errors, "");
    // Two empty results would compare equal, so a row that produced nothing on either side would
    // pass without testing anything.
    EXPECT_FALSE(modern.bytes.empty());
    EXPECT_EQ(classic.bytes, modern.bytes);
}

// The character right after the quote is taken whatever it is, even a blank, a semicolon or a
// comma, and the closing quote may be left out. In "CMPA #'  ; a blank" the first blank is the
// operand, 32, and the second one ends it. The constant can also start an expression: 'a+1 is 97 +
// 1 = 98, which is 'b'.
INSTANTIATE_TEST_SUITE_P(
    CharacterConstants, ClassicSpelling,
    ::testing::Values(SpellingRow{" LDA #'A", " LDA #'A'"},
                      SpellingRow{" CMPA #' ", " CMPA #' '"},
                      SpellingRow{" CMPA #'  ; a blank", " CMPA #32"},
                      SpellingRow{" LDA #';", " LDA #$3B"},
                      SpellingRow{" FCB 'D,'P,0,12", " FCB 'D','P',0,12"},
                      SpellingRow{" LDB #'a+1", " LDB #'b'"},
                      // The comma of a character constant is no list
                      // separator: the blank after it ends the operand.
                      SpellingRow{" CMPA #', ? comma", " CMPA #','"},
                      SpellingRow{" FCB 1,',  and a comment", " FCB 1,','"},
                      SpellingRow{"PROMPT EQU '>\n LDA #PROMPT", " LDA #'>'"}));

// A blank normally ends the operand and the rest is comment, but a blank after a comma continues
// the list, so "203, 187,  19 list" gives three bytes. "EQU 4 - 11 FILE NAME" must give 4 and not
// -7, because words follow the number. The counterpart is in the mistake rows, where "#8 - 1"
// reads as a complete expression and is refused instead of being cut to 8.
INSTANTIATE_TEST_SUITE_P(
    CommentsWithoutSemicolon, ClassicSpelling,
    ::testing::Values(SpellingRow{" LDA #$41 load the letter", " LDA #$41 ; load the letter"},
                      SpellingRow{" NOP no operand: all of this is comment", " NOP"},
                      SpellingRow{" RTS (return)", " RTS"},
                      SpellingRow{"nl EQU $0A : Newline.\n FCB nl", " FCB $0A"},
                      SpellingRow{" FCC /a b/ the text", " FCB 'a',' ','b'"},
                      SpellingRow{" FCC /ab/;glued comment", " FCB 'a','b'"},
                      SpellingRow{" FCB \"a b\" quoted", " FCB 'a',' ','b'"},
                      SpellingRow{" LDX table,Y index\ntable EQU $1234", " LDX $1234,Y"},
                      SpellingRow{" FCB 203, 187,  19 list", " FCB 203,187,19"},
                      SpellingRow{"* full line\n; full line\n NOP", " NOP"},
                      // Prose that merely starts with a sign is a comment.
                      SpellingRow{"FFN EQU 4 - 11 FILE NAME\n FCB FFN", " FCB 4"},
                      SpellingRow{" FDB $1234 * first entry of the table", " FDB $1234"},
                      SpellingRow{" LDA ,X+ ** GET NEXT BYTE.", " LDA ,X+"},
                      SpellingRow{" FDB $1A83,$828C ,--R      HH,PCR", " FDB $1A83,$828C"},
                      SpellingRow{"E EQU 20  - E (not a module)\n FCB E", " FCB 20"}));

// The 6800 instructions that the 6809 lacks become one or two of its own. TFR leaves the flags
// alone while TAB and TBA set them, hence the TSTA after it. ABA, SBA and CBA push B and pop it
// again through ,S+, so S ends where it began but one byte of stack is used. The flag instructions
// mask CC: CLC is ANDCC #$FE, clearing bit 0, and SEI is ORCC #$10, setting bit 4.
INSTANTIATE_TEST_SUITE_P(
    Spellings6800, ClassicSpelling,
    ::testing::Values(SpellingRow{" CPX #$1234", " CMPX #$1234"}, SpellingRow{" CPX 10,X", " CMPX 10,X"},
                      SpellingRow{" CPX $40", " CMPX $40"}, SpellingRow{" LDAA $40", " LDA $40"},
                      SpellingRow{" LDAB #1", " LDB #1"}, SpellingRow{" STAA ,X", " STA ,X"},
                      SpellingRow{" STAB $1234", " STB $1234"}, SpellingRow{" ORAA #1", " ORA #1"},
                      SpellingRow{" ORAB [,Y]", " ORB [,Y]"}, SpellingRow{" CLC", " ANDCC #$FE"},
                      SpellingRow{" SEC", " ORCC #$01"}, SpellingRow{" CLI", " ANDCC #$EF"},
                      SpellingRow{" SEI", " ORCC #$10"}, SpellingRow{" CLV", " ANDCC #$FD"},
                      SpellingRow{" SEV", " ORCC #$02"}, SpellingRow{" TAB", " TFR A,B\n TSTA"},
                      SpellingRow{" TBA", " TFR B,A\n TSTA"}, SpellingRow{" TAP", " TFR A,CC"},
                      SpellingRow{" TPA", " TFR CC,A"}, SpellingRow{" TSX", " TFR S,X"},
                      SpellingRow{" TXS", " TFR X,S"}, SpellingRow{" ABA", " PSHS B\n ADDA ,S+"},
                      SpellingRow{" SBA", " PSHS B\n SUBA ,S+"}, SpellingRow{" CBA", " PSHS B\n CMPA ,S+"},
                      SpellingRow{" INX", " LEAX 1,X"}, SpellingRow{" DEX", " LEAX -1,X"},
                      SpellingRow{" INS", " LEAS 1,S"}, SpellingRow{" DES", " LEAS -1,S"},
                      SpellingRow{" PSHA", " PSHS A"}, SpellingRow{" PSHB", " PSHS B"},
                      SpellingRow{" PULA", " PULS A"}, SpellingRow{" PULB", " PULS B"},
                      SpellingRow{" WAI", " CWAI #$FF"}, SpellingRow{" inx ; lower case", " LEAX 1,X"}));

// Negative words keep their low 16 bits: -32769 gives $7FFF, and $0100 - $F000 gives $1100. In
// "back-*" the NOP at $2000 puts * at $2001, so the result is -1. FCS sets bit 7 of its last
// character, turning B from $42 into $C2. ALIGN 4,0 at $2001 adds three zeros, while ALIGN 2 at
// $2000 adds nothing. The listing directives in the last row must leave no bytes behind.
INSTANTIATE_TEST_SUITE_P(
    OperandsAndData, ClassicSpelling,
    ::testing::Values(SpellingRow{" LDA 0,X+", " LDA ,X+"}, SpellingRow{" LDA 0,Y++", " LDA ,Y++"},
                      SpellingRow{" STA 0,-U", " STA ,-U"}, SpellingRow{" LDA [0,X++]", " LDA [,X++]"},
                      SpellingRow{" FDB -32768,-1", " FDB $8000,$FFFF"},
                      SpellingRow{" FCB -128,-1", " FCB $80,$FF"},
                      SpellingRow{"back NOP\n FDB back-*", "back NOP\n FDB $FFFF"},
                      // Offsets reaching back more than 32 KB wrap to 16 bits.
                      SpellingRow{" FDB -32769,-65535", " FDB $7FFF,$0001"},
                      SpellingRow{"low EQU $0100\nhigh EQU $F000\n FDB low-high", " FDB $1100"},
                      SpellingRow{" LDA <$DF9D", " LDA <$9D"},
                      SpellingRow{" FCS /AB/", " FCB $41,$C2"},
                      SpellingRow{" FCS \"x\"", " FCB $F8"},
                      SpellingRow{" FCB 1\n ALIGN 4,0\n FCB 2", " FCB 1,0,0,0,2"},
                      SpellingRow{" ALIGN 2,$FF\n FCB 2", " FCB 2"},
                      SpellingRow{" NAM monitor\n TTL The title, with blanks\n OPT l,s,nog\n PAGE\n SPC 2\n"
                                  " EJECT\n LLEN 80\n PAG\n NOP",
                                  " NOP"}));

// The message is a fragment to be found in the reported text, not the whole of it, so the wording
// around it may change without touching the rows.
struct MistakeRow
{
    const char *source;  // after "ORG $2000" on line 1
    int line;
    const char *message;
};

void PrintTo(const MistakeRow &row, std::ostream *out)
{
    *out << row.source;
}

class ClassicMistakes : public ::testing::TestWithParam<MistakeRow>
{
};

// Each stays a single error on its own line.
TEST_P(ClassicMistakes, AreReportedOnce)
{
    const MistakeRow &row = GetParam();
    const AssemblerResult r = CAssembler().assemble(std::string(" ORG $2000\n") + row.source + "\n");
    // This has to be an ASSERT: calling front() on an empty vector is undefined, so the test must
    // stop here when no error came.
    ASSERT_EQ(r.errors.size(), 1u) << row.source;
    EXPECT_EQ(r.errors.front().line, row.line);
    EXPECT_NE(r.errors.front().message.find(row.message), std::string::npos) << r.errors.front().message;
}

// Several rows sit just past a limit that the spelling rows accept: -128 is a valid byte and -129
// is not. "<$DF9D" is accepted there without SETDP, but after SETDP $10 the page $DF no longer
// matches. For ALIGN 100 the location is $FFF1, or 65521, and the next multiple is 65600, beyond
// 65535. In the EQU rows the symbol is used twice after its definition fails, and still one error
// may come out.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClassicMistakes,
    ::testing::Values(
        MistakeRow{" FDB 65536", 2, "out of range"},
        MistakeRow{" FCB -129", 2, "out of range"},
        MistakeRow{" LDA #1 +2", 2, "blank inside the operand"},
        MistakeRow{" LDX #table -1\ntable NOP", 2, "blank inside the operand"},
        MistakeRow{" LDA #1 + 2", 2, "blank inside the operand"},
        MistakeRow{" LDA #8 - 1 ; one less", 2, "blank inside the operand"},
        MistakeRow{" LDX #table * 2 + 1\ntable NOP", 2, "blank inside the operand"},
        MistakeRow{" FCB 1 , 2 ,3", 2, "blank inside the operand"},
        MistakeRow{" LDA 1,X+", 2, "auto-increment"},
        MistakeRow{" LDA <0,X+", 2, "auto-increment"},
        MistakeRow{" SETDP $10\n LDA <$DF9D", 3, "outside the direct page"},
        MistakeRow{" LDA #'", 2, "character expected"},
        MistakeRow{" LDA #'AB", 2, "one character"},
        MistakeRow{" FCS //", 2, "at least one character"},
        // Nothing glued to a string is dropped without a word.
        MistakeRow{"EOT EQU 4\n FCC \"WHAT?\",EOT", 3, "FCC takes one string"},
        MistakeRow{" FCS /AB/,0", 2, "FCS takes one string"},
        MistakeRow{" FCC /AB/junk", 2, "junk after the operand: 'junk'"},
        MistakeRow{" ALIGN 0", 2, "out of range"},
        MistakeRow{" ORG $FFF0\n FCB 1\n ALIGN 100,0", 4, "past address $FFFF"},
        MistakeRow{" LLEN 5", 2, "out of range"},
        // A failing EQU is the error; its uses do not each add "defined
        // in terms of itself".
        MistakeRow{"PROMPT EQU 'AB\n LDA #PROMPT\n CMPA #PROMPT", 2, "one character"},
        MistakeRow{"x EQU 1/0\n FCB x\n FDB x", 2, "division by zero"},
        MistakeRow{"x EQU nowhere\n FCB x\n FDB x+1", 2, "undefined symbol 'nowhere'"}));

TEST(ClassicListing, HonoursTitlePageSpaceAndWidth)
{
    // The overlong comment stands before LLEN 40 on purpose: the width must also hold for lines
    // that precede the directive in the source.
    const AssemblerResult r = CAssembler().assemble(
        " NAM tiny monitor\n ORG $100\n NOP ; a comment long enough to be cut by the line width below\n"
        " SPC 2\n PAGE\n LLEN 40\n NOP\n PAG\n NOP\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.title, "tiny monitor");
    const std::string listing = formatListing(r);
    // rfind with position 0 can match only at the very start, so this checks that the listing
    // begins with the title and a blank line.
    EXPECT_EQ(listing.rfind("tiny monitor\n\n", 0), 0u) << listing;
    // The first newline ends the SPC line itself and the next two are the blank lines it asks for.
    EXPECT_NE(listing.find("SPC 2\n\n\n"), std::string::npos) << listing;
    // The form feed stands on a line of its own after the directive. PAGE and PAG are looked for
    // separately, and "PAG\n" cannot match inside "PAGE\n", so both spellings are really covered.
    EXPECT_NE(listing.find("PAGE\n\f\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("PAG\n\f\n"), std::string::npos) << listing;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 40u) << line;
    // The NOP, opcode $12, at $0100 must keep its address and byte columns; shortening the line
    // may cost comment text but not these.
    EXPECT_NE(listing.find("0100  12"), std::string::npos) << listing;
}

// ---- published programs -----------------------------------------------

std::map<unsigned, uint8_t> readSRecords(const std::string &path)
{
    // Keyed by address, so the order of the records does not matter, and a later record for the
    // same address replaces the earlier byte. A file that cannot be opened yields an empty map,
    // which the caller must check.
    std::map<unsigned, uint8_t> bytes;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // S1 records carry data with a 16-bit address; headers, counts and end records are
        // skipped. Ten characters are the least a record can have: type, count, address and
        // checksum.
        if (line.size() < 10 || line.compare(0, 2, "S1") != 0)
            continue;
        const unsigned count = unsigned(std::stoul(line.substr(2, 2), nullptr, 16));
        const unsigned address = unsigned(std::stoul(line.substr(4, 4), nullptr, 16));
        // The count covers two address bytes, the data and one checksum byte, so there are count -
        // 3 data bytes, starting at column 8. Adding 3 to i instead of subtracting it from the
        // unsigned count keeps a count below 3 from wrapping round to a huge number.
        // S106010086013938 has count 6 and gives $86, $01 and $39 at $0100 to $0102.
        for (unsigned i = 0; i + 3 < count; ++i)
            bytes[address + i] = uint8_t(std::stoul(line.substr(8 + 2 * i, 2), nullptr, 16));
    }
    return bytes;
}

// Returns false and leaves text untouched when the file cannot be opened, which lets a caller tell
// a missing file from an empty one.
bool readText(const std::string &path, std::string &text)
{
    // Binary mode hands the line ends to the assembler exactly as they are stored, with no
    // translation by the platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Assembles `folder/name.asm` unedited and compares every byte with the
// S-records published beside it. Differences are listed a few at a time.
void expectPublishedBytes(const std::string &folder, const std::string &name)
{
    std::string source;
    // ASSERT leaves only this helper, not the test that called it, and it needs a function
    // returning void. Nothing that must depend on success may follow a call to this helper.
    ASSERT_TRUE(readText(folder + "/" + name + ".asm", source)) << folder << "/" << name;
    const std::map<unsigned, uint8_t> published = readSRecords(folder + "/" + name + ".s19");
    // Without this check a missing record file would leave nothing to compare in the loop below.
    ASSERT_FALSE(published.empty()) << name << ".s19";

    const AssemblerResult r = CAssembler().assemble(std::vector<SourceText>{{name + ".asm", source}});
    std::string errors;
    for (const auto &e : r.errors)
        errors += std::to_string(e.line) + ": " + e.message + "\n";
    EXPECT_EQ(errors, "");

    std::string differences;
    int shown = 0;
    for (const auto &byte : published) {
        const bool same = r.written[byte.first] && r.memory[byte.first] == byte.second;
        // The counter moves only on a difference, so the first eight bad addresses are listed, in
        // decimal and in ascending order because the map is sorted. Further ones are dropped, but
        // the string is no longer empty and the test fails anyway.
        if (!same && shown++ < 8)
            differences += std::to_string(byte.first) + " ";
    }
    size_t extra = 0;
    // The loop above sees just the published addresses. This one looks the other way and counts
    // bytes the assembler wrote where the records have none.
    for (unsigned a = 0; a < 65536; ++a)
        extra += r.written[a] && !published.count(a);
    EXPECT_EQ(differences, "") << name << ": addresses whose bytes differ";
    EXPECT_EQ(extra, 0u) << name << ": bytes written that the S-records do not have";
}

class PublishedProgram : public ::testing::TestWithParam<const char *>
{
};

// Kept in tests/asm/classic (Apache-2.0, see the README there).
TEST_P(PublishedProgram, AssemblesToItsSRecords)
{
    expectPublishedBytes(TARRA_CLASSIC_SOURCES_DIR, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kept, PublishedProgram, ::testing::Values("disasm", "ex5", "ex7", "ex8"));

class UnkeptProgram : public ::testing::TestWithParam<const char *>
{
};

// Public sources whose licence does not let us keep them: put NAME.asm and
// NAME.s19 in the folder named by TARRA_CLASSIC_EXTRA to run these.
TEST_P(UnkeptProgram, AssemblesToItsSRecords)
{
    const char *folder = std::getenv("TARRA_CLASSIC_EXTRA");
    std::string probe;
    // The null test must come first, since building a std::string from a null pointer is
    // undefined. The probe text is thrown away; it only decides between skipping and running. A
    // folder that has the .asm but not the .s19 therefore fails rather than skips.
    if (!folder || !readText(std::string(folder) + "/" + GetParam() + ".asm", probe))
        GTEST_SKIP() << "TARRA_CLASSIC_EXTRA does not hold " << GetParam() << ".asm";
    // GTEST_SKIP returns from the test, so folder is not null here.
    expectPublishedBytes(folder, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Optional, UnkeptProgram, ::testing::Values("assist09-orig", "wozmon"));

} // namespace
