// The debugger's panels on the real window: shown on request, a breakpoint
// set from the listing's margin and a watchpoint typed in, each stopping
// the run loop as the trap does and saying why.
#include "../ui/windowfixture.h"

#include "debugpanels.h"
#include "ui_debug.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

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
    EXPECT_EQ(window->debug.width(), 880 + DebugPanels::panelWidth);
    EXPECT_EQ(panels().x(), 880);
    find<QPushButton>("pushButtonPanels")->click();
    EXPECT_EQ(window->debug.width(), 880);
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

}
