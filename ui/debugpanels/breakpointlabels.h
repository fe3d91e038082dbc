// Breakpoints that follow their labels. A breakpoint set on an address that
// a label names remembers the label; when the program is assembled again and
// reloaded with its symbols, the label may have moved, and the breakpoint
// moves with it. A label that is gone leaves its breakpoint where it was,
// and the caller says so.
#pragma once

#include "breakpoints.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct BreakpointMove
{
    QString label;
    uint16_t from = 0;
    uint16_t to = 0;
    bool labelFound = true; // false: the label is gone, the breakpoint stayed at `from`
};

// `labels` maps a breakpoint's address to the label it was set on. Moves
// every labelled breakpoint to its label's address from `addressOf`, keeping
// whether it was enabled (its hit count starts again), and updates `labels`.
// Labels of breakpoints removed since are forgotten. Returns what moved and
// what lost its label, in address order.
std::vector<BreakpointMove> followLabels(CBreakpoints &breakpoints, std::map<uint16_t, QString> &labels,
                                         const std::function<std::optional<uint16_t>(const QString &)> &addressOf);
