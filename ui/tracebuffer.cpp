#include "tracebuffer.h"

void TraceBuffer::dropAfter(int64_t position)
{
    while (count > 0) {
        int last = first + count - 1;
        if (last >= capacity)
            last -= capacity;
        if (positions[last] <= position)
            break;
        --count;
    }
}

void TraceBuffer::append(const DebugRegisters &r, int64_t position)
{
    // A line traced again from an earlier point replaces what followed it.
    dropAfter(position - 1);
    int slot = first + count;
    if (slot >= capacity)
        slot -= capacity;
    traceline::write(lines[slot], r);
    positions[slot] = position;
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

QString TraceBuffer::text(int64_t upTo) const
{
    QString text;
    text.reserve(length());
    if (leadingNewline)
        text += QLatin1Char('\n');
    for (int i = 0, slot = first; i < count && positions[slot] <= upTo; ++i) {
        text += QLatin1String(lines[slot], lineLength);
        slot = slot + 1 == capacity ? 0 : slot + 1;
    }
    return text;
}
