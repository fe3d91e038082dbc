// The window's program commands with their dialogs answered, and files
// dropped on the window: each kind goes where it belongs, and a program
// assembled by tarrasm runs with one Cnt and brings its labels.
#include "cli.h"
#include "debugpanels.h"
#include "dialogscript.h"
#include "mainwindow.h"
#include "programloader.h"
#include "records.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// Gives each test its own window and its own folder. The window's timer is stopped, so emulated
// time passes through runTicks and a test can look at RAM between two steps.
class WindowProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedHome = qgetenv("HOME");
        // Must come before the window is built, so that whatever it looks up under HOME during
        // construction falls in the temporary folder.
        qputenv("HOME", folder.path().toLocal8Bit());
        window = std::make_unique<MainWindow>();
        window->timer->stop(); // the test decides when the machine runs
        runTicks(50);          // the monitor signs on
    }
    void TearDown() override { qputenv("HOME", savedHome); }

    // Returns the full path, and replaces a file of the same name, which the reload test depends
    // on. The QFile closes on return, so the bytes are on disk before the path is used. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A bare string literal would convert equally well to QByteArray and to std::string, so
    // callers with literal text wrap it in one of the two.
    QString writeFile(const char *name, const std::string &text) { return writeFile(name, QByteArray::fromStdString(text)); }

    QByteArray readFile(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Reads the chip's storage directly. The mask folds the address into 2 KiB: 0801 reads the
    // same cell as 0001.
    uint8_t ram(uint16_t address) { return window->board.ram->storage()[address & 0x7FF]; }
    // The program counter the monitor will resume from on Cnt, stored high byte first: 01 then 00
    // gives 0100.
    uint16_t savedPc()
    {
        const uint16_t at = programloader::monitorSavedPcAddress();
        return uint16_t(ram(at) << 8 | ram(uint16_t(at + 1)));
    }

    // Calls the update directly, one call per tick, without going through the event loop.
    void runTicks(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            window->update();
    }

    // A drop of these files on the window, as a file manager makes it; the
    // window answers it once the drop is over.
    void drop(const QStringList &paths, DialogScript &script)
    {
        // Both events keep a pointer to this object, so it has to outlive the two sendEvent calls.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // A drop is delivered to a window that has accepted the drag first, so acceptance is
        // checked before the drop is sent.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        // The files are opened from the event loop, after sendEvent has returned. The five-second
        // limit turns a dialog that never comes into a failed test instead of a hang.
        QElapsedTimer clock;
        clock.start();
        while (!script.done() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        // A script that expects no dialog has nothing to wait for, so this last pass is what lets
        // the window open a tape or a ROM.
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the window goes before the folder it may still
    // use.
    QTemporaryDir folder;
    QByteArray savedHome;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowProgram, EditionMenuHoldsTheProgramCommands)
{
    // The texts are compared with their ampersands, so moving a keyboard mnemonic to another
    // letter fails the test too.
    const QList<QAction *> actions = window->ui->menuEdition->actions();
    QStringList texts;
    for (QAction *action : actions)
        texts << action->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Charger &programme (S19, HEX, BIN)...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sauver pro&gramme...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Charger s&ymboles...")));
    EXPECT_EQ(window->actionChargerProgramme->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

TEST_F(WindowProgram, LoadListsRangesAndPutsTheStartInTheMonitor)
{
    // The four digits that open each record's text are its address. The data records put three
    // bytes at 0100 and two at 0200, and the S9 record gives the start.
    const QString path = writeFile("prog.s19", records::s('0', "00007072") + records::s('1', "0100860A3F") +
                                                   records::s('1', "0200AABB") + records::s('9', "0100"));
    // Same folder and same base name as the program: it is loaded along with it, without a dialog
    // of its own.
    writeFile("prog.sym", std::string("START EQU $0100\nTABLE EQU $0200\n"));
    DialogScript script;
    // The script answers dialogs in this order, first the file choice, then the closing message.
    // Both are recorded in seen().
    script.file(path).message();
    window->actionChargerProgramme->trigger();
    ASSERT_EQ(script.seen().size(), 2);
    EXPECT_NE(script.seen()[0].text.indexOf(QStringLiteral("S-records (*.s19 *.srec *.mot *.s28 *.s37)")), -1);
    EXPECT_NE(script.seen()[0].text.indexOf(QStringLiteral("Intel HEX (*.hex *.ihx)")), -1);
    // Ranges include both ends, so 0100-0102 is three bytes, and the hole between the two ranges
    // is not counted in the total of five.
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Charger programme | Programme chargé : prog.s19\n"
                                         "0100-0102 : 3 octets\n0200-0201 : 2 octets\nTotal : 5 octets\n"
                                         "Départ : 0100\nCnt lance le programme, Go montre son adresse.\n"
                                         "Symboles : 2 lus (prog.sym)")});
    EXPECT_EQ(ram(0x100), 0x86);
    EXPECT_EQ(ram(0x201), 0xBB);
    // The start is written where the monitor keeps the saved PC, which is what makes Cnt begin
    // there.
    EXPECT_EQ(savedPc(), 0x0100);
    EXPECT_EQ(window->symbols.nameAt(0x0200), "TABLE");
}

TEST_F(WindowProgram, RefusedFileChangesNothingAndSaysWhy)
{
    // A marker at an address that the first, valid record of the file would overwrite with 01.
    window->board.ram->storage()[0x100] = 0x55;
    // The second record's bytes 02 01 10 00 01 02 add up to 16 hexadecimal, and the checksum is
    // the two's complement of that, EA. The file says 0A.
    const QString path = writeFile("bad.hex", records::hex(0, 0x100, "0102") + ":0201100001020A\n");
    DialogScript script;
    script.file(path).message();
    window->actionChargerProgramme->trigger();
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Charger programme | Programme refusé : bad.hex\n"
                                         "ligne 2 : somme de contrôle EA attendue, 0A lue\nRien n'a été chargé.")});
    EXPECT_EQ(script.seen().value(1).icon, QMessageBox::Warning); // a failure, as for every file command
    // The marker survives, so the file is checked to its end before anything is written to RAM.
    EXPECT_EQ(ram(0x100), 0x55);
}

// A file named as records is read as records: no address is asked, and the
// reason it holds none is said.
TEST_F(WindowProgram, RecordFilesByNameAreNeverTakenForBinaries)
{
    // The noise is computed, not random, so a failure can be repeated. Its first byte is 11,
    // already a control character.
    QByteArray noise(300, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(i * 37 + 11);
    // Four ways to hold no record: nothing at all, binary noise, ordinary text, and a byte-order
    // mark with nothing after it.
    const struct
    {
        const char *name;
        QByteArray content;
        const char *reason;
    } cases[] = {
        {"empty.s19", QByteArray(), "le fichier est vide"},
        {"noise.s19", noise, "pas un fichier texte : octet de contrôle"},
        {"text.hex", QByteArray("LDA #1\n"), "ligne 1 : ni S-records ni Intel HEX"},
        {"mark.srec", QByteArray("\xEF\xBB\xBF"), "le fichier ne contient aucun enregistrement"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(c.name, c.content);
        DialogScript script;
        script.file(path).message();
        window->actionChargerProgramme->trigger();
        // Two dialogs are the file choice and the refusal. Treating the file as a binary would
        // have put an address prompt between them.
        ASSERT_EQ(script.seen().size(), 2) << "no address was to be asked";
        // Compared as a beginning, because the message may go on after the reason, for instance
        // with a position.
        EXPECT_TRUE(script.messages().value(0).startsWith(
            QStringLiteral("Charger programme | Programme refusé : %1\n%2").arg(QLatin1String(c.name), QString::fromUtf8(c.reason))))
            << script.messages().value(0).toStdString();
    }
    // A byte-order mark before good records is skipped.
    const QString marked = writeFile("marked.s19", "\xEF\xBB\xBF" + records::s('1', "0100AA") + records::s('9', "0100"));
    DialogScript script;
    script.file(marked).message();
    window->actionChargerProgramme->trigger();
    EXPECT_EQ(ram(0x100), 0xAA);
}

// Records without an end record (an S-record tool's output when given no
// start) load with no start; data over the monitor's own RAM is said to be.
TEST_F(WindowProgram, NoEndRecordAndTheMonitorsRamAreSaid)
{
    // The S5 record gives the number of data records, two here, and no S9 follows it. The second
    // data record falls on 07E8, inside the monitor's area 0780-07FF.
    const QString path = writeFile("tool.s19", records::s('1', "0100863F") + records::s('1', "07E80100") +
                                                   records::s('5', "0002"));
    DialogScript script;
    script.file(path).message();
    window->actionChargerProgramme->trigger();
    // The whole message is compared, so this also checks that no start line and no hint about Cnt
    // appear when the file gives no start.
    EXPECT_EQ(script.messages().value(0),
              QStringLiteral("Charger programme | Programme chargé : tool.s19\n0100-0101 : 2 octets\n"
                             "07E8-07E9 : 2 octets\nTotal : 4 octets\n"
                             "Attention : le programme écrit sur la pile et les variables du moniteur (0780-07FF) ; "
                             "le moniteur peut s'arrêter ou se perdre."));
    // The warning does not hold the load back: the bytes are written over the monitor's area all
    // the same.
    EXPECT_EQ(ram(0x7E8), 0x01);
}

TEST_F(WindowProgram, BinaryByContentAsksItsAddress)
{
    // Neither the name nor the content points to records, so the file is taken as raw bytes, which
    // carry no address of their own.
    const QString path = writeFile("code.dat", QByteArray("\x86\x42\x3F", 3));
    DialogScript script;
    // The answer is read as hexadecimal without a prefix, so 300 means 0300.
    script.file(path).text(QStringLiteral("300")).message();
    window->actionChargerProgramme->trigger();
    ASSERT_EQ(script.seen().size(), 3);
    EXPECT_EQ(script.seen()[1].text, QStringLiteral("Adresse de chargement (hexadécimal) ?"));
    EXPECT_EQ(ram(0x300), 0x86);
    EXPECT_EQ(ram(0x302), 0x3F);
    // Raw bytes give no start either, so the message ends with the total.
    EXPECT_EQ(script.messages().value(0),
              QStringLiteral("Charger programme | Programme chargé : code.dat\n0300-0302 : 3 octets\nTotal : 3 octets"));
}

// Save as each format (chosen by the file dialog's filter), then load back
// into a cleared RAM: the same bytes and start.
TEST_F(WindowProgram, SavedProgramLoadsBackInEitherFormat)
{
    // Fills 0180-01BF with the values 1, 4, 7 up to 190. They are all different and none is zero,
    // so a shifted or missing byte stands out against a cleared RAM.
    for (int i = 0; i < 0x40; ++i)
        window->board.ram->storage()[0x180 + i] = uint8_t(i * 3 + 1);
    // The filter chosen in the dialog must match the window's text exactly to be selected.
    // firstLine tells the formats apart: an S0 header, or an Intel record of 10 hexadecimal, that
    // is 16, data bytes.
    const struct
    {
        const char *file;
        const char *filter;
        const char *firstLine;
    } formats[] = {{"out.s19", "S-records (*.s19 *.srec *.mot *.s28 *.s37)", "S0"},
                   {"out.hex", "Intel HEX (*.hex *.ihx)", ":10"}};
    // The rounds are linked: the second format saves the bytes that the first one loaded back.
    for (const auto &format : formats) {
        const QString path = folder.filePath(QString::fromLatin1(format.file));
        DialogScript save;
        // Done by hand because script.file() gives a path but no filter. An ASSERT in here leaves
        // the lambda and not the test.
        save.then([&](QWidget *dialog) {
                auto *files = qobject_cast<QFileDialog *>(dialog);
                ASSERT_NE(files, nullptr);
                files->selectNameFilter(QString::fromLatin1(format.filter));
                files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
                // Queued, so the dialog closes from its own event loop once this callback has
                // returned.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            })
            .text(QStringLiteral("180"))
            .text(QStringLiteral("1BF"))
            .then([](QWidget *dialog) {
                // The start is offered as the range's first address.
                auto *line = dialog->findChild<QLineEdit *>();
                ASSERT_NE(line, nullptr);
                EXPECT_EQ(line->text(), QStringLiteral("0180"));
                // A start different from the offered one shows that the typed value is saved, and
                // not the first address of the range.
                line->setText(QStringLiteral("184"));
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            })
            .message();
        window->actionSauverProgramme->trigger();
        EXPECT_TRUE(save.messages().value(0).startsWith(QStringLiteral("Sauver programme | Sauvegarde effectuée !")))
            << save.messages().join('/').toStdString();
        // Looks at the file itself, because loading it back would succeed in either format.
        EXPECT_TRUE(readFile(path).startsWith(format.firstLine)) << format.file;

        // Clears 0000-06FF and stops there, which leaves the monitor's stack and variables at
        // 0780-07FF intact.
        std::fill(window->board.ram->storage(), window->board.ram->storage() + 0x700, 0);
        DialogScript load;
        load.file(path).message();
        window->actionChargerProgramme->trigger();
        for (int i = 0; i < 0x40; ++i)
            ASSERT_EQ(ram(uint16_t(0x180 + i)), uint8_t(i * 3 + 1)) << format.file << " " << i;
        // The cells just before and just after the range stay zero, so the saved range includes
        // both its ends and nothing more.
        EXPECT_EQ(ram(0x17F), 0);
        EXPECT_EQ(ram(0x1C0), 0);
        EXPECT_EQ(savedPc(), 0x184) << format.file;
    }
}

TEST_F(WindowProgram, SaveRefusesARangeOutsideTheRam)
{
    DialogScript script;
    // 0800 is one past the last RAM address. The end is refused as soon as it is given, so the
    // script has no answer for a start address.
    script.file(folder.filePath("x.s19")).text(QStringLiteral("700")).text(QStringLiteral("800")).message();
    window->actionSauverProgramme->trigger();
    // The lower bound shown is the first address just entered, not 0000, since an end before it
    // would make no range.
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Sauver programme | Adresse invalide !\n0800 est hors de la plage permise : "
                                         "de 0700 à 07FF.")});
    EXPECT_EQ(script.seen().value(3).icon, QMessageBox::Warning);
    EXPECT_FALSE(QFile::exists(folder.filePath("x.s19")));
}

// A save that cannot be written says which file and why, as a failure.
TEST_F(WindowProgram, SaveThatCannotBeWrittenNamesTheFileAndTheReason)
{
    // The folder "missing" is not created, so the failure comes when the file is opened for
    // writing, after the questions have been answered.
    const QString path = folder.filePath("missing/prog.s19");
    DialogScript script;
    script.file(path).text(QStringLiteral("100")).text(QStringLiteral("10B")).text(QStringLiteral("100")).message();
    window->actionSauverProgramme->trigger();
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Sauver programme | Erreur d'écriture !\nprog.s19 : dossier introuvable")});
    // File, first address, last address, start and message make five dialogs. ASSERT, because the
    // next line indexes the fifth.
    ASSERT_EQ(script.seen().size(), 5) << script.messages().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(script.seen()[4].icon, QMessageBox::Warning);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(WindowProgram, MalformedSymbolsAreReportedAndTheKnownOnesKept)
{
    // Put in without a dialog, to stand for symbols the user already had.
    ASSERT_TRUE(window->symbols.readText("MINE EQU $0123\n", nullptr));
    // The first line is good and the second is not, so a reader that stored symbols as it went
    // would have replaced MINE.
    const QString path = writeFile("bad.sym", std::string("A EQU $1\nB EQU $1G\n"));
    DialogScript script;
    script.file(path).message();
    window->actionChargerSymboles->trigger();
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Charger symboles | Symboles refusés : bad.sym\nligne 2 : valeur « $1G » "
                                         "illisible\nLes symboles connus sont gardés.")});
    EXPECT_EQ(script.seen().value(1).icon, QMessageBox::Warning);
    EXPECT_EQ(window->symbols.nameAt(0x0123), "MINE");
}

// The cases share one window, so RAM and tape state carry over from one to the next. The ROM comes
// last because it replaces the machine the others use.
TEST_F(WindowProgram, EachKindOfDroppedFileGoesWhereItBelongs)
{
    // Records whatever their name.
    {
        // One byte, 11, at address 0040, then an end record without data. The .txt ending could
        // suggest a tape, but the content decides.
        const QString path = writeFile("prog.txt", records::hex(0, 0x40, "11") + records::hex(1, 0, ""));
        DialogScript script;
        script.message();
        drop({path}, script);
        EXPECT_TRUE(script.messages().value(0).startsWith(QStringLiteral("Charger programme | Programme chargé : prog.txt")));
        EXPECT_EQ(ram(0x40), 0x11);
    }
    // .bin asks its address.
    {
        const QString path = writeFile("raw.bin", QByteArray("\x22\x33", 2));
        DialogScript script;
        // The drop already names the file, so the address is the one question left before the
        // message.
        script.text(QStringLiteral("50")).message();
        drop({path}, script);
        EXPECT_EQ(ram(0x50), 0x22);
        EXPECT_EQ(ram(0x51), 0x33);
    }
    // A tape plays.
    {
        // Also a .txt file, told from the records above by its lines.
        const QString path = writeFile("tape.txt", std::string("0000 1\r\n0500 0\r\n0250 1\r\n"));
        DialogScript script;
        drop({path}, script);
        EXPECT_TRUE(window->board.cassette.playing);
        // A tape starts without a message, and no dialog may appear.
        EXPECT_TRUE(script.seen().isEmpty());
    }
    // A ROM image replaces the machine.
    {
        QFile builtin(QStringLiteral(":/Data/TARRAROM2716.BIN"));
        ASSERT_TRUE(builtin.open(QIODevice::ReadOnly));
        QByteArray image = builtin.readAll();
        // One inverted byte makes the image differ from the built-in monitor while its size stays
        // right, and gives a cell to recognise it by.
        image[0x10] = char(image[0x10] ^ 0xFF);
        const QString path = writeFile("other.rom", image);
        // A marker in RAM, to find out whether the ROM change keeps the old chips.
        window->board.ram->storage()[0x60] = 0x77;
        DialogScript script;
        drop({path}, script);
        EXPECT_EQ(window->romPath, path);
        EXPECT_EQ(window->board.rom->storage()[0x10], uint8_t(image[0x10]));
        EXPECT_EQ(ram(0x60), 0); // fresh chips, as after "Charger ROM"
        // Follows from the changed byte: the window must no longer take this ROM for the monitor
        // whose addresses it knows.
        EXPECT_FALSE(programloader::hasBuiltinMonitor(window->board));
    }
}

// The desktop recognises a tape by its lines and hands it over whatever its
// name ("open with", or the command line): it plays as a .txt tape does.
TEST_F(WindowProgram, TapeOpensByItsLinesWhateverItsName)
{
    // One name without an ending and one with an ending other than .txt, so nothing but the lines
    // can identify the tape.
    for (const char *name : {"session1", "session2.tape"}) {
        // Reset so that the second round cannot pass on the tape started by the first.
        window->board.cassette.playing = false;
        const QString path = writeFile(name, std::string("0000 1\n0500 0\n0250 1\n"));
        DialogScript script; // a refusal would show a box: recorded as unexpected
        // Unlike a drop, openPath does its work before it returns, so the results are checked
        // without running the event loop.
        EXPECT_TRUE(window->openPath(path)) << name;
        EXPECT_TRUE(window->board.cassette.playing) << name;
        EXPECT_TRUE(script.seen().isEmpty()) << name;
    }
}

TEST_F(WindowProgram, DroppedFilesThatCannotBeOpenedAreRefusedByName)
{
    struct Case
    {
        QStringList paths;
        const char *message;
    };
    const QString picture = writeFile("photo.png", QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QString notTape = writeFile("notes.txt", std::string("hello\n"));
    const QString big = writeFile("huge.s19", records::s('1', "0100AA"));
    // Growing the file to 64 MiB keeps the good record at its head, so size is the reason for the
    // refusal and not the content.
    QFile(big).resize(qint64(64) * 1024 * 1024);
    const Case cases[] = {
        {{picture}, "Ouvrir un fichier | « photo.png » n'a pas été ouvert : ni S-records, ni Intel HEX"},
        {{notTape}, "Ouvrir un fichier | « notes.txt » n'a pas été ouvert : ce texte n'est pas une bande"},
        {{big}, "Ouvrir un fichier | « huge.s19 » n'a pas été ouvert : fichier trop grand"},
        {{folder.filePath("gone.s19")}, "Ouvrir un fichier | « gone.s19 » n'a pas été ouvert : fichier introuvable."},
        {{picture, notTape}, "Ouvrir un fichier | Un seul fichier à la fois : 2 fichiers déposés, aucun n'a été ouvert."},
    };
    for (const Case &c : cases) {
        // This constructor copies the 2048 bytes, so the later comparison is against the state
        // before the drop. The stopped timer keeps the machine from changing RAM while events are
        // processed.
        const QByteArray before(reinterpret_cast<const char *>(window->board.ram->storage()), 2048);
        DialogScript script;
        script.message();
        drop(c.paths, script);
        EXPECT_TRUE(script.messages().value(0).startsWith(QString::fromUtf8(c.message)))
            << script.messages().join('/').toStdString();
        EXPECT_EQ(script.seen().value(0).icon, QMessageBox::Warning) << c.message;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(window->board.ram->storage()), 2048), before);
        // Matters most for notes.txt, whose name is that of a tape but whose line is not.
        EXPECT_FALSE(window->board.cassette.playing);
    }
}

// The whole path a user takes: a program written in an editor, assembled by
// tarrasm, dropped on the window, started with one Cnt, its labels known.
TEST_F(WindowProgram, AssembledProgramDroppedRunsWithOneCnt)
{
    // A counts down 3, 2, 1, 0 before the store, so RESULT is reached after a loop that has really
    // ended. The labels are START, LOOP and RESULT, the three symbols the message reports.
    const QString source = writeFile("count.asm", std::string("        ORG  $0100\n"
                                                              "START   LDA  #3\n"
                                                              "LOOP    DECA\n"
                                                              "        BNE  LOOP\n"
                                                              "        LDB  #$99\n"
                                                              "        STB  RESULT\n"
                                                              "        SWI\n"
                                                              "RESULT  RMB  1\n"
                                                              "        END  START\n"));
    std::ostringstream out, err;
    // The assembler runs inside the test with the arguments of its command line. Its streams are
    // captured, so its error text is shown if the exit code is not 0.
    ASSERT_EQ(runTarrasm({source.toStdString(), "--srec", folder.filePath("count.s19").toStdString(), "-s",
                          folder.filePath("count.sym").toStdString()},
                         out, err),
              0)
        << err.str();
    DialogScript script;
    script.message();
    // The .s19 alone is dropped; count.sym is found beside it by its base name.
    drop({folder.filePath("count.s19")}, script);
    EXPECT_NE(script.messages().value(0).indexOf(QStringLiteral("Symboles : 3 lus (count.sym)")), -1)
        << script.messages().join('/').toStdString();
    // A missing label becomes 0 instead of an invalid dereference, and the comparison with 0100
    // then fails for START.
    const uint16_t start = window->symbols.addressOf("START").value_or(0);
    const uint16_t result = window->symbols.addressOf("RESULT").value_or(0);
    EXPECT_EQ(start, 0x0100);
    EXPECT_EQ(savedPc(), start);
    // LDA #3 takes two bytes, so LOOP is at 0102.
    EXPECT_EQ(window->symbols.nameAt(uint16_t(start + 2)), "LOOP");

    window->findChild<QAbstractButton *>(QStringLiteral("pushButton_C"))->click(); // Cnt
    // Ticks for the monitor to notice the key, hand over to the program and let it reach its SWI.
    runTicks(50);
    // RMB reserves the byte without giving it a value, so 99 shows that STB was executed.
    EXPECT_EQ(ram(result), 0x99);
}

// A program opened before the machine has run at all (what "tarrabox
// prog.s19" does at start-up) and one opened after thousands of ticks both
// run from their start on Cnt: the start waits for the monitor's cold start,
// which would otherwise overwrite it.
TEST_F(WindowProgram, ProgramOpenedBeforeOrAfterTicksRunsOnCnt)
{
    // LDA #$2A / STA $0200 / SWI at 0100, starting at 0100.
    const QString path = writeFile("store.s19", records::s('1', "0100862AB702003F") + records::s('9', "0100"));
    // With 0 the machine has not run a single tick when the file is opened. With 3000 the monitor
    // has long been waiting for keys.
    for (const int ticksBefore : {0, 3000}) {
        SCOPED_TRACE(ticksBefore);
        // Replaces the window from SetUp, which has already run its 50 ticks. The new one starts
        // its timer too, so it has to be stopped again.
        window = std::make_unique<MainWindow>();
        window->timer->stop();
        runTicks(ticksBefore);
        DialogScript script;
        script.message();
        ASSERT_TRUE(window->openPath(path));
        // The hint must appear in both rounds, including the one where the start cannot be handed
        // to the monitor yet.
        EXPECT_NE(script.messages().value(0).indexOf(QStringLiteral("Cnt lance le programme")), -1)
            << script.messages().join('/').toStdString();
        window->findChild<QAbstractButton *>(QStringLiteral("pushButton_C"))->click(); // Cnt
        runTicks(100);
        EXPECT_EQ(ram(0x0200), 0x2A);
        // The instructions take 2, 3 and 1 bytes, so SWI is at 0105 and the PC it saves is the
        // next address, 0106.
        EXPECT_EQ(savedPc(), 0x0106); // stopped by the SWI after the start
    }
}

// Two quick clicks on one key both count: Mem 1 1 1 1 clicked faster than the
// monitor scans gives the address 1111, and the monitor has read five keys.
TEST_F(WindowProgram, FastClicksOnOneKeyAllCount)
{
    // The monitor's count of keys read, taken after sign-on, so that the test compares a
    // difference and not an absolute value.
    const uint8_t keysRead = ram(0x07F1);
    QAbstractButton *mem = window->findChild<QAbstractButton *>(QStringLiteral("pushButton_M"));
    QAbstractButton *one = window->findChild<QAbstractButton *>(QStringLiteral("pushButton_1"));
    mem->click();
    for (int i = 0; i < 4; ++i)
        one->click(); // no tick between: the machine has read none of them yet
    runTicks(100);
    // The cast keeps the difference right if the byte wraps: from FE to 03 is still 5. One Mem and
    // four 1s were clicked.
    EXPECT_EQ(uint8_t(ram(0x07F1) - keysRead), 5);
    // The display goes on after the four address digits, so the beginning is compared.
    EXPECT_TRUE(window->displayedText().startsWith(QStringLiteral("1111")))
        << window->displayedText().toStdString();
}

} // namespace

// The program assembled again and reloaded (Ctrl+Shift+P): a breakpoint set
// on a label moves with the label; one whose label is gone stays where it
// was, and the debugger's status line says so. A breakpoint on a plain
// address stays put.
TEST_F(WindowProgram, ReloadMovesBreakpointsWithTheirLabels)
{
    // Seven bytes at 0100-0106, so the places LOOP moves to below, 0104 and 0103, stay inside the
    // program.
    const QString path = writeFile("loop.s19", records::s('1', "0100860A3F12121212") + records::s('9', "0100"));
    writeFile("loop.sym", std::string("START EQU $0100\nLOOP EQU $0102\n"));
    // Nothing has been loaded yet, so there is no file to reload.
    EXPECT_FALSE(window->actionRechargerProgramme->isEnabled());
    {
        DialogScript script;
        script.file(path).message();
        window->actionChargerProgramme->trigger();
    }
    ASSERT_TRUE(window->actionRechargerProgramme->isEnabled());
    EXPECT_EQ(window->actionRechargerProgramme->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    auto *field = window->debug.findChild<QLineEdit *>(QStringLiteral("breakpointAddress"));
    ASSERT_NE(field, nullptr);
    // The same field takes a label or a hexadecimal address. What was typed matters later: LOOP
    // follows its label, 0101 does not.
    for (const char *typed : {"LOOP", "0101"}) {
        field->setText(QLatin1String(typed));
        // setText does not send this signal, so it is emitted as the Enter key would.
        emit field->returnPressed();
    }
    // Reads the session's list anew at each call, so the same lambda serves before and after the
    // reloads.
    const auto addresses = [this] {
        std::vector<int> list;
        for (const CBreakpoint &b : window->debugSession.breakpoints.list())
            list.push_back(b.address);
        return list;
    };
    // 0101 comes first although LOOP was typed first: the list is in address order.
    ASSERT_EQ(addresses(), (std::vector<int>{0x0101, 0x0102}));
    QLabel *status = window->debugPanels->statusLabel();

    // The rounds build on each other. In the second LOOP is gone and its breakpoint stays at 0104;
    // the third moves it from 0104 to 0103, which works only if the breakpoint has kept its label
    // in the meantime.
    const struct
    {
        const char *symbols;
        std::vector<int> breakpoints;
        const char *said;
    } rounds[] = {
        {"START EQU $0100\nLOOP EQU $0104\n", {0x0101, 0x0104}, "point d'arrêt LOOP déplacé de 0102 à 0104"},
        {"START EQU $0100\n", {0x0101, 0x0104}, "étiquette LOOP disparue : point d'arrêt laissé en 0104"},
        // Back again: it follows once more.
        {"START EQU $0100\nLOOP EQU $0103\n", {0x0101, 0x0103}, "point d'arrêt LOOP déplacé de 0104 à 0103"},
    };
    for (const auto &round : rounds) {
        SCOPED_TRACE(round.symbols);
        // Replaces the symbol file alone. The program's bytes stay the same, so the moves come
        // from the labels.
        writeFile("loop.sym", std::string(round.symbols));
        DialogScript script;
        // One message and no file dialog: the reload uses the path of the last load.
        script.message();
        window->actionRechargerProgramme->trigger();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("Recharger le programme | Programme chargé : loop.s19")))
            << script.messages()[0].toStdString();
        // 0101 is in each expected list, which checks that the breakpoint on a plain address stays
        // put.
        EXPECT_EQ(addresses(), round.breakpoints);
        // Searched for inside the text, since the status line may say more than this.
        EXPECT_NE(status->text().indexOf(QString::fromUtf8(round.said)), -1) << status->text().toStdString();
    }
}
