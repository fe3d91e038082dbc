// Whole run-loop ticks of the main window with the debugger visible.
#include "mainwindow.h"
#include "poke.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

class Tick : public ::testing::Test
{
protected:
    std::unique_ptr<MainWindow> makeWindow()
    {
        auto window = std::make_unique<MainWindow>();
        window->timer->stop();
        window->debug.show();
        window->debug.setBus(&window->board.bus);
        // As the phase-10 tick leaves them once the debugger is visible.
        window->runLoop.debugVisible = true;
        window->runLoop.cycleBudget = 40;
        // 0x0100 LDA #1; BSR 0x0110; LEAX 1,X; BRA 0x0100
        // 0x0110 PSHS A,B; INCA; PULS A,B; RTS
        poke(window->board.bus, 0x0100, {0x86, 0x01, 0x8D, 0x0C, 0x30, 0x01, 0x20, 0xF8});
        poke(window->board.bus, 0x0110, {0x34, 0x06, 0x4C, 0x35, 0x06, 0x39});
        CMC6809Registers *r = window->board.cpu.registers();
        r->PC = 0x0100;
        r->S = 0x07F0;
        r->U = 0x0300;
        r->CC = 0x50;
        return window;
    }

    static void allViews(MainWindow &window)
    {
        for (const char *box : {"checkBoxDesass", "checkBoxReg", "checkBoxStackS", "checkBoxStackU", "checkBoxTrace"})
            window.debug.findChild<QCheckBox *>(box)->setChecked(true);
    }
};

}

// The widgets are written from the last instruction's values, not after
// every instruction; what they show must be what refreshing them after every
// instruction shows.
TEST_F(Tick, OneRefreshPerTickShowsWhatEveryInstructionsRefreshWould)
{
    auto ticked = makeWindow();
    auto stepped = makeWindow();
    allViews(*ticked);
    allViews(*stepped);

    for (int tick = 0; tick < 3; ++tick) {
        ticked->update();
        ticked->debug.refreshViews();

        // The same tick, iteration by iteration, refreshing each time.
        for (int batch = 0; batch < 10; ++batch) {
            int sum = 0;
            do {
                sum += CBoard::batchCycles(stepped->debugExecute());
                stepped->debug.refreshViews();
            } while (sum < stepped->runLoop.cycleBudget);
        }
        QCoreApplication::sendPostedEvents();

        SCOPED_TRACE(tick);
        ASSERT_EQ(ticked->board.totalCycles, stepped->board.totalCycles);
        for (QLineEdit *edit : stepped->debug.findChildren<QLineEdit *>()) {
            const QString name = edit->objectName();
            EXPECT_EQ(ticked->debug.findChild<QLineEdit *>(name)->text(), edit->text()) << name.toStdString();
        }
        const QString screen = stepped->debug.findChild<QTextEdit *>("debugScreen")->toPlainText();
        EXPECT_EQ(ticked->debug.findChild<QTextEdit *>("debugScreen")->toPlainText(), screen);
        EXPECT_TRUE(screen.contains(QStringLiteral("-->")));
        EXPECT_EQ(ticked->debug.traceText.text(), stepped->debug.traceText.text());
    }
    EXPECT_FALSE(ticked->debug.findChild<QLineEdit *>("lineEditRegX")->text().isEmpty());
}

TEST_F(Tick, TracedTickKeepsTheProgramRunning)
{
    auto window = makeWindow();
    allViews(*window);
    window->update();
    // 10 batches of at least 40 cycles: every instruction was traced.
    const QString trace = window->debug.traceText.text();
    const int lines = trace.count(QLatin1Char('\n'));
    EXPECT_GE(window->board.totalCycles, 400);
    EXPECT_GT(lines, 50);
    EXPECT_TRUE(trace.startsWith(QStringLiteral("PC=0102,")));
}
