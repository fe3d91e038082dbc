// The emulator's debug log, without any toolkit.
//
// The machine writes a few diagnostic lines ("End of Tape", an illegal
// opcode, the bus's decode table...). Where they go is the face's business:
// the application and the tests hand them to Qt's debug log, the runner
// keeps the last one for its exit message, a fuzzer drops them. Until a sink
// is installed they go to standard error, as Qt's own default would send
// them.
#pragma once

namespace debuglog {

// Receives one line, exactly as written (no newline added).
using Sink = void (*)(const char *line);

// Installs `sink` (nullptr: standard error again); returns the one it
// replaces, so that a scoped user can put it back.
Sink setSink(Sink sink);

// While muted (each mute() undone by one unmute()), lines are dropped: the
// machine's history runs instructions again that wrote their lines the first
// time, and a line must not appear twice for one event.
void mute();
void unmute();

// Formats as printf does and hands the line to the sink.
void write(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}
