// Debug: the debugger window.
//
// A second top-level window, owned by the main window and shown on demand.
// It drives the debugger's execution control (CDebugControl, in the core,
// owned by the machine's controller): its mode buttons, Start button and
// trap field only feed the control, which the run loop asks before every
// instruction while the window is visible; the control calls afterStep after
// every executed instruction.
//
// afterStep keeps exactly the state a per-instruction refresh would leave:
// the disassembly of the instruction at the program counter, the Skip S/P
// bookkeeping, the register and stack values and the trace are all taken at
// that instruction. The widgets, though, are written from the last
// instruction's values by refreshViews, at most refreshesPerSecond times a
// second (the first refresh after a quiet spell comes at most one interval
// after the instruction): the screen then shows what a refresh after every
// instruction would have left there at that moment, and the processor is
// not slowed by thousands of widget updates a second that nobody could see.
// A field is written only when its text changes: an unchanged field costs
// no repaint. Likewise the two lines under the "-->" line (the next
// instruction in memory and a transfer's destination) are only formatted
// when they are shown, or when a program counter of 0 continues after them;
// their bytes are copied at the refresh, so they read as they did then.
#pragma once

#include "debugcontrol.h"
#include "disassembler.h"
#include "registerlist.h"
#include "tracebuffer.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CBus;
class MemorySnapshot;
class QAction;
class QDockWidget;
class QLineEdit;
class QMainWindow;
class QMenu;
class QScrollArea;
class QTimer;
struct CMC6809Registers;

namespace Ui {
class Debug;
}

class Debug : public QDialog
{
    Q_OBJECT

public:
    explicit Debug(CDebugControl &control, QWidget *parent = nullptr);
    ~Debug() override;

    void setBus(CBus *newBus) { bus = newBus; }

    // Execution control: the control's answers, under the window's names.
    bool isStopPressed() const { return control.isStopPressed(); }
    bool isRunMode() const { return control.isRunMode(); }
    bool isSkipMode() const { return control.isSkipMode(); }
    bool isStepMode() const { return control.isStepMode(); }
    bool takeStepRequest() { return control.takeStepRequest(); }
    int trapAddress() const { return control.trapAddress(); }
    void stopExecution() { control.stopExecution(); }

    // The window's layout. The form keeps its drawing, in a scrolling page
    // of its own ("Commandes"); the panels are the second page
    // ("Panneaux"). Both are docks of an inner main window: side by side
    // where the window is wide enough for both, tabs otherwise; either can
    // be dragged elsewhere or floated. `statusLine` goes above both, so a
    // stop's reason shows whichever page is in front. The menu bar holds
    // the execution commands with their keys and the file menu, which the
    // main window fills with its own actions (so Ctrl+P and the others work
    // here too).
    void setUpLayout(QWidget *panels, QWidget *statusLine);
    void setPanelsShown(bool shown);
    // The size the window asks for: the form, and with the panels the
    // panels beside it.
    QSize preferredSize() const;
    // The least width at which the form and the panels stand side by side.
    int sideBySideWidth() const;
    // The panels were shown or hidden from the window (the dock's close
    // button): the owner's "Panneaux" button follows.
    std::function<void(bool)> panelsShownChanged;
    QMenu *fileMenu = nullptr;
    QMenu *executionMenu = nullptr;
    QMainWindow *area = nullptr;
    QDockWidget *formDock = nullptr;
    QDockWidget *panelsDock = nullptr;
    QScrollArea *formArea = nullptr;
    QWidget *formPage = nullptr;
    // Execution commands (F5, Shift+F5, F11, F10, Shift+F11, F9).
    QAction *runAction = nullptr;
    QAction *stopAction = nullptr;
    QAction *stepAction = nullptr;
    QAction *stepOverAction = nullptr;
    QAction *stepOutAction = nullptr;
    QAction *breakpointAction = nullptr;
    // The history's commands (Shift+F7, Shift+F8, and back to the present).
    QAction *stepBackAction = nullptr;
    QAction *runBackAction = nullptr;
    QAction *presentAction = nullptr;
    // The bar that shows the history, between the status line and the pages.
    void setHistoryBar(QWidget *bar);
    // One instruction: StepByStep, and a step granted.
    void stepOnce();

    // The refresh after every executed instruction.
    void afterStep(uint16_t pc, const CMC6809Registers *registers);
    // The machine was moved in its history: every view shows the state it
    // stands in now, as a refresh after the instruction that led there
    // (which started at previousPc, when known) would have; nothing is
    // traced, and a trace on view is cut back to that point.
    void showMovedState(uint16_t pc, const CMC6809Registers *registers, const uint16_t *previousPc);
    // Where the machine stands on the trace's time line, and the line an
    // instruction executed now leads to (the controller's timeline); unset,
    // the window counts its traced instructions itself.
    std::function<int64_t()> tracePosition;
    // The memory editor's writes, through the controller (which records
    // them and may refuse them); unset, straight to the bus. True when
    // written.
    std::function<bool(uint16_t address, uint8_t value)> writeMemory;

    // Writes the widgets from the last refresh. Runs by itself from a timer;
    // public so that a caller that needs the widgets at once (a test, a
    // benchmark) can bring them up to date.
    void refreshViews();
    // How often the running processor's views are redrawn at most: about a
    // screen's pace, far more often than anyone reads a changing number.
    static constexpr int refreshesPerSecond = 25;

    // The text the disassembly view shows after the last refresh.
    QString disassemblyText();
    // The dump shown by "Display Mem".
    QString dumpText() const;

    CDisassembler disassembler;
    // Mode, Start clicks, trap address and Skip S/P state.
    CDebugControl &control;
    QString lastLine;
    TraceBuffer traceText;
    uint16_t editAddress = 0;
    CBus *bus = nullptr;

private slots:
    void on_pushButtonStart_clicked();
    void on_clearTracePB_clicked();
    void on_displayTracePB_clicked();
    void on_PBDispMem_clicked();
    void on_lineEditMemAddress_returnPressed();
    void on_lineEditMemValue_returnPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeDocks();
    enum class DockArrangement { None, Beside, Tabs };
    DockArrangement docksArranged = DockArrangement::None;
    void connectExecutionControl();
    void formatFollowingLines();
    void readStack(uint16_t top, uint8_t *bytes);
    void showEditorAt(uint16_t address);
    void updateViews(uint16_t pc, const CMC6809Registers *registers, bool trace);
    int64_t currentTracePosition() const;
    int64_t tracedCount = 0;

    Ui::Debug *ui;
    QLineEdit *registerFields[registerCount];
    QLineEdit *stackSFields[10];
    QLineEdit *stackUFields[10];

    // What the last refresh computed, waiting to be written to the widgets.
    struct View
    {
        QString previousLine;  // shown above the "-->" line
        QString currentLine;   // the instruction about to execute
        QString followingLine; // the one after it in memory
        QString targetLine;    // the destination of a transfer, when known
        uint16_t followingAddress = 0;
        uint16_t target = 0;
        bool followingDue = false; // the two lines above are still to be formatted
        bool disassemblyDue = false;
        bool registersShown = false;
        bool stackSShown = false;
        bool stackUShown = false;
        DebugRegisters registers;
        uint8_t stackS[10] = {};
        uint8_t stackU[10] = {};
    };
    View view;
    bool viewsDue = false;
    QTimer *refreshTimer;

    // The bytes of the following and destination instructions as they were
    // at the last refresh, on a bus of their own for the disassembler.
    std::unique_ptr<MemorySnapshot> snapshot;
    CBus *snapshotBus = nullptr;
};
