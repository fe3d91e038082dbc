// A board whose ROM only holds vectors and a halt loop, with a program
// assembled by our assembler into RAM and a debug session on it: the
// setting for the debugger's core tests.
#pragma once

#include "assembler.h"
#include "board.h"
#include "debugsession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SessionFixture : public ::testing::Test
{
public:
    static constexpr uint16_t haltAddress = 0xF000;
    static constexpr uint16_t irqHandler = 0x0600;

    void SetUp() override
    {
        board.createChips();
        std::vector<uint8_t> image(2048, 0xFF);
        image[haltAddress & 0x7FF] = 0x20; // BRA *
        image[(haltAddress & 0x7FF) + 1] = 0xFE;
        image[0x7F8] = irqHandler >> 8; // IRQ vector 0xFFF8
        image[0x7F9] = irqHandler & 0xFF;
        image[0x7FA] = haltAddress >> 8; // SWI vector 0xFFFA
        image[0x7FB] = haltAddress & 0xFF;
        image[0x7FE] = 0x01; // reset vector: 0x0100
        image[0x7FF] = 0x00;
        board.rom->loadImage(image.data(), int(image.size()));
        board.finishAssembly();
        session = std::make_unique<CDebugSession>(board);
    }

    // Assembles the source into RAM and resets the processor into it.
    void load(const std::string &source)
    {
        assembled = CAssembler().assemble(source);
        ASSERT_TRUE(assembled.ok()) << assembled.errors.front().line << ": " << assembled.errors.front().message;
        for (int a = 0; a < 65536; ++a)
            if (assembled.written[size_t(a)])
                board.bus.writeByte(uint16_t(a), assembled.memory[size_t(a)]);
        board.reset();
        board.cpu.registers()->S = 0x0780;
    }

    uint16_t symbol(const std::string &name) const { return uint16_t(assembled.symbols.at(name)); }

    // One free-running iteration under the session, as the control makes it.
    bool iterate(bool freeRunning = true)
    {
        session->beforeInstruction();
        uint8_t counter = 0;
        board.cpu.step(&counter);
        board.totalCycles += counter;
        return session->afterInstruction(freeRunning); // the signals included
    }

    // Runs until the session stops the processor or the program halts;
    // true when the session stopped it.
    bool run(int limit = 10000)
    {
        for (int i = 0; i < limit; ++i) {
            if (board.cpu.pc() == haltAddress)
                return false;
            if (iterate())
                return true;
        }
        ADD_FAILURE() << "neither a stop nor the halt after " << limit << " instructions";
        return false;
    }

    CBoard board;
    std::unique_ptr<CDebugSession> session;
    AssemblerResult assembled;
};
