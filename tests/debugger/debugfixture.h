// A board with a known ROM and a Debug window looking at its bus, for the
// debugger's view and editor tests.
#pragma once

#include "board.h"
#include "debug.h"
#include "mc6809.h"
#include "poke.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class DebugFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        board.createChips();
        std::vector<uint8_t> image(2048);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 7 + 3);
        board.rom->loadImage(image.data(), int(image.size()));
        board.finishAssembly();
        debug.setBus(&board.bus);
    }

    void poke(uint16_t address, std::initializer_list<int> bytes) { ::poke(board.bus, address, bytes); }
    template <class T> T *widget(const char *name) { return ::widget<T>(debug, name); }

    void check(const char *box, bool on = true) { widget<QCheckBox>(box)->setChecked(on); }
    QString text(const char *lineEdit) { return widget<QLineEdit>(lineEdit)->text(); }
    QString screen() { return widget<QTextEdit>("debugScreen")->toPlainText(); }

    // Runs the event loop for a few refresh intervals, as the application
    // does between ticks: the views' own timer then writes the widgets.
    static void letTheViewsRefresh()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3 * 1000 / Debug::refreshesPerSecond)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    CBoard board;
    CDebugControl control;
    Debug debug{control};
};
