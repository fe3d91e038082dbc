// Whole programs on the assembled board (ROM, PIA, RAM through the decode
// table), run iteration by iteration as the window's loop runs them, until
// their SWI lands on a halt loop in the ROM.
#include "board.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint16_t haltAddress = 0xF000;

// A monitor stand-in: reset into RAM at 0x0100, SWI to a BRA * at 0xF000.
std::vector<uint8_t> testRom()
{
    std::vector<uint8_t> image(2048, 0xFF);
    image[haltAddress & 0x7FF] = 0x20; // BRA *
    image[(haltAddress & 0x7FF) + 1] = 0xFE;
    image[0x7FA] = haltAddress >> 8; // SWI vector 0xFFFA
    image[0x7FB] = haltAddress & 0xFF;
    image[0x7FE] = 0x01; // reset vector 0xE7FE (= 0xFFFE), 0x0100
    image[0x7FF] = 0x00;
    return image;
}

class BoardProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        board.createChips();
        const std::vector<uint8_t> image = testRom();
        board.rom->loadImage(image.data(), int(image.size()));
        board.finishAssembly();
    }

    void load(uint16_t address, const std::vector<uint8_t> &bytes)
    {
        for (uint8_t b : bytes)
            board.ram->storage()[address++ & 0x7FF] = b;
    }

    // Runs until PC reaches the halt loop; false if it never does.
    bool runToHalt(int maxIterations = 100000)
    {
        for (int i = 0; i < maxIterations; ++i) {
            if (board.cpu.pc() == haltAddress)
                return true;
            board.iterate();
        }
        return false;
    }

    uint16_t ramWord(uint16_t address)
    {
        return uint16_t(board.ram->storage()[address & 0x7FF] << 8 | board.ram->storage()[(address + 1) & 0x7FF]);
    }

    CMC6809Registers &r() { return *board.cpu.registers(); }

    LogCapture log;
    CBoard board;
};

TEST_F(BoardProgram, ResetStartsAtTheVectorInTheRomImage)
{
    EXPECT_EQ(board.cpu.pc(), 0x0100);
    EXPECT_EQ(r().S, 0x8000);
    EXPECT_EQ(r().CC, 0x00);
    EXPECT_EQ(log.lines().last(), QStringLiteral("Init Adresse: 0100 Code: 00\n"));
}

TEST_F(BoardProgram, SumWithSixteenBitArithmetic)
{
    load(0x0100, {
                     0x10, 0xCE, 0x08, 0x00, // LDS #$0800
                     0xCC, 0x00, 0x00,       // LDD #0
                     0x8E, 0x00, 0x64,       // LDX #100
                     0x9F, 0x10,             // loop: STX <$10
                     0xD3, 0x10,             //       ADDD <$10
                     0x30, 0x1F,             //       LEAX -1,X
                     0x26, 0xF8,             //       BNE loop
                     0xDD, 0x20,             // STD <$20
                     0x3F,                   // SWI
                 });
    ASSERT_TRUE(runToHalt());
    EXPECT_EQ(r().D(), 5050);
    EXPECT_EQ(ramWord(0x0020), 5050);
    EXPECT_EQ(r().X, 0);
    EXPECT_EQ(r().CC, cc::E | cc::I);
    EXPECT_EQ(r().S, 0x0800 - 12);
    EXPECT_EQ(ramWord(0x07FE), 0x0115) << "SWI stacked the address after it";
    // 4 + 3 + 3 + 100 * (5 + 6 + 4 + 3) + 5 + 19
    EXPECT_EQ(board.totalCycles, 1834);
}

TEST_F(BoardProgram, SubroutineSavesAndRestoresWithPshsPuls)
{
    load(0x0100, {
                     0x10, 0xCE, 0x08, 0x00, // LDS #$0800
                     0x8E, 0x03, 0x00,       // LDX #$0300
                     0x10, 0x8E, 0x04, 0x00, // LDY #$0400
                     0xC6, 0x05,             // LDB #5
                     0x86, 0xAA,             // LDA #$AA
                     0x8D, 0x04,             // BSR copy
                     0xDD, 0x30,             // STD <$30
                     0x3F,                   // SWI
                     0x12,                   // NOP
                     0x34, 0x16,             // copy: PSHS A,B,X
                     0xA6, 0x80,             // loop: LDA ,X+
                     0xA7, 0xA0,             //       STA ,Y+
                     0x5A,                   //       DECB
                     0x26, 0xF9,             //       BNE loop
                     0x35, 0x96,             // PULS A,B,X,PC
                 });
    load(0x0300, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    ASSERT_TRUE(runToHalt());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board.ram->storage()[0x400 + i], 0x11 * (i + 1));
    EXPECT_EQ(board.ram->storage()[0x405], 0x00);
    EXPECT_EQ(r().D(), 0xAA05);
    EXPECT_EQ(ramWord(0x0030), 0xAA05);
    EXPECT_EQ(r().X, 0x0300);
    EXPECT_EQ(r().Y, 0x0405);
    EXPECT_EQ(r().S, 0x0800 - 12);
}

TEST_F(BoardProgram, BcdAdditionWithCarryBetweenBytes)
{
    load(0x0100, {
                     0x10, 0xCE, 0x08, 0x00, // LDS #$0800
                     0xB6, 0x02, 0x01,       // LDA $0201
                     0xBB, 0x02, 0x03,       // ADDA $0203
                     0x19,                   // DAA
                     0xB7, 0x02, 0x05,       // STA $0205
                     0xB6, 0x02, 0x00,       // LDA $0200
                     0xB9, 0x02, 0x02,       // ADCA $0202
                     0x19,                   // DAA
                     0xB7, 0x02, 0x04,       // STA $0204
                     0x3F,                   // SWI
                 });
    load(0x0200, {0x45, 0x67, 0x56, 0x78});
    ASSERT_TRUE(runToHalt());
    EXPECT_EQ(ramWord(0x0204), 0x0245); // 4567 + 5678 = 10245
    EXPECT_EQ(r().CC, cc::E | cc::I | cc::C);
}

TEST_F(BoardProgram, ClrOfThePiaDataRegisterDoesNotConsumeAKey)
{
    load(0x0100, {
                     0x10, 0xCE, 0x08, 0x00, // LDS #$0800
                     0x86, 0x04,             // LDA #$04
                     0xB7, 0xA0, 0x06,       // STA $A006: port A data register selected
                     0x7F, 0xA0, 0x04,       // CLR $A004
                     0x3F,                   // SWI
                 });
    board.pia->keyRow[0] = 0x02; // port B selects row 0
    ASSERT_TRUE(runToHalt());
    EXPECT_EQ(board.pia->keyRow[0], 0x02);

    load(0x0200, {0xB6, 0xA0, 0x04}); // LDA $A004
    r().PC = 0x0200;
    board.iterate();
    EXPECT_EQ(r().A, 0xFD);
    EXPECT_EQ(board.pia->keyRow[0], 0x00);
}

TEST_F(BoardProgram, IllegalOpcodeRestartsAtTheResetVectorValue)
{
    load(0x0100, {0x86, 0x42, 0x02}); // LDA #$42, then an illegal opcode
    log.clear();
    board.iterate();
    board.iterate();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Unsupported/Illegal OpState 1 at 0x101")});
    EXPECT_EQ(board.cpu.pc(), 0x0100);
    EXPECT_EQ(r().A, 0x42);
    EXPECT_EQ(board.totalCycles, 2 + 1);
}

TEST_F(BoardProgram, StackBelowTheRamReachesNothingAndIsLogged)
{
    // Straight after reset S is 0x8000, where no chip answers.
    load(0x0100, {0x34, 0x02}); // PSHS A
    log.clear();
    board.iterate();
    EXPECT_EQ(r().S, 0x7FFF);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Write tentative at address Ox7fff where no component is !")});
}

} // namespace

#include "cpu_workload.h"

namespace {

// The benchmark's program: one round computes the CRC-16 of the block and
// sorts its first 32 bytes, which the host checks independently.
TEST(BenchmarkWorkload, OneRoundGivesTheCrcAndTheSortedBytes)
{
    LogCapture log;
    CBoard board;
    cpuworkload::setUp(board);
    const std::vector<uint8_t> block = cpuworkload::sourceBlock();
    int iterations = 0;
    while (board.cpu.pc() != cpuworkload::roundEnd && iterations < 1000000) {
        board.iterate();
        ++iterations;
    }
    ASSERT_EQ(board.cpu.pc(), cpuworkload::roundEnd);
    const uint8_t *ram = board.ram->storage();
    const uint16_t crc = cpuworkload::crc16(block.data(), cpuworkload::blockLength);
    EXPECT_EQ(uint16_t(ram[cpuworkload::crcResult] << 8 | ram[cpuworkload::crcResult + 1]), crc);
    EXPECT_EQ(ram[cpuworkload::source], uint8_t(crc)) << "the CRC feeds the next round";
    std::vector<uint8_t> sorted(block.begin(), block.begin() + cpuworkload::sortLength);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::vector<uint8_t>(ram + cpuworkload::work, ram + cpuworkload::work + cpuworkload::sortLength), sorted);
    EXPECT_EQ(std::vector<uint8_t>(ram + cpuworkload::work + cpuworkload::sortLength,
                                   ram + cpuworkload::work + cpuworkload::blockLength),
              std::vector<uint8_t>(block.begin() + cpuworkload::sortLength, block.end()));
    EXPECT_EQ(board.cpu.registers()->S, 0x0800);
}

} // namespace
