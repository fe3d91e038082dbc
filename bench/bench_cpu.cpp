// Speed of the processor on the assembled board: the same path the window's
// loop takes (decode table, virtual chip calls), on a CPU-bound program
// (block copy, CRC-16 in a subroutine, bubble sort). Reported: host time per
// emulated instruction, emulated MHz (emulated cycles per host second), and
// the same for a whole run-loop batch.
#include "cpu_workload.h"
#include "debuglog.h"
#include "history.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

void quiet(const char *) {}

struct Machine
{
    Machine()
    {
        debuglog::setSink(quiet);
        cpuworkload::setUp(board);
    }
    CBoard board;
};

// The processor alone: one step per benchmark iteration.
void runSteps(benchmark::State &state, CBoard &board)
{
    int64_t cycles = 0;
    for (auto _ : state) {
        uint8_t counter = 0;
        board.cpu.step(&counter);
        cycles += counter;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["emulated_MHz"] = benchmark::Counter(double(cycles) / 1e6, benchmark::Counter::kIsRate);
    state.counters["cycles_per_instruction"] = double(cycles) / double(state.iterations());
}

void BM_CpuStep(benchmark::State &state)
{
    Machine m;
    runSteps(state, m.board);
}
BENCHMARK(BM_CpuStep);
// Fixed lengths for instruction counting under callgrind: the difference
// between the two runs is the cost of 100,000 instructions, free of the
// board's assembly (bench/count_instructions.sh).
BENCHMARK(BM_CpuStep)->Iterations(100000);
BENCHMARK(BM_CpuStep)->Iterations(200000);

// The same program with every RAM access through the chip's call: a RAM that
// hands the bus no pages, as a watched range or the PIA is reached.
class RamWithoutPages : public CRAM6116
{
public:
    using CRAM6116::CRAM6116;
    uint8_t *readPage(uint16_t) override { return nullptr; }
    uint8_t *writePage(uint16_t) override { return nullptr; }
};

void BM_CpuStepChipCalls(benchmark::State &state)
{
    Machine m;
    RamWithoutPages ram(CBoard::ramBase);
    ram.setMask(CBoard::ramMask);
    std::copy(m.board.ram->storage(), m.board.ram->storage() + CRAM6116::memorySize, ram.storage());
    m.board.components[2] = &ram;
    m.board.bus.build();
    m.board.reset();
    runSteps(state, m.board);
    m.board.components[2] = m.board.ram.get();
    m.board.bus.build();
}
BENCHMARK(BM_CpuStepChipCalls);
BENCHMARK(BM_CpuStepChipCalls)->Iterations(100000);
BENCHMARK(BM_CpuStepChipCalls)->Iterations(200000);

// What the step costs by itself, whatever the program: a stream of NOPs (one
// byte, no operand, the same handler every time) closed by a JMP back, and a
// branch to itself (each instruction's address waits for the previous one's
// offset byte, read through the bus).
void stepFloor(benchmark::State &state, const std::vector<uint8_t> &program)
{
    Machine m;
    uint8_t *ram = m.board.ram->storage();
    std::fill(ram + 0x0100, ram + CRAM6116::memorySize, uint8_t(0x12));
    std::copy(program.begin(), program.end(), ram + 0x0100);
    const uint8_t back[] = {0x7E, 0x01, 0x00}; // JMP $0100
    std::copy(std::begin(back), std::end(back), ram + CRAM6116::memorySize - 3);
    m.board.reset();
    runSteps(state, m.board);
}
void BM_StepNop(benchmark::State &state) { stepFloor(state, {}); }
void BM_StepBranchToSelf(benchmark::State &state) { stepFloor(state, {0x20, 0xFE}); }
BENCHMARK(BM_StepNop);
BENCHMARK(BM_StepBranchToSelf);

// One run-loop iteration: the step, then the IRQ offer, the port reads and
// the cassette check the window's loop makes after every instruction.
void BM_BoardIterate(benchmark::State &state)
{
    Machine m;
    const int64_t before = m.board.totalCycles;
    for (auto _ : state)
        m.board.iterate();
    state.SetItemsProcessed(state.iterations());
    state.counters["emulated_MHz"] =
        benchmark::Counter(double(m.board.totalCycles - before) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardIterate);
BENCHMARK(BM_BoardIterate)->Iterations(100000);
BENCHMARK(BM_BoardIterate)->Iterations(200000);

// The same iteration with the machine's history recording (the debugger's
// way back): what recording adds to each instruction.
void BM_BoardIterateWithHistory(benchmark::State &state)
{
    Machine m;
    CHistory history(m.board);
    for (auto _ : state)
        m.board.iterate();
    state.SetItemsProcessed(state.iterations());
    state.counters["history_bytes"] = double(history.bytesUsed());
}
BENCHMARK(BM_BoardIterateWithHistory);
BENCHMARK(BM_BoardIterateWithHistory)->Iterations(100000);
BENCHMARK(BM_BoardIterateWithHistory)->Iterations(200000);

// How many instructions the default 64 MB hold on this program, and what a
// step back costs at the far end of an interval.
void BM_HistoryCapacity(benchmark::State &state)
{
    Machine m;
    CHistory history(m.board);
    for (auto _ : state) {
        for (int i = 0; i < 200000000; ++i)
            m.board.iterate();
    }
    state.counters["instructions_held"] = double(history.newest() - history.oldest());
    state.counters["megabytes"] = double(history.bytesUsed()) / double(1 << 20);
    state.counters["snapshots"] = double(history.snapshotCount());
}
BENCHMARK(BM_HistoryCapacity)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HistoryStepBack(benchmark::State &state)
{
    Machine m;
    CHistory history(m.board);
    for (int i = 0; i < 100000; ++i)
        m.board.iterate();
    for (auto _ : state) {
        history.back(1);
        history.goTo(history.newest());
    }
}
BENCHMARK(BM_HistoryStepBack)->Unit(benchmark::kMicrosecond);

// A batch of the window's tick: instructions until 400 cycles are reached.
void BM_BoardBatch400(benchmark::State &state)
{
    Machine m;
    const int64_t before = m.board.totalCycles;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.board.runBatch(400));
    state.counters["emulated_MHz"] =
        benchmark::Counter(double(m.board.totalCycles - before) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardBatch400);

} // namespace

BENCHMARK_MAIN();
