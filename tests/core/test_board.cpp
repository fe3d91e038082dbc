// The board's memory map, as assembled from the three chips.
#include "board.h"

#include "logcapture.h"
#include "memoryimage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> patternedRom()
{
    std::vector<uint8_t> image(2048);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i ^ 0xA5);
    image[0x7FE] = 0xE2; // reset vector 0xE219
    image[0x7FF] = 0x19;
    image[0x219] = 0x10;
    return image;
}

class Board : public ::testing::Test
{
protected:
    void SetUp() override
    {
        board.createChips();
        const std::vector<uint8_t> image = patternedRom();
        board.rom->loadImage(image.data(), int(image.size()));
        board.finishAssembly();
    }
    LogCapture log;
    CBoard board;
};

TEST_F(Board, AssemblyLogsLocationsCountAndReset)
{
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Component 2 found at location 0x0"),
                                        QStringLiteral("Component 1 found at location 0xa004"),
                                        QStringLiteral("Component 0 found at location 0xe000"),
                                        QStringLiteral("Number of components : 0003"),
                                        QStringLiteral("Init Adresse: e219 Code: 10\n")}));
    EXPECT_EQ(board.cpu.pc(), 0xE219);
}

TEST_F(Board, OwnershipCountsMatchTheMemoryMap)
{
    int owned[4] = {};
    for (unsigned a = 0; a <= 0xFFFF; ++a) {
        const uint8_t i = board.bus.decodeTable[a];
        ++owned[i < 3 ? i : 3];
    }
    EXPECT_EQ(owned[0], 8192);  // ROM
    EXPECT_EQ(owned[1], 4096);  // PIA
    EXPECT_EQ(owned[2], 8192);  // RAM
    EXPECT_EQ(owned[3], 45056); // nothing
}

TEST_F(Board, WrapAndMirrors)
{
    board.ram->storage()[0] = 0x3C;
    board.ram->storage()[0x7FF] = 0x77;
    EXPECT_EQ(board.bus.readWord(0xFFFF), (0x19 << 8) | 0x3C);
    EXPECT_EQ(board.bus.readByte(0x3000), 0xFF);
    EXPECT_EQ(board.bus.readWord(0x1FFF), 0x77FF);
    EXPECT_EQ(board.bus.readByte(0xF123), uint8_t(0x123 ^ 0xA5));

    board.bus.writeWord(0x07FF, 0x1234);
    EXPECT_EQ(board.ram->storage()[0x7FF], 0x12);
    EXPECT_EQ(board.ram->storage()[0], 0x34);
}

TEST_F(Board, WritesToNothingAreLoggedAndToRomAreNot)
{
    log.clear();
    board.bus.writeByte(0xC000, 1);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Write tentative at address Oxc000 where no component is !")});
    log.clear();
    const uint8_t before = board.bus.readByte(0xE100);
    board.bus.writeByte(0xE100, uint8_t(~before));
    EXPECT_EQ(board.bus.readByte(0xE100), before);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(Board, PiaMirrorsReachTheSameRegister)
{
    board.bus.writeByte(0xA006, 0x04);
    EXPECT_EQ(board.bus.readByte(0xA00E), 0x04);
    EXPECT_EQ(board.bus.readByte(0xA000), 0xFF);
    EXPECT_EQ(board.bus.decodeTable[0xA00C], board.bus.decodeTable[0xA004]);
}

TEST_F(Board, NewAssemblyGivesFreshRamAndPia)
{
    board.ram->storage()[0x10] = 0x99;
    board.pia->keyRow[1] = 0x08;
    board.createChips();
    const std::vector<uint8_t> image = patternedRom();
    board.rom->loadImage(image.data(), int(image.size()));
    board.finishAssembly();
    EXPECT_EQ(board.bus.readByte(0x0010), 0x00);
    EXPECT_EQ(board.pia->keyRow[1], 0x00);
}

TEST(BoardAssembly, UnreadableImageIsReportedNotFatal)
{
    CBoard board;
    EXPECT_FALSE(memoryimage::assembleBoard(board, "/nonexistent/rom.bin"));
    EXPECT_TRUE(memoryimage::assembleBoard(board, TARRA_ROM_IMAGE_PATH));
    // The image is read before anything is replaced: the machine stays.
    board.bus.writeByte(0x0123, 0x5A);
    const CROM2716 *rom = board.rom.get();
    EXPECT_FALSE(memoryimage::assembleBoard(board, "/nonexistent/rom.bin"));
    EXPECT_EQ(board.rom.get(), rom);
    EXPECT_EQ(board.bus.readByte(0x0123), 0x5A);
}

} // namespace
