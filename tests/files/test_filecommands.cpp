// The file commands as a user meets them: the dialogs they open, the
// messages they show, and what ends up in RAM or on disk.
#include "dialogscript.h"
#include "filecommands.h"
#include "logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

const QString loadTitle = QStringLiteral("Chargement en mémoire");
const QString saveTitle = QStringLiteral("Sauver zone mémoire");

class FileCommands : public ::testing::Test
{
protected:
    FileCommands()
    {
        // The dialogs start in the home directory; keep them out of the real one.
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        ram.fill(0xEE);
    }
    ~FileCommands() override { qputenv("HOME", savedHome); }

    QString path(const char *name) const { return home.filePath(QString::fromLatin1(name)); }

    // A file whose byte i is (i + 1) & 0xFF.
    QString makeFile(const char *name, int size) const
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i + 1);
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }

    QByteArray contents(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // RAM addresses whose byte differs from the 0xEE fill.
    std::pair<int, int> changedRange() const
    {
        int first = -1, last = -1;
        for (int a = 0; a < 2048; ++a)
            if (ram[a] != 0xEE) {
                if (first < 0)
                    first = a;
                last = a;
            }
        return {first, last};
    }

    QTemporaryDir home;
    QByteArray savedHome;
    QWidget window;
    std::array<uint8_t, 2048> ram;
};

struct LoadCase
{
    const char *name;
    int fileSize;     // -1: the file dialog is cancelled
    bool answerAddress; // false: the address dialog is cancelled
    const char *address;
    const char *message; // nullptr: the command ends silently
    int first, last;   // RAM range changed, -1 for none
};

class LoadRange : public FileCommands, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadRange, CopiesWhatFitsAndReports)
{
    const LoadCase c = GetParam();
    DialogScript script;
    if (c.fileSize < 0)
        script.cancelFile();
    else
        script.file(makeFile("image.bin", c.fileSize));
    if (c.answerAddress)
        script.text(QString::fromLatin1(c.address));
    else
        script.cancelText();
    if (c.message)
        script.message();

    filecommands::loadRange(&window, ram.data());

    EXPECT_TRUE(script.done());
    const QStringList expected = c.message ? QStringList{loadTitle + " | " + QString::fromUtf8(c.message)} : QStringList{};
    EXPECT_EQ(script.messages(), expected);
    EXPECT_EQ(changedRange(), std::make_pair(c.first, c.last));
    if (c.first >= 0) {
        EXPECT_EQ(ram[c.first], 1); // byte 0 of the file lands at the typed address
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadRange, ::testing::Values(
    LoadCase{"SixteenBytesAt100", 16, true, "100", "Téléchargement effectué !", 0x100, 0x10F},
    LoadCase{"WholeRamAt0", 2048, true, "0", "Téléchargement effectué !", 0, 0x7FF},
    LoadCase{"TruncatedAt7F0", 2048, true, "7f0", "Téléchargement effectué !", 0x7F0, 0x7FF},
    LoadCase{"EmptyFile", 0, true, "100", "Téléchargement effectué !", -1, -1},
    LoadCase{"AboveTheBoard", 16, true, "E000", "Adresse invalide !", -1, -1},
    // The RAM holds nothing at 0x800 and above: refused instead of a
    // success message for a load that copied nothing.
    LoadCase{"JustPastRam", 16, true, "800", "Adresse invalide !", -1, -1},
    LoadCase{"HighInTheGap", 16, true, "DFFF", "Adresse invalide !", -1, -1},
    LoadCase{"NotHexadecimal", 16, true, "g1", "Adresse invalide !", -1, -1},
    LoadCase{"Negative", 16, true, "-1", "Adresse invalide !", -1, -1},
    LoadCase{"EmptyAddress", 16, true, "", nullptr, -1, -1},
    LoadCase{"AddressCancelled", 16, false, "", nullptr, -1, -1},
    LoadCase{"FileCancelled", -1, true, "100", "Erreur de chargement !", -1, -1}),
    [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST_F(FileCommands, LoadAsksWithTheCaptionsOfTheCommand)
{
    DialogScript script;
    script.file(makeFile("image.bin", 4)).text("0").message();
    filecommands::loadRange(&window, ram.data());
    ASSERT_EQ(script.seen().size(), 3);
    EXPECT_EQ(script.seen()[0].title, "Chargement fichier Binaire");
    EXPECT_EQ(script.seen()[0].text, "Fichiers (*.bin)");
    EXPECT_EQ(QDir(script.seen()[0].directory), QDir(home.path()));
    EXPECT_EQ(script.seen()[1].title, loadTitle);
    EXPECT_EQ(script.seen()[1].text, "Adresse de chargement (hexadécimal) ?");
}

struct SaveCase
{
    const char *name;
    const char *start; // nullptr: the start dialog is cancelled
    const char *end;   // nullptr: never asked, or cancelled when start was valid
    bool endAsked;
    const char *message;
    int bytes; // file length written, -1 none
};

class SaveRange : public FileCommands, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveRange, WritesTheInclusiveRangeOrRefuses)
{
    const SaveCase c = GetParam();
    for (int a = 0; a < 2048; ++a)
        ram[a] = uint8_t(a * 7);
    const QString target = path("range.bin");
    DialogScript script;
    script.file(target);
    if (c.start)
        script.text(QString::fromLatin1(c.start));
    else
        script.cancelText();
    if (c.endAsked) {
        if (c.end)
            script.text(QString::fromLatin1(c.end));
        else
            script.cancelText();
    }
    script.message();

    filecommands::saveRange(&window, ram.data());

    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages(), QStringList{saveTitle + " | " + QString::fromUtf8(c.message)});
    if (c.bytes < 0) {
        EXPECT_FALSE(QFile::exists(target));
        return;
    }
    const uint32_t start = QString::fromLatin1(c.start).toUInt(nullptr, 16);
    const QByteArray expected(reinterpret_cast<const char *>(ram.data() + start), c.bytes);
    EXPECT_EQ(contents(target), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveRange, ::testing::Values(
    SaveCase{"LastTwoBytes", "7FE", "7FF", true, "Sauvegarde effectuée !", 2},
    SaveCase{"WholeRam", "0", "7ff", true, "Sauvegarde effectuée !", 2048},
    SaveCase{"StartAtLastByte", "7FF", nullptr, false, "Adresse invalide !", -1},
    SaveCase{"SingleByteRange", "10", "10", true, "Adresse invalide !", -1},
    SaveCase{"EndBeforeStart", "20", "10", true, "Adresse invalide !", -1},
    SaveCase{"EndPastRam", "0", "800", true, "Adresse invalide !", -1},
    SaveCase{"StartNotHex", "g1", nullptr, false, "Adresse invalide !", -1},
    SaveCase{"StartEmpty", "", nullptr, false, "Adresse invalide !", -1},
    SaveCase{"StartCancelled", nullptr, nullptr, false, "Adresse invalide !", -1},
    SaveCase{"EndEmpty", "10", "", true, "Adresse invalide !", -1},
    SaveCase{"EndCancelled", "10", nullptr, true, "Adresse invalide !", -1}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

TEST_F(FileCommands, SaveRangeWithoutAFileReportsAWriteError)
{
    DialogScript script;
    script.cancelFile().text("0").text("10").message();
    filecommands::saveRange(&window, ram.data());
    EXPECT_EQ(script.messages(), QStringList{saveTitle + " | Erreur d'écriture !"});
}

TEST_F(FileCommands, SaveIntoAMissingFolderReportsAWriteErrorAndKeepsNothing)
{
    const QString target = path("no-such-folder/range.bin");
    DialogScript script;
    script.file(target).text("0").text("10").message();
    filecommands::saveRange(&window, ram.data());
    EXPECT_EQ(script.messages(), QStringList{saveTitle + " | Erreur d'écriture !"});
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(FileCommands, SavedRangeLoadsBackUnchanged)
{
    for (int a = 0; a < 2048; ++a)
        ram[a] = uint8_t(a ^ (a >> 3));
    const std::array<uint8_t, 2048> original = ram;
    const QString target = path("all.bin");
    {
        DialogScript script;
        script.file(target).text("0").text("7FF").message();
        filecommands::saveRange(&window, ram.data());
    }
    ram.fill(0);
    DialogScript script;
    script.file(target).text("0").message();
    filecommands::loadRange(&window, ram.data());
    EXPECT_EQ(ram, original);
}

TEST_F(FileCommands, SaveAndOpenRestoreTheWholeRam)
{
    for (int a = 0; a < 2048; ++a)
        ram[a] = uint8_t(a * 13 + 5);
    const std::array<uint8_t, 2048> original = ram;
    const QString target = path("ram.bin");
    {
        DialogScript script;
        script.file(target).message();
        filecommands::saveRam(&window, ram.data());
        EXPECT_EQ(script.messages(), QStringList{"Sauvegarder | Sauvegarde effectuée !"});
        EXPECT_EQ(script.seen()[0].title, "Sauver zone mémoire en Fichier BIN");
    }
    EXPECT_EQ(contents(target).size(), 2048);
    ram.fill(0);
    DialogScript script;
    script.file(target).message();
    filecommands::openRam(&window, ram.data());
    EXPECT_EQ(script.messages(), QStringList{"Ouvrir  | Téléchargement effectué !"}); // the title has a trailing blank
    EXPECT_EQ(ram, original);
}

struct OpenCase
{
    int fileSize;
    int last; // last RAM address changed
};

class OpenRam : public FileCommands, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenRam, FillsFromZeroAsFarAsTheFileGoes)
{
    DialogScript script;
    script.file(makeFile("ram.bin", GetParam().fileSize)).message();
    filecommands::openRam(&window, ram.data());
    EXPECT_EQ(changedRange(), std::make_pair(0, GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OpenRam, ::testing::Values(OpenCase{10, 9}, OpenCase{2048, 0x7FF},
                                                           OpenCase{3000, 0x7FF}));

TEST_F(FileCommands, CancelledWholeRamDialogsReportTheirErrors)
{
    {
        DialogScript script;
        script.cancelFile().message();
        filecommands::openRam(&window, ram.data());
        EXPECT_EQ(script.messages(), QStringList{"Ouvrir | Erreur de chargement !"});
    }
    DialogScript script;
    script.cancelFile().message();
    filecommands::saveRam(&window, ram.data());
    EXPECT_EQ(script.messages(), QStringList{"Sauvegarder | Erreur d'écriture !"});
    EXPECT_EQ(changedRange(), std::make_pair(-1, -1));
}

TEST_F(FileCommands, RomChoiceReadsTheImageBeforeAnythingIsReplaced)
{
    const QString image = makeFile("MONITOR.BIN", 4096);
    {
        DialogScript script;
        script.file(image);
        QByteArray bytes;
        EXPECT_EQ(filecommands::chooseRom(&window, &bytes), image);
        EXPECT_EQ(bytes.size(), 2048); // read once, its first half
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, "Ouverture Fichier ROM ");
        EXPECT_EQ(script.seen()[0].text, "Fichiers (*.BIN *.ROM);;(*.*)");
        EXPECT_TRUE(script.messages().isEmpty());
    }
    {
        DialogScript script;
        script.cancelFile();
        QByteArray bytes;
        EXPECT_TRUE(filecommands::chooseRom(&window, &bytes).isEmpty());
        EXPECT_TRUE(script.messages().isEmpty());
    }
    // An image that cannot be read (a file dialog only offers existing
    // files, so the read is checked on its own): the critical box and no
    // path for the caller, so the running machine stays.
    DialogScript script;
    script.message();
    QByteArray bytes;
    EXPECT_FALSE(filecommands::readRom(path("vanished.bin"), &bytes));
    EXPECT_EQ(script.messages(), QStringList{"Critical Error | Error loading ROM !"});
    EXPECT_TRUE(filecommands::readRom(image, &bytes));
}

}
