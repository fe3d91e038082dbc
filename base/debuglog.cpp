/*
 * Formats a message as printf does and hands the finished line to the one sink shared by the whole
 * program, or to standard error while none is set.
 */
#include "debuglog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace debuglog {

namespace {

void toStandardError(const char *line)
{
    std::fprintf(stderr, "%s\n", line);
}

Sink current = nullptr;
int muteDepth = 0;

}

Sink setSink(Sink sink)
{
    const Sink previous = current;
    current = sink;
    return previous;
}

void mute()
{
    ++muteDepth;
}

void unmute()
{
    // An unmute without a matching mute is ignored.
    if (muteDepth > 0)
        --muteDepth;
}

void write(const char *format, ...)
{
    if (muteDepth > 0)
        return;
    char small[256];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf uses up `arguments`; a second pass needs its own copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    const char *line = small;
    std::vector<char> large;
    if (length < 0) {
        line = format; // a format the C library refuses: its text at least
    } else if (size_t(length) >= sizeof small) {
        // The length excludes the final NUL: 256 characters need 257 bytes.
        large.resize(size_t(length) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        line = large.data();
    }
    va_end(again);
    (current ? current : toStandardError)(line);
}

}
