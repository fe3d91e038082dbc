// The assembler's engine: source lines → bytes, sizing with forward
// references, and every class of error with its line number.
#include "assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Assembles `body` after an ORG $2000 and returns the bytes emitted from
// $2000 on (the run of written addresses).
std::vector<uint8_t> bytesOf(const std::string &body, std::string *errors = nullptr)
{
    const AssemblerResult r = CAssembler().assemble("        ORG $2000\n" + body + "\n");
    std::vector<uint8_t> out;
    // The run stops at the first unwritten address, so bytes after a gap, or placed below $2000,
    // are not returned. The counter is wider than 16 bits so that it can pass $FFFF and end the
    // loop, and the bound is tested before the array is indexed.
    for (unsigned a = 0x2000; a <= 0xFFFF && r.written[a]; ++a)
        out.push_back(r.memory[a]);
    // Messages are appended and never cleared, which lets one string collect the errors of several
    // calls.
    if (errors)
        for (const auto &e : r.errors)
            *errors += std::to_string(e.line) + ": " + e.message + "\n";
    // The bytes are returned even when there were errors, so a caller that cares must also look at
    // the error string.
    return out;
}

struct BytesRow
{
    const char *source;
    // Compared as a whole, so an instruction that comes out a byte too long or too short fails
    // too.
    std::vector<uint8_t> bytes;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BytesRow. The suite has no name generator and its rows are only numbered; the printed source
// is what identifies a failing one.
void PrintTo(const BytesRow &row, std::ostream *out)
{
    *out << row.source;
}

class AssemblerBytes : public ::testing::TestWithParam<BytesRow>
{
};

TEST_P(AssemblerBytes, Encodes)
{
    // Both checks are EXPECTs, so a failing row shows its wrong bytes and the assembler's messages
    // together.
    std::string errors;
    EXPECT_EQ(bytesOf(GetParam().source, &errors), GetParam().bytes);
    EXPECT_EQ(errors, "");
}

// Relative offsets count from the end of the instruction. BNE *+129 is two bytes long, so its
// offset is 127 ($7F), the furthest forward a short branch reaches; BEQ *-126 gives -128 ($80).
// LDA *,PCR takes three bytes, hence $FD, while > forces the four-byte form and $FFFC. Indexed
// offsets grow at 16 and at 128: 15,X fits in the postbyte as $0F, 16,X needs $88 $10 and 128,X
// needs $89 $00 $80. Indirect forms have no 5-bit offset, so [1,X] takes $98 $01. Division
// truncates toward zero: -7/2 is -3, or $FD.
INSTANTIATE_TEST_SUITE_P(
    Modes, AssemblerBytes,
    ::testing::Values(
        // inherent, immediate, direct, extended
        BytesRow{" NOP", {0x12}},
        BytesRow{" clra ; lower case", {0x4F}},
        BytesRow{" SWI", {0x3F}},
        BytesRow{" SWI2", {0x10, 0x3F}},
        BytesRow{" SWI3", {0x11, 0x3F}},
        BytesRow{" LDA #$7F", {0x86, 0x7F}},
        BytesRow{" LDA #-1", {0x86, 0xFF}},
        BytesRow{" LDD #$1234", {0xCC, 0x12, 0x34}},
        BytesRow{" LDY #-2", {0x10, 0x8E, 0xFF, 0xFE}},
        BytesRow{" CMPS #1", {0x11, 0x8C, 0x00, 0x01}},
        BytesRow{" ANDCC #$AF", {0x1C, 0xAF}},
        BytesRow{" CWAI #$EF", {0x3C, 0xEF}},
        BytesRow{" LDA $12", {0x96, 0x12}},
        BytesRow{" LDA $0012", {0x96, 0x12}},
        BytesRow{" LDA $1234", {0xB6, 0x12, 0x34}},
        BytesRow{" LDA >$12", {0xB6, 0x00, 0x12}},
        BytesRow{" SETDP $A0\n LDA $A004", {0x96, 0x04}},
        BytesRow{" SETDP $A000\n LDA <$A004", {0x96, 0x04}},
        BytesRow{" SETDP $A0\n LDA $0004", {0xB6, 0x00, 0x04}},
        BytesRow{" STX <$80", {0x9F, 0x80}},
        BytesRow{" CMPU $1234", {0x11, 0xB3, 0x12, 0x34}},
        BytesRow{" JMP $E000", {0x7E, 0xE0, 0x00}},
        // indexed, every form
        BytesRow{" LDA ,X", {0xA6, 0x84}},
        BytesRow{" LDA 0,Y", {0xA6, 0xA4}},
        BytesRow{" LDA ,X+", {0xA6, 0x80}},
        BytesRow{" LDA ,Y++", {0xA6, 0xA1}},
        BytesRow{" LDA ,-U", {0xA6, 0xC2}},
        BytesRow{" LDA ,--S", {0xA6, 0xE3}},
        BytesRow{" LDA A,X", {0xA6, 0x86}},
        BytesRow{" LDA b,y", {0xA6, 0xA5}},
        BytesRow{" LDA D,U", {0xA6, 0xCB}},
        BytesRow{" LDA 15,X", {0xA6, 0x0F}},
        BytesRow{" LDA -16,S", {0xA6, 0x70}},
        BytesRow{" LDA 16,X", {0xA6, 0x88, 0x10}},
        BytesRow{" LDA -128,X", {0xA6, 0x88, 0x80}},
        BytesRow{" LDA 127,U", {0xA6, 0xC8, 0x7F}},
        BytesRow{" LDA 128,X", {0xA6, 0x89, 0x00, 0x80}},
        BytesRow{" LDA $1234,Y", {0xA6, 0xA9, 0x12, 0x34}},
        BytesRow{" LDA <1,X", {0xA6, 0x88, 0x01}},
        BytesRow{" LDA >1,X", {0xA6, 0x89, 0x00, 0x01}},
        BytesRow{" LDA [,X]", {0xA6, 0x94}},
        BytesRow{" LDA [,X++]", {0xA6, 0x91}},
        BytesRow{" LDA [,--S]", {0xA6, 0xF3}},
        BytesRow{" LDA [A,X]", {0xA6, 0x96}},
        BytesRow{" LDA [B,Y]", {0xA6, 0xB5}},
        BytesRow{" LDA [D,X]", {0xA6, 0x9B}},
        BytesRow{" LDA [1,X]", {0xA6, 0x98, 0x01}},
        BytesRow{" LDA [$1234,X]", {0xA6, 0x99, 0x12, 0x34}},
        BytesRow{" LDA [$1234]", {0xA6, 0x9F, 0x12, 0x34}},
        BytesRow{" JMP [$FFFE]", {0x6E, 0x9F, 0xFF, 0xFE}},
        BytesRow{" LDA *,PCR", {0xA6, 0x8C, 0xFD}},
        BytesRow{" LDA $2100,PCR", {0xA6, 0x8D, 0x00, 0xFC}},
        BytesRow{" LDA >*,PCR", {0xA6, 0x8D, 0xFF, 0xFC}},
        BytesRow{" LDA [*,PCR]", {0xA6, 0x9C, 0xFD}},
        BytesRow{" LDA [$3000,PCR]", {0xA6, 0x9D, 0x0F, 0xFC}},
        BytesRow{" LDA 5,PC", {0xA6, 0x8C, 0x05}},
        BytesRow{" LEAX 1,X", {0x30, 0x01}},
        BytesRow{" LDY ,X", {0x10, 0xAE, 0x84}},
        BytesRow{" LDY 300,X", {0x10, 0xAE, 0x89, 0x01, 0x2C}},
        // branches
        BytesRow{" BRA *", {0x20, 0xFE}},
        BytesRow{" BNE *+129", {0x26, 0x7F}},
        BytesRow{" BEQ *-126", {0x27, 0x80}},
        BytesRow{" BSR *+2", {0x8D, 0x00}},
        BytesRow{" LBRA *", {0x16, 0xFF, 0xFD}},
        BytesRow{" LBSR $3000", {0x17, 0x0F, 0xFD}},
        BytesRow{" LBEQ *", {0x10, 0x27, 0xFF, 0xFC}},
        BytesRow{" LBRA $1000", {0x16, 0xEF, 0xFD}},
        // aliases
        BytesRow{" ASLA", {0x48}},
        BytesRow{" ASLB", {0x58}},
        BytesRow{" ASL $1234", {0x78, 0x12, 0x34}},
        BytesRow{" LSL ,X", {0x68, 0x84}},
        BytesRow{" BHS *", {0x24, 0xFE}},
        BytesRow{" BLO *", {0x25, 0xFE}},
        BytesRow{" LBHS *", {0x10, 0x24, 0xFF, 0xFC}},
        BytesRow{" LBLO *", {0x10, 0x25, 0xFF, 0xFC}},
        // register pairs and lists
        BytesRow{" TFR A,B", {0x1F, 0x89}},
        BytesRow{" TFR X,PC", {0x1F, 0x15}},
        BytesRow{" EXG a,dp", {0x1E, 0x8B}},
        BytesRow{" EXG D,Y", {0x1E, 0x02}},
        BytesRow{" PSHS CC,A,B,DP,X,Y,U,PC", {0x34, 0xFF}},
        BytesRow{" PULS D,PC", {0x35, 0x86}},
        BytesRow{" PSHU S,X", {0x36, 0x50}},
        BytesRow{" PULU #$40", {0x37, 0x40}},
        // directives and expressions
        BytesRow{" FCB 1,-1,255,'A'", {0x01, 0xFF, 0xFF, 0x41}},
        BytesRow{" FCB \"ok\",0", {0x6F, 0x6B, 0x00}},
        BytesRow{" FDB $1234,-1,*", {0x12, 0x34, 0xFF, 0xFF, 0x20, 0x00}},
        BytesRow{" FCC /a;b/", {0x61, 0x3B, 0x62}},
        BytesRow{" FCC \"Hi\" ; comment", {0x48, 0x69}},
        BytesRow{" FILL $E5,3", {0xE5, 0xE5, 0xE5}},
        BytesRow{" FCB 1+2*3,(1+2)*3,7/2,7%3,-7/2", {7, 9, 3, 1, 0xFD}},
        BytesRow{" FCB 1<<4,$80>>3,$F0&$3C,$F0|$0F,$FF^$0F,~0&$FF", {0x10, 0x10, 0x30, 0xFF, 0xF0, 0xFF}},
        BytesRow{" FCB %1010,$a,10,'''", {10, 10, 10, 0x27}},
        BytesRow{" FDB -(2+3)", {0xFF, 0xFB}},
        BytesRow{"v SET 1\n FCB v\nv SET v+1\n FCB v", {1, 2}},
        BytesRow{"lbl: NOP\n BRA lbl", {0x12, 0x20, 0xFD}},
        BytesRow{"tight:NOP\n BRA tight", {0x12, 0x20, 0xFD}},
        BytesRow{"   here: NOP\n FDB here", {0x12, 0x20, 0x00}},
        BytesRow{" FCB 1\n RMB 0\n FCB 2", {1, 2}},
        BytesRow{" FCB 1\r\n FCB 2\r", {1, 2}},
        BytesRow{" NOP\n END\n FCB 1", {0x12}},
        BytesRow{"* comment\n; comment\n\n\t NOP", {0x12}}));

// Sizes follow values defined further down, and settle.
TEST(AssemblerSizing, ForwardReferences)
{
    // Shared by all the calls below. In the chain case each LDX settles at two bytes, which puts
    // a, b and c at $2002, $2004 and $2006 and gives the operands 02, 04 and 06. In the PCR case
    // LEAX ends at $2003 and msg lies at $2004, after the NOP, so the offset is 1.
    std::string errors;
    // A forward symbol in the direct page gives the direct form once known.
    EXPECT_EQ(bytesOf(" LDA fwd\nfwd EQU $0042", &errors), (std::vector<uint8_t>{0x96, 0x42}));
    // A forward label in the same page as code after SETDP.
    EXPECT_EQ(bytesOf(" SETDP $20\n LDA data\ndata FCB 9", &errors), (std::vector<uint8_t>{0x96, 0x02, 0x09}));
    // Offsets: 5-bit, 8-bit and 16-bit chosen from later values.
    EXPECT_EQ(bytesOf(" LDA small,X\n LDA mid,X\n LDA big,X\nsmall EQU 3\nmid EQU 100\nbig EQU 1000", &errors),
              (std::vector<uint8_t>{0xA6, 0x03, 0xA6, 0x88, 100, 0xA6, 0x89, 0x03, 0xE8}));
    // A chain: each shrink moves the next label back into reach.
    EXPECT_EQ(bytesOf(" SETDP $20\n LDX a\na LDX b\nb LDX c\nc FCB 0", &errors),
              (std::vector<uint8_t>{0x9E, 0x02, 0x9E, 0x04, 0x9E, 0x06, 0x00}));
    // PCR to a label after the instruction.
    EXPECT_EQ(bytesOf(" LEAX msg,PCR\n NOP\nmsg FCB 0", &errors), (std::vector<uint8_t>{0x30, 0x8C, 0x01, 0x12, 0x00}));
    // Covers every call above, since each one appended to the same string.
    EXPECT_EQ(errors, "");
}

TEST(AssemblerSizing, EquChainsAndListing)
{
    // Two forward steps are needed: c is 5, so b is 6, so the instruction at $E000 loads 6. The
    // source supplies its own ORG, so the line numbers are those of this string.
    const AssemblerResult r = CAssembler().assemble(" ORG $E000\nstart LDA #b\nb EQU c+1\nc EQU 5\n END start\n");
    // The checks below only mean something for a source that assembled, so the test stops here
    // otherwise.
    ASSERT_TRUE(r.ok());
    // The opcode is at $E000 and its immediate operand at $E001.
    EXPECT_EQ(r.memory[0xE001], 6);
    EXPECT_EQ(r.symbols.at("b"), 6);
    EXPECT_EQ(r.symbols.at("start"), 0xE000);
    // The entry address comes from the operand of END.
    EXPECT_EQ(r.entry, 0xE000);
    EXPECT_EQ(r.lowest, 0xE000);
    // The highest address is inclusive: it is that of the last byte, not one past it.
    EXPECT_EQ(r.highest, 0xE001);
    // One record per source line, the ORG, EQU and END lines included; the final newline adds no
    // sixth. The assertion also guards the index used below.
    ASSERT_EQ(r.listing.size(), 5u);
    EXPECT_TRUE(r.listing[2].hasValue);
    EXPECT_EQ(r.listing[2].value, 6);
}

TEST(AssemblerSizing, LabelsAreCaseSensitive)
{
    std::string errors;
    // Lab is $2000 and lab is $2001. The first BRA ends at $2004, giving -4 ($FC), and the second
    // ends at $2006, giving -5 ($FB). If case were folded, the second label would be a duplicate.
    // Mnemonics and register names do ignore case, as the lower-case rows of the encoding table
    // show.
    EXPECT_EQ(bytesOf("Lab NOP\nlab NOP\n BRA Lab\n BRA lab", &errors),
              (std::vector<uint8_t>{0x12, 0x12, 0x20, 0xFC, 0x20, 0xFB}));
    EXPECT_EQ(errors, "");
}

// Only the first reported error is compared, so a row's source must not provoke another error
// ahead of the expected one.
struct ErrorRow
{
    const char *source;  // lines after "ORG $2000" on line 1
    int line;
    // Matched as a substring, so the wording around it may change without touching the row.
    const char *message;  // a part of the message
};

void PrintTo(const ErrorRow &row, std::ostream *out)
{
    *out << row.source;
}

class AssemblerErrors : public ::testing::TestWithParam<ErrorRow>
{
};

TEST_P(AssemblerErrors, ReportsTheLine)
{
    const ErrorRow &row = GetParam();
    const AssemblerResult r = CAssembler().assemble(std::string(" ORG $2000\n") + row.source + "\n");
    // Stops the row if the source assembled, before front() is called on a list that could be
    // empty.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.errors.front().line, row.line);
    // The full message is printed on failure, as the comparison alone would only show a position.
    EXPECT_NE(r.errors.front().message.find(row.message), std::string::npos) << r.errors.front().message;
}

INSTANTIATE_TEST_SUITE_P(
    Classes, AssemblerErrors,
    ::testing::Values(
        ErrorRow{" LDA missing", 2, "undefined symbol 'missing'"},
        ErrorRow{"x NOP\n NOP\nx NOP", 4, "duplicate label 'x' (first defined on line 2)"},
        ErrorRow{"x EQU 1\nx SET 2", 3, "duplicate label"},
        ErrorRow{" NOP\n FROB 1", 3, "unknown mnemonic 'FROB'"},
        ErrorRow{" LDA #256", 2, "out of range"},
        ErrorRow{" LDA #-129", 2, "out of range"},
        ErrorRow{" LDD #$10000", 2, "out of range"},
        ErrorRow{" FCB 300", 2, "out of range"},
        ErrorRow{" FDB 70000", 2, "out of range"},
        ErrorRow{" LDA $10000", 2, "out of range"},
        ErrorRow{" ORG -1", 2, "out of range"},
        ErrorRow{" BRA *+130", 2, "branch out of range"},
        ErrorRow{" BRA *-127", 2, "branch out of range"},
        ErrorRow{" BEQ far\n RMB 200\nfar NOP", 2, "branch out of range"},
        ErrorRow{" LDA <200,X", 2, "does not fit 8 bits"},
        ErrorRow{" SETDP 0\n LDA <$1234", 3, "outside the direct page"},
        ErrorRow{" LDA #1)", 2, "junk after the operand"},
        ErrorRow{" LDA ,X]", 2, "junk after the operand"},
        ErrorRow{" LDA #1 +2", 2, "blank inside the operand"},
        ErrorRow{" FCB 1 ,2", 2, "blank inside the operand"},
        ErrorRow{" TFR A,X", 2, "register size mismatch"},
        ErrorRow{" EXG CC,D", 2, "register size mismatch"},
        ErrorRow{" TFR A,Q", 2, "unknown register"},
        ErrorRow{" PSHS S", 2, "own pointer"},
        ErrorRow{" PULU U", 2, "own pointer"},
        ErrorRow{" PSHS A,A", 2, "listed twice"},
        ErrorRow{" STA #1", 2, "immediate operand not allowed"},
        ErrorRow{" LEAX $1234", 2, "needs an indexed operand"},
        ErrorRow{" ORCC $10", 2, "immediate operand (#)"},
        ErrorRow{" LDA [,X+]", 2, "cannot be indirect"},
        ErrorRow{" LDA [,-X]", 2, "cannot be indirect"},
        ErrorRow{" LDA ,Q", 2, "unknown index register"},
        ErrorRow{" LDA 1,X+", 2, "auto-increment"},
        ErrorRow{" LDA [1,X", 2, "']' expected"},
        ErrorRow{" LDA (1", 2, "')' expected"},
        ErrorRow{" LDA 1/0", 2, "division by zero"},
        ErrorRow{" LDA $G", 2, "digits expected"},
        ErrorRow{" LDA 12Z", 2, "bad digit"},
        ErrorRow{" LDA", 2, "needs an operand"},
        ErrorRow{" BRA", 2, "branch target expected"},
        ErrorRow{" FCC \"abc", 2, "unterminated string"},
        ErrorRow{" FCB \"abc", 2, "unterminated string"},
        ErrorRow{" FCB 1,", 2, "value expected"},
        ErrorRow{" FILL 1", 2, "FILL needs a value and a count"},
        ErrorRow{" RMB -1", 2, "negative"},
        ErrorRow{" EQU 5", 2, "EQU needs a label"},
        ErrorRow{"a EQU a+1", 2, "defined in terms of itself"},
        ErrorRow{" ORG $FFFF\n FDB 1", 3, "past address $FFFF"},
        ErrorRow{" NOP\n ORG $2000\n NOP", 4, "already holds code"},
        ErrorRow{"1abc NOP", 2, "bad character"},
        ErrorRow{"ab-c NOP", 2, "bad character '-' in label"},
        ErrorRow{" SETDP $1234", 2, "not a page number"},
        ErrorRow{" LDA 'ab'", 2, "character constant"}));

TEST(AssemblerErrors, EveryErrorIsReportedInLineOrder)
{
    const AssemblerResult r = CAssembler().assemble(" BOGUS\n NOP\n LDA #999\n LDA nowhere\n BRA $9000\n");
    // Exactly four: an error on one line must not cause a second one elsewhere. The assertion also
    // protects the indexing below.
    ASSERT_EQ(r.errors.size(), 4u);
    EXPECT_EQ(r.errors[0].line, 1);
    EXPECT_EQ(r.errors[1].line, 3);
    EXPECT_EQ(r.errors[2].line, 4);
    EXPECT_EQ(r.errors[3].line, 5);
}

// Hostile input ends quickly with errors, never a crash or a hang.
TEST(AssemblerErrors, HostileInputsEndWithErrors)
{
    // The long runs of parentheses and minus signs would exhaust the stack of a parser that
    // recursed without a limit. The ORG case moves x by its own value, so sizing can never settle,
    // and a and b define each other. Two fills of 65535 bytes exceed the 64 KB address space. The
    // string with a zero byte passes its length, as a plain literal would end at that byte. The
    // last number has twenty digits, more than 64 bits can hold.
    const std::vector<std::string> inputs = {
        std::string(5000, '(') + "1",
        " FCB " + std::string(5000, '-') + "1",
        " ORG *+x\nx RMB x",
        "a EQU b\nb EQU a",
        " FILL 0,$FFFF\n FILL 0,$FFFF",
        std::string("\0\x01\xFF", 3),
        " LDA [[[",
        " LDA ,,,,",
        " FCB 99999999999999999999",
    };
    for (const std::string &input : inputs) {
        // Returning at all is half of the test; which error is reported does not matter here.
        const AssemblerResult r = CAssembler().assemble(input);
        // Only the first 40 characters are printed, since two of the inputs are over 5000
        // characters long.
        EXPECT_FALSE(r.ok()) << input.substr(0, 40);
    }
}

} // namespace
