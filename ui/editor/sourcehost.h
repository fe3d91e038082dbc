// SourceHost: what the source window asks of the application that runs the
// machine. The window assembles and shows; loading, running and stepping
// belong to whoever owns the machine, which answers here.
#pragma once

#include "linemap.h"
#include "programloader.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class CDebugSession;

class SourceHost
{
public:
    virtual ~SourceHost() = default;

    // Loads an assembled program as "Charger programme" loads a file: the
    // bytes into RAM, the start address for the monitor, the symbols, and
    // the line map for the debugger. Returns the text saying what was loaded.
    virtual QString loadAssembled(const programloader::Program &program,
                                  const std::vector<std::pair<QString, uint16_t>> &symbols, const CLineMap &lines) = 0;
    // Starts the loaded program at `start`, as the monitor's Cnt does.
    virtual void runProgram(uint16_t start) = 0;

    // The debugger's breakpoints, line map and line steps.
    virtual CDebugSession &debuggerSession() = 0;
    // Opens the debugger window (breakpoints and steps act only while it is
    // up); false when it was open already.
    virtual bool showDebugger() = 0;
    // The debugger holds the processor: its PC is where the program stands.
    virtual bool machineHeld() const = 0;
    virtual uint16_t programCounter() const = 0;
    virtual uint8_t peek(uint16_t address) = 0;
    // A line step (over a call with `over`); false when it cannot start.
    virtual bool stepLine(bool over) = 0;
    // A message for the status bar of the main window.
    virtual void showStatus(const QString &text) = 0;
};
