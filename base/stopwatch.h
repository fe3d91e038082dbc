// A monotonic stopwatch of the host, read in milliseconds or nanoseconds
// (the names are those of Qt's elapsed timer, which it replaces in the plain
// rooms).
#pragma once

#include <chrono>
#include <cstdint>

class CStopwatch
{
public:
    CStopwatch() { start(); }

    void start() { begin = Clock::now(); }
    // The milliseconds up to now, then starts again.
    int64_t restart()
    {
        const Clock::time_point now = Clock::now();
        const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - begin).count();
        begin = now;
        return milliseconds;
    }
    int64_t elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count();
    }
    int64_t nsecsElapsed() const
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point begin;
};
