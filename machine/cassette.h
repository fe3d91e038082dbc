// CCassette: the board's cassette line, recorded and played in emulated time.
//
// Recording: every change of the PIA's port B bit 6 becomes one text line,
// "<cycles since the previous change, at least four digits> <new level>\n";
// the first line of a recording counts 0000.
//
// Playback: each line's level is held on the input for that line's own
// count. Lines are taken up to their line end, so a count of five digits or
// more (a pause of 10,000 cycles or longer) and every line after it stay in
// step; "\r\n" line ends are accepted. A count that is not a number reads as
// 0, a level other than "1" as 0. The last line of a tape is never played:
// when at most one line is left, the tape ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CBoard;

class CCassette
{
public:
    bool recording = false;
    bool playing = false;
    int64_t lastEventCycles = 0;
    int64_t holdCycles = 0;
    bool level = false;

    // The board the recorder is wired to: starting or stopping a tape is an
    // input to it (its signals change, a history records it). Null for none.
    CBoard *owner = nullptr;

    // The cycle count at which a playing tape's current line runs out.
    int64_t nextChangeCycles() const { return lastEventCycles + holdCycles; }

    // Output hook: the line changed to `newLevel` at cycle count `cycles`.
    void recordEdge(int64_t cycles, int newLevel);

    // Input hook: the level on the input line at cycle count `cycles`.
    bool playLevel(int64_t cycles)
    {
        if (cycles - lastEventCycles < holdCycles)
            return level;
        return takeNextLine(cycles);
    }

    // Starts playing a tape file's content, replacing any recording.
    void startPlaying(std::string content);

    // Stops a playing tape where it is; the input line goes low, as with no
    // tape in the recorder.
    void stopPlaying();

    // How far a playing tape has got, 0-100, by the share of its text read.
    int progressPercent() const;

    // The recording (or what is left of the tape being played).
    std::string text() const { return tape->substr(readPosition); }
    // The tape's text is shared between copies of the cassette (the
    // machine's history keeps many) until one of them changes it: the same
    // address means the same text, counted once.
    const std::string *sharedText() const { return tape.get(); }
    std::size_t textBytes() const { return tape->size(); }
    void discardText();

    // Ends a recording after the save question, whatever its answer.
    void endRecording();

    // "Reading Tape 42%", "Writing Tape" or empty, for the front panel.
    std::string statusText() const;

    // Whether the run loop should ask to save: recording and quiet for more
    // than 10,000 cycles.
    bool recordingEnded(int64_t cycles) const
    {
        return recording && cycles - lastEventCycles > quietCyclesBeforeSave;
    }

    static constexpr int64_t quietCyclesBeforeSave = 10000;

private:
    bool takeNextLine(int64_t cycles);

    // The text, copied before a change when another cassette shares it.
    std::string &writableTape();

    std::shared_ptr<std::string> tape = std::make_shared<std::string>();
    std::size_t readPosition = 0;
};
