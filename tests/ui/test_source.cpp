// The "Source" window in the application: assemble, load, run, stop at a
// breakpoint set in the margin, step by lines, and files saved, reopened
// and dropped. The main window runs the built-in monitor; the tests drive
// its ticks themselves.
#include "asmhighlighter.h"
#include "debugsession.h"
#include "dialogscript.h"
#include "mainwindow.h"
#include "sourceedit.h"
#include "sourcewindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class SourceTest : public ::testing::Test
{
protected:
    // The kept file list is removed before the window is built, because a new main window reopens
    // the files named there and a test would then start with extra tabs.
    void SetUp() override
    {
        // No files from an earlier test's session.
        MainWindow::openSettings()->remove(QStringLiteral("source/files"));
        window = std::make_unique<MainWindow>();
        // Stopped before any event loop can run, so that no tick happens behind a test's back and
        // tick counts stay repeatable.
        window->timer->stop();
        source = window->sourceWindow();
        // The monitor signs on and waits for keys before anything starts.
        tick(50);
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            window->update();
    }

    // Ticks until the condition holds; false after `limit` ticks.
    bool tickUntil(const std::function<bool()> &condition, int limit = 3000)
    {
        // The condition is tested before each tick, so one that already holds costs no tick. A
        // test that waits for a change must therefore name the new state, not one that was true
        // beforehand.
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            tick();
        }
        // One last look, since the final tick of the loop may be the one that fulfils the
        // condition.
        return condition();
    }

    // Opens a new tab and replaces its whole text through a cursor, which leaves the document
    // modified and without a file name, as typing would. The tab becomes the one that assemble
    // works on.
    SourceEdit *edit(const QString &text)
    {
        SourceEdit *e = source->newSource();
        // Typed over the template, as a user would.
        QTextCursor cursor(e->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        return e;
    }

    uint16_t pc() { return window->board.cpu.pc(); }
    bool held() { return window->machineHeld(); }

    std::unique_ptr<MainWindow> window;
    // Taken from window in SetUp and not deleted here; a test that replaced window would have to
    // fetch it again.
    SourceWindow *source = nullptr;
};

// Addresses the tests rely on: LDA at 0100 (2 bytes), JSR at 0102 (3), INCA at 0105 (1), LOOP at
// 0106 (2), SUB at 0108 (2), RTS at 010A. The program ends by circling on LOOP, so each
// instruction before it runs once per start. Adding or resizing a line shifts these addresses and
// the line numbers given to toggleBreakpoint.
const QString withCall = QStringLiteral("        ORG $0100\n"  // 1
                                        "START   LDA #1\n"     // 2
                                        "        JSR SUB\n"    // 3
                                        "        INCA\n"       // 4
                                        "LOOP    BRA LOOP\n"   // 5
                                        "SUB     LDB #2\n"     // 6
                                        "        RTS\n"        // 7
                                        "        END START\n");

// The ampersands that mark Qt's keyboard mnemonics are stripped before comparing, so a mnemonic
// can move to another letter without breaking the test, while the wording and the shortcuts are
// fixed.
TEST_F(SourceTest, CommandsInTheMenusWithTheirShortcuts)
{
    EXPECT_EQ(window->actionNouveauSource->text().remove(QLatin1Char('&')), QStringLiteral("Nouveau source"));
    EXPECT_EQ(window->actionNouveauSource->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    EXPECT_EQ(window->actionOuvrirSource->text().remove(QLatin1Char('&')), QStringLiteral("Ouvrir source..."));
    EXPECT_EQ(window->actionOuvrirSource->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    EXPECT_EQ(source->actionAssemble->text().remove(QLatin1Char('&')), QStringLiteral("Assembler"));
    EXPECT_EQ(source->actionAssemble->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_EQ(source->actionAssembleRun->text().remove(QLatin1Char('&')), QStringLiteral("Assembler et lancer"));
    EXPECT_EQ(source->actionAssembleRun->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(source->actionStepLine->text().remove(QLatin1Char('&')), QStringLiteral("Pas à pas (ligne)"));
    EXPECT_EQ(source->actionStepOverLine->text().remove(QLatin1Char('&')), QStringLiteral("Pas par-dessus (ligne)"));
}

TEST_F(SourceTest, TheTemplateAssemblesAndLoads)
{
    window->actionNouveauSource->trigger();
    ASSERT_TRUE(source->isVisible());
    SourceEdit *e = source->currentEdit();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->toPlainText(), SourceWindow::templateText());
    // Pieces of the template a beginner needs are looked for one by one, so that the comparison
    // with templateText above cannot pass on a template that has lost them.
    for (const char *part : {"ORG     $0100", "START", "SWI", "END     START", "F5"})
        EXPECT_TRUE(e->toPlainText().contains(QLatin1String(part))) << part;
    ASSERT_TRUE(source->assemble());
    EXPECT_EQ(source->problemList()->count(), 0);
    EXPECT_EQ(window->board.bus.peekByte(0x0100), 0x3F); // SWI
    // The labels reach the main window's symbol table as well as the memory, so START resolves to
    // the ORG address.
    EXPECT_EQ(window->symbols.addressOf("START"), std::optional<uint16_t>(0x0100));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("0100")))
        << window->statusBar()->currentMessage().toStdString();
}

TEST_F(SourceTest, AnErrorClickedPutsTheCursorOnItsLine)
{
    SourceEdit *e = edit(QStringLiteral("        ORG $0100\n"
                                        "START   LDA #1\n"
                                        "        NOP\n"
                                        "        LDX #NOWHERE\n"
                                        "        SWI\n"));
    EXPECT_FALSE(source->assemble());
    QListWidget *list = source->problemList();
    ASSERT_EQ(list->count(), 1);
    const QString text = list->item(0)->text();
    // The tab was never saved, so the message names it by its provisional title where a file name
    // would stand, followed by the line, counted from 1.
    EXPECT_TRUE(text.startsWith(QStringLiteral("nouveau"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(":4:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NOWHERE"))) << text.toStdString();
    EXPECT_EQ(window->board.bus.peekByte(0x0100), 0x00) << "nothing is loaded from a source with an error";
    const LineMarks *marks = SourceEdit::marksOf(e->document()->findBlockByNumber(3), false);
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->diagnostic, LineMarks::Error);

    // The cursor is first moved away, because a failed assembly may itself have put it on the
    // faulty line; only then does the click prove anything.
    e->goToLine(1);
    ASSERT_EQ(e->textCursor().blockNumber(), 0);
    const QRect box = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(e->textCursor().blockNumber(), 3);
    EXPECT_EQ(source->currentEdit(), e);
}

TEST_F(SourceTest, AssembleAndRunLightsThePcLineAtAMarginBreakpoint)
{
    SourceEdit *e = edit(withCall);
    ASSERT_TRUE(source->assemble());
    // A click in the margin beside LOOP.
    QWidget *margin = e->lineMargin();
    // Only the vertical position of the line's box is used: the margin lies beside the text, so
    // the click takes its own x of 4 and the y of LOOP's line.
    const QRect lineBox = e->cursorRect(QTextCursor(e->document()->findBlockByNumber(4)));
    QTest::mouseClick(margin, Qt::LeftButton, Qt::NoModifier, QPoint(4, lineBox.center().y()));
    const uint16_t loop = 0x0106;
    ASSERT_TRUE(window->debugSession.breakpoints.contains(loop)) << "in the debugger's list";
    EXPECT_TRUE(window->debug.isVisible()) << "breakpoints act while the debugger is up";

    source->actionAssembleRun->trigger();
    ASSERT_TRUE(tickUntil([this] { return held(); })) << "pc " << std::hex << pc();
    // Held with LOOP's instruction still to run: pc is the breakpoint's own address, not the one
    // after it.
    EXPECT_EQ(pc(), loop);
    EXPECT_EQ(window->debugSession.lastStop.reason, StopReason::Breakpoint);
    // Called by hand so that the check on the execution line does not depend on when the window
    // would refresh itself.
    source->followMachine();
    EXPECT_EQ(e->executionLine(), 5);
    // SUB's LDB #2 is the one instruction in the program that loads B, so 2 shows that the JSR was
    // carried out and returned before LOOP was reached.
    EXPECT_EQ(window->board.cpu.registers()->B, 2) << "the subroutine ran";

    // A second click clears it, in the debugger's list too.
    source->toggleBreakpoint(e, 5);
    EXPECT_FALSE(window->debugSession.breakpoints.contains(loop));
}

TEST_F(SourceTest, ABreakpointSetAndRunAtOnceHoldsFromTheFirstInstruction)
{
    // The breakpoint waits for the assembly that F5 makes, which opens the
    // debugger and starts the program in the same moment.
    SourceEdit *e = edit(withCall);
    source->toggleBreakpoint(e, 3);
    EXPECT_FALSE(window->debug.isVisible());
    source->actionAssembleRun->trigger();
    ASSERT_TRUE(window->debugSession.breakpoints.contains(0x0102));
    // The JSR at 0102 is passed just once. Were the breakpoint armed a moment late, the program
    // would already be circling on LOOP and the wait would run out with false.
    ASSERT_TRUE(tickUntil([this] { return held(); }, 200));
    EXPECT_EQ(pc(), 0x0102);
}

TEST_F(SourceTest, LineStepsOverAndIntoAJsrLine)
{
    SourceEdit *e = edit(withCall);
    ASSERT_TRUE(source->assemble());
    source->toggleBreakpoint(e, 3); // the JSR line
    ASSERT_TRUE(window->debugSession.breakpoints.contains(0x0102));
    // With true the program is started after loading, as the assemble and run command does;
    // without it the program is only loaded.
    ASSERT_TRUE(source->assemble(true));
    ASSERT_TRUE(tickUntil([this] { return held(); }));
    ASSERT_EQ(pc(), 0x0102);

    source->actionStepOverLine->trigger();
    ASSERT_TRUE(tickUntil([this] { return held(); }));
    // JSR SUB takes three bytes from 0102, so the next line starts at 0105. Landing there means
    // the step went through SUB without stopping in it.
    EXPECT_EQ(pc(), 0x0105) << "the INCA after the call";
    EXPECT_EQ(window->board.cpu.registers()->B, 2) << "the call ran whole";
    source->followMachine();
    EXPECT_EQ(e->executionLine(), 4);

    // Again from the JSR line, this time into the subroutine.
    source->assemble(true);
    // The machine is still held at 0105 from the step before, so held alone could be true at once;
    // asking for 0102 too waits for the new run to reach the JSR line.
    ASSERT_TRUE(tickUntil([this] { return held() && pc() == 0x0102; }));
    source->actionStepLine->trigger();
    // The same care for the step: pc must have left 0102, or the hold from before the step could
    // be taken for its end.
    ASSERT_TRUE(tickUntil([this] { return held() && pc() != 0x0102; }));
    EXPECT_EQ(pc(), 0x0108);
    source->followMachine();
    EXPECT_EQ(e->executionLine(), 6);
}

TEST_F(SourceTest, BreakpointsFollowTheirLineAndMarksGoStaleAfterAnEdit)
{
    SourceEdit *e = edit(withCall);
    ASSERT_TRUE(source->assemble());
    EXPECT_FALSE(e->marksStale());
    source->toggleBreakpoint(e, 6); // SUB at 0108
    ASSERT_TRUE(window->debugSession.breakpoints.contains(0x0108));

    // Two lines of code added above: the mark moves with SUB's line.
    QTextCursor cursor(e->document()->findBlockByNumber(1));
    cursor.insertText(QStringLiteral("        NOP\n        NOP\n"));
    EXPECT_TRUE(e->marksStale());
    const LineMarks *moved = SourceEdit::marksOf(e->document()->findBlockByNumber(7), false);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->breakpoint);

    ASSERT_TRUE(source->assemble());
    EXPECT_FALSE(e->marksStale());
    // The mark is tied to the line and the address is worked out again at each assembly. Two
    // one-byte NOPs move SUB from 0108 to 010A, and the old address must go, or the program would
    // stop at an instruction nobody marked.
    EXPECT_FALSE(window->debugSession.breakpoints.contains(0x0108));
    EXPECT_TRUE(window->debugSession.breakpoints.contains(0x010A)) << "the new address of SUB";

    // Removed in the debugger's list, it leaves the margin.
    window->debugSession.breakpoints.remove(0x010A);
    // The removal was made straight in the session's list, so the margin learns of it only through
    // followMachine.
    source->followMachine();
    EXPECT_FALSE(SourceEdit::marksOf(e->document()->findBlockByNumber(7), false)->breakpoint);
}

TEST_F(SourceTest, HoverOnALabelShowsItsValueAndBytes)
{
    edit(withCall);
    ASSERT_TRUE(source->assemble());
    const QString text = source->describeSymbol(QStringLiteral("SUB"));
    EXPECT_TRUE(text.contains(QStringLiteral("$0108"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("C6 02 39"))) << text.toStdString(); // LDB #2, RTS
    // An unknown name gives an empty text, so that hovering over ordinary words has nothing to
    // show.
    EXPECT_EQ(source->describeSymbol(QStringLiteral("NOTHING")), QString());
}

TEST_F(SourceTest, ProgramsOutsideRamAreRefusedWithTheirLine)
{
    edit(QStringLiteral("        ORG $0100\n        NOP\n        ORG $0900\n        FCB 1,2\n"));
    EXPECT_FALSE(source->assemble());
    ASSERT_GE(source->problemList()->count(), 1);
    const QString text = source->problemList()->item(0)->text();
    EXPECT_TRUE(text.contains(QStringLiteral(":4:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0900-0901"))) << text.toStdString();
    EXPECT_EQ(window->board.bus.peekByte(0x0100), 0x00) << "all or nothing";
}

TEST_F(SourceTest, IncludedFilesAssembleFromTheirTabsAndOpenAtTheirErrors)
{
    QTemporaryDir dir;
    QFile main(dir.filePath(QStringLiteral("main.asm")));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    main.write("        ORG $0100\nSTART   JSR PART\n        SWI\n        INCLUDE part.asm\n        END START\n");
    main.close();
    QFile part(dir.filePath(QStringLiteral("part.asm")));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("PART    CLRA\n        BADOP\n        RTS\n");
    part.close();

    ASSERT_NE(source->openFile(main.fileName()), nullptr);
    EXPECT_FALSE(source->assemble());
    // Only main.asm was opened by the test; the tab of part.asm exists because the failed assembly
    // opened it. Editors are looked up by absolute path.
    SourceEdit *included = source->editorFor(QFileInfo(part.fileName()).absoluteFilePath());
    ASSERT_NE(included, nullptr) << "the error's file opened in a tab";
    EXPECT_EQ(source->currentEdit(), included);
    EXPECT_EQ(included->textCursor().blockNumber(), 1);

    // Mended in its tab, not saved: the assembly reads the tab.
    QTextCursor cursor(included->document()->findBlockByNumber(1));
    cursor.select(QTextCursor::LineUnderCursor);
    cursor.insertText(QStringLiteral("        INCA"));
    // The current tab is still part.asm, which has no ORG or END of its own, yet the assembly has
    // to start from main.asm.
    ASSERT_TRUE(source->assemble()) << "assembled through main.asm";
    EXPECT_EQ(window->board.bus.peekByte(0x0105), 0x4C); // INCA after JSR (3), SWI (1), CLRA (1)
    EXPECT_EQ(source->lineMap().at(0x0105).line, 2);
}

TEST_F(SourceTest, SaveReloadAndDropRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hello.asm"));
    // The accented letter makes the round trip cover the encoding: the file must hold UTF-8 and
    // read back as the same text.
    SourceEdit *e = edit(QStringLiteral("* hello\n        ORG $0100\nSTART   LDA #'é'\n        SWI\n"));
    ASSERT_TRUE(e->document()->isModified());
    EXPECT_TRUE(source->tabWidget()->tabText(0).endsWith(QLatin1Char('*')));
    {
        // The script answers the file dialog that a first save opens; done confirms that the
        // dialog did appear and took the path.
        DialogScript script;
        script.file(path);
        ASSERT_TRUE(source->saveTab(0));
        EXPECT_TRUE(script.done());
    }
    EXPECT_FALSE(e->document()->isModified());
    EXPECT_EQ(source->tabWidget()->tabText(0), QStringLiteral("hello.asm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), e->toPlainText());
    file.close();

    // Saved again after an edit, through the same name.
    e->appendPlainText(QStringLiteral("        END START"));
    // No script is set up this time, since the tab now knows its file and saving should ask
    // nothing.
    ASSERT_TRUE(source->saveTab(0));
    const QString saved = e->toPlainText();

    // Reopened in another application window, by a drop on the front panel.
    auto other = std::make_unique<MainWindow>();
    other->timer->stop();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Qt offers a drop only to a widget that accepted the drag's entry. The events are sent
    // directly here, so the acceptance is checked separately from the drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other.get(), &drop);
    // Lets work that the drop may have queued run before the result is examined.
    QCoreApplication::processEvents();
    ASSERT_TRUE(other->hasSourceWindow());
    SourceWindow *reopened = other->sourceWindow();
    EXPECT_TRUE(reopened->isVisible());
    SourceEdit *again = reopened->editorFor(QFileInfo(path).absoluteFilePath());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toPlainText(), saved);
    EXPECT_FALSE(again->document()->isModified());
    // Exactly one entry: the dropped file opens without another file beside it.
    EXPECT_EQ(reopened->openFiles(), QStringList{QFileInfo(path).absoluteFilePath()});
}

// A file that is not text, or a device that never ends, is refused with its
// reason by the one bounded reader, before it costs memory.
TEST_F(SourceTest, FilesThatAreNotTextAreRefusedWithTheirReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString binary = folder.filePath(QStringLiteral("binaire.asm"));
    QFile file(binary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("        ORG $0100\n\0\0\0", 20));
    file.close();
    struct Row
    {
        QString path;
        const char *reason;
    } rows[] = {
        {binary, "pas un fichier texte : octet nul à la ligne 2"},
        {QStringLiteral("/dev/zero"), "ce n'est pas un fichier"},
    };
    for (const Row &row : rows) {
        QString error;
        EXPECT_EQ(source->openFile(row.path, &error), nullptr) << row.path.toStdString();
        EXPECT_EQ(error, QString::fromUtf8(row.reason)) << row.path.toStdString();
    }
}

TEST_F(SourceTest, OpenFilesComeBackAtTheNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.asm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("        NOP\n");
    file.close();
    ASSERT_NE(source->openFile(path), nullptr);
    // A second tab with no file behind it, to show that only tabs with a path are kept for the
    // next start.
    edit(QStringLiteral("never saved"));
    {
        // Closing keeps the settings; the unsaved tab is asked about first.
        DialogScript script;
        // Answers the question about the unsaved tab with Discard, so that the close goes through
        // instead of waiting for a user.
        script.message(QMessageBox::Discard);
        window->close();
        EXPECT_TRUE(script.done());
    }

    auto next = std::make_unique<MainWindow>();
    next->timer->stop();
    ASSERT_TRUE(next->hasSourceWindow());
    EXPECT_EQ(next->sourceWindow()->openFiles(), QStringList{QFileInfo(path).absoluteFilePath()});
}

TEST_F(SourceTest, FindAndReplace)
{
    SourceEdit *e = edit(QStringLiteral("        lda #1\n        LDA #2\n        ldb #3\n"));
    source->actionReplace->trigger();
    // Lower case on purpose: the search ignores case and finds both lda and LDA, hence a count of
    // 2, while the replacement goes in exactly as typed and the existing ldb line keeps its case.
    source->findField()->setText(QStringLiteral("lda"));
    source->replaceField()->setText(QStringLiteral("LDB"));
    EXPECT_TRUE(source->findNext());
    EXPECT_EQ(source->replaceAll(), 2);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("        LDB #1\n        LDB #2\n        ldb #3\n"));
    e->undo();
    EXPECT_EQ(e->toPlainText(), QStringLiteral("        lda #1\n        LDA #2\n        ldb #3\n"))
        << "one undo step for the whole replacement";
    e->redo();
    EXPECT_TRUE(e->toPlainText().startsWith(QStringLiteral("        LDB #1")));
}

// What each character of a line is coloured as, told by the assembler's own
// reading of the line.
TEST(AsmHighlighter, FieldsAsTheAssemblerReadsThem)
{
    using H = AsmHighlighter;
    const struct
    {
        const char *line;
        // Only telling columns are listed, counted from 0; -1 stands for a character left
        // uncoloured, such as the # before a number. In the first case the operand ends at column
        // 15, so the prose from 17 on is a comment even without a semicolon. NOP takes no operand,
        // so its comment starts already at 12.
        std::vector<std::pair<int, int>> columns; // (column, kind)
    } cases[] = {
        {"LOOP    LDA #$1F prose here", {{0, H::Label}, {8, H::Mnemonic}, {12, -1}, {13, H::Number}, {17, H::Comment}}},
        {"        NOP this is prose", {{8, H::Mnemonic}, {12, H::Comment}}},
        {"* a comment line", {{0, H::Comment}, {10, H::Comment}}},
        {"        ORG $0100 ; start", {{8, H::Directive}, {12, H::Number}, {18, H::Comment}}},
        {"MSG     FCC /A B/ tail", {{0, H::Label}, {8, H::Directive}, {12, H::String}, {14, H::String}, {18, H::Comment}}},
        {"        LDA ,X+", {{12, -1}, {13, H::Register}}},
        {"        TFR A,DP", {{12, H::Register}, {14, H::Register}}},
        {"        PRINT 5", {{8, H::MacroCall}, {14, H::Number}}},
        {"        CMPA #'A", {{14, H::Number}, {15, H::Number}}},
        {"        ANDA #%1010", {{14, H::Number}}},
        {"  lbl:  clra", {{2, H::Label}, {8, H::Mnemonic}}},
        {"", {}},
    };
    for (const auto &c : cases) {
        const std::vector<int> kinds = AsmHighlighter::classify(QString::fromUtf8(c.line));
        for (const auto &column : c.columns) {
            // classify gives one kind per character, so a listed column must lie inside the
            // result; the assertion stops the test before the index below could run past the end.
            ASSERT_LT(size_t(column.first), kinds.size()) << c.line;
            EXPECT_EQ(kinds[size_t(column.first)], column.second) << c.line << " column " << column.first;
        }
    }
}

} // namespace
