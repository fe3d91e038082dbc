// Grading a class: 30 solutions of an exercise of 4 cases, each case from a
// fresh board and a monitor cold start, as tarrarun --check runs them (one
// at a time). The whole must take well under a second of CPU.
#include "exercisecheck.h"
#include "exercisefile.h"
#include "solutionfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_CheckThirtySolutionsOfFourCases(benchmark::State &state)
{
    exercise::Exercise exercise;
    exercise::ReadError error;
    if (!exercise::readFile(std::string(TARRA_EXERCISE_EXAMPLES) + "/maximum.toml", &exercise, &error))
        std::abort();
    exercise.cases.push_back(exercise.cases.front());
    exercise.cases.back().name = "copie";
    const exercise::Solution solution =
        exercise::loadSolution(std::string(TARRA_EXERCISE_EXAMPLES) + "/maximum.asm");
    if (!solution.ready || exercise.cases.size() != 4)
        std::abort();
    int passed = 0;
    for (auto _ : state) {
        for (int student = 0; student < 30; ++student)
            passed += exercise::check(exercise, solution).passedCount();
    }
    benchmark::DoNotOptimize(passed);
    state.counters["cases"] = benchmark::Counter(double(state.iterations()) * 120);
}
BENCHMARK(BM_CheckThirtySolutionsOfFourCases)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
