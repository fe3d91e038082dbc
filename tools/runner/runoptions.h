// The window-less runner's command line, read into plain values.
//
// Every option that takes a value accepts it as the next argument or after
// "=" (--cycles=1000). Numbers of cycles, instructions and milliseconds are
// decimal. Addresses and bytes are hexadecimal by the one rule of every field
// (0100, $0100, 0x0100); an address may also be a symbol's name, looked up
// once the programs and their symbols are loaded. Nothing here reads a file:
// the runner does that when it prepares the board, so that every refused
// file is reported the same way.
#pragma once

#include <QString>
#include <QStringList>

#include "registers6809.h"

#include <cstdint>
#include <vector>

// An address as given: a number, or a symbol's name the runner looks up.
struct RunAddress
{
    QString text;             // as typed, for messages
    bool isName = false;
    uint16_t value = 0;       // the number; for a name, once looked up
    QString name;
};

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
    RunAddress start;
    RunAddress end;           // inclusive
};

// --set ADDR=BYTES: bytes written into the RAM after the programs.
struct RunSet
{
    RunAddress address;
    std::vector<uint8_t> bytes;
};

// --reg NAME=VALUE: a register the program starts with.
struct RunRegister
{
    registers6809::Register reg = registers6809::Register::A;
    RunAddress value;         // a 16-bit register may take a symbol's name
};

struct RunOptions
{
    QString romPath;                  // empty: the built-in monitor
    std::vector<RunProgram> programs; // --load, in the order given
    QString ramPath;
    bool hasFill = false;
    uint8_t fill = 0;                 // the RAM's bytes before anything is loaded
    QStringList symbolPaths;          // --symbols, besides each program's own .sym
    std::vector<RunSet> sets;
    std::vector<RunRegister> registers;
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
    std::vector<RunAddress> untilPcs; // any of them
    bool untilSwi = false;
    bool hasUntilDisplay = false;
    QString untilDisplay;             // seven characters, as the display draws them
    bool untilKeysDone = false;
    double timeoutSeconds = 10;

    // Limits: reaching one fails the run (stop "limit", exit status 1).
    bool hasMaxCycles = false;
    int64_t maxCycles = 0;
    bool hasMaxInstructions = false;
    int64_t maxInstructions = 0;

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
