// DebugPanels: the debugger's panels, one page beside the debugger's form.
//
// The listing (ListingPanel), and beside it a column of small panels
// (RegisterPanel, BreakpointPanel, WatchPanel, PiaPanel) that scrolls where
// the window is too short for them all; the memory (MemoryPanel) underneath.
// Where the page is too narrow for the listing and the column side by side,
// the column goes under the listing. The status line (what stopped the
// processor, what was refused) is placed by the debugger window, above
// everything.
//
// Nothing is decided here: breakpoints, watchpoints, step out and run to
// live in the core's debug session, which the run loop's control consults.
// The panels are redrawn from a timer a few times a second while the
// processor runs (a view nobody can read faster costs time for nothing),
// and at once when it stops.
#pragma once

#include "panelkit.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class BreakpointPanel;
class HistoryBar;
class CBoard;
class CDebugSession;
class ListingPanel;
class MemoryPanel;
class PiaPanel;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTimer;
class RegisterPanel;
class WatchPanel;

class DebugPanels : public QWidget
{
    Q_OBJECT

public:
    // `window` is the debugger window, on whose form the "Panneaux" button
    // goes.
    DebugPanels(QWidget *window, CMachineController &controller);

    // Names for addresses and addresses for names (either may be empty).
    void setSymbols(AddressName nameOf, std::function<bool(const QString &, uint16_t *)> addressOf);
    // The symbols were read again (a program reloaded with its symbol file):
    // the listing shows the new names and labelled breakpoints follow their
    // labels.
    void symbolsChanged();
    // A program was loaded: the listing shows it.
    void showProgram(uint16_t address);

    // Redraws what changed; on a new stop the listing follows the PC.
    void refresh();
    // Shows or hides the panels (the "Panneaux" button follows); the window
    // makes room through panelsShownChanged.
    void setPanelsShown(bool shown);
    bool panelsShown() const { return shownByUser; }
    std::function<void(bool)> panelsShownChanged;

    // The keyboard's commands: F10 steps over a call, Shift+F11 steps out,
    // F9 sets or removes a breakpoint at the selected listing line (the PC
    // without one).
    void stepOver(const std::function<void()> &singleStep);
    void stepOut();
    void toggleBreakpointHere();

    // The history's commands: back one instruction, back to the last point
    // where a breakpoint or watchpoint would have stopped the processor (or
    // the oldest recorded point), to the last write of some bytes, to any
    // recorded position, to the present. Each says in the status line where
    // the machine went, and every view follows.
    void stepBack();
    void runBack();
    void lastWrite(uint16_t first, uint16_t last);
    void goToPosition(int64_t position);
    void goToPresent();
    // The bar that shows the history (the debugger window places it).
    HistoryBar *historyBar() const { return history; }
    // After every move: the views outside the panels (the debugger's form,
    // the front panel) show the new state.
    std::function<void()> machineMoved;

    // Reads a typed address: hexadecimal, or a symbol.
    bool parseAddress(const QString &text, uint16_t *address) const { return context.parseAddress(text, address); }

    QTableWidget *listingTable() const;
    QTableWidget *memoryTable() const;
    QTableWidget *breakpointTable() const;
    QTableWidget *watchTable() const;
    QLabel *statusLabel() const { return status; }
    QPushButton *toggleButton() const { return toggle; }
    // Whether the column of small panels stands beside the listing (or
    // under it, on a narrow page).
    bool columnBeside() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showStatus(const QString &text, bool error);
    void arrangeColumn();
    void moved(const QString &text);
    QString positionText() const;

    PanelContext context;
    ListingPanel *listing;
    RegisterPanel *registers;
    BreakpointPanel *breakpoints;
    WatchPanel *watches;
    PiaPanel *pia;
    MemoryPanel *memory;
    QWidget *column;
    QScrollArea *columnArea;
    QBoxLayout *top;
    QLabel *status;
    QPushButton *toggle;
    QTimer *timer;
    HistoryBar *history;
    bool shownByUser = false;

    // What was last drawn, to skip what has not moved.
    bool wasStopped = true; // the first look at a running processor says "En cours"
    int64_t stopCycles = -1;
    unsigned marksRevision = ~0u;
    bool statusIsError = false;
    bool listingPlaced = false; // the listing has been put at the PC once
};
