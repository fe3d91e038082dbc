// What the fuzz targets share: a debug log that stays quiet (the machine
// reports every unmapped write and illegal opcode there, which would drown
// the fuzzer's own output), and one flat 64 KB machine that lives for the
// whole run, so that every address the processor or the disassembler reaches
// answers.
#pragma once

#include "debuglog.h"
#include "flatmemory.h"

#include <QtGlobal>

namespace fuzzsupport {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
inline void quietLine(const char *) {}

inline void silenceDebugLog()
{
    qInstallMessageHandler(quiet);
    debuglog::setSink(quietLine);
}

inline FlatMachine &flatMachine()
{
    static FlatMachine *machine = new FlatMachine; // large: not on the stack, never freed
    return *machine;
}

} // namespace fuzzsupport
