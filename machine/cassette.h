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

#include <QByteArray>
#include <QString>

#include <cstdint>

class CCassette
{
public:
    bool recording = false;
    bool playing = false;
    int64_t lastEventCycles = 0;
    int64_t holdCycles = 0;
    bool level = false;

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
    void startPlaying(const QByteArray &content);

    // Stops a playing tape where it is; the input line goes low, as with no
    // tape in the recorder.
    void stopPlaying();

    // How far a playing tape has got, 0-100, by the share of its text read.
    int progressPercent() const;

    // The recording (or what is left of the tape being played).
    QByteArray text() const { return tape.mid(readPosition); }
    void discardText();

    // Ends a recording after the save question, whatever its answer.
    void endRecording();

    // "Reading Tape 42%", "Writing Tape" or empty, for the front panel.
    QString statusText() const;

    // Whether the run loop should ask to save: recording and quiet for more
    // than 10,000 cycles.
    bool recordingEnded(int64_t cycles) const
    {
        return recording && cycles - lastEventCycles > quietCyclesBeforeSave;
    }

    static constexpr int64_t quietCyclesBeforeSave = 10000;

private:
    bool takeNextLine(int64_t cycles);

    QByteArray tape;
    int readPosition = 0;
};
