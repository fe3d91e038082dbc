/*
 * Converts between level changes timed in cycles and a tape's text lines. Recording appends a line
 * per edge, while playback consumes one line whenever the current hold has run out. Both share the
 * text, readPosition and lastEventCycles, and copies of a cassette may share the text too, so it
 * is changed only through writableTape() or discardText(), or replaced whole.
 */
#include "cassette.h"

#include "board.h"
#include "debuglog.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

void CCassette::recordEdge(int64_t cycles, int newLevel)
{
    if (!recording) {
        // Makes the first delta 0. Edges at cycles 5000, 5250 and 17595 give counts 0000, 0250 and
        // 12345.
        lastEventCycles = cycles;
        recording = true;
        discardText();
    }
    const int64_t delta = cycles - lastEventCycles;
    lastEventCycles = cycles;
    const std::string count = std::to_string(delta);
    std::string &text = writableTape();
    if (count.size() < 4)
        text.append(4 - count.size(), '0');
    text += count;
    text += ' ';
    text += newLevel ? '1' : '0';
    text += '\n';
}

namespace {

// A count field as a decimal number: blanks around it, a sign, digits;
// anything else, or a number too large, reads as 0.
long long countValue(const std::string &field)
{
    const char *begin = field.c_str();
    char *stop = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would turn a good count
    // into 0.
    errno = 0;
    const long long value = std::strtoll(begin, &stop, 10);
    if (stop == begin || errno == ERANGE)
        return 0;
    while (*stop == ' ' || (*stop >= '\t' && *stop <= '\r'))
        ++stop;
    return *stop == '\0' ? value : 0;
}

}

bool CCassette::takeNextLine(int64_t cycles)
{
    const std::string &tape = *this->tape;
    const std::size_t lineEnd = tape.find('\n', readPosition);
    // At most one line left (no line end, or nothing after it): end of tape.
    if (lineEnd == std::string::npos || lineEnd + 1 >= tape.size()) {
        level = false;
        holdCycles = 0;
        playing = false;
        discardText();
        debuglog::write("End of Tape");
        return false;
    }

    std::size_t end = lineEnd;
    if (end > readPosition && tape[end - 1] == '\r')
        --end;
    const std::size_t space = tape.find(' ', readPosition);
    // The search can run into a later line; such a space is ignored and the whole line becomes the
    // count, leaving the level low.
    const std::size_t countEnd = (space != std::string::npos && space < end) ? space : end;

    const long long count = countValue(tape.substr(readPosition, countEnd - readPosition));
    holdCycles = count > 0 ? count : 0;
    level = countEnd + 1 < end && tape[countEnd + 1] == '1';

    readPosition = lineEnd + 1;
    // The hold starts at the cycle count of this look, not at the moment the previous line ran
    // out.
    lastEventCycles = cycles;
    return level;
}

std::string &CCassette::writableTape()
{
    // Other holders keep the old text; only this cassette moves to the copy.
    if (tape.use_count() > 1)
        tape = std::make_shared<std::string>(*tape);
    return *tape;
}

void CCassette::startPlaying(std::string content)
{
    tape = std::make_shared<std::string>(std::move(content));
    readPosition = 0;
    playing = true;
    // With holdCycles at 0, as a stop or the tape's end leaves it, the first playLevel takes a
    // line at once.
    lastEventCycles = 0;
    if (owner)
        owner->inputChanged();
}

void CCassette::stopPlaying()
{
    playing = false;
    level = false;
    holdCycles = 0;
    discardText();
    if (owner)
        owner->inputChanged();
}

int CCassette::progressPercent() const
{
    // Avoids dividing by zero below.
    if (tape->empty())
        return playing ? 0 : 100;
    return int(static_cast<unsigned long long>(readPosition) * 100 / tape->size());
}

void CCassette::discardText()
{
    if (tape.use_count() > 1)
        tape = std::make_shared<std::string>();
    else
        tape->clear();
    readPosition = 0;
}

void CCassette::endRecording()
{
    recording = false;
    discardText();
}

std::string CCassette::statusText() const
{
    if (playing)
        return "Reading Tape " + std::to_string(progressPercent()) + "%";
    if (recording)
        return "Writing Tape";
    return std::string();
}
