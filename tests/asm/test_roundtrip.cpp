// Assemble → disassemble over the whole instruction set: every instruction
// of the three pages, and every indexed form, comes back from the
// disassembler with the same length, mnemonic and operand.
#include "assembler.h"
#include "bus.h"
#include "component.h"
#include "disassembler.h"
#include "flatmemory.h"
#include "opcodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Removes spaces at the end only. Mnemonics are padded to a fixed width, and without this they
// would not compare equal to the bare names.
std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// What came back for one source line. The two lengths are found independently, one from how far
// the disassembler advanced and one from the bytes the assembler wrote, so comparing them is a
// real check.
struct Disassembled
{
    std::string mnemonic;
    std::string operand;
    int length = 0;
    int assembledLength = 0;
    std::vector<uint8_t> bytes;
    std::string errors;
    std::string line;
};

// Assembles one line at $2000 and disassembles what it produced.
Disassembled roundTrip(const std::string &line)
{
    Disassembled d;
    const AssemblerResult r = CAssembler().assemble(" ORG $2000\n" + line + "\n");
    for (const auto &e : r.errors)
        d.errors += e.message + "\n";
    FlatMachine machine;
    // Copies the unbroken run of written bytes starting at 2000. A line that produced nothing
    // leaves the run empty, and the callers see that in bytes.
    for (unsigned a = 0x2000; r.written[a]; ++a) {
        machine.memory.bytes[a] = r.memory[a];
        d.bytes.push_back(r.memory[a]);
    }
    d.assembledLength = int(d.bytes.size());
    CDisassembler disassembler;
    const std::string text = disassembler.disassemble(machine.bus, 0x2000);
    d.line = text;
    // Disassembling moves the address past the instruction, so the difference is its length.
    d.length = disassembler.address - 0x2000;
    // The text has fixed columns, with the mnemonic in 29 to 33 and the operand from 36. A shorter
    // text is kept whole as the mnemonic, so that a mismatch shows it and substr cannot start past
    // its end.
    d.mnemonic = text.size() >= 34 ? trimmed(text.substr(29, 5)) : text;
    d.operand = text.size() > 36 ? text.substr(36) : "";
    return d;
}

struct ModeOperand
{
    const char *source;
    const char *disassembled;
};

// Gives an operand that leads the assembler to the wanted mode: < forces direct and > extended,
// whatever the value. The expected texts keep the disassembler's trailing spaces, because operands
// are compared untrimmed. A relative *+$12 is taken from the instruction at 2000 and so shows as
// 2012.
ModeOperand operandFor(AddressingMode mode)
{
    switch (mode) {
    case AddressingMode::Inherent: return {"", ""};
    case AddressingMode::Direct: return {"<$42", "<$0042 "};
    case AddressingMode::Extended: return {">$1234", ">$1234 "};
    case AddressingMode::Immediate8: return {"#$5A", "#$5A "};
    case AddressingMode::Immediate16: return {"#$1234", "#$1234 "};
    case AddressingMode::Indexed: return {"[$10,Y]", "[10,Y] "};
    case AddressingMode::Relative: return {"*+$12", "2012 "};
    case AddressingMode::LongRelative: return {"$3456", "3456 "};
    case AddressingMode::RegisterPair: return {"X,Y", "X,Y"};
    case AddressingMode::StackListS: return {"CC,A,B,DP,X,Y,U,PC", "CC,A,B,DP,X,Y,U,PC,"};
    // The U stack instructions name S where the S stack ones name U, since neither can stack its
    // own pointer.
    case AddressingMode::StackListU: return {"CC,A,B,DP,X,Y,S,PC", "CC,A,B,DP,X,Y,S,PC,"};
    default: return {"", ""};
    }
}

TEST(RoundTrip, EveryInstructionOfTheThreePages)
{
    // Counts the rows that pass the filter below, so rows skipped by mistake cannot go unnoticed.
    int checked = 0;
    for (int page = 0; page < 3; ++page) {
        for (int op = 0; op < 256; ++op) {
            const OpcodeInfo &info = opcodeInfo(page, uint8_t(op));
            const std::string mnemonic = trimmed(info.mnemonic);
            if (mnemonic.empty() || mnemonic == "?????" || info.mode == int32_t(AddressingMode::Undefined))
                continue;
            const ModeOperand operand = operandFor(AddressingMode(info.mode));
            const Disassembled d = roundTrip(" " + mnemonic + " " + operand.source);
            SCOPED_TRACE(mnemonic + " " + operand.source);
            EXPECT_EQ(d.errors, "");
            // Fatal, because the checks below index the prefix and the opcode byte.
            ASSERT_GE(d.bytes.size(), page ? 2u : 1u);
            // On pages 1 and 2 a prefix byte comes before the opcode.
            if (page) {
                EXPECT_EQ(d.bytes[0], pagePrefix(page));
                EXPECT_EQ(d.bytes[1], op);
            } else {
                EXPECT_EQ(d.bytes[0], op);
            }
            EXPECT_EQ(d.length, d.assembledLength);
            EXPECT_EQ(d.mnemonic, mnemonic);
            EXPECT_EQ(d.operand, operand.disassembled);
            ++checked;
        }
    }
    // 221 + 37 + 9: every defined row but the one page 2 shows as OS9.
    EXPECT_EQ(checked, 267);
}

TEST(RoundTrip, SwiTwoIsTheRowTheListingCallsOs9)
{
    const Disassembled d = roundTrip(" SWI2");
    EXPECT_EQ(d.errors, "");
    EXPECT_EQ(d.bytes, (std::vector<uint8_t>{0x10, 0x3F}));
    // The listing shows the pair with the byte after it as an undefined row.
    EXPECT_NE(d.line.find("Illegal Erreur adressage"), std::string::npos);
    // Two bytes were assembled but three are consumed, so this instruction would fail the
    // equal-length check in the test above.
    EXPECT_EQ(d.length, 3);
}

// The length counts opcode, postbyte and offset: 2 with no offset bytes, 3 with an 8-bit offset, 4
// with a 16-bit one.
struct IndexedRow
{
    const char *source;
    const char *disassembled;
    int length;
};

// GoogleTest finds this by its name and argument type and uses it to show a failing row as its
// source text instead of raw bytes.
void PrintTo(const IndexedRow &row, std::ostream *out)
{
    *out << row.source;
}

class RoundTripIndexed : public ::testing::TestWithParam<IndexedRow>
{
};

TEST_P(RoundTripIndexed, EveryForm)
{
    const IndexedRow &row = GetParam();
    const Disassembled d = roundTrip(std::string(" LDA ") + row.source);
    EXPECT_EQ(d.errors, "");
    EXPECT_EQ(d.mnemonic, "LDA");
    EXPECT_EQ(d.operand, row.disassembled);
    EXPECT_EQ(d.length, row.length);
    EXPECT_EQ(d.assembledLength, row.length);
}

// Negative offsets show as the bits stored: -1 fits five bits and reads 1F, while -100 needs a
// byte and reads 9C. The indirect [5,X] takes 3 bytes although 5 is small, because indirection has
// no five-bit form. PC-relative rows show the target, so *+$10 at 2000 gives 2010.
INSTANTIATE_TEST_SUITE_P(
    Forms, RoundTripIndexed,
    ::testing::Values(
        IndexedRow{",X", "0,X ", 2}, IndexedRow{"0,Y", "0,Y ", 2}, IndexedRow{",X+", ",X+ ", 2},
        IndexedRow{",U++", ",U++ ", 2}, IndexedRow{",-S", ",-S", 2}, IndexedRow{",--X", ",--X", 2},
        IndexedRow{"A,X", "A,X ", 2}, IndexedRow{"B,Y", "B,Y ", 2}, IndexedRow{"D,U", "D,U ", 2},
        IndexedRow{"-1,X", "1F,X ", 2}, IndexedRow{"15,S", "0F,S ", 2}, IndexedRow{"-100,X", "9C,X ", 3},
        IndexedRow{"$1234,Y", "1234 ,Y ", 4}, IndexedRow{"[,X]", "[0,X] ", 2}, IndexedRow{"[,Y++]", "[,Y++]", 2},
        IndexedRow{"[,--U]", "[,--U]", 2}, IndexedRow{"[A,S]", "[A,S] ", 2}, IndexedRow{"[B,X]", "[B,X] ", 2},
        IndexedRow{"[D,Y]", "[D,Y] ", 2}, IndexedRow{"[5,X]", "[05,X] ", 3},
        IndexedRow{"[$1234,U]", "[1234 ,U] ", 4}, IndexedRow{"*+$10,PCR", "<$2010 ,PCR", 3},
        IndexedRow{"$3000,PCR", "$3000 ,PCR ", 4}, IndexedRow{"[*,PCR]", "[$2000 ,PCR]", 3},
        IndexedRow{"[$3000,PCR]", "[$3000 ,PCR] ", 4}, IndexedRow{"[$1234]", "[1234 ]", 4}));

} // namespace
