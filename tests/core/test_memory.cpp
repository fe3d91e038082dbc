// The address-window rule and the two memory chips.
#include "memoryimage.h"
#include "ram6116.h"
#include "rom2716.h"

#include "logcapture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WindowCase
{
    uint16_t base;
    uint16_t mask;
    uint16_t address;
    bool selected;
};

class RomWindow : public ::testing::TestWithParam<WindowCase> {};

// The address is masked first, then looked for in the 2 KB that start at the base. 0xF123 & 0xE7FF
// is 0xE123, inside 0xE000-0xE7FF; 0xDFFF & 0xE7FF is 0xC7FF, outside.
TEST_P(RomWindow, SelectsByMaskedAddress)
{
    const WindowCase c = GetParam();
    CROM2716 rom(c.base);
    rom.setMask(c.mask);
    EXPECT_EQ(rom.isSelected(c.address), c.selected) << std::hex << c.address;
}

// In the last group 0xF900 + 0x800 is 0x10100, which sixteen bits would cut to 0x0100. The end has
// to be computed wider than that, or 0xF900 itself would fail the comparison.
INSTANTIATE_TEST_SUITE_P(BoardAndEdges, RomWindow, ::testing::Values(
    // The board's EPROM: 2 KB seen four times over 0xE000-0xFFFF.
    WindowCase{0xE000, 0xE7FF, 0xE000, true}, WindowCase{0xE000, 0xE7FF, 0xE7FF, true},
    WindowCase{0xE000, 0xE7FF, 0xE800, true}, WindowCase{0xE000, 0xE7FF, 0xF123, true},
    WindowCase{0xE000, 0xE7FF, 0xFFFF, true}, WindowCase{0xE000, 0xE7FF, 0xDFFF, false},
    // A window whose end passes 0xFFFF must not wrap to the bottom.
    WindowCase{0xF900, 0xFFFF, 0xF900, true}, WindowCase{0xF900, 0xFFFF, 0xFFFF, true},
    WindowCase{0xF900, 0xFFFF, 0x0000, false}, WindowCase{0xF900, 0xFFFF, 0x00FF, false}));

TEST(Rom2716, ReadsImageByteAtMirrorOffsetAndIgnoresWrites)
{
    CROM2716 rom(0xE000);
    rom.setMask(0xE7FF);
    std::vector<uint8_t> image(2048);
    // Neighbouring bytes differ, so a read that is off by one shows up. Offset 0x123, for example,
    // holds 0xF8.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7 + 3);
    rom.loadImage(image.data(), int(image.size()));

    // Masking turns 0xF123 into 0xE123, which is offset 0x123 from the base.
    EXPECT_EQ(rom.read(0xF123), image[0x123]);
    EXPECT_EQ(rom.read(0xFFFE), image[0x7FE]);
    // The complement differs from the stored byte in every bit, so a write that reached the chip
    // could not go unnoticed.
    rom.write(0xF123, uint8_t(~image[0x123]));
    EXPECT_EQ(rom.read(0xF123), image[0x123]);
    EXPECT_FALSE(rom.interruptRequest());
}

TEST(Rom2716, LoadKeepsFirstHalfOfLongFileAndLogsItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rom"));
    QByteArray content(4096, '\0');
    // Each half has its own value, so the final loop can tell which half was kept.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i < 2048 ? 0x11 : 0x22);
    {
        // The inner scope closes the file, which flushes its content to disk before readRomImage
        // opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The capture has to exist before the read to catch its message. The logged number is the
    // file's full size, 4096, not the 2048 bytes that are kept.
    LogCapture log;
    std::vector<uint8_t> image;
    ASSERT_TRUE(memoryimage::readRomImage(path.toStdString(), &image));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4096")});
    CROM2716 rom(0xE000);
    rom.loadImage(image.data(), int(image.size()));
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(rom.storage()[i], 0x11) << i;
}

TEST(Rom2716, MissingFileFailsAndLogsNothing)
{
    LogCapture log;
    std::vector<uint8_t> image;
    EXPECT_FALSE(memoryimage::readRomImage("/nonexistent/monitor.bin", &image));
    EXPECT_TRUE(log.lines().isEmpty());
}

// A short image fills the chip's first bytes; the rest reads as an erased
// EPROM.
TEST(Rom2716, ShortImageLeavesTheRestErased)
{
    CROM2716 rom(0xE000);
    const uint8_t bytes[] = {0x12, 0x34, 0x56};
    rom.loadImage(bytes, 3);
    EXPECT_EQ(rom.storage()[0], 0x12);
    EXPECT_EQ(rom.storage()[2], 0x56);
    EXPECT_EQ(rom.storage()[3], 0xFF);
    EXPECT_EQ(rom.storage()[2047], 0xFF);
}

TEST(Rom2716, BuiltInImageIsTwoKilobytes)
{
    // The ":/" prefix names a Qt resource, so the image has to be linked into the test program for
    // this to open.
    QFile f(QStringLiteral(":/Data/TARRAROM2716.BIN"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 2048);
}

TEST(Ram6116, MirrorsAndDefaultMask)
{
    CRAM6116 ram(0x0000);
    EXPECT_TRUE(ram.isSelected(0x07FF));
    EXPECT_FALSE(ram.isSelected(0x0800)) << "the constructor decodes all sixteen lines";

    // This mask ignores address bits 11 and 12, so the 2 KB appear four times below 0x2000. 0x1FFF
    // becomes 0x07FF and is selected; 0x2000 keeps bit 13 and is not.
    ram.setMask(0xE7FF);
    EXPECT_TRUE(ram.isSelected(0x1FFF));
    EXPECT_FALSE(ram.isSelected(0x2000));
    // 0x0800 masks to 0, so the byte lands in the first cell, and the mirrors below reduce to that
    // same cell.
    ram.write(0x0800, 0x5A);
    for (uint16_t mirror : {0x0000, 0x1000, 0x1800})
        EXPECT_EQ(ram.read(mirror), 0x5A) << std::hex << mirror;
    EXPECT_EQ(ram.storage()[0], 0x5A);
    EXPECT_FALSE(ram.interruptRequest());
}

} // namespace
