// A main window with its timer stopped, so a test drives the ticks itself,
// running a ROM whose program is a single branch-to-self loop: nothing the
// program does disturbs the latches, the keypad rows or the cassette line,
// and every instruction takes the same number of cycles.
#pragma once

#include "mainwindow.h"
#include "poke.h"
#include "ui_mainwindow.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class WindowTest : public ::testing::Test
{
protected:
    static constexpr uint16_t loopAddress = 0xE000;
    static constexpr uint16_t irqHandlerAddress = 0xE100;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->timer->stop();
        std::vector<uint8_t> image(2048, 0x12); // NOP everywhere else
        image[0x000] = 0x20; // BRA *
        image[0x001] = 0xFE;
        image[0x100] = 0x20; // IRQ handler: BRA *
        image[0x101] = 0xFE;
        image[0x7F8] = 0xE1; // IRQ vector
        image[0x7F9] = 0x00;
        image[0x7FC] = 0xE1; // NMI vector: the same loop as the IRQ handler
        image[0x7FD] = 0x00;
        image[0x7FE] = 0xE0; // reset vector
        image[0x7FF] = 0x00;
        board().rom->loadImage(image.data(), int(image.size()));
        board().reset();
    }

    CBoard &board() { return window->board; }
    Ui::MainWindow &form() { return *window->ui; }
    // Writes through the running machine's bus.
    void poke(uint16_t address, std::initializer_list<int> bytes) { ::poke(board().bus, address, bytes); }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            window->update();
    }

    // Ticks until the next tick is the one of that phase (which then runs
    // that phase's work).
    void tickUntilPhase(int phase)
    {
        while (window->runLoop.phase != phase)
            tick();
    }

    // The cycles of one loop instruction, as the processor counts them.
    int loopCycles()
    {
        const int64_t before = board().totalCycles;
        board().iterate();
        return int(board().totalCycles - before);
    }

    // What a tick of that budget executes: each of its ten batches runs
    // whole instructions until the budget is reached.
    static int64_t tickCycles(int budget, int cycles)
    {
        const int64_t perBatch = (budget + cycles - 1) / cycles * cycles;
        return 10 * perBatch;
    }

    std::unique_ptr<MainWindow> window;
};
