// The debugger's panels on the real window: shown on request, a breakpoint
// set from the listing's margin and a watchpoint typed in, each stopping
// the run loop as the trap does and saying why.
#include "../ui/windowfixture.h"

#include "debugpanels.h"
#include "dialogscript.h"
#include "ui_debug.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QtTest/QTest>
#include <QScreen>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace {

class Panels : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // INC $0200 / BRA back to it, in RAM.
        poke(0x0100, {0x7C, 0x02, 0x00, 0x20, 0xFB});
        board().cpu.registers()->PC = 0x0100;
        form().actionDebug->trigger();
        tickUntilPhase(CRunLoop::budgetPhase);
        tick(); // the run loop now goes through the debugger
    }

    DebugPanels &panels() { return *window->debugPanels; }
    template <class T> T *find(const char *name) { return widget<T>(window->debug, name); }
    void type(const char *field, const char *text)
    {
        find<QLineEdit>(field)->setText(QLatin1String(text));
        emit find<QLineEdit>(field)->returnPressed();
    }
    // Ticks until the debugger holds the processor.
    bool runUntilStopped()
    {
        for (int i = 0; i < 50 && !window->debug.control.stopped; ++i)
            tick();
        panels().refresh();
        return window->debug.control.stopped;
    }
};

// The panels are a page of the debugger window, hidden until asked for.
TEST_F(Panels, HiddenUntilAskedForThenAPageOfTheWindow)
{
    EXPECT_FALSE(panels().isVisible());
    EXPECT_TRUE(window->debug.panelsDock->isHidden());
    find<QPushButton>("pushButtonPanels")->click();
    EXPECT_TRUE(panels().isVisible());
    EXPECT_FALSE(window->debug.panelsDock->isHidden());
    // Closed from the page's own title bar: the button follows.
    window->debug.panelsDock->close();
    EXPECT_FALSE(find<QPushButton>("pushButtonPanels")->isChecked());
    EXPECT_FALSE(panels().isVisible());
}

// The lists keep room for a few rows, the memory view for all its rows and
// the cycle count for its two lines; in a window as small as a laptop's
// room beside the front panel, none is laid over another or squeezed below
// its least height.
TEST_F(Panels, ListsHaveRoomForTheirRows)
{
    for (const char *name : {"breakpointTable", "watchTable"}) {
        auto *table = find<QTableWidget>(name);
        EXPECT_GE(table->minimumHeight(), 4 * table->verticalHeader()->defaultSectionSize()) << name;
    }
    auto *memory = find<QTableWidget>("memoryTable");
    EXPECT_GE(memory->minimumHeight(), memory->rowCount() * memory->verticalHeader()->defaultSectionSize());
    auto *cycles = find<QLabel>("panelCycles");
    EXPECT_GE(cycles->minimumHeight(), 2 * cycles->fontMetrics().lineSpacing());

    find<QPushButton>("pushButtonPanels")->click();
    for (const QSize size : {QSize(659, 740), QSize(1500, 900)}) {
        SCOPED_TRACE(size.width());
        window->debug.resize(size);
        QCoreApplication::processEvents();
        const QList<QGroupBox *> boxes = panels().findChildren<QGroupBox *>();
        ASSERT_EQ(boxes.size(), 6);
        for (QGroupBox *box : boxes) {
            EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->title().toStdString();
            for (QWidget *other : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other != box && other->isVisible() && !other->isWindow()) {
                    EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                        << box->title().toStdString() << " / " << other->metaObject()->className();
                }
            }
        }
    }
    // Narrow: the column of small panels under the listing; wide: beside it.
    EXPECT_TRUE(panels().columnBeside());
    window->debug.resize(659, 740);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panels().columnBeside());
}

// The breakpoint and watch lists show every column without sideways
// scrolling, however long a symbol.
TEST_F(Panels, ListsShowEveryColumnWithoutScrollingSideways)
{
    find<QPushButton>("pushButtonPanels")->click();
    window->debug.resize(659, 740);
    window->debugSession.breakpoints.add(0x0100);
    window->debugSession.watchpoints.add(0x0200, 0x0210, WatchKind::Write);
    panels().refresh();
    QCoreApplication::processEvents();
    for (QTableWidget *table : {panels().breakpointTable(), panels().watchTable()}) {
        SCOPED_TRACE(table->objectName().toStdString());
        EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        int columns = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_GT(table->columnWidth(c), 0) << c;
            columns += table->columnWidth(c);
        }
        EXPECT_LE(columns, table->viewport()->width());
    }
}

// The listing first shows the program counter's instruction, not 0000.
TEST_F(Panels, ListingOpensAtThePc)
{
    find<QPushButton>("pushButtonPanels")->click();
    QTableWidget *listing = panels().listingTable();
    bool found = false;
    for (int row = 0; row < listing->rowCount(); ++row)
        found = found || listing->item(row, 1)->text().trimmed().startsWith(QLatin1String("0100"));
    EXPECT_TRUE(found);
}

// The execution commands' keys, pressed in the debugger window.
TEST_F(Panels, FunctionKeysRunStepAndSetBreakpoints)
{
    find<QPushButton>("pushButtonPanels")->click();
    window->debug.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window->debug));
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window->debug;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    };
    // F9: a breakpoint at the PC (no line selected), F9 again removes it.
    press(Qt::Key_F9);
    EXPECT_TRUE(window->debugSession.breakpoints.contains(0x0100));
    press(Qt::Key_F9);
    EXPECT_FALSE(window->debugSession.breakpoints.contains(0x0100));
    // F11: one instruction, then held.
    press(Qt::Key_F11);
    EXPECT_TRUE(find<QRadioButton>("ButtonStep")->isChecked());
    tick(3);
    EXPECT_EQ(board().cpu.pc(), 0x0103);
    EXPECT_TRUE(window->debug.control.stopped);
    // F5: running again.
    press(Qt::Key_F5);
    EXPECT_TRUE(find<QRadioButton>("ButtonRun")->isChecked());
    tick(3);
    EXPECT_FALSE(window->debug.control.stopped);
    // Shift+F5 holds it; Shift+F11 steps out (the session knows).
    press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(window->debug.control.stopped);
    press(Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_TRUE(window->debugSession.isSteppingOut());
    // The keys are shown on the menu.
    EXPECT_EQ(window->debug.stepOverAction->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_FALSE(window->debug.executionMenu->actions().isEmpty());
}

// F10 runs a call whole and stops after it; on anything else it is one step.
TEST_F(Panels, F10StepsOverACall)
{
    // 0100 JSR $0110 / 0103 NOP ... 0110 INCA / RTS
    poke(0x0100, {0xBD, 0x01, 0x10, 0x12});
    poke(0x0110, {0x4C, 0x39});
    board().cpu.registers()->S = 0x0700;
    window->debug.stopAction->trigger();
    tick(2);
    board().cpu.registers()->PC = 0x0100;
    const uint8_t a = board().cpu.registers()->A;
    window->debug.stepOverAction->trigger();
    for (int i = 0; i < 50 && board().cpu.pc() != 0x0103; ++i)
        tick();
    tick(2);
    EXPECT_TRUE(window->debug.control.stopped);
    EXPECT_EQ(board().cpu.pc(), 0x0103);
    EXPECT_EQ(board().cpu.registers()->A, uint8_t(a + 1)) << "the subroutine ran";
    window->debug.stepOverAction->trigger(); // the NOP: one step
    tick(3);
    EXPECT_EQ(board().cpu.pc(), 0x0104);
}

// Ctrl+P opens "Charger programme" from the debugger too.
TEST_F(Panels, FileCommandsWorkFromTheDebugger)
{
    window->debug.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window->debug));
    DialogScript script;
    script.cancelFile();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window->debug, Qt::Key_P,
                    Qt::ControlModifier);
    EXPECT_TRUE(script.done());
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].title, QStringLiteral("Charger programme"));
}

TEST_F(Panels, BreakpointFromTheMarginStopsTheRunAndSaysWhere)
{
    find<QPushButton>("pushButtonPanels")->click();
    type("listingAddress", "0100");
    QTableWidget *listing = panels().listingTable();
    ASSERT_GE(listing->rowCount(), 2);
    EXPECT_TRUE(listing->item(1, 1)->text().contains(QLatin1String("0103  20 FB"))) << listing->item(1, 1)->text().toStdString();
    emit listing->cellClicked(1, 0);
    EXPECT_TRUE(window->debugSession.breakpoints.contains(0x0103));
    EXPECT_FALSE(listing->item(1, 0)->text().isEmpty()) << "the margin shows the breakpoint";

    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(board().cpu.pc(), 0x0103);
    EXPECT_TRUE(window->debug.findChild<QRadioButton *>(QStringLiteral("ButtonStop"))->isChecked());
    EXPECT_EQ(panels().statusLabel()->text(), QStringLiteral("Breakpoint at 0103"));
    EXPECT_EQ(window->debugSession.breakpoints.list()[0].hits, 1u);

    // A second click removes it; Run goes on without stopping there.
    emit listing->cellClicked(1, 0);
    EXPECT_FALSE(window->debugSession.breakpoints.contains(0x0103));
}

TEST_F(Panels, WatchpointStopsAfterTheWriteWithOldAndNewValue)
{
    find<QPushButton>("pushButtonPanels")->click();
    board().bus.writeByte(0x0200, 0x41);
    type("watchFirst", "200");
    ASSERT_EQ(window->debugSession.watchpoints.list().size(), 1u);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(board().cpu.pc(), 0x0103);
    EXPECT_EQ(panels().statusLabel()->text(), QStringLiteral("Watchpoint: instruction at 0100, wrote 0200: 41 -> 42"));
}

TEST_F(Panels, StepOutAndRunToAreGrantedWhileStopped)
{
    find<QPushButton>("pushButtonPanels")->click();
    window->debug.findChild<QRadioButton *>(QStringLiteral("ButtonStop"))->setChecked(true);
    window->debug.control.stopped = true;
    tick();
    EXPECT_EQ(board().cpu.pc(), 0x0100) << "held";
    type("listingAddress", "0100");
    panels().listingTable()->setCurrentCell(1, 1);
    find<QPushButton>("pushButtonRunTo")->click();
    tick();
    panels().refresh();
    EXPECT_TRUE(window->debug.control.stopped);
    EXPECT_EQ(board().cpu.pc(), 0x0103);
    EXPECT_EQ(panels().statusLabel()->text(), QStringLiteral("Reached 0103"));
}

TEST_F(Panels, RegistersEditableOnlyWhileStoppedAndRomWritesRefused)
{
    find<QPushButton>("pushButtonPanels")->click();
    panels().refresh();
    QLineEdit *x = find<QLineEdit>("panelRegX");
    EXPECT_TRUE(x->isReadOnly()) << "running";

    window->debug.findChild<QRadioButton *>(QStringLiteral("ButtonStop"))->setChecked(true);
    window->debug.control.stopped = true;
    panels().refresh();
    EXPECT_FALSE(x->isReadOnly());
    x->setText(QStringLiteral("1234"));
    emit x->editingFinished();
    EXPECT_EQ(board().cpu.registers()->X, 0x1234);
    x->setText(QStringLiteral("12345"));
    emit x->editingFinished();
    EXPECT_EQ(board().cpu.registers()->X, 0x1234);
    EXPECT_EQ(x->text(), QStringLiteral("1234"));

    type("memoryAddress", "E000");
    QTableWidget *memory = panels().memoryTable();
    EXPECT_EQ(memory->item(0, 0)->text(), QStringLiteral("E000"));
    const QString before = memory->item(0, 1)->text();
    memory->item(0, 1)->setText(QStringLiteral("55"));
    EXPECT_EQ(memory->item(0, 1)->text(), before) << "the ROM byte is shown again";
    EXPECT_TRUE(panels().statusLabel()->text().startsWith(QStringLiteral("Écriture refusée à E000")));

    type("memoryAddress", "0200");
    memory->item(0, 1)->setText(QStringLiteral("5a"));
    EXPECT_EQ(board().bus.peekByte(0x0200), 0x5A);
    EXPECT_EQ(memory->item(0, 1)->text(), QStringLiteral("5A"));
}

// ---- The listing ------------------------------------------------------------

// At the window's own width every line of the monitor's code shows whole,
// without a horizontal scroll bar.
TEST_F(Panels, ListingLinesFitWithoutScrollingSideways)
{
    find<QPushButton>("pushButtonPanels")->click();
    QTableWidget *listing = panels().listingTable();
    for (const char *where : {"E000", "E200", "E400", "E600"}) {
        type("listingAddress", where);
        QApplication::sendPostedEvents();
        const QFontMetrics metrics(listing->font());
        int widest = 0;
        for (int row = 0; row < listing->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(listing->item(row, 1)->text()));
        SCOPED_TRACE(where);
        EXPECT_LE(listing->columnWidth(0) + listing->columnWidth(1), listing->viewport()->width());
        EXPECT_GE(listing->columnWidth(1), widest);
    }
}

class ListingScroll : public Panels
{
protected:
    void SetUp() override
    {
        Panels::SetUp();
        find<QPushButton>("pushButtonPanels")->click();
        type("listingAddress", "E100");
        QApplication::sendPostedEvents();
    }
    QTableWidget *listing() { return panels().listingTable(); }
    uint16_t firstAddress()
    {
        // The first instruction row (label rows come before theirs).
        for (int row = 0; row < listing()->rowCount(); ++row) {
            const QString text = listing()->item(row, 1)->text().trimmed();
            if (!text.endsWith(QLatin1Char(':')))
                return uint16_t(text.left(4).toUInt(nullptr, 16));
        }
        return 0;
    }
    void wheel(int notches)
    {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(listing()->viewport(), &event);
        }
    }
    void key(int which)
    {
        QKeyEvent event(QEvent::KeyPress, which, Qt::NoModifier);
        QApplication::sendEvent(listing(), &event);
    }
};

TEST_F(ListingScroll, WheelScrollsWithinThenMovesOnPastEitherEnd)
{
    const uint16_t first = firstAddress();
    wheel(-100); // down: through the forty lines, then on
    EXPECT_GT(firstAddress(), first);
    const uint16_t further = firstAddress();
    wheel(200); // up: back through them, then before the start
    EXPECT_LT(firstAddress(), further);
    EXPECT_LT(firstAddress(), first);
    EXPECT_EQ(listing()->verticalScrollBar()->value(), listing()->verticalScrollBar()->minimum());
}

TEST_F(ListingScroll, KeysMoveTheListingAtItsEnds)
{
    const uint16_t first = firstAddress();
    listing()->setCurrentCell(0, 1);
    key(Qt::Key_Up);
    EXPECT_LT(firstAddress(), first) << "one instruction earlier";
    EXPECT_EQ(listing()->currentRow(), 0);
    const uint16_t earlier = firstAddress();
    listing()->setCurrentCell(listing()->rowCount() - 1, 1);
    key(Qt::Key_Down);
    EXPECT_GT(firstAddress(), earlier);
    EXPECT_EQ(listing()->currentRow(), listing()->rowCount() - 1);
    key(Qt::Key_PageDown);
    EXPECT_GT(firstAddress(), earlier);
}

// Wherever the listing was, a stop brings the PC's line into view.
TEST_F(ListingScroll, FollowsThePcWhenTheProcessorStops)
{
    wheel(-30);
    // Scrolled sideways (a long symbol's line) before the stop.
    listing()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    listing()->setColumnWidth(1, 3000);
    QCoreApplication::processEvents();
    listing()->horizontalScrollBar()->setValue(listing()->horizontalScrollBar()->maximum());
    ASSERT_GT(listing()->horizontalScrollBar()->value(), 0);
    window->debugSession.breakpoints.add(0x0103);
    ASSERT_TRUE(runUntilStopped());
    QTableWidget *table = listing();
    int next = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1)->text().trimmed().startsWith(QLatin1String("0103")))
            next = row;
    ASSERT_GE(next, 0) << "the PC's line is in the listing";
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0) << "the margin and the addresses in view";
    const QRect line = table->visualItemRect(table->item(next, 1));
    EXPECT_TRUE(table->viewport()->rect().contains(QPoint(line.left() + 2, line.center().y())))
        << "and on screen, from its start";
    EXPECT_NE(table->item(next, 1)->background(), QBrush()) << "highlighted";
}

}
