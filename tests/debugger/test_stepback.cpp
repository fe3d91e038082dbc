// Stepping backwards in the real debugger window: the history's commands in
// the Exécution menu, its bar, and "Dernière écriture" from the memory view
// and the watch list; every view shows the state gone back to, and an edit
// at a past point asks before it drops what was recorded after it.
#include "../ui/windowfixture.h"

#include "debugpanels.h"
#include "dialogscript.h"
#include "historybar.h"
#include "ui_debug.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <cstring>

namespace {

constexpr uint16_t storeAddress = 0x0107, loadAddress = 0x010A;

struct MachineState
{
    CMC6809Registers registers;
    uint8_t ram[2048];
};

class StepBack : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // LDS #$0700 / LDA #0 / loop: INCA / STA $0200 / LDB $0201 / BRA loop
        poke(0x0100, {0x10, 0xCE, 0x07, 0x00, 0x86, 0x00, 0x4C, 0xB7, 0x02, 0x00, 0xF6, 0x02, 0x01, 0x20, 0xF7});
        board().cpu.registers()->PC = 0x0100;
        form().actionDebug->trigger();
        tickUntilPhase(CRunLoop::budgetPhase);
        tick(); // the run loop now goes through the debugger
        window->debug.stopAction->trigger();
        tick();
    }

    DebugPanels &panels() { return *window->debugPanels; }
    template <class T> T *find(const char *name) { return widget<T>(window->debug, name); }
    void type(const char *field, const char *text)
    {
        find<QLineEdit>(field)->setText(QLatin1String(text));
        emit find<QLineEdit>(field)->returnPressed();
    }
    MachineState state()
    {
        MachineState s;
        s.registers = *board().cpu.registers();
        std::memcpy(s.ram, board().ram->storage(), sizeof s.ram);
        return s;
    }
    ::testing::AssertionResult same(const MachineState &a, const MachineState &b)
    {
        const CMC6809Registers &x = a.registers, &y = b.registers;
        if (x.A != y.A || x.B != y.B || x.CC != y.CC || x.DP != y.DP || x.X != y.X || x.Y != y.Y || x.U != y.U ||
            x.S != y.S || x.PC != y.PC)
            return ::testing::AssertionFailure() << "registers, PC " << std::hex << x.PC << " vs " << y.PC;
        if (std::memcmp(a.ram, b.ram, sizeof a.ram) != 0)
            return ::testing::AssertionFailure() << "RAM";
        return ::testing::AssertionSuccess();
    }
    // F11, and the tick that runs its instruction.
    void step()
    {
        window->debug.stepAction->trigger();
        tick();
    }
    // Opens a list's context menu at a cell and picks "Dernière écriture".
    void lastWriteFrom(QTableWidget *table, int row, int column)
    {
        QTimer::singleShot(0, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            auto *action = menu->findChild<QAction *>(QStringLiteral("actionLastWrite"));
            ASSERT_NE(action, nullptr);
            menu->close();
            action->trigger();
        });
        const QRect cell = table->visualRect(table->model()->index(row, column));
        emit table->customContextMenuRequested(cell.center());
    }
    QString hex4(unsigned value) { return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0')); }
};

// Forward N steps, back N: the same registers and RAM as before, and every
// view says so: the form's registers and disassembly, the panels, the bar.
TEST_F(StepBack, BackNStepsGivesTheStateBeforeThem)
{
    find<QPushButton>("pushButtonPanels")->click();
    for (const char *box : {"checkBoxTrace", "checkBoxDesass", "checkBoxReg", "checkBoxStackS"})
        find<QAbstractButton>(box)->setChecked(true);
    const MachineState before = state();
    const int64_t position = window->controller.history()->current();
    for (int i = 0; i < 9; ++i)
        step();
    ASSERT_NE(board().cpu.pc(), before.registers.PC);
    find<QPushButton>("displayTracePB")->click();
    const QString fullTrace = find<QTextEdit>("debugText")->toPlainText();
    ASSERT_EQ(fullTrace.count(QLatin1Char('<')), 9);

    for (int i = 0; i < 9; ++i)
        window->debug.stepBackAction->trigger();
    EXPECT_TRUE(same(state(), before));
    EXPECT_EQ(window->controller.history()->current(), position);

    window->debug.refreshViews();
    const QString pc = hex4(before.registers.PC);
    EXPECT_EQ(find<QLineEdit>("lineEditRegPC")->text(), pc);
    EXPECT_EQ(find<QLineEdit>("panelRegPC")->text(), pc);
    EXPECT_TRUE(window->debug.disassemblyText().contains(QStringLiteral("--> ") + pc))
        << window->debug.disassemblyText().toStdString();
    // The S stack's top as the RAM holds it there.
    EXPECT_EQ(find<QLineEdit>("lineEditStackS")->text(),
              QString::number(board().bus.peekByte(before.registers.S), 16).toUpper().rightJustified(2, QLatin1Char('0')));
    EXPECT_TRUE(panels().statusLabel()->text().startsWith(QStringLiteral("Pas arrière"))) << panels().statusLabel()->text().toStdString();
    // The trace on view is cut back to where the machine stands.
    EXPECT_EQ(find<QTextEdit>("debugText")->toPlainText().count(QLatin1Char('<')), 0);
    HistoryBar *bar = panels().historyBar();
    EXPECT_EQ(bar->positionAt(bar->slider()->value()), position);

    // Stepping forward again traces the same lines again.
    for (int i = 0; i < 9; ++i)
        step();
    find<QPushButton>("displayTracePB")->click();
    EXPECT_EQ(find<QTextEdit>("debugText")->toPlainText(), fullTrace);

    // The bar's slider takes the machine anywhere recorded.
    bar->slider()->setValue(bar->sliderValue(position + 4));
    EXPECT_EQ(window->controller.history()->current(), position + 4);
    find<QPushButton>("displayTracePB")->click();
    EXPECT_EQ(find<QTextEdit>("debugText")->toPlainText().count(QLatin1Char('<')), 4);
}

TEST_F(StepBack, RunBackStopsAtTheLastBreakpoint)
{
    window->debug.runAction->trigger();
    tick(30);
    window->debug.stopAction->trigger();
    tick();
    const uint16_t pc = board().cpu.pc();
    window->debugSession.breakpoints.add(loadAddress);
    window->debug.runBackAction->trigger();
    EXPECT_EQ(board().cpu.pc(), loadAddress);
    EXPECT_TRUE(window->controller.inPast());
    EXPECT_TRUE(panels().statusLabel()->text().contains(QStringLiteral("point d'arrêt 010A")))
        << panels().statusLabel()->text().toStdString();
    // The present is one command away.
    window->debug.presentAction->trigger();
    EXPECT_FALSE(window->controller.inPast());
    EXPECT_EQ(board().cpu.pc(), pc);
}

// From a byte of the memory view, and from a watchpoint of the list: the
// machine goes back to just before the instruction that wrote there.
TEST_F(StepBack, LastWriteFromTheMemoryViewAndTheWatchList)
{
    find<QPushButton>("pushButtonPanels")->click();
    for (int i = 0; i < 14; ++i)
        step();
    const uint8_t stored = board().bus.peekByte(0x0200);

    type("memoryAddress", "0200");
    lastWriteFrom(panels().memoryTable(), 0, 1);
    EXPECT_EQ(board().cpu.pc(), storeAddress);
    EXPECT_EQ(board().cpu.registers()->A, stored);
    EXPECT_TRUE(panels().statusLabel()->text().startsWith(QStringLiteral("Dernière écriture en 0200")))
        << panels().statusLabel()->text().toStdString();

    window->debug.presentAction->trigger();
    window->debugSession.watchpoints.add(0x01FE, 0x0201, WatchKind::Write);
    panels().refresh();
    lastWriteFrom(panels().watchTable(), 0, 1);
    EXPECT_EQ(board().cpu.pc(), storeAddress);

    // Nothing ever wrote there: the machine stays, the status line says so.
    const int64_t here = window->controller.history()->current();
    type("memoryAddress", "0300");
    lastWriteFrom(panels().memoryTable(), 0, 1);
    EXPECT_EQ(window->controller.history()->current(), here);
    EXPECT_TRUE(panels().statusLabel()->text().contains(QStringLiteral("aucune"))) << panels().statusLabel()->text().toStdString();
}

// An edit at a past point with more than a second recorded after it asks
// first: No keeps everything, Yes makes the edit and drops the future.
TEST_F(StepBack, AnEditInThePastAsksThenDropsTheFuture)
{
    find<QPushButton>("pushButtonPanels")->click();
    window->debug.runAction->trigger();
    window->controller.runCycles(1200000);
    window->debug.stopAction->trigger();
    tick();
    const int64_t newest = window->controller.history()->newest();
    window->debug.stepBackAction->trigger();
    panels().historyBar()->slider()->setValue(0);
    ASSERT_TRUE(window->controller.inPast());
    ASSERT_GT(window->controller.history()->futureCycles(), CMachineController::futureQuestionCycles);

    type("memoryAddress", "0300");
    QTableWidget *memory = panels().memoryTable();
    const uint8_t before = board().bus.peekByte(0x0300);
    {
        DialogScript script;
        script.message(QMessageBox::No);
        memory->item(0, 1)->setText(QStringLiteral("A5"));
        EXPECT_TRUE(script.done());
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_TRUE(script.seen()[0].text.contains(QStringLiteral("efface la suite"))) << script.seen()[0].text.toStdString();
        EXPECT_EQ(script.seen()[0].defaultButton, QMessageBox::No);
    }
    EXPECT_EQ(board().bus.peekByte(0x0300), before);
    EXPECT_TRUE(window->controller.inPast());
    EXPECT_EQ(window->controller.history()->newest(), newest);

    // Yes: the edit is made and the machine goes on from here.
    {
        DialogScript script;
        script.message(QMessageBox::Yes);
        memory->item(0, 1)->setText(QStringLiteral("A5"));
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(board().bus.peekByte(0x0300), 0xA5);
    EXPECT_FALSE(window->controller.inPast());
    EXPECT_EQ(window->controller.history()->newest(), window->controller.history()->current());
}

} // namespace
