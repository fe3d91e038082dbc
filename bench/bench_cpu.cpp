// Speed of the processor on the assembled board: the same path the window's
// loop takes (decode table, virtual chip calls), on a CPU-bound program
// (block copy, CRC-16 in a subroutine, bubble sort). Reported: host time per
// emulated instruction, emulated MHz (emulated cycles per host second), and
// the same for a whole run-loop batch.
#include "cpu_workload.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

struct Machine
{
    Machine()
    {
        qInstallMessageHandler(quiet);
        cpuworkload::setUp(board);
    }
    CBoard board;
};

// The processor alone: one step per benchmark iteration.
void BM_CpuStep(benchmark::State &state)
{
    Machine m;
    int64_t cycles = 0;
    for (auto _ : state) {
        uint8_t counter = 0;
        m.board.cpu.step(&counter);
        cycles += counter;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["emulated_MHz"] = benchmark::Counter(double(cycles) / 1e6, benchmark::Counter::kIsRate);
    state.counters["cycles_per_instruction"] = double(cycles) / double(state.iterations());
}
BENCHMARK(BM_CpuStep);
// Fixed lengths for instruction counting under callgrind: the difference
// between the two runs is the cost of 100,000 instructions, free of the
// board's assembly (bench/count_instructions.sh).
BENCHMARK(BM_CpuStep)->Iterations(100000);
BENCHMARK(BM_CpuStep)->Iterations(200000);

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
