#include "tracebuffer.h"

namespace {

const char hexDigits[] = "0123456789ABCDEF";

char *putText(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

char *putHex(char *out, unsigned value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        *out++ = hexDigits[(value >> shift) & 0xF];
    return out;
}

}

void TraceBuffer::append(const DebugRegisters &r)
{
    int slot = first + count;
    if (slot >= capacity)
        slot -= capacity;
    char *out = lines[slot];
    out = putHex(putText(out, "PC="), r.PC, 4);
    out = putHex(putText(out, ", A="), r.A, 2);
    out = putHex(putText(out, ", B="), r.B, 2);
    out = putHex(putText(out, ", CC="), r.CC, 2);
    out = putHex(putText(out, ", DP="), r.DP, 2);
    out = putHex(putText(out, ", X="), r.X, 4);
    out = putHex(putText(out, ", Y="), r.Y, 4);
    out = putHex(putText(out, ", U="), r.U, 4);
    out = putHex(putText(out, ", S="), r.S, 4);
    putText(out, " <\n");
    ++count;

    if (length() > bound) {
        // Cutting at the first " <" removes the oldest line's text and, when
        // the text already starts with a newline, that newline too; either
        // way what is left is one newline and the remaining whole lines.
        first = first + 1 == capacity ? 0 : first + 1;
        --count;
        leadingNewline = true;
    }
}

void TraceBuffer::clear()
{
    first = 0;
    count = 0;
    leadingNewline = false;
}

QString TraceBuffer::text() const
{
    QString text;
    text.reserve(length());
    if (leadingNewline)
        text += QLatin1Char('\n');
    for (int i = 0, slot = first; i < count; ++i) {
        text += QLatin1String(lines[slot], lineLength);
        slot = slot + 1 == capacity ? 0 : slot + 1;
    }
    return text;
}
