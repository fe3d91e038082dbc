// The opcode pages: counts, the deliberate rows, and records checked
// against the datasheet's map.
#include "opcodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The string stops at the first nul but keeps the padding spaces, so NEG reads "NEG  " and a
// prefix row reads as an empty string. It also makes the tests compare text, where two char
// pointers would compare addresses.
std::string name(const OpcodeInfo &r)
{
    return std::string(r.mnemonic);
}

int countNamed(int page)
{
    int n = 0;
    // An int counter, because a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int op = 0; op < 256; ++op) {
        const OpcodeInfo &r = opcodeInfo(page, uint8_t(op));
        if (name(r) != "?????" && r.mode != int32_t(AddressingMode::Page2Prefix) &&
            r.mode != int32_t(AddressingMode::Page3Prefix))
            ++n;
    }
    return n;
}

TEST(OpcodeTable, RecordLayoutAndSize)
{
    EXPECT_EQ(sizeof(OpcodeInfo), 32u);
    // Three pages of 256 records of 32 bytes, 24576 in all: a header, a gap or a grown record
    // would show here.
    EXPECT_EQ(sizeof(OpcodeTable), 3u * 256u * 32u);
    EXPECT_EQ(offsetof(OpcodeInfo, cycles), 8u);
    EXPECT_EQ(offsetof(OpcodeInfo, length), 12u);
    EXPECT_EQ(offsetof(OpcodeInfo, mode), 16u);
}

TEST(OpcodeTable, CountsOfThePages)
{
    EXPECT_EQ(countNamed(0), 221);
    EXPECT_EQ(countNamed(1), 38);
    EXPECT_EQ(countNamed(2), 9);
    int prefixes = 0;
    for (int op = 0; op < 256; ++op) {
        const int32_t mode = opcodeInfo(0, uint8_t(op)).mode;
        // The assignment binds last, so the whole condition is added, as 1 or 0.
        prefixes += mode == int32_t(AddressingMode::Page2Prefix) || mode == int32_t(AddressingMode::Page3Prefix);
    }
    EXPECT_EQ(prefixes, 2);
}

TEST(OpcodeTable, MnemonicsArePaddedToFiveAndNulTerminated)
{
    for (int page = 0; page < 3; ++page) {
        for (int op = 0; op < 256; ++op) {
            const OpcodeInfo &r = opcodeInfo(page, uint8_t(op));
            // Bounded by the eight bytes examined: a mnemonic without its nul gives 8 and fails
            // the length check instead of reading on into the next field.
            const size_t length = strnlen(r.mnemonic, 8);
            // The same two opcodes on pages 1 and 2 are expected to have a five-character name, so
            // the page is part of the test.
            const bool prefix = page == 0 && (op == 0x10 || op == 0x11);
            EXPECT_EQ(length, prefix ? 0u : 5u) << page << " " << op;
            for (size_t i = length; i < 8; ++i)
                EXPECT_EQ(r.mnemonic[i], 0);
            for (uint8_t byte : r.reserved)
                EXPECT_EQ(byte, 0);
            // Page 0's 0x65 is unnamed but keeps the Indexed mode, so it is left out here and has
            // a record row below. Length is not checked, since unnamed rows differ: 0x01 has 1,
            // 0x61 has 2.
            if (name(r) == "?????" && !(page == 0 && op == 0x65)) {
                EXPECT_EQ(r.mode, int32_t(AddressingMode::Undefined));
                EXPECT_EQ(r.cycles, 0);
            }
        }
    }
}

// The mnemonic is written with its padding, as name() returns it. The length counts the prefix
// byte: LDX immediate on page 0 takes 3 bytes, LDY immediate on page 1 takes 4.
struct RecordRow
{
    int page;
    int opcode;
    const char *mnemonic;
    AddressingMode mode;
    int length;
    int cycles;
};

class OpcodeRecords : public ::testing::TestWithParam<RecordRow>
{
};

// Each row runs as a test of its own, so one wrong record does not hide the others.
TEST_P(OpcodeRecords, MatchesTheMap)
{
    const RecordRow &row = GetParam();
    const OpcodeInfo &r = opcodeInfo(row.page, uint8_t(row.opcode));
    EXPECT_EQ(name(r), row.mnemonic);
    EXPECT_EQ(r.mode, int32_t(row.mode));
    EXPECT_EQ(r.length, row.length);
    EXPECT_EQ(r.cycles, row.cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpcodeRecords,
    ::testing::Values(
        RecordRow{0, 0x00, "NEG  ", AddressingMode::Direct, 2, 6},
        RecordRow{0, 0x09, "ROL  ", AddressingMode::Direct, 2, 6},
        RecordRow{0, 0x06, "ROR  ", AddressingMode::Direct, 2, 6},
        RecordRow{0, 0x08, "LSL  ", AddressingMode::Direct, 2, 6},
        RecordRow{0, 0x48, "LSLA ", AddressingMode::Inherent, 1, 2},
        RecordRow{0, 0x58, "LSLB ", AddressingMode::Inherent, 1, 2},
        RecordRow{0, 0x24, "BCC  ", AddressingMode::Relative, 2, 3},
        RecordRow{0, 0x25, "BCS  ", AddressingMode::Relative, 2, 3},
        RecordRow{0, 0x3C, "CWAI ", AddressingMode::Immediate8, 2, 20},
        RecordRow{0, 0x1A, "ORCC ", AddressingMode::Immediate8, 2, 3},
        RecordRow{0, 0x1C, "ANDCC", AddressingMode::Immediate8, 2, 3},
        RecordRow{0, 0x1E, "EXG  ", AddressingMode::RegisterPair, 2, 8},
        RecordRow{0, 0x1F, "TFR  ", AddressingMode::RegisterPair, 2, 6},
        RecordRow{0, 0x34, "PSHS ", AddressingMode::StackListS, 2, 5},
        RecordRow{0, 0x37, "PULU ", AddressingMode::StackListU, 2, 5},
        RecordRow{0, 0x16, "LBRA ", AddressingMode::LongRelative, 3, 5},
        RecordRow{0, 0x17, "LBSR ", AddressingMode::LongRelative, 3, 9},
        RecordRow{0, 0x83, "SUBD ", AddressingMode::Immediate16, 3, 4},
        RecordRow{0, 0x8E, "LDX  ", AddressingMode::Immediate16, 3, 3},
        RecordRow{0, 0xCC, "LDD  ", AddressingMode::Immediate16, 3, 3},
        RecordRow{0, 0xCE, "LDU  ", AddressingMode::Immediate16, 3, 3},
        RecordRow{0, 0x86, "LDA  ", AddressingMode::Immediate8, 2, 2},
        RecordRow{0, 0xBD, "JSR  ", AddressingMode::Extended, 3, 8},
        RecordRow{0, 0x6E, "JMP  ", AddressingMode::Indexed, 2, 3},
        RecordRow{0, 0x3F, "SWI  ", AddressingMode::Inherent, 1, 19},
        RecordRow{0, 0x10, "", AddressingMode::Page2Prefix, 1, 0},
        RecordRow{0, 0x11, "", AddressingMode::Page3Prefix, 1, 0},
        RecordRow{0, 0x01, "?????", AddressingMode::Undefined, 1, 0},
        RecordRow{0, 0x61, "?????", AddressingMode::Undefined, 2, 0},
        RecordRow{0, 0x62, "?????", AddressingMode::Undefined, 2, 0},
        RecordRow{0, 0x6B, "?????", AddressingMode::Undefined, 2, 0},
        RecordRow{0, 0x87, "?????", AddressingMode::Undefined, 2, 0},
        RecordRow{0, 0x8F, "?????", AddressingMode::Undefined, 2, 0},
        RecordRow{0, 0xC7, "?????", AddressingMode::Undefined, 1, 0},
        RecordRow{0, 0x65, "?????", AddressingMode::Indexed, 2, 0},
        RecordRow{1, 0x10, "?????", AddressingMode::Undefined, 1, 0},
        RecordRow{1, 0x11, "?????", AddressingMode::Undefined, 1, 0},
        RecordRow{1, 0x20, "?????", AddressingMode::Undefined, 1, 0},
        RecordRow{1, 0x21, "LBRN ", AddressingMode::LongRelative, 4, 5},
        RecordRow{1, 0x24, "LBCC ", AddressingMode::LongRelative, 4, 5},
        RecordRow{1, 0x25, "LBCS ", AddressingMode::LongRelative, 4, 5},
        RecordRow{1, 0x3F, "OS9  ", AddressingMode::Undefined, 3, 20},
        RecordRow{1, 0x8E, "LDY  ", AddressingMode::Immediate16, 4, 4},
        RecordRow{1, 0xAE, "LDY  ", AddressingMode::Indexed, 3, 6},
        RecordRow{1, 0xFF, "STS  ", AddressingMode::Extended, 4, 7},
        RecordRow{2, 0x3F, "SWI3 ", AddressingMode::Inherent, 2, 20},
        RecordRow{2, 0x8C, "CMPS ", AddressingMode::Immediate16, 4, 5},
        RecordRow{2, 0xB3, "CMPU ", AddressingMode::Extended, 4, 8}));

TEST(OpcodeTable, ModeNames)
{
    // Names at the start, middle and later in the array: one inserted or dropped before index 8
    // would shift "page 3" and fail.
    EXPECT_STREQ(addressingModeNames[0], "inherent");
    EXPECT_STREQ(addressingModeNames[6], "long relative");
    EXPECT_STREQ(addressingModeNames[8], "page 3");
}

// The assembler's list and the pages agree everywhere except the rows the
// pages change on purpose.
TEST(OpcodeTable, InstructionListMatchesPages)
{
    // The same total as the named rows counted above: 221 + 38 + 9 = 268.
    EXPECT_EQ(instructionSetSize, 268u);
    for (size_t i = 0; i < instructionSetSize; ++i) {
        const InstructionDefinition &d = instructionSet[i];
        const OpcodeInfo &r = opcodeInfo(d.page, d.opcode);
        // The list calls this opcode SWI2 where the page says OS9, with a length of 3 and no mode.
        // The name in the list is checked, then the row is skipped because the comparisons below
        // would fail.
        if (d.page == 1 && d.opcode == 0x3F) {
            EXPECT_STREQ(d.mnemonic, "SWI2");
            continue;
        }
        // The list holds bare names, so "NEG" gets two spaces before it can equal the page's
        // record.
        std::string padded = d.mnemonic;
        padded.resize(5, ' ');
        EXPECT_EQ(name(r), padded);
        EXPECT_EQ(r.mode, int32_t(d.mode));
        EXPECT_EQ(r.length, d.length);
        EXPECT_EQ(r.cycles, d.cycles);
    }
}

} // namespace
