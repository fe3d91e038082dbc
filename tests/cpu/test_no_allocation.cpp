// Stepping the processor on the board must not touch the heap: the loop
// runs millions of instructions a second. Every operator new of this test
// binary is counted.
#include "board.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

void *operator new(std::size_t size)
{
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(NoAllocation, StepsInterruptsAndStacksOnTheBoard)
{
    CBoard board;
    board.createChips();
    std::vector<uint8_t> image(2048, 0x12);
    image[0x7FE] = 0x01;
    image[0x7FF] = 0x00;
    image[0x7F8] = 0x01; // IRQ vector 0xFFF8: back to the program
    image[0x7F9] = 0x00;
    image[0x7FC] = 0x01; // NMI vector 0xE7FC: likewise
    image[0x7FD] = 0x00;
    board.rom->loadImage(image.data(), int(image.size()));
    board.finishAssembly();
    // A loop of loads, stores, arithmetic, indexed modes, a call and the
    // stacks, with software interrupts and RTI.
    const std::vector<uint8_t> program = {
        0x10, 0xCE, 0x07, 0x00, // LDS #$0700
        0x8E, 0x02, 0x00,       // LDX #$0200
        0xCC, 0x12, 0x34,       // LDD #$1234
        0xED, 0x81,             // STD ,X++
        0xE3, 0x83,             // ADDD ,--X
        0x8D, 0x02,             // BSR +2
        0x20, 0x05,             // BRA +5
        0x34, 0x7F,             // PSHS all but PC
        0x35, 0xFF,             // PULS all (returns)
        0x12,                   // NOP
        0x1E, 0x89,             // EXG A,B
        0x3D,                   // MUL
        0x1C, 0xEF,             // ANDCC #$EF
        0x7E, 0x01, 0x00,       // JMP $0100
    };
    for (size_t i = 0; i < program.size(); ++i)
        board.ram->storage()[0x100 + i] = program[i];
    board.iterate(); // warm up: nothing lazy left
    const long before = allocations.load();
    for (int i = 0; i < 100000; ++i) {
        board.iterate();
        if (i % 97 == 0)
            board.cpu.interrupt(board.cpu.registers(), CBoard::irqVector);
        if (i % 1001 == 0)
            board.nmi();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(board.totalCycles, 100000);
    EXPECT_GE(board.cpu.pc(), 0x0100);
    EXPECT_LT(board.cpu.pc(), 0x0100 + program.size()) << "the loop kept running";
}

} // namespace
