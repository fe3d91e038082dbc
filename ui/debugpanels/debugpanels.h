// DebugPanels: the debugger's panels beside the debugger's own form.
//
// A child of the debugger window, to the right of the form: the listing
// (breakpoints toggled by a click in its margin, "Exécuter jusqu'ici"), the
// registers (editable while the processor is stopped, CC as flag letters,
// cycles since the last stop and since reset), the breakpoint and
// watchpoint lists, the PIA, and the memory view below. A button on the form
// shows or hides them; the window grows or shrinks by their width.
//
// Nothing is decided here: breakpoints, watchpoints, step out and run to
// live in the core's debug session, which the run loop's control consults.
// The listing shows listingLength instructions from a top address; the mouse
// wheel, the arrow and page keys scroll within them and, at either end, move
// the top, so any part of memory can be reached without the buttons.
//
// The panels are redrawn from a timer a few times a second while the
// processor runs (a view nobody can read faster costs time for nothing),
// and at once when it stops.
#pragma once

#include "listing.h"
#include "memoryview.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class CBoard;
class CDebugSession;
class CMachineController;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTimer;

class DebugPanels : public QWidget
{
    Q_OBJECT

public:
    static constexpr int listingLength = 40;
    // Characters of the widest listing line the panels make room for: the
    // address, five bytes, the mnemonic and a long operand
    // ("FFFF  10 AE 9F FF FF     LDY   [$FFFF]" is 38).
    static constexpr int listingColumns = 40;

    DebugPanels(QWidget *window, CMachineController &controller);

    // Names for addresses and addresses for names (either may be empty).
    void setSymbols(SymbolLookup nameOf, std::function<bool(const QString &, uint16_t *)> addressOf);

    // Redraws what changed; with `stopped` the listing follows the PC.
    void refresh();
    // The form's width, to which the panels' width is added when shown.
    void setFormSize(const QSize &size) { formSize = size; }
    void setPanelsShown(bool shown);
    // The width the panels add to the window: enough for the listing's
    // lines and the panels beside it.
    int panelWidth() const { return width; }
    // The height the panels need with every small panel whole, none of them
    // scrolled: what the window grows to, as far as the desktop allows.
    int wholeHeight() const;

    // Reads a typed address: hexadecimal, or a symbol.
    bool parseAddress(const QString &text, uint16_t *address) const;

    QTableWidget *listingTable() const { return listing; }
    QTableWidget *memoryTable() const { return memory; }
    QLabel *statusLabel() const { return status; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildListing(uint16_t top);
    // Moves the listing's first line by `instructions` (earlier when
    // negative) and rebuilds it.
    void scrollListing(int instructions);
    void showListingRow(int row, bool centred);
    int nextRow() const;
    void refreshListingMarks();
    void refreshRegisters(bool stopped);
    void refreshBreakpoints();
    void refreshWatchpoints();
    void refreshMemory();
    void listingClicked(int row, int column);
    void runToSelected();
    void addBreakpoint();
    void addWatchpoint();
    void registerEdited(int index);
    void memoryEdited(int row, int column);
    void showStatus(const QString &text, bool error);

    CMachineController &controller;
    CBoard &board;
    CDebugSession &session;
    SymbolLookup nameOf;
    std::function<bool(const QString &, uint16_t *)> addressOf;

    CListing disassembly;
    CMemoryView memoryView;
    uint16_t listingTop = 0;
    QSize formSize{880, 743};
    int width = 0;

    QTimer *timer;
    QWidget *smallPanels;
    QScrollArea *smallPanelsArea;
    QHBoxLayout *top;
    QPushButton *toggle;
    QTableWidget *listing;
    QLineEdit *listingAddress;
    QLineEdit *registerFields[9];
    QLabel *flags;
    QLabel *cycles;
    QLabel *status;
    QTableWidget *breakpointTable;
    QLineEdit *breakpointAddress;
    QTableWidget *watchTable;
    QLineEdit *watchFirst;
    QLineEdit *watchLast;
    QComboBox *watchKind;
    QPlainTextEdit *piaText;
    QTableWidget *memory;
    QLineEdit *memoryAddress;
    QComboBox *memoryFollow;

    // What was last drawn, to skip what has not moved.
    bool wasStopped = false;
    int64_t stopCycles = -1;
    unsigned breakpointRevision = ~0u;
    unsigned watchRevision = ~0u;
    QString lastPiaText;
    bool statusIsError = false;
    bool filling = false; // the tables are being filled, not edited
};
