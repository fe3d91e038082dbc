// Raw RAM images: typed addresses, partial loads, and saves that never leave
// a half-written file behind.
#include "memoryimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

using memoryimage::Status;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own filled RAM and
// its own folder, which is removed with its content at the end.
class RamImage : public ::testing::Test
{
protected:
    // The fill marks bytes that no load has touched, which lets a test check what lies around the
    // copied range.
    RamImage() { ram.fill(0xEE); }

    // The byte at offset i is i + 1, wrapping at 256, so a test can work out the expected content
    // without keeping a copy. The file is closed on return, so the caller can read it at once.
    QString writeFile(const char *name, int size)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i + 1);
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    std::array<uint8_t, 2048> ram;
};

struct LoadCase
{
    int fileSize;
    uint32_t address;
    int copied;
};

// WithParamInterface adds the parameter without a second Test base, which the fixture already
// brings.
class RamLoad : public RamImage, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RamLoad, CopiesAtMostUpToTheEndOfRam)
{
    const LoadCase c = GetParam();
    const QString path = writeFile("image.bin", c.fileSize);
    // Starts at -1 so that a load which never sets the count also fails in the rows that expect 0.
    int copied = -1;
    ASSERT_EQ(memoryimage::loadIntoRam(path.toStdString(), ram.data(), c.address, &copied), Status::Ok);
    EXPECT_EQ(copied, c.copied);
    for (uint32_t a = 0; a < 2048; ++a) {
        // For the row with address 0x7F0 and 16 bytes copied, 0x7F0-0x7FF must hold 1 to 16 and
        // everything below must still be 0xEE. With 0 copied the range is empty and the whole RAM
        // must be unchanged.
        const bool inside = a >= c.address && a < c.address + uint32_t(c.copied);
        ASSERT_EQ(ram[a], inside ? uint8_t(a - c.address + 1) : 0xEE) << a;
    }
}

// The count is the smaller of the file size and the room left: from 0x7F0 there are 2048 - 2032 =
// 16 bytes. A start at or past 0x800 copies nothing, yet the status is still Ok.
INSTANTIATE_TEST_SUITE_P(Sizes, RamLoad, ::testing::Values(
    LoadCase{16, 0x100, 16}, LoadCase{2048, 0, 2048}, LoadCase{2048, 0x7F0, 16}, LoadCase{3000, 0, 2048},
    LoadCase{10, 0, 10}, LoadCase{0, 0, 0}, LoadCase{16, 0x800, 0}, LoadCase{16, 0xDFFF, 0}));

TEST_F(RamImage, LoadOfMissingFileOrFolderFails)
{
    EXPECT_EQ(memoryimage::loadIntoRam(dir.filePath(QStringLiteral("none.bin")).toStdString(), ram.data(), 0), Status::OpenFailed);
    EXPECT_EQ(memoryimage::loadIntoRam(std::string(), ram.data(), 0), Status::OpenFailed);
    EXPECT_EQ(ram[0], 0xEE);
}

TEST_F(RamImage, SaveThenLoadRoundTrips)
{
    // Replaces the fixture's uniform fill with varying bytes, so a shifted save or load would not
    // compare equal.
    for (int i = 0; i < 2048; ++i)
        ram[size_t(i)] = uint8_t(i * 13);
    const QString path = dir.filePath(QStringLiteral("all.bin"));
    // The last address is included: 0 to 0x7FF writes 2048 bytes, and 0x7FE to 0x7FF below writes
    // two.
    ASSERT_EQ(memoryimage::saveFromRam(path.toStdString(), ram.data(), 0, 0x7FF), Status::Ok);
    EXPECT_EQ(QFile(path).size(), 2048);
    std::array<uint8_t, 2048> back{};
    ASSERT_EQ(memoryimage::loadIntoRam(path.toStdString(), back.data(), 0), Status::Ok);
    EXPECT_EQ(back, ram);

    // Saves over the 2048-byte file from before. Only the two new bytes may remain, so the old
    // content must be replaced, not just overwritten at its start.
    ASSERT_EQ(memoryimage::saveFromRam(path.toStdString(), ram.data(), 0x7FE, 0x7FF), Status::Ok);
    QFile two(path);
    ASSERT_TRUE(two.open(QIODevice::ReadOnly));
    EXPECT_EQ(two.readAll(), QByteArray(reinterpret_cast<const char *>(&ram[0x7FE]), 2));
}

TEST_F(RamImage, FailedSaveLeavesNoFileBehind)
{
    // A folder as the target, and a target in a folder that does not exist.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_NE(memoryimage::saveFromRam(folder.toStdString(), ram.data(), 0, 0x10), Status::Ok);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QString missing = dir.filePath(QStringLiteral("missing/out.bin"));
    EXPECT_NE(memoryimage::saveFromRam(missing.toStdString(), ram.data(), 0, 0x10), Status::Ok);
    EXPECT_FALSE(QFile::exists(missing));
    // Lists files only, so the folder made above does not count. A temporary file left beside the
    // target would appear here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(RamImage, RomImageReadsFirstTwoKilobytes)
{
    std::vector<uint8_t> image;
    ASSERT_TRUE(memoryimage::readRomImage(writeFile("rom.bin", 4096).toStdString(), &image));
    EXPECT_EQ(image.size(), 2048);
    EXPECT_FALSE(memoryimage::readRomImage(dir.filePath(QStringLiteral("nope.rom")).toStdString(), &image));
}

// A file the kernel reports as empty but that refuses every read: neither
// an empty image nor an empty load.
TEST_F(RamImage, FileThatOpensButCannotBeReadIsAFailure)
{
    // On Linux this path opens, but reading at offset 0, an unmapped address, fails with EIO. The
    // error comes only from the read itself, so checking the open or the size is not enough.
    std::vector<uint8_t> image;
    std::string reason;
    EXPECT_FALSE(memoryimage::readRomImage("/proc/self/mem", &image, &reason));
    EXPECT_EQ(reason, std::strerror(EIO));
    memoryimage::Report report;
    EXPECT_NE(memoryimage::loadIntoRam("/proc/self/mem", ram.data(), 0, nullptr, &report), Status::Ok);
    EXPECT_EQ(report.reason, std::strerror(EIO));
}

// Why a load or a save failed, in the user's words, from the path and the
// system's own text.
TEST_F(RamImage, FailureReasons)
{
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString file = writeFile("here.bin", 4);
    // The path matters as well as the error code. ENOENT gives "fichier introuvable" when the
    // parent folder exists and "dossier introuvable" when it does not. EIO has no wording of its
    // own and falls back to the system's text.
    const struct
    {
        QString path;
        int systemError;
        const char *reason;
    } rows[] = {
        {QString(), 0, "aucun fichier choisi"},
        {folder, EISDIR, "c'est un dossier"},
        {dir.filePath(QStringLiteral("none.bin")), ENOENT, "fichier introuvable"},
        {dir.filePath(QStringLiteral("none/x.bin")), ENOENT, "dossier introuvable"},
        {file, EACCES, "permission refusée"},
        {file, ENOSPC, "disque plein"},
        {file, EIO, "Input/output error"},
        // A save names a file that does not exist yet: the system's refusal
        // is the reason, not the missing file.
        {dir.filePath(QStringLiteral("new.bin")), EACCES, "permission refusée"},
        {dir.filePath(QStringLiteral("new.bin")), EROFS, "disque en lecture seule"},
        {dir.filePath(QStringLiteral("new.bin")), ENOSPC, "disque plein"},
    };
    // The error codes are passed in directly, so a full or read-only disk can be covered without
    // having one.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.reason);
        EXPECT_EQ(memoryimage::reasonText(row.path.toStdString(), row.systemError), row.reason);
    }
    // And as the loads and saves report them.
    memoryimage::Report report;
    // Here the error comes from a real attempt on a folder, and the report must carry the same
    // words as the table's EISDIR row.
    EXPECT_NE(memoryimage::loadIntoRam(folder.toStdString(), ram.data(), 0, nullptr, &report), Status::Ok);
    EXPECT_EQ(report.reason, "c'est un dossier");
    EXPECT_NE(memoryimage::saveFromRam(folder.toStdString(), ram.data(), 0, 1, &report), Status::Ok);
    EXPECT_EQ(report.reason, "c'est un dossier");
}

} // namespace
