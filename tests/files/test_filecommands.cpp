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
    int fileSize;     // -1: the file dialog is cancelled; -2: a file that opens but cannot be read
    bool answerAddress; // false: the address dialog is cancelled
    const char *address;
    const char *message; // nullptr: the command ends silently; a second line after "\n"
    int first, last;   // RAM range changed, -1 for none
    QMessageBox::Icon icon = QMessageBox::Information;
};

// A file the file dialog offers and that opens, but whose every read fails:
// the process's own memory, read from address 0.
const QString unreadableFile = QStringLiteral("/proc/self/mem");

class LoadRange : public FileCommands, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadRange, CopiesWhatFitsAndReports)
{
    const LoadCase c = GetParam();
    DialogScript script;
    if (c.fileSize == -1)
        script.cancelFile();
    else if (c.fileSize == -2)
        script.file(unreadableFile);
    else
        script.file(makeFile("image.bin", c.fileSize));
    if (c.fileSize == -1)
        ; // the command ends with the file dialog
    else if (c.answerAddress)
        script.text(QString::fromLatin1(c.address));
    else
        script.cancelText();
    if (c.message)
        script.message();

    filecommands::loadRange(&window, ram.data());

    EXPECT_TRUE(script.done());
    const QStringList expected = c.message ? QStringList{loadTitle + " | " + QString::fromUtf8(c.message)} : QStringList{};
    EXPECT_EQ(script.messages(), expected);
    if (c.message) {
        ASSERT_EQ(script.seen().size(), c.answerAddress ? 3 : 2);
        EXPECT_EQ(script.seen().back().icon, c.icon);
    }
    EXPECT_EQ(changedRange(), std::make_pair(c.first, c.last));
    if (c.first >= 0) {
        EXPECT_EQ(ram[c.first], 1); // byte 0 of the file lands at the typed address
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadRange, ::testing::Values(
    LoadCase{"SixteenBytesAt100", 16, true, "100", "Téléchargement effectué !\n16 octets chargés en 0100–010F", 0x100,
             0x10F},
    LoadCase{"OneByte", 1, true, "7ff", "Téléchargement effectué !\n1 octet chargé en 07FF", 0x7FF, 0x7FF},
    LoadCase{"WholeRamAt0", 2048, true, "0", "Téléchargement effectué !\n2048 octets chargés en 0000–07FF", 0, 0x7FF},
    LoadCase{"TruncatedAt7F0", 2048, true, "7f0",
             "Téléchargement effectué !\n16 octets chargés en 07F0–07FF ; 2032 octets au-delà de la RAM ignorés", 0x7F0,
             0x7FF},
    LoadCase{"LongFileAt780", 1048576, true, "780",
             "Téléchargement effectué !\n128 octets chargés en 0780–07FF ; 1 048 448 octets au-delà de la RAM ignorés",
             0x780, 0x7FF},
    LoadCase{"EmptyFile", 0, true, "100", "Téléchargement effectué !\nfichier vide : rien n'a été chargé", -1, -1},
    LoadCase{"AboveTheBoard", 16, true, "E000",
             "Adresse invalide !\nE000 est hors de la plage permise : de 0000 à 07FF.", -1, -1, QMessageBox::Warning},
    // The RAM holds nothing at 0x800 and above: refused instead of a
    // success message for a load that copied nothing.
    LoadCase{"JustPastRam", 16, true, "800", "Adresse invalide !\n0800 est hors de la plage permise : de 0000 à 07FF.",
             -1, -1, QMessageBox::Warning},
    LoadCase{"HighInTheGap", 16, true, "DFFF",
             "Adresse invalide !\nDFFF est hors de la plage permise : de 0000 à 07FF.", -1, -1, QMessageBox::Warning},
    LoadCase{"NotHexadecimal", 16, true, "g1",
             "Adresse invalide !\n« g1 » n'est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; adresses valides : "
             "de 0000 à 07FF.", -1, -1, QMessageBox::Warning},
    LoadCase{"Negative", 16, true, "-1",
             "Adresse invalide !\n« -1 » n'est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; adresses valides : "
             "de 0000 à 07FF.", -1, -1, QMessageBox::Warning},
    LoadCase{"TooLongForAnyAddress", 16, true, "123456789",
             "Adresse invalide !\n123456789 est hors de la plage permise : de 0000 à 07FF.", -1, -1,
             QMessageBox::Warning},
    LoadCase{"EmptyAddress", 16, true, "", nullptr, -1, -1},
    LoadCase{"AddressCancelled", 16, false, "", nullptr, -1, -1},
    // A cancelled file dialog ends the command: no address asked, nothing said.
    LoadCase{"FileCancelled", -1, false, "", nullptr, -1, -1},
    // Opens, then every read fails: the system's own words for it.
    LoadCase{"Unreadable", -2, true, "100", "Erreur de chargement !\nmem : Input/output error", -1, -1,
             QMessageBox::Warning}),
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

// Every file dialog starts in the folder of the file chosen last in this run
// (any command), the home folder the first time, and again the home folder
// once that folder has gone.
TEST_F(FileCommands, DialogsOpenInTheFolderUsedLast)
{
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("sub")));
    QFile image(path("sub/image.bin"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("ab");
    image.close();
    const auto directoryOf = [](const DialogScript &script) { return QDir(script.seen()[0].directory); };
    {
        DialogScript script;
        script.file(path("sub/image.bin")).message();
        filecommands::openRam(&window, ram.data());
        EXPECT_EQ(directoryOf(script), QDir(home.path()));
    }
    {
        DialogScript script;
        script.cancelFile();
        filecommands::saveRam(&window, ram.data());
        EXPECT_EQ(directoryOf(script), QDir(path("sub")));
    }
    {
        // A cancelled dialog leaves the rule as it was.
        DialogScript script;
        script.cancelFile();
        filecommands::chooseRom(&window);
        EXPECT_EQ(directoryOf(script), QDir(path("sub")));
    }
    ASSERT_TRUE(QDir(path("sub")).removeRecursively());
    DialogScript script;
    script.cancelFile();
    filecommands::openRam(&window, ram.data());
    EXPECT_EQ(directoryOf(script), QDir(home.path()));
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
    if (c.message)
        script.message();

    filecommands::saveRange(&window, ram.data());

    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages(),
              c.message ? QStringList{saveTitle + " | " + QString::fromUtf8(c.message)} : QStringList{});
    if (c.bytes < 0) {
        EXPECT_FALSE(QFile::exists(target));
        return;
    }
    const uint32_t start = QString::fromLatin1(c.start).toUInt(nullptr, 16);
    const QByteArray expected(reinterpret_cast<const char *>(ram.data() + start), c.bytes);
    EXPECT_EQ(contents(target), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveRange, ::testing::Values(
    SaveCase{"LastTwoBytes", "7FE", "7FF", true, "Sauvegarde effectuée !\n2 octets de 07FE–07FF sauvegardés dans range.bin", 2},
    SaveCase{"WholeRam", "0", "7ff", true, "Sauvegarde effectuée !\n2048 octets de 0000–07FF sauvegardés dans range.bin", 2048},
    SaveCase{"StartAtLastByte", "7FF", nullptr, false,
             "Adresse invalide !\n07FF est hors de la plage permise : de 0000 à 07FE.", -1},
    SaveCase{"SingleByteRange", "10", "10", true,
             "Adresse invalide !\n0010 est hors de la plage permise : de 0011 à 07FF.", -1},
    SaveCase{"EndBeforeStart", "20", "10", true,
             "Adresse invalide !\n0010 est hors de la plage permise : de 0021 à 07FF.", -1},
    SaveCase{"EndPastRam", "0", "800", true, "Adresse invalide !\n0800 est hors de la plage permise : de 0001 à 07FF.",
             -1},
    SaveCase{"StartNotHex", "g1", nullptr, false,
             "Adresse invalide !\n« g1 » n'est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; adresses valides : "
             "de 0000 à 07FE.", -1},
    SaveCase{"StartEmpty", "", nullptr, false,
             "Adresse invalide !\nAucune adresse n'a été tapée ; adresses valides : de 0000 à 07FE.", -1},
    SaveCase{"EndEmpty", "10", "", true,
             "Adresse invalide !\nAucune adresse n'a été tapée ; adresses valides : de 0011 à 07FF.", -1},
    // Cancelled: the command ends without a word.
    SaveCase{"StartCancelled", nullptr, nullptr, false, nullptr, -1},
    SaveCase{"EndCancelled", "10", nullptr, true, nullptr, -1}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

TEST_F(FileCommands, SaveRangeWithoutAFileEndsSilently)
{
    DialogScript script;
    script.cancelFile();
    filecommands::saveRange(&window, ram.data());
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.seen().size(), 1); // no address asked
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(FileCommands, SaveIntoAMissingFolderReportsAWriteErrorAndKeepsNothing)
{
    const QString target = path("no-such-folder/range.bin");
    DialogScript script;
    script.file(target).text("0").text("10").message();
    filecommands::saveRange(&window, ram.data());
    EXPECT_EQ(script.messages(), QStringList{saveTitle + " | Erreur d'écriture !\nrange.bin : dossier introuvable"});
    EXPECT_EQ(script.seen().back().icon, QMessageBox::Warning);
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
        EXPECT_EQ(script.messages(),
                  QStringList{"Sauvegarder | Sauvegarde effectuée !\n2048 octets de 0000–07FF sauvegardés dans ram.bin"});
        EXPECT_EQ(script.seen()[0].title, "Sauver zone mémoire en Fichier BIN");
    }
    EXPECT_EQ(contents(target).size(), 2048);
    ram.fill(0);
    DialogScript script;
    script.file(target).message();
    filecommands::openRam(&window, ram.data());
    // The title has a trailing blank.
    EXPECT_EQ(script.messages(), QStringList{"Ouvrir  | Téléchargement effectué !\n2048 octets chargés en 0000–07FF"});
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

// Cancelling is the user's choice, not an error: nothing is said.
TEST_F(FileCommands, CancelledWholeRamDialogsSayNothing)
{
    for (const auto command : {+[](QWidget *w, uint8_t *r) { filecommands::openRam(w, r); },
                               +[](QWidget *w, uint8_t *r) { filecommands::saveRam(w, r); }}) {
        DialogScript script;
        script.cancelFile();
        command(&window, ram.data());
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(QLatin1Char(' ')).toStdString();
    }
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
    EXPECT_FALSE(filecommands::romImageReadable(path("vanished.bin"), &bytes));
    EXPECT_EQ(script.messages(), QStringList{"Critical Error | Error loading ROM !\nvanished.bin : fichier introuvable"});
    EXPECT_TRUE(filecommands::romImageReadable(image, &bytes));
    EXPECT_EQ(bytes.size(), 2048);
}

// "Charger ROM" with files that are not whole images: one that opens but
// cannot be read is an error; an empty or short one (its vectors missing)
// is loaded only when the user says so, No being the default.
struct RomCase
{
    const char *name;
    int size; // -1: a file that opens but cannot be read
    QMessageBox::StandardButton answer;
    const char *message; // "title | text" of the box shown
    bool chosen;
};

class RomChoice : public FileCommands, public ::testing::WithParamInterface<RomCase> {};

TEST_P(RomChoice, AsksOrRefuses)
{
    const RomCase c = GetParam();
    const QString image = c.size < 0 ? unreadableFile : makeFile("SHORT.BIN", c.size);
    DialogScript script;
    script.file(image).press(c.answer);
    EXPECT_EQ(filecommands::chooseRom(&window), c.chosen ? image : QString());
    EXPECT_EQ(script.messages(), QStringList{QString::fromUtf8(c.message)});
    ASSERT_EQ(script.seen().size(), 2);
    if (c.size >= 0) {
        EXPECT_EQ(script.seen()[1].defaultButton, QMessageBox::No);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RomChoice, ::testing::Values(
    RomCase{"Unreadable", -1, QMessageBox::Ok, "Critical Error | Error loading ROM !\nmem : Input/output error", false},
    RomCase{"EmptyDeclined", 0, QMessageBox::No,
            "Charger ROM | Ce fichier ne contient que 0 octets (2048 attendus) : les vecteurs manquent. Charger quand "
            "même ?", false},
    RomCase{"ShortAccepted", 2047, QMessageBox::Yes,
            "Charger ROM | Ce fichier ne contient que 2047 octets (2048 attendus) : les vecteurs manquent. Charger "
            "quand même ?", true}),
    [](const ::testing::TestParamInfo<RomCase> &info) { return std::string(info.param.name); });

}
