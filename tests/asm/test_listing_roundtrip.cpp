// The debugger's listing shows text that the assembler turns back into the
// very bytes listed: over every opcode of the three pages, every indexed
// postbyte, every register-pair and stack-list postbyte and every branch
// displacement, without symbols and with every address named.
#include "assembler.h"
#include "bus.h"
#include "flatmemory.h"
#include "hexnumber.h"
#include "listing.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint16_t origin = 0x2000;

struct Checked
{
    std::string source;   // what the listing shows
    std::string problem;  // empty when the bytes came back
};

std::string hexBytes(const std::vector<uint8_t> &bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", b);
        text += hex;
    }
    return text;
}

// Lists the instruction `bytes` make at `origin`, assembles the listing's
// text there and compares.
Checked listAndAssemble(const std::vector<uint8_t> &bytes, bool named)
{
    FlatMachine machine;
    for (size_t i = 0; i < bytes.size(); ++i)
        machine.memory.bytes[origin + i] = bytes[i];
    std::set<uint16_t> names;
    CListing listing;
    if (named)
        listing.setSymbols([&names](uint16_t address) {
            names.insert(address);
            return "L" + hexnumber::word(address);
        });
    listing.build(machine.bus, origin, 1, 0, nullptr);
    const ListingRow &row = listing.rows().back();
    const int length = uint16_t(listing.nextAddress(machine.bus, origin) - origin);

    Checked c;
    c.source = row.source;
    std::string program;
    for (uint16_t address : names) {
        char line[32];
        std::snprintf(line, sizeof line, "L%04X EQU $%04X\n", address, address);
        program += line;
    }
    program += " ORG $2000\n " + c.source + "\n";
    const AssemblerResult r = CAssembler().assemble(program);
    for (const auto &e : r.errors)
        c.problem += e.message + "; ";
    std::vector<uint8_t> listed(bytes.begin(), bytes.begin() + length);
    std::vector<uint8_t> assembled;
    for (int a = r.lowest; a >= 0 && a <= r.highest; ++a)
        assembled.push_back(r.memory[size_t(a)]);
    if (r.lowest != origin || assembled != listed)
        c.problem += "listed " + hexBytes(listed) + "assembled " + hexBytes(assembled);
    return c;
}

// Every byte sequence below, listed with and without symbols, comes back.
void expectRoundTrips(const std::vector<uint8_t> &bytes, int *count)
{
    for (bool named : {false, true}) {
        const Checked c = listAndAssemble(bytes, named);
        EXPECT_EQ(c.problem, "") << hexBytes(bytes) << "listed as \"" << c.source << "\""
                                 << (named ? " with symbols" : "");
        ++*count;
    }
}

std::vector<uint8_t> instruction(int page, int opcode, std::vector<uint8_t> operand)
{
    std::vector<uint8_t> bytes;
    if (page)
        bytes.push_back(page == 1 ? 0x10 : 0x11);
    bytes.push_back(uint8_t(opcode));
    bytes.insert(bytes.end(), operand.begin(), operand.end());
    return bytes;
}

TEST(ListingRoundTrip, EveryOpcodeOfTheThreePages)
{
    // Operand bytes: ordinary, zero, all ones and sign boundaries, small.
    const std::vector<std::vector<uint8_t>> operands = {
        {0x12, 0x34, 0x56, 0x78}, {0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF},
        {0x80, 0x7F, 0x80, 0x00}, {0x05, 0x00, 0x05, 0x00},
    };
    int count = 0;
    for (int page = 0; page < 3; ++page)
        for (int opcode = 0; opcode < 256; ++opcode)
            for (const auto &operand : operands)
                expectRoundTrips(instruction(page, opcode, operand), &count);
    EXPECT_EQ(count, 3 * 256 * 5 * 2);
}

TEST(ListingRoundTrip, EveryIndexedPostbyte)
{
    // LDA, LEAY, JSR and LDY (page 2), each postbyte with offsets of every
    // size and sign, the PC-relative ones near their limits too.
    const std::vector<std::vector<uint8_t>> offsets = {
        {0x00, 0x00}, {0xFF, 0xFF}, {0x12, 0x34}, {0x7F, 0x80}, {0x80, 0x00}, {0x00, 0x05}, {0xFF, 0x80}, {0x00, 0x7F},
    };
    int count = 0;
    for (const auto &[page, opcode] : std::vector<std::pair<int, int>>{{0, 0xA6}, {0, 0x31}, {0, 0xAD}, {1, 0xAE}})
        for (int postbyte = 0; postbyte < 256; ++postbyte)
            for (const auto &offset : offsets)
                expectRoundTrips(instruction(page, opcode, {uint8_t(postbyte), offset[0], offset[1]}), &count);
    EXPECT_EQ(count, 4 * 256 * 8 * 2);
}

TEST(ListingRoundTrip, EveryRegisterPairStackListAndBranchDisplacement)
{
    int count = 0;
    for (int opcode : {0x1E, 0x1F, 0x34, 0x35, 0x36, 0x37, 0x20, 0x26, 0x8D})
        for (int byte = 0; byte < 256; ++byte)
            expectRoundTrips(instruction(0, opcode, {uint8_t(byte)}), &count);
    for (int high : {0x00, 0x7F, 0x80, 0xFF})
        for (int low : {0x00, 0x7F, 0x80, 0xFF})
            for (auto [page, opcode] : std::vector<std::pair<int, int>>{{0, 0x16}, {0, 0x17}, {1, 0x26}})
                expectRoundTrips(instruction(page, opcode, {uint8_t(high), uint8_t(low)}), &count);
    EXPECT_EQ(count, (9 * 256 + 16 * 3) * 2);
}

// The texts a student meets most, as the listing writes them.
TEST(ListingRoundTrip, ReadsAsAStudentWritesIt)
{
    const struct
    {
        std::vector<uint8_t> bytes;
        const char *source;
    } rows[] = {
        {{0x31, 0x3F}, "LEAY  -1,Y"},
        {{0x34, 0x16}, "PSHS  A,B,X"},
        {{0x35, 0x96}, "PULS  A,B,X,PC"},
        {{0x00, 0x12}, "NEG   <$12"},
        {{0x26, 0xFE}, "BNE   $2000"},
        {{0xA6, 0x00}, "LDA   <<0,X"},
        {{0xA6, 0x88, 0x05}, "LDA   <5,X"},
        {{0xA6, 0x89, 0x00, 0x05}, "LDA   >5,X"},
        {{0xA6, 0x89, 0x12, 0x34}, "LDA   $1234,X"},
        {{0xA6, 0x98, 0xF0}, "LDA   [-16,X]"},
        {{0xBD, 0x00, 0x42}, "JSR   >$0042"},
        {{0x10, 0x3F}, "SWI2"},
        {{0x1F, 0x81}, "FCB   $1F,$81"},
        {{0x01}, "FCB   $01"},
    };
    for (const auto &row : rows) {
        FlatMachine machine;
        for (size_t i = 0; i < row.bytes.size(); ++i)
            machine.memory.bytes[origin + i] = row.bytes[i];
        CListing listing;
        EXPECT_EQ(listing.instructionText(machine.bus, origin), row.source) << hexBytes(row.bytes);
    }
}

} // namespace
