#include "tracebuffer.h"

void TraceBuffer::append(const DebugRegisters &r)
{
    int slot = first + count;
    if (slot >= capacity)
        slot -= capacity;
    traceline::write(lines[slot], r);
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
