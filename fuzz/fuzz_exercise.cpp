// Exercise files of any content: no crash, no hang. A refused file says why
// and leaves the exercise as it was; an accepted one holds what checking
// relies on (cases with names and expectations, a seven-character display
// text, bytes that fit the address space), and its cases run on a small
// program without fault, with a cycle limit kept short for the fuzzer.
#include "exercisecheck.h"
#include "exercisefile.h"
#include "fuzzsupport.h"
#include "solutionfile.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

bool wellFormed(const exercise::Exercise &exercise)
{
    if (exercise.cases.empty() || exercise.maxCycles < 1)
        return false;
    for (const exercise::Case &entry : exercise.cases) {
        const exercise::Expectation &expect = entry.expect;
        if (entry.name.empty() || entry.points < 0)
            return false;
        if (expect.memory.empty() && expect.registers.empty() && !expect.hasDisplay)
            return false;
        if (expect.hasDisplay && expect.display.size() != 7)
            return false;
        for (const auto *lines : {&entry.memory, &expect.memory})
            for (const exercise::MemoryLine &line : *lines)
                if (line.bytes.empty() || (!line.address.isLabel && line.address.address + line.bytes.size() > 0x10000))
                    return false;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    exercise::Exercise exercise;
    exercise.title = "kept";
    exercise::ReadError error;
    if (!exercise::parse(text, &exercise, &error)) {
        if (error.message.empty() || exercise.title != "kept" || !exercise.cases.empty())
            std::abort();
        return 0;
    }
    if (!wellFormed(exercise))
        std::abort();

    // A few cases of the exercise on a program that ends at once.
    static const exercise::Solution solution =
        exercise::assembleSolution("fuzz.asm", "        ORG $0100\nSTART   LDA #$2A\nEND     SWI\n");
    exercise.maxCycles = std::min<int64_t>(exercise.maxCycles, 5000);
    exercise.cases.resize(std::min<size_t>(exercise.cases.size(), 2));
    const exercise::SolutionResult result = exercise::check(exercise, solution);
    if (result.cases.size() != exercise.cases.size() || result.points() > exercise.totalPoints())
        std::abort();
    for (const exercise::CaseResult &entry : result.cases)
        if (entry.passed != entry.reason.empty())
            std::abort();
    return 0;
}
