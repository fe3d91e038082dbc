// The disassembler's lines: bytes placed in memory → the text line, the
// target and return address, and the next address.
#include "bus.h"
#include "component.h"
#include "disassembler.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// 64 KB of memory that notes every address read through it.
class RecordingMemory : public CComponent
{
public:
    // The range given to the base class is empty, so coverage rests on isSelected(), which accepts
    // each address.
    RecordingMemory() : CComponent(0, 0) {}
    bool isSelected(uint16_t) const override { return true; }
    // Addresses are appended in call order and repeats are kept, so comparing the list with an
    // expected one shows a second read, a stray read or a wrong order.
    uint8_t read(uint16_t address) override
    {
        reads.push_back(address);
        return memory[address];
    }
    void write(uint16_t address, uint8_t value) override { memory[address] = value; }
    bool interruptRequest() const override { return false; }
    // Gives out the raw array. Anything read through this pointer leaves no entry in the list of
    // reads; only read() adds one.
    uint8_t *storage() override { return memory; }

    // Zeroed at construction, so bytes a test does not place read as 0.
    uint8_t memory[65536] = {};
    std::vector<uint16_t> reads;
};

// A bus whose only component is the recording memory. The list holds the address of a member, so a
// Board has to stay where it was built. The bus is declared last and therefore destroyed first,
// while the memory it was given still exists.
struct Board
{
    // The memory enters the list before the bus receives it, and build() comes last, once the bus
    // has its component.
    Board()
    {
        list[0] = &memory;
        bus->setComponents(list);
        bus->build();
    }
    // Writes straight into the array, bypassing the bus, so setting up a program records no reads.
    // The 16-bit address wraps: two bytes placed at 0xFFFF land at 0xFFFF and 0x0000, which the
    // row for a branch across the top depends on.
    void place(uint16_t address, const std::vector<uint8_t> &bytes)
    {
        for (uint8_t b : bytes)
            memory.memory[address++] = b;
    }
    RecordingMemory memory;
    // Only entry 0 is filled in; the null in entry 1 follows the single component.
    CComponent *list[2] = {nullptr, nullptr};
    std::unique_ptr<CBus> bus = std::make_unique<CBus>();
};

// The columns: everything before the mnemonic padded to column 29, the
// five-character mnemonic, two blanks, the operand from column 36.
std::string columns(const std::string &head, const std::string &mnemonic, const std::string &operand)
{
    std::string line = head;
    // resize() cuts as well as pads, so a head longer than 29 characters would lose its end. The
    // longest one used here, five bytes with a prefix, takes 20.
    line.resize(29, ' ');
    std::string m = mnemonic;
    m.resize(5, ' ');
    return line + m + "  " + operand;
}

// An undefined opcode: blanks through column 28, the text from the mnemonic
// column (29) on.
std::string illegal(const std::string &head)
{
    std::string line = head;
    line.resize(29, ' ');
    // The text starts with a blank of its own, so the word itself begins in column 30, one to the
    // right of a mnemonic.
    return line + " Illegal Erreur adressage";
}

// One instruction and what the disassembler must report after formatting it. The bytes are placed
// at start, and the three addresses are compared with the disassembler's state, not with the text.
struct LineRow
{
    const char *label;
    uint16_t start;
    std::vector<uint8_t> bytes;
    std::string line;
    // 0 when no destination is reported. That covers instructions that do not transfer control,
    // but also JMP 0,X, whose destination depends on a register, and LBEQ, although its line does
    // show the address.
    uint16_t target;
    // Set for the subroutine calls BSR, LBSR and JSR, where it equals next, and 0 in the other
    // rows. JSR through X has one even though its target is unknown.
    uint16_t returnAddress;
    // Where the following instruction starts, modulo 64 KB: two bytes at 0xFFFF give 0x0001.
    uint16_t next;
};

// GoogleTest finds this overload by its argument type and uses it to print the parameter, so a
// failing row is named by its label instead of by a dump of the struct's bytes.
void PrintTo(const LineRow &row, std::ostream *out)
{
    *out << row.label;
}

class DisassemblerLines : public ::testing::TestWithParam<LineRow>
{
};

// Each row gets its own memory and disassembler, so neither a continuation address nor a target
// can carry over from another row.
TEST_P(DisassemblerLines, FormatsTheInstruction)
{
    const LineRow &row = GetParam();
    Board board;
    board.place(row.start, row.bytes);
    CDisassembler disassembler;
    const std::string line = disassembler.disassemble(*board.bus, row.start);
    EXPECT_EQ(line, row.line);
    EXPECT_EQ(disassembler.target(), row.target);
    EXPECT_EQ(disassembler.returnAddress(), row.returnAddress);
    EXPECT_EQ(disassembler.address, row.next);
    // The page must be back at 0 even after a 10 or 11 prefix; otherwise the next instruction
    // would be looked up in the prefixed opcodes.
    EXPECT_EQ(disassembler.page, 0);
}

// Relative destinations count from the next instruction and wrap at 16 bits. BNE at E000 with
// offset 10 gives E002 + 10 = E012; LBRA at 0010 with FF00 gives 0013 + FF00 = FF13; the PCR
// offset F0 is -16, so E003 becomes DFF3. Offsets from other registers are shown as raw digits,
// hence 1F for a 5-bit -1. Two rows spell out the whole line, so an error in the column helpers
// cannot hide.
const std::vector<LineRow> lineRows = {
    {"NEG direct", 0x0100, {0x00, 0x12}, columns(" 0100 0 12 ", "NEG", "<$0012 "), 0, 0, 0x0102},
    {"JMP direct", 0x0100, {0x0E, 0x40}, columns(" 0100 E 40 ", "JMP", "<$0040 "), 0x0040, 0, 0x0102},
    {"BRA to itself", 0xE000, {0x20, 0xFE}, columns(" E000 20 FE ", "BRA", "E000 "), 0xE000, 0, 0xE002},
    {"BNE forward", 0xE000, {0x26, 0x10}, columns(" E000 26 10 ", "BNE", "E012 "), 0xE012, 0, 0xE002},
    {"BSR", 0xE000, {0x8D, 0x10}, columns(" E000 8D 10 ", "BSR", "E012 "), 0xE012, 0xE002, 0xE002},
    {"LBSR", 0xE000, {0x17, 0x01, 0x00}, columns(" E000 17 01 00 ", "LBSR", "E103 "), 0xE103, 0xE003, 0xE003},
    {"LBRA wraps", 0x0010, {0x16, 0xFF, 0x00}, columns(" 0010 16 FF 00 ", "LBRA", "FF13 "), 0xFF13, 0, 0x0013},
    {"JSR extended", 0xE000, {0xBD, 0xE1, 0x23}, " E000 BD E1 23               JSR    >$E123 ", 0xE123, 0xE003,
     0xE003},
    {"JSR direct", 0xE000, {0x9D, 0x40}, columns(" E000 9D 40 ", "JSR", "<$0040 "), 0x0040, 0xE002, 0xE002},
    {"LDA extended is no transfer", 0xE000, {0xB6, 0x12, 0x34}, columns(" E000 B6 12 34 ", "LDA", ">$1234 "), 0, 0,
     0xE003},
    {"LDY immediate", 0xE000, {0x10, 0x8E, 0x12, 0x34}, columns(" E000 108E 12 34 ", "LDY", "#$1234 "), 0, 0, 0xE004},
    {"LDY ,X", 0xE000, {0x10, 0xAE, 0x84}, columns(" E000 10AE 84 ", "LDY", "0,X "), 0, 0, 0xE003},
    {"LBEQ is no transfer", 0xE000, {0x10, 0x27, 0x01, 0x00}, columns(" E000 1027 01 00 ", "LBEQ", "E104 "), 0, 0,
     0xE004},
    {"CMPU extended", 0xE000, {0x11, 0xB3, 0x12, 0x34}, columns(" E000 11B3 12 34 ", "CMPU", ">$1234 "), 0, 0,
     0xE004},
    {"SWI3", 0xE000, {0x11, 0x3F}, columns(" E000 113F ", "SWI3", ""), 0, 0, 0xE002},
    {"RTS", 0xE000, {0x39}, columns(" E000 39 ", "RTS", ""), 0, 0, 0xE001},
    {"LDA immediate", 0xE000, {0x86, 0x7F}, columns(" E000 86 7F ", "LDA", "#$7F "), 0, 0, 0xE002},
    {"CWAI", 0xE000, {0x3C, 0xEF}, columns(" E000 3C EF ", "CWAI", "#$EF "), 0, 0, 0xE002},
    {"EXG A,DP", 0xE000, {0x1E, 0x8B}, columns(" E000 1E 8B ", "EXG", "A,DP"), 0, 0, 0xE002},
    {"TFR inv,inv", 0xE000, {0x1F, 0x6F}, columns(" E000 1F 6F ", "TFR", "inv,inv"), 0, 0, 0xE002},
    {"TFR X,PC", 0xE000, {0x1F, 0x15}, columns(" E000 1F 15 ", "TFR", "X,PC"), 0, 0, 0xE002},
    {"PSHS all", 0xE000, {0x34, 0xFF}, columns(" E000 34 FF ", "PSHS", "CC,A,B,DP,X,Y,U,PC,"), 0, 0, 0xE002},
    {"PULS empty", 0xE000, {0x35, 0x00}, columns(" E000 35 00 ", "PULS", ""), 0, 0, 0xE002},
    {"PULU S", 0xE000, {0x37, 0x40}, columns(" E000 37 40 ", "PULU", "S,"), 0, 0, 0xE002},
    {"PSHU all", 0xE000, {0x36, 0xFF}, columns(" E000 36 FF ", "PSHU", "CC,A,B,DP,X,Y,S,PC,"), 0, 0, 0xE002},
    {"undefined 01", 0xE000, {0x01}, illegal(" E000 1 "), 0, 0, 0xE001},
    {"undefined 01, written out", 0x0100, {0x01},
     " 0100 1                       Illegal Erreur adressage", 0, 0, 0x0101},
    {"undefined 87 with a byte", 0xE000, {0x87, 0x55}, illegal(" E000 87 55 "), 0, 0, 0xE002},
    {"undefined page 3 row", 0xE000, {0x11, 0x00}, illegal(" E000 110 "), 0, 0, 0xE001},
    {"prefix after prefix", 0xE000, {0x10, 0x10}, illegal(" E000 1010 "), 0, 0, 0xE001},
    {"OS9 with its byte", 0xE000, {0x10, 0x3F, 0x05}, illegal(" E000 103F 05 "), 0, 0, 0xE003},
    {"65 shows an indexed operand", 0xE000, {0x65, 0x84}, columns(" E000 65 84 ", "?????", "0,X "), 0, 0, 0xE002},
    {"branch across the top", 0xFFFF, {0x20, 0x02}, columns(" FFFF 20 02 ", "BRA", "0003 "), 0x0003, 0, 0x0001},
    // Indexed forms, LDA (A6) and JMP (6E).
    {"5-bit -1 from X", 0xE000, {0xA6, 0x1F}, columns(" E000 A6 1F ", "LDA", "1F,X "), 0, 0, 0xE002},
    {"5-bit 5 from S", 0xE000, {0xA6, 0x65}, columns(" E000 A6 65 ", "LDA", "05,S "), 0, 0, 0xE002},
    {",X", 0xE000, {0xA6, 0x84}, columns(" E000 A6 84 ", "LDA", "0,X "), 0, 0, 0xE002},
    {",Y", 0xE000, {0xA6, 0xA4}, columns(" E000 A6 A4 ", "LDA", "0,Y "), 0, 0, 0xE002},
    {"[,X]", 0xE000, {0xA6, 0x94}, columns(" E000 A6 94 ", "LDA", "[0,X] "), 0, 0, 0xE002},
    {"8-bit U", 0xE000, {0xA6, 0xC8, 0x10}, columns(" E000 A6 C8 10 ", "LDA", "10,U "), 0, 0, 0xE003},
    {"[8-bit S]", 0xE000, {0xA6, 0xF8, 0xF0}, columns(" E000 A6 F8 F0 ", "LDA", "[F0,S] "), 0, 0, 0xE003},
    {"16-bit X", 0xE000, {0xA6, 0x89, 0x12, 0x34}, columns(" E000 A6 89 12 34 ", "LDA", "1234 ,X "), 0, 0, 0xE004},
    {"[16-bit Y]", 0xE000, {0xA6, 0xB9, 0x12, 0x34}, columns(" E000 A6 B9 12 34 ", "LDA", "[1234 ,Y] "), 0, 0,
     0xE004},
    {"A,X", 0xE000, {0xA6, 0x86}, columns(" E000 A6 86 ", "LDA", "A,X "), 0, 0, 0xE002},
    {"[A,X]", 0xE000, {0xA6, 0x96}, columns(" E000 A6 96 ", "LDA", "[A,X] "), 0, 0, 0xE002},
    {"B,Y", 0xE000, {0xA6, 0xA5}, columns(" E000 A6 A5 ", "LDA", "B,Y "), 0, 0, 0xE002},
    {"[B,X]", 0xE000, {0xA6, 0x95}, columns(" E000 A6 95 ", "LDA", "[B,X] "), 0, 0, 0xE002},
    {"D,U", 0xE000, {0xA6, 0xCB}, columns(" E000 A6 CB ", "LDA", "D,U "), 0, 0, 0xE002},
    {"[D,X]", 0xE000, {0xA6, 0x9B}, columns(" E000 A6 9B ", "LDA", "[D,X] "), 0, 0, 0xE002},
    {",X+", 0xE000, {0xA6, 0x80}, columns(" E000 A6 80 ", "LDA", ",X+ "), 0, 0, 0xE002},
    {",X++", 0xE000, {0xA6, 0x81}, columns(" E000 A6 81 ", "LDA", ",X++ "), 0, 0, 0xE002},
    {"[,S++]", 0xE000, {0xA6, 0xF1}, columns(" E000 A6 F1 ", "LDA", "[,S++]"), 0, 0, 0xE002},
    {",-X", 0xE000, {0xA6, 0x82}, columns(" E000 A6 82 ", "LDA", ",-X"), 0, 0, 0xE002},
    {",--U", 0xE000, {0xA6, 0xC3}, columns(" E000 A6 C3 ", "LDA", ",--U"), 0, 0, 0xE002},
    {"[,--X]", 0xE000, {0xA6, 0x93}, columns(" E000 A6 93 ", "LDA", "[,--X]"), 0, 0, 0xE002},
    {"8-bit PCR", 0xE000, {0xA6, 0x8C, 0x10}, columns(" E000 A6 8C 10 ", "LDA", "<$E013 ,PCR"), 0, 0, 0xE003},
    {"8-bit PCR back", 0xE000, {0xA6, 0x8C, 0xF0}, columns(" E000 A6 8C F0 ", "LDA", "<$DFF3 ,PCR"), 0, 0, 0xE003},
    {"[8-bit PCR]", 0xE000, {0xA6, 0x9C, 0x10}, columns(" E000 A6 9C 10 ", "LDA", "[$E013 ,PCR]"), 0, 0, 0xE003},
    {"16-bit PCR", 0xE000, {0xA6, 0x8D, 0x01, 0x00}, columns(" E000 A6 8D 01 00 ", "LDA", "$E104 ,PCR "), 0, 0,
     0xE004},
    {"[16-bit PCR]", 0xE000, {0xA6, 0x9D, 0xFF, 0xFC}, columns(" E000 A6 9D FF FC ", "LDA", "[$E000 ,PCR] "), 0, 0,
     0xE004},
    {"[n]", 0xE000, {0xA6, 0x9F, 0x12, 0x34}, columns(" E000 A6 9F 12 34 ", "LDA", "[1234 ]"), 0, 0, 0xE004},
    {"JMP [n], register bits ignored", 0xE000, {0x6E, 0xBF, 0x12, 0x34},
     columns(" E000 6E BF 12 34 ", "JMP", "[1234 ]"), 0x1234, 0, 0xE004},
    {"JMP 8-bit PCR", 0xE000, {0x6E, 0x8C, 0x10}, columns(" E000 6E 8C 10 ", "JMP", "<$E013 ,PCR"), 0xE013, 0, 0xE003},
    {"JSR [16-bit PCR]", 0xE000, {0xAD, 0x9D, 0x00, 0x10}, columns(" E000 AD 9D 00 10 ", "JSR", "[$E014 ,PCR] "),
     0xE014, 0xE004, 0xE004},
    {"JMP ,X has no known target", 0xE000, {0x6E, 0x84}, columns(" E000 6E 84 ", "JMP", "0,X "), 0, 0, 0xE002},
    {"JSR 8-bit X", 0xE000, {0xAD, 0x88, 0x10}, columns(" E000 AD 88 10 ", "JSR", "10,X "), 0, 0xE003, 0xE003},
    {"page-2 indexed offset", 0xE000, {0x10, 0xAE, 0x89, 0x01, 0x02},
     columns(" E000 10AE 89 01 02 ", "LDY", "0102 ,X "), 0, 0, 0xE005},
};

// The tests are numbered by position in the table, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Rows, DisassemblerLines, ::testing::ValuesIn(lineRows));

// Postbytes with no indexed form end the line after the opcode.
TEST(Disassembler, UndefinedIndexedFormsEndAfterTheOpcode)
{
    for (uint8_t form : {0x87, 0x8A, 0x8E, 0x8F, 0x90, 0x92, 0x97, 0x9A, 0x9E}) {
        // Bits 5 and 6 of the postbyte select X, Y, U or S. Combining them with each form, as in
        // 87 | 20 = A7, shows that the register makes no difference to the result.
        for (uint8_t reg : {0x00, 0x20, 0x40, 0x60}) {
            Board board;
            board.place(0xE000, {0xA6, uint8_t(form | reg), 0x12, 0x34});
            CDisassembler disassembler;
            // The line stops without mnemonic or padding, and the postbyte is not shown.
            EXPECT_EQ(disassembler.disassemble(*board.bus, 0xE000), " E000 A6 ") << int(form | reg);
            // The postbyte still counts as consumed, while the 12 and 34 after it do not.
            EXPECT_EQ(disassembler.address, 0xE002);
        }
    }
}

// A start of 0 means "go on from the address reached", so once something has been formatted,
// 0x0000 cannot be requested by its own address. The program is LDA at E000, JSR at E002 and RTS
// at E005.
TEST(Disassembler, StartOfZeroContinuesAfterTheLastInstruction)
{
    Board board;
    board.place(0x0000, {0x12});  // a NOP at 0x0000 that must not be shown
    board.place(0xE000, {0x86, 0x01, 0xBD, 0xE1, 0x23, 0x39});
    CDisassembler disassembler;
    disassembler.disassemble(*board.bus, 0xE000);
    const std::string second = disassembler.disassemble(*board.bus, 0);
    EXPECT_EQ(second.substr(0, 6), " E002 ");
    // The JSR takes three bytes from E002, so it returns to E005, which is also where the third
    // call continues.
    EXPECT_EQ(disassembler.returnAddress(), 0xE005);
    EXPECT_EQ(disassembler.target(), 0xE123);
    const std::string third = disassembler.disassemble(*board.bus, 0);
    EXPECT_EQ(third, columns(" E005 39 ", "RTS", ""));
    // RTS reports neither address, so the values left by the JSR must have been cleared.
    EXPECT_EQ(disassembler.returnAddress(), 0);
    EXPECT_EQ(disassembler.target(), 0);
}

TEST(Disassembler, ANewStartAddressReplacesTheContinuation)
{
    Board board;
    // The second NOP, at E001, is what would appear if the continuation won over the new start.
    board.place(0xE000, {0x12, 0x12});
    board.place(0x2000, {0x39});
    CDisassembler disassembler;
    disassembler.disassemble(*board.bus, 0xE000);
    EXPECT_EQ(disassembler.disassemble(*board.bus, 0x2000).substr(0, 6), " 2000 ");
    EXPECT_EQ(disassembler.address, 0x2001);
}

// Every byte of the instruction is read once, through the bus, in address
// order, and nothing else: a PIA's data read has side effects.
TEST(Disassembler, ReadsEachInstructionByteOnceThroughTheBus)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
    };
    // The cases include a prefix, 16-bit offsets, a lone opcode and undefined opcodes that carry a
    // byte. In the indirect one the pointer at 1234 must not be followed: a read there would show
    // up as an extra entry.
    const std::vector<Case> cases = {
        {{0x10, 0x8E, 0x12, 0x34}}, {{0xA6, 0x89, 0x12, 0x34}}, {{0x10, 0xAE, 0x9F, 0x12, 0x34}},
        {{0x12}}, {{0x10, 0x3F, 0x05}}, {{0x87, 0x01}}, {{0xBD, 0x12, 0x34}},
    };
    for (const Case &c : cases) {
        Board board;
        board.place(0x3000, c.bytes);
        CDisassembler disassembler;
        // Drops any read made while the board was being set up, so that only the disassembler's
        // own remain.
        board.memory.reads.clear();
        disassembler.disassemble(*board.bus, 0x3000);
        std::vector<uint16_t> expected;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            expected.push_back(uint16_t(0x3000 + i));
        EXPECT_EQ(board.memory.reads, expected);
    }
}

// Every opcode of every page formats without fault and walks forward by the
// record's length (plus offset bytes for indexed instructions).
TEST(Disassembler, EveryOpcodeAdvancesByItsLength)
{
    // Board and disassembler are shared by the whole loop, so state left behind by one opcode
    // would disturb the next.
    Board board;
    CDisassembler disassembler;
    for (int page = 0; page < 3; ++page) {
        for (int op = 0; op < 256; ++op) {
            const OpcodeInfo &info = opcodeInfo(page, uint8_t(op));
            // A prefix entry leads to another page and is not an instruction with a length of its
            // own, so it is skipped.
            if (info.mode == int32_t(AddressingMode::Page2Prefix) || info.mode == int32_t(AddressingMode::Page3Prefix))
                continue;
            std::vector<uint8_t> bytes;
            if (page)
                bytes.push_back(pagePrefix(page));
            bytes.push_back(uint8_t(op));
            // 84 is the postbyte for 0,X, which has no offset bytes, so an indexed instruction
            // advances by exactly its record's length. Other modes take these bytes as plain
            // operands.
            bytes.insert(bytes.end(), {0x84, 0x00, 0x00, 0x00});
            board.place(0x4000, bytes);
            const std::string line = disassembler.disassemble(*board.bus, 0x4000);
            // For defined prefixed instructions the length includes the prefix: 10 8E 12 34 counts
            // as 4.
            EXPECT_EQ(disassembler.address, 0x4000 + info.length) << page << " " << op;
            if (info.mode != int32_t(AddressingMode::Undefined)) {
                // 29 + 5 + 2 = 36 characters are present even without an operand. The assertion
                // stops the test before substr() could throw on a line shorter than 29.
                ASSERT_GE(line.size(), 36u);
                // The slice is five characters long, so the table's mnemonics must be stored
                // padded to five.
                EXPECT_EQ(line.substr(29, 5), std::string(info.mnemonic));
            }
        }
    }
}

} // namespace
