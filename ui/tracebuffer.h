// TraceBuffer: the debugger's instruction trace.
//
// One line per traced instruction, always 68 characters:
//   "PC=E012, A=01, B=FF, CC=84, DP=00, X=1234, Y=0000, U=0400, S=07F0 <\n"
// The trace is bounded: whenever its text grows past 132,000 characters, the
// text up to and including the first " <" goes, that is the oldest line
// except for its newline, which stays at the start of the text. So once the
// bound has been reached the text is a newline followed by whole lines.
//
// Every traced instruction appends a line while the processor runs, so the
// lines live in a ring of fixed-size records: appending and dropping cost a
// few bytes, never a copy of the whole trace. text() builds the exact text
// only when the user asks to see it.
//
// Each line carries the position (in the machine's history) its instruction
// led to. When the debugger goes back in time the trace shows only the
// lines up to the position it stands at (text(upTo)); the later ones stay,
// for a move forward again, until an instruction traced at an earlier or
// equal position replaces them: running on from the past traces that part
// again, as it runs it.
#pragma once

#include "traceline.h"

#include <QString>

#include <cstdint>
#include <climits>

class TraceBuffer
{
public:
    static constexpr int lineLength = traceline::length;
    static constexpr int bound = 132000;
    // Lines held just after an append, before the oldest is dropped.
    static constexpr int capacity = bound / lineLength + 1;

    static constexpr int64_t everything = INT64_MAX;

    void append(const DebugRegisters &registers, int64_t position);
    void clear();

    int length() const { return (leadingNewline ? 1 : 0) + count * lineLength; }
    bool isEmpty() const { return length() == 0; }
    // Drops the lines traced at positions after `position`.
    void dropAfter(int64_t position);
    // The lines traced at positions up to `upTo`.
    QString text(int64_t upTo = everything) const;

private:
    char lines[capacity][lineLength];
    int64_t positions[capacity];
    int first = 0;
    int count = 0;
    bool leadingNewline = false;
};
