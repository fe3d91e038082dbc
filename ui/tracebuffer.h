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
#pragma once

#include "traceline.h"

#include <QString>

#include <cstdint>

class TraceBuffer
{
public:
    static constexpr int lineLength = traceline::length;
    static constexpr int bound = 132000;
    // Lines held just after an append, before the oldest is dropped.
    static constexpr int capacity = bound / lineLength + 1;

    void append(const DebugRegisters &registers);
    void clear();

    int length() const { return (leadingNewline ? 1 : 0) + count * lineLength; }
    bool isEmpty() const { return length() == 0; }
    QString text() const;

private:
    char lines[capacity][lineLength];
    int first = 0;
    int count = 0;
    bool leadingNewline = false;
};
