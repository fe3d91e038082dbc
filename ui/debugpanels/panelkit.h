// What the debugger's small panels share: the machine and the debug session
// they show, the symbols, the status line, and a few helpers for tables and
// fields.
#pragma once

#include "listing.h"
#include "messagetext.h"

#include <QString>
#include <QStringList> // an alias in Qt 6: it cannot be declared ahead

#include <cstdint>
#include <functional>

class CBoard;
class CDebugSession;
class CMachineController;
class QTableWidget;
class QTableWidgetItem;

struct PanelContext
{
    // The machine's controller: edits go through it, which decides whether
    // they are allowed.
    CMachineController &controller;
    CBoard &board;
    CDebugSession &session;
    // The debugger holds the processor.
    std::function<bool()> isStopped;
    // Names for addresses and addresses for names (either may be empty).
    AddressName nameOf;
    std::function<bool(const QString &, uint16_t *)> addressOf;
    // The line above the panels: what stopped the processor, what was refused.
    std::function<void(const QString &, bool error)> showStatus;
    // Redraws every panel (after an edit of the lists).
    std::function<void()> refreshAll;
    // Sets or removes the breakpoint at an address, keeping the label it
    // was set on.
    std::function<void(uint16_t)> toggleBreakpoint;
    // "Dernière écriture": back in the history to the instruction that last
    // wrote a byte from `first` to `last`.
    std::function<void(uint16_t first, uint16_t last)> lastWrite;

    QString nameAt(uint16_t address) const { return nameOf ? QString::fromStdString(nameOf(address)) : QString(); }
    // A typed address: a symbol, or hexadecimal.
    bool parseAddress(const QString &text, uint16_t *address) const;
};

namespace panelkit {

constexpr int rowHeight = 18;

using messagetext::hex;

// Only a change is written: setText repaints (and, for a label, lays its
// panel out again) even when the text is the same.
template <class Widget>
void setTextIfChanged(Widget *widget, const QString &text)
{
    if (widget->text() != text)
        widget->setText(text);
}

// A list with a header, whole rows selected, `rows` rows of room. Its
// columns take the width their contents need and the `stretched` one the
// rest, so that no sideways scrolling is ever needed to read a row.
QTableWidget *newTable(const QStringList &headers, int stretched, int rows = 4);
QTableWidgetItem *cell(QTableWidget *table, int row, int column);

}
