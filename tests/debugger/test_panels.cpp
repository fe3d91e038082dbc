// The debugger's panels on the real window: shown on request, a breakpoint
// set from the listing's margin and a watchpoint typed in, each stopping
// the run loop as the trap does and saying why.
#include "../ui/windowfixture.h"

#include "debugpanels.h"
#include "ui_debug.h"

#include <QApplication>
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

TEST_F(Panels, HiddenUntilAskedForThenBesideTheForm)
{
    EXPECT_FALSE(panels().isVisible());
    EXPECT_EQ(window->debug.width(), 880);
    find<QPushButton>("pushButtonPanels")->click();
    EXPECT_TRUE(panels().isVisible());
    EXPECT_EQ(window->debug.width(), 880 + panels().panelWidth());
    EXPECT_EQ(panels().x(), 880);
    find<QPushButton>("pushButtonPanels")->click();
    EXPECT_EQ(window->debug.width(), 880);
    EXPECT_EQ(window->debug.height(), 743);
}

// The lists keep room for a few rows, the memory view for all its rows and
// the cycle count for its two lines; the form's height cannot hold them, so
// with the panels the window grows downwards as far as the desktop allows,
// and goes back to the form's size without them.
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
    EXPECT_GT(panels().wholeHeight(), 743);

    window->debug.show();
    find<QPushButton>("pushButtonPanels")->click();
    QCoreApplication::processEvents();
    const int frame = window->debug.frameGeometry().height() - window->debug.height();
    const int room = window->debug.screen()->availableGeometry().height() - frame;
    EXPECT_EQ(window->debug.height(), std::max(743, std::min(room, panels().wholeHeight())));
    EXPECT_EQ(panels().height(), window->debug.height());

    // The desktop here is shorter than the panels whole: none is laid over
    // another or squeezed below its least height; the small ones scroll.
    ASSERT_LT(window->debug.height(), panels().wholeHeight());
    const QList<QGroupBox *> boxes = panels().findChildren<QGroupBox *>();
    ASSERT_EQ(boxes.size(), 6);
    for (QGroupBox *box : boxes) {
        EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->title().toStdString();
        // Siblings in one layout side by side or one above the other.
        for (QWidget *other : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != box && other->isVisible() && !other->isWindow()) {
                EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                    << box->title().toStdString() << " / " << other->metaObject()->className();
            }
        }
    }
    find<QPushButton>("pushButtonPanels")->click();
    EXPECT_EQ(window->debug.size(), QSize(880, 743));
}

// The debugger opens near the screen's bottom right corner; grown by the
// panels past the screen's right or bottom edge it comes back, as far as its
// left and top edges allow, and goes nowhere when they are hidden again.
TEST_F(Panels, TheWindowWithThePanelsStaysOnTheScreen)
{
    const QRect screen = window->debug.screen()->availableGeometry();
    ASSERT_GT(window->debug.frameGeometry().right() + panels().panelWidth(), screen.right());
    find<QPushButton>("pushButtonPanels")->click();
    const QRect frame = window->debug.frameGeometry();
    EXPECT_GE(frame.left(), screen.left());
    EXPECT_TRUE(frame.right() <= screen.right() || frame.left() == screen.left()) << frame.left();
    EXPECT_TRUE(frame.bottom() <= screen.bottom() || frame.top() == screen.top()) << frame.top();
    find<QPushButton>("pushButtonPanels")->click();
    EXPECT_EQ(window->debug.pos(), frame.topLeft());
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
    window->debugSession.breakpoints.add(0x0103);
    ASSERT_TRUE(runUntilStopped());
    QTableWidget *table = listing();
    int next = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1)->text().trimmed().startsWith(QLatin1String("0103")))
            next = row;
    ASSERT_GE(next, 0) << "the PC's line is in the listing";
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(next, 1)).center()))
        << "and on screen";
    EXPECT_NE(table->item(next, 1)->background(), QBrush()) << "highlighted";
}

}
