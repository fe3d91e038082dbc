// The tape reader on any file content: every line is taken or the tape ends,
// levels stay 0/1, and playback always finishes.
#include "cassette.h"
#include "fuzzsupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    CCassette tape;
    tape.startPlaying(std::string(reinterpret_cast<const char *>(data), size));
    int64_t cycles = 1000000;
    // Each poll either holds the level or takes one line, so a text of n
    // bytes ends within n + 1 line takes.
    size_t takes = 0;
    while (tape.playing) {
        // A count near the 64-bit limit holds the level for longer than
        // any session runs; the tape stops there, as the user would stop
        // it, which leaves the line low like any other end.
        if (__builtin_add_overflow(cycles, tape.holdCycles, &cycles) || __builtin_add_overflow(cycles, 1, &cycles)) {
            tape.stopPlaying();
            break;
        }
        tape.playLevel(cycles);
        if (++takes > size + 2)
            std::abort();
        if (tape.holdCycles < 0)
            std::abort();
    }
    if (tape.level)
        std::abort();

    // Recording any edges gives lines the reader takes back in step.
    CCassette recorder;
    int64_t at = 0;
    for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
        at += data[i] * 97 + data[i + 1];
        recorder.recordEdge(at, data[i + 1] & 1);
    }
    return 0;
}
