// The cassette in the window: the save question and its answers, "Lancer
// Tape", the status text, and a recording played back through the run loop.
#include "windowfixture.h"
#include "segmentfont.h"

#include "logcapture.h"
#include "dialogscript.h"

#include <QDir>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// What recording edges at cycles 1000, 1720, 2440 and 2620 must give. Each line is the cycles
// since the edge before, in four digits, then the new level. The first edge has none before it and
// counts 0000 whatever its own stamp; the others give 1720 - 1000 = 720, 2440 - 1720 = 720 and
// 2620 - 2440 = 180.
const QByteArray fourEdges = QByteArrayLiteral("0000 1\n0720 0\n0720 1\n0180 0\n");

// An unopenable file and an empty one both come back empty. The callers compare the result with
// non-empty text, so a missing file fails their check.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Opening with WriteOnly truncates, so nothing of an earlier file stays. The QFile closes on
// return, before the window opens the same path.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Fixture for the tape tests. A test queues its answers in a DialogScript before it triggers the
// window, because the call that opens the boxes returns only once they are answered; it then
// checks what the script saw, the cassette's state and the files. The files live in a temporary
// directory of the test's own, removed with the fixture.
class Tape : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A fatal failure here keeps the test body from running without a directory to write in.
        ASSERT_TRUE(directory.isValid());
    }

    // Leaves a recording pending, the starting point of the save tests. The edges go straight to
    // the window with chosen cycle stamps, so the text does not depend on how the processor runs.
    void recordFourEdges()
    {
        window->tapeRecordEdge(1000, 1);
        window->tapeRecordEdge(1720, 0);
        window->tapeRecordEdge(2440, 1);
        window->tapeRecordEdge(2620, 0);
        ASSERT_EQ(QByteArray::fromStdString(board().cassette.text()), fourEdges);
    }

    // Only builds the name: nothing is created, and a name such as "missing/tape.txt" may point
    // into a folder that does not exist.
    QString path(const char *name) const { return directory.filePath(QLatin1String(name)); }

    // Puts port B bit 6 out at that level; the run loop sees the change at
    // its next iteration.
    void setTapeOut(bool high)
    {
        // Bit 6 has to be an output, and control register B has to select the data register,
        // before the write to 0xA005; otherwise that address would reach the direction register.
        board().pia->ddrb = 0x40;
        board().pia->crb = 0x04;
        board().bus.writeByte(0xA005, high ? 0x40 : 0x00);
    }

    QTemporaryDir directory;
};

// Exactly two boxes, the question and the notice, shows that No opens no file dialog.
TEST_F(Tape, QuestionAnsweredNoDiscardsTheRecording)
{
    recordFourEdges();
    DialogScript script;
    script.press(QMessageBox::No).press(QMessageBox::Ok);
    window->tapeSavePrompt();
    ASSERT_EQ(script.seen().size(), 2);
    const SeenDialog &question = script.seen()[0];
    // The leading space is part of the expected title; the notice that follows has the same words
    // without it.
    EXPECT_EQ(question.title, QStringLiteral(" Save to Tape"));
    EXPECT_EQ(question.text, QStringLiteral("Do you want to save the Tape ?"));
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_FALSE(question.hasParent);
    const SeenDialog &cancelled = script.seen()[1];
    EXPECT_EQ(cancelled.title, QStringLiteral("Save to Tape"));
    EXPECT_EQ(cancelled.text, QStringLiteral("Saving Cancelled !"));
    EXPECT_EQ(cancelled.icon, QMessageBox::Information);
    EXPECT_FALSE(board().cassette.recording);
    EXPECT_TRUE(board().cassette.text().empty());
}

TEST_F(Tape, YesAndAFileSavesTheWholeText)
{
    recordFourEdges();
    DialogScript script;
    script.press(QMessageBox::Yes).file(path("tape.txt")).press(QMessageBox::Ok);
    window->tapeSavePrompt();
    ASSERT_EQ(script.seen().size(), 3);
    EXPECT_EQ(script.seen()[1].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(script.seen()[1].title, QStringLiteral("Save the Tape "));
    EXPECT_EQ(script.seen()[2].title, QStringLiteral("Save to Tape"));
    // 28 bytes is four lines of 7 characters: four digits, a space, the level and the line feed.
    // The message gives the file's name without its directory.
    EXPECT_EQ(script.seen()[2].text, QStringLiteral("Tape Saved !\n28 bytes written to tape.txt"));
    EXPECT_EQ(script.seen()[2].icon, QMessageBox::Information);
    EXPECT_TRUE(script.seen()[2].hasParent);
    EXPECT_EQ(readFile(path("tape.txt")), fourEdges);
    EXPECT_FALSE(board().cassette.recording);
    EXPECT_TRUE(board().cassette.text().empty());
}

TEST_F(Tape, SavingOverAnExistingFileReplacesAllOfIt)
{
    // Much longer than the 28 bytes saved over it, so a save that did not truncate would leave a
    // tail of z and fail the comparison.
    ASSERT_TRUE(writeFile(path("old.txt"), QByteArray(5000, 'z')));
    recordFourEdges();
    DialogScript script;
    // The file dialog asks before replacing a file.
    script.press(QMessageBox::Yes).file(path("old.txt")).press(QMessageBox::Yes).press(QMessageBox::Ok);
    window->tapeSavePrompt();
    ASSERT_EQ(script.seen().size(), 4);
    EXPECT_EQ(script.seen()[3].text, QStringLiteral("Tape Saved !\n28 bytes written to old.txt"));
    EXPECT_EQ(readFile(path("old.txt")), fourEdges);
}

// Cancelling the file dialog ends as No does: the same notice, the recording dropped, and no file
// left behind.
TEST_F(Tape, YesThenCancelledFileDialogIsACancel)
{
    recordFourEdges();
    DialogScript script;
    script.press(QMessageBox::Yes).cancelFile().press(QMessageBox::Ok);
    window->tapeSavePrompt();
    ASSERT_EQ(script.seen().size(), 3);
    EXPECT_EQ(script.seen()[2].title, QStringLiteral("Save to Tape"));
    EXPECT_EQ(script.seen()[2].text, QStringLiteral("Saving Cancelled !"));
    EXPECT_FALSE(board().cassette.recording);
    EXPECT_TRUE(board().cassette.text().empty());
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Tape, UnwritableFileIsNotReportedSavedAndKeepsTheRecording)
{
    recordFourEdges();
    DialogScript script;
    // The folder "missing" is never created, so opening the file for writing fails.
    script.press(QMessageBox::Yes).file(path("missing/tape.txt")).press(QMessageBox::Ok);
    window->tapeSavePrompt();
    ASSERT_EQ(script.seen().size(), 3);
    const SeenDialog &warning = script.seen()[2];
    EXPECT_EQ(warning.title, QStringLiteral("Save to Tape"));
    EXPECT_EQ(warning.text, QStringLiteral("Tape not saved !\ntape.txt : dossier introuvable"));
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    // Unlike a cancel, a failed save keeps both the recording flag and the text, so the same tape
    // can still be saved elsewhere.
    EXPECT_TRUE(board().cassette.recording);
    EXPECT_EQ(QByteArray::fromStdString(board().cassette.text()), fourEdges);
    EXPECT_FALSE(QFile::exists(path("missing/tape.txt")));
}

TEST_F(Tape, QuestionOnlyAfterMoreThanTenThousandQuietCycles)
{
    // Both sides of the limit: 10000 quiet cycles must not bring the question, 10001 must.
    for (const int64_t quiet : {int64_t(10000), int64_t(10001)}) {
        SCOPED_TRACE(quiet);
        // Set-up is run again for each pass, because the 10000 pass ends with its recording still
        // pending.
        SetUp();
        tickUntilPhase(14);
        const int64_t before = board().totalCycles;
        tick();
        const int64_t perTick = board().totalCycles - before; // the phase-15 tick runs as many
        // Stamps the edge so that it is exactly "quiet" cycles old when the next tick has run.
        // With 4000 cycles a tick, for example, the stamp for 10000 is now - 6000, and the tick
        // ends at now + 4000, 10000 cycles after it. The stamp is worked out from the previous
        // tick's length, so the two ticks must run the same number of cycles.
        window->tapeRecordEdge(board().totalCycles + perTick - quiet, 1);

        DialogScript script;
        script.press(QMessageBox::No).press(QMessageBox::Ok);
        // The question is put in the phase-15 tick; in another phase, the pass with 10000 would
        // succeed without testing the limit.
        ASSERT_EQ(window->runLoop.phase, 15);
        tick();
        if (quiet > 10000) {
            ASSERT_EQ(script.seen().size(), 2);
            EXPECT_EQ(script.seen()[0].text, QStringLiteral("Do you want to save the Tape ?"));
            EXPECT_FALSE(board().cassette.recording);
        } else {
            EXPECT_TRUE(script.seen().isEmpty());
            EXPECT_TRUE(board().cassette.recording);
        }
    }
}

TEST_F(Tape, UnsavedRecordingIsOfferedAgainTwentyTicksLaterAndTheMachineWaits)
{
    window->tapeRecordEdge(0, 1);
    window->tapeRecordEdge(5, 0);
    // The lambdas below capture this by reference, so each notes the number of the tick in which
    // its box opened.
    int tickIndex = 0;
    QVector<int> questionTicks;
    // Both counts start at -1 and would be equal even if the lambda had not run; the check for
    // five dialogs below rules that out.
    int64_t cyclesDuringQuestion = -1;
    int64_t cyclesAfterNestedTick = -1;

    DialogScript script;
    // Five dialogs in order: the question answered Yes, a file in a folder that does not exist,
    // the failure warning, the question again answered No, and the cancel notice.
    script
        .then([&](QWidget *box) {
            questionTicks << tickIndex;
            // The 4 ms timer keeps firing inside the question's event loop;
            // the machine must not move until it is answered.
            cyclesDuringQuestion = board().totalCycles;
            window->update();
            cyclesAfterNestedTick = board().totalCycles;
            // The click closes the box, so it comes after both cycle counts have been taken.
            static_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
        })
        .file(path("missing/tape.txt"))
        .press(QMessageBox::Ok)
        .then([&](QWidget *box) {
            questionTicks << tickIndex;
            static_cast<QMessageBox *>(box)->button(QMessageBox::No)->click();
        })
        .press(QMessageBox::Ok);

    // Sixty ticks go past 55, where a third question would fall after those at 15 and 35. Its
    // absence shows that No ended the recording.
    for (tickIndex = 0; tickIndex < 60; ++tickIndex)
        tick();

    ASSERT_EQ(script.seen().size(), 5);
    for (const SeenDialog &seen : script.seen())
        EXPECT_TRUE(seen.expected);
    EXPECT_TRUE(script.seen()[2].text.startsWith(QStringLiteral("Tape not saved !\n")));
    EXPECT_EQ(script.seen()[4].text, QStringLiteral("Saving Cancelled !"));
    EXPECT_EQ(questionTicks, (QVector<int>{15, 35}));
    EXPECT_EQ(cyclesAfterNestedTick, cyclesDuringQuestion);
    EXPECT_FALSE(board().cassette.recording);
}

TEST_F(Tape, StatusTextInTheRomLabel)
{
    struct Row
    {
        bool playing;
        bool recording;
        const char *text;
    };
    // Playing wins when both flags are set. No line of a tape has been taken in these rows, so the
    // progress stays at 0%.
    const Row rows[] = {
        {true, true, "Reading Tape 0%"},
        {true, false, "Reading Tape 0%"},
        {false, true, "Writing Tape"},
        {false, false, ""},
    };
    form().actionOn->trigger();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        // Old text is put in the label before each refresh, so the last row shows that the refresh
        // clears it and not just that it was empty already.
        form().labelRom->setText(QStringLiteral("RomName"));
        board().cassette.playing = row.playing;
        board().cassette.recording = row.recording;
        window->refreshDisplay(board().pia.get());
        EXPECT_EQ(form().labelRom->text(), QLatin1String(row.text));
    }
}

TEST_F(Tape, LancerTapeLoadsTheFileAndPlays)
{
    ASSERT_TRUE(writeFile(path("play.txt"), fourEdges));
    // Any value but 0 would do: it makes the reset to 0 by the load visible below.
    board().cassette.lastEventCycles = 777;
    DialogScript script;
    script.file(path("play.txt"));
    form().actionLancer_Tape->trigger();
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].title, QStringLiteral("Load Tape File"));
    EXPECT_TRUE(board().cassette.playing);
    EXPECT_EQ(board().cassette.lastEventCycles, 0);
    EXPECT_EQ(QByteArray::fromStdString(board().cassette.text()), fourEdges);
    window->refreshDisplay(board().pia.get());
    EXPECT_EQ(form().labelRom->text(), QStringLiteral("Reading Tape 0%"));
    EXPECT_TRUE(form().actionArreter_Tape->isEnabled());
    // For a file dialog, the script's text holds the name filters.
    EXPECT_EQ(script.seen()[0].text, QStringLiteral("Fichiers (*.txt);;Tous les fichiers (*)"));
}

// While a tape plays, the information line follows its progress; its end
// is told in the status bar; "Arrêter Tape" stops it before the end.
TEST_F(Tape, ProgressEndAndStop)
{
    // Four lines of 7 characters: each line taken moves the tape by a
    // quarter of its text.
    ASSERT_TRUE(writeFile(path("play.txt"), fourEdges));
    DialogScript script;
    script.file(path("play.txt"));
    form().actionLancer_Tape->trigger();
    // The first line is taken at once, 7 of 28 characters or 25%. Its count is 0000, so the second
    // follows at cycle 1; 720 cycles later, at 721, comes the third, and after 720 more, at 1441,
    // the last. Taking the last line ends the tape, so the label goes empty there instead of
    // showing 100%.
    const struct
    {
        int64_t cycles;
        const char *label;
    } steps[] = {{0, "Reading Tape 25%"}, {1, "Reading Tape 50%"}, {721, "Reading Tape 75%"}, {1441, ""}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.label);
        // Called directly with a cycle number, because a whole tick could pass several lines at
        // once.
        window->tapePlayLevel(step.cycles);
        window->refreshDisplay(board().pia.get());
        EXPECT_EQ(form().labelRom->text(), QLatin1String(step.label));
    }
    // The end is told at the next refresh of a tick.
    tickUntilPhase(1);
    tick();
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("End of Tape"));
    EXPECT_FALSE(form().actionArreter_Tape->isEnabled());

    DialogScript again;
    again.file(path("play.txt"));
    form().actionLancer_Tape->trigger();
    // Takes only the first of four lines, so the tape is still playing when the stop action is
    // triggered.
    window->tapePlayLevel(0);
    ASSERT_TRUE(board().cassette.playing);
    ASSERT_TRUE(form().actionArreter_Tape->isEnabled());
    form().actionArreter_Tape->trigger();
    EXPECT_FALSE(board().cassette.playing);
    window->refreshDisplay(board().pia.get());
    EXPECT_EQ(form().labelRom->text(), QString());
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Tape stopped"));
    EXPECT_FALSE(form().actionArreter_Tape->isEnabled());
}

// A tape file named without an extension is saved as .txt.
TEST_F(Tape, SavedTapeNameGetsTheTxtExtension)
{
    recordFourEdges();
    DialogScript script;
    script.press(QMessageBox::Yes).file(path("mytape")).press(QMessageBox::Ok);
    window->tapeSavePrompt();
    EXPECT_EQ(readFile(path("mytape.txt")), fourEdges);
    // The extension goes onto the name itself; no second file is left under the bare name.
    EXPECT_FALSE(QFile::exists(path("mytape")));
}

TEST_F(Tape, LancerTapeReadsWindowsLineEnds)
{
    ASSERT_TRUE(writeFile(path("crlf.txt"), QByteArrayLiteral("0000 1\r\n0720 0\r\n0720 1\r\n0180 0\r\n")));
    DialogScript script;
    script.file(path("crlf.txt"));
    form().actionLancer_Tape->trigger();
    ASSERT_TRUE(board().cassette.playing);
    // A start far from 0 shows that playback counts from the first call. The level is high at t,
    // low from t + 1 through t + 720, and high from t + 721 through t + 1440. At t + 1441 the last
    // line gives low and ends the tape at once, without waiting out its 0180.
    const int64_t t = 1000000;
    EXPECT_TRUE(window->tapePlayLevel(t));
    EXPECT_FALSE(window->tapePlayLevel(t + 1));
    EXPECT_FALSE(window->tapePlayLevel(t + 720));
    EXPECT_TRUE(window->tapePlayLevel(t + 721));
    EXPECT_TRUE(window->tapePlayLevel(t + 1440));
    EXPECT_FALSE(window->tapePlayLevel(t + 1441));
    EXPECT_FALSE(board().cassette.playing);
}

TEST_F(Tape, LancerTapeCancelledChangesNothing)
{
    recordFourEdges();
    DialogScript script;
    script.cancelFile();
    form().actionLancer_Tape->trigger();
    EXPECT_EQ(script.seen().size(), 1);
    EXPECT_FALSE(board().cassette.playing);
    // The pending recording must survive a cancelled load, flag and text alike.
    EXPECT_TRUE(board().cassette.recording);
    EXPECT_EQ(QByteArray::fromStdString(board().cassette.text()), fourEdges);
}

TEST_F(Tape, LancerTapeReplacesAPendingRecording)
{
    recordFourEdges();
    // Differs from the recorded text in levels, counts and length, so text left over or appended
    // to would show.
    const QByteArray other = QByteArrayLiteral("0000 0\n0100 1\n0100 0\n");
    ASSERT_TRUE(writeFile(path("other.txt"), other));
    DialogScript script;
    script.file(path("other.txt"));
    form().actionLancer_Tape->trigger();
    EXPECT_TRUE(board().cassette.playing);
    EXPECT_EQ(QByteArray::fromStdString(board().cassette.text()), other);
}

// What the monitor writes on port B bit 6 is saved to a file by the save
// question, and playing that file puts the same pulses on port B bit 7.
TEST_F(Tape, RecordingSavedAndPlayedBackThroughTheRunLoop)
{
    tickUntilPhase(11); // budget 400 from here on: every tick is alike
    int64_t perTick = 0;
    // Each level is set just before a tick, so successive edges lie one whole tick apart: high on
    // even passes, low on odd ones.
    for (int edge = 0; edge < 6; ++edge) {
        setTapeOut(edge % 2 == 0);
        const int64_t before = board().totalCycles;
        tick();
        perTick = board().totalCycles - before;
    }
    ASSERT_TRUE(board().cassette.recording);
    ASSERT_GE(perTick, 1000); // four-digit counts

    {
        // The inner scope ends this script before the one for loading is made.
        DialogScript saving;
        saving.press(QMessageBox::Yes).file(path("round.txt")).press(QMessageBox::Ok);
        // The question comes round every twenty ticks, so this many are enough to reach it; the
        // loop stops as soon as the recording is saved.
        for (int t = 0; t < 20 && board().cassette.recording; ++t)
            tick();
        ASSERT_FALSE(board().cassette.recording);
        ASSERT_EQ(saving.seen().size(), 3);
    }
    const QString count = QString::number(perTick).rightJustified(4, QLatin1Char('0'));
    // arg() replaces each %1, so the one count fills all five later lines.
    const QString expected = QStringLiteral("0000 1\n%1 0\n%1 1\n%1 0\n%1 1\n%1 0\n").arg(count);
    ASSERT_EQ(readFile(path("round.txt")), expected.toLatin1());

    DialogScript loading;
    loading.file(path("round.txt"));
    form().actionLancer_Tape->trigger();
    ASSERT_TRUE(board().cassette.playing);

    // Each level is held for the next line's count: one instruction high,
    // then low, high, low, high for a tick each; the last line is not played.
    LogCapture log;
    // One sample of bit 7 at the end of each tick. The first high lasts a single instruction and
    // is over before the first sample, hence the leading 0. The fifth tick takes the last line,
    // and the two after it check that the line stays low.
    QVector<int> samples;
    for (int t = 0; t < 7; ++t) {
        tick();
        samples << ((board().pia->inputB & 0x80) ? 1 : 0);
    }
    EXPECT_EQ(samples, (QVector<int>{0, 1, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(board().cassette.playing);
    // Ticks go on after the tape is over, but its end must be logged just once.
    EXPECT_EQ(log.lines().count(QStringLiteral("End of Tape")), 1);
}

TEST_F(Tape, OutputEdgeIsStampedAtTheEndOfTheInstructionThatMadeIt)
{
    const uint8_t program[] = {
        0x7F, 0xA0, 0x07, // CLR  $A007   CRB: direction register
        0x86, 0x40,       // LDA  #$40
        0xB7, 0xA0, 0x05, // STA  $A005   bit 6 an output
        0x86, 0x04,       // LDA  #$04
        0xB7, 0xA0, 0x07, // STA  $A007   CRB: data register
        0x86, 0x40,       // LDA  #$40
        0xB7, 0xA0, 0x05, // STA  $A005   bit 6 high: an edge
        0x4F,             // CLRA
        0xB7, 0xA0, 0x05, // STA  $A005   bit 6 low: an edge
        0xB7, 0xA0, 0x05, // STA  $A005   still low: no edge
        0x20, 0xFE,       // BRA  *
    };
    // The program is stored through the bus and the program counter set straight to it, so the
    // eleven iterations below run these instructions from the first CLR to the BRA.
    for (size_t i = 0; i < sizeof program; ++i)
        board().bus.writeByte(uint16_t(0x0100 + i), program[i]);
    board().cpu.registers()->PC = 0x0100;

    std::vector<int64_t> after; // totalCycles after each instruction
    for (int i = 0; i < 11; ++i) {
        board().iterate();
        after.push_back(board().totalCycles);
    }
    // Edges at the ends of instruction 7 (high) and 9 (low).
    const QString expected = QStringLiteral("0000 1\n%1 0\n")
                                 .arg(QString::number(after[8] - after[6]).rightJustified(4, QLatin1Char('0')));
    // The first edge counts 0000. The second counts the cycles of CLRA and the STA after it, which
    // is after[8] - after[6] with indexes from 0.
    EXPECT_EQ(QByteArray::fromStdString(board().cassette.text()), expected.toLatin1());
    // The third STA writes the same level again and must not move the stamp.
    EXPECT_EQ(board().cassette.lastEventCycles, after[8]);
}

namespace {

// sendEvent delivers at once and does not take ownership, so events on the stack are fine. Press
// and release both arrive before the machine runs again; the updates after each key let the
// monitor take it before the next one.
void typeKeys(MainWindow &window, std::initializer_list<int> keys)
{
    for (int key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
        for (int i = 0; i < 25; ++i) // time for the monitor's scan and a display refresh
            window.update();
    }
}

} // namespace

// The whole path a user takes with the built-in monitor: P saves a block,
// the window's question writes the tape file, "Nouveau" clears RAM, L and
// "Lancer Tape" bring the block back from the file.
TEST(TapeWithMonitor, BlockSavedWithPLoadsBackWithLFromTheFile)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("block.txt"));
    MainWindow window;
    // With the timer stopped, the machine advances only by the update calls made here.
    window.timer->stop();
    for (int i = 0; i < 100; ++i)
        window.update();
    // The sign-on's u has no character in the text display's table; the
    // digits themselves read as the board draws them.
    ASSERT_EQ(shapeText(window.board.pia->digit), "6809 uP");

    // A pattern cut to 8 bits: 0x0200 gets 7, 0x0201 gets 20, and so on. The 32 values all differ
    // and none is 0, so a shifted block or cleared RAM cannot pass for the loaded one.
    for (int a = 0x0200; a <= 0x021F; ++a)
        window.board.bus.writeByte(uint16_t(a), uint8_t(a * 13 + 7));
    {
        DialogScript saving;
        saving.press(QMessageBox::Yes).file(file).press(QMessageBox::Ok);
        // P, start address 0200, plus, end address 021F, then P again to start the save.
        typeKeys(window, {Qt::Key_P, Qt::Key_0, Qt::Key_2, Qt::Key_0, Qt::Key_0, Qt::Key_Plus, Qt::Key_0,
                          Qt::Key_2, Qt::Key_1, Qt::Key_F, Qt::Key_P});
        // The third box is the save result, so the loop ends there; the bound keeps a monitor that
        // never finishes from hanging the test.
        for (int i = 0; i < 5000 && saving.seen().size() < 3; ++i)
            window.update();
        ASSERT_EQ(saving.seen().size(), 3);
        EXPECT_TRUE(saving.seen()[2].text.startsWith(QStringLiteral("Tape Saved !\n")));
    }
    for (int i = 0; i < 20; ++i) // up to the next display refresh
        window.update();
    EXPECT_EQ(window.displayedText(), QStringLiteral("600D --"));
    EXPECT_GT(QFileInfo(file).size(), 1000);

    window.findChild<QAction *>(QStringLiteral("actionNouveau"))->trigger();
    for (int i = 0; i < 100; ++i)
        window.update();
    // This byte held 7 before the clear, so the block found at the end can only have come from the
    // tape.
    ASSERT_EQ(window.board.bus.readByte(0x0200), 0);

    // L comes before the tape is started, so that the monitor is already reading when the first
    // pulses arrive.
    typeKeys(window, {Qt::Key_L});
    EXPECT_EQ(window.displayedText(), QStringLiteral("rEAD --"));
    {
        DialogScript loading;
        loading.file(file);
        window.findChild<QAction *>(QStringLiteral("actionLancer_Tape"))->trigger();
        ASSERT_EQ(loading.seen().size(), 1);
    }
    ASSERT_TRUE(window.board.cassette.playing);
    // Runs until the tape has played out, within a bound.
    for (int i = 0; i < 5000 && window.board.cassette.playing; ++i)
        window.update();
    // Time for the monitor to finish after the last pulse and for the display to be refreshed.
    for (int i = 0; i < 40; ++i)
        window.update();
    EXPECT_EQ(window.displayedText(), QStringLiteral("600D --"));
    for (int a = 0x0200; a <= 0x021F; ++a)
        ASSERT_EQ(window.board.bus.readByte(uint16_t(a)), uint8_t(a * 13 + 7)) << a;
}
