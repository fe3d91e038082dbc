// The window-less runner's command line, read into plain values.
//
// Every option that takes a value accepts it as the next argument or after
// "=" (--cycles=1000). Numbers of cycles, instructions and milliseconds are
// decimal; addresses are hexadecimal without prefix, as everywhere on the
// board. Nothing here reads a file: the runner does that when it prepares
// the board, so that every refused file is reported the same way.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct RunProgram
{
    QString path;
    bool hasAddress = false;  // FILE@ADDR
    uint16_t address = 0;
};

// A key script as given: the text of --keys, or the name of --keys-file.
struct RunKeySource
{
    bool isFile = false;
    QString text;             // --keys: the script; --keys-file: the path
    int occurrence = 0;       // 1 for the first --keys, 2 for the second...
};

struct RunDump
{
    uint16_t start = 0;
    uint16_t end = 0;         // inclusive
};

struct RunOptions
{
    QString romPath;                  // empty: the built-in monitor
    std::vector<RunProgram> programs; // --load, in the order given
    QString ramPath;
    std::vector<RunKeySource> keys;   // --keys and --keys-file, in the order given
    int64_t keyGapMilliseconds = 20;
    QString tapePath;
    bool hasTapeAt = false;
    int64_t tapeAtCycles = 0;
    QString recordPath;

    // Stop conditions; the first one met ends the run.
    bool hasCycles = false;
    int64_t cycles = 0;
    bool hasInstructions = false;
    int64_t instructions = 0;
    bool hasUntilPc = false;
    uint16_t untilPc = 0;
    bool hasUntilDisplay = false;
    QString untilDisplay;             // seven characters, as the display draws them
    bool untilKeysDone = false;
    double timeoutSeconds = 10;

    bool realtime = false;
    // After the stop: go back this many instructions through the machine's
    // history and report that state instead.
    bool hasRewind = false;
    int64_t rewind = 0;
    int64_t historyMegabytes = 64;
    std::vector<RunDump> dumps;
    QString tracePath;
    bool json = false;
    bool help = false;
};

namespace runoptions {

// Reads the arguments that follow the program's name. Returns false with
// the reason (one line, naming the argument) for anything it refuses.
bool parse(const QStringList &arguments, RunOptions *options, QString *error);

// The text --help prints.
QString usage();

// The display text as the display draws it: seven characters, a blank in
// the fifth place, each one a character the display can show. A letter the
// display only draws in the other case is taken in that case ("600d --"
// becomes "600D --"). Returns false with the reason otherwise.
bool normaliseDisplayText(const QString &text, QString *normalised, QString *error);

} // namespace runoptions
