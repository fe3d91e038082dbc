// The window-less runner's loop on the CPU-bound workload, with stop
// conditions set (a PC never reached, a cycle count and an instruction
// count) and no trace: emulated instructions per host second. Compare with
// BM_BoardIterate of bench_cpu, the bare board iteration.
#include "cpu_workload.h"
#include "debuglog.h"
#include "runner.h"

#include <benchmark/benchmark.h>

namespace {

void quiet(const char *) {}

// The argument is the number of instructions of one run: 20 million for the
// rate, 100,000 and 200,000 for bench/count_instructions.sh, which takes the
// difference of the two under callgrind.
void runWith(benchmark::State &state, bool watchDisplay)
{
    const int64_t instructionsPerRun = state.range(0);
    debuglog::setSink(quiet);
    int64_t instructions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RunOptions options;
        options.hasInstructions = true;
        options.instructions = instructionsPerRun;
        options.hasCycles = true;
        options.cycles = INT64_MAX / 2;
        RunAddress never;
        never.value = 0x0300; // never reached by the workload
        options.untilPcs.push_back(never);
        options.hasUntilDisplay = watchDisplay;
        options.untilDisplay = QStringLiteral("600D --");
        options.timeoutSeconds = 600;
        CRunner runner(options);
        QString error;
        if (!runner.prepare(&error)) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
        cpuworkload::setUp(runner.board);
        state.ResumeTiming();
        if (runner.run() != CRunner::Stop::Instructions) {
            state.SkipWithError("the run stopped for another reason");
            return;
        }
        instructions += runner.instructions();
    }
    state.counters["instructions_per_second"] = benchmark::Counter(double(instructions), benchmark::Counter::kIsRate);
}

void BM_RunnerLoop(benchmark::State &state) { runWith(state, false); }
void BM_RunnerLoopWatchingDisplay(benchmark::State &state) { runWith(state, true); }

BENCHMARK(BM_RunnerLoop)->Arg(20000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunnerLoopWatchingDisplay)->Arg(20000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunnerLoop)->Arg(100000)->Iterations(1);
BENCHMARK(BM_RunnerLoop)->Arg(200000)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
