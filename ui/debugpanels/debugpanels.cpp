/*
 * Builds the debugger's panels around one shared PanelContext and keeps them in step with the
 * machine. Panels reach the rest through the context's functions, which the constructor points
 * back at this object. refresh(), run by a timer and after commands, compares the stop state and
 * cycle count with those last drawn to tell a new stop from one already shown. The history
 * commands have the controller move the machine, then go through moved(), which updates the
 * outside views, the panels, the status line and the history bar in that order.
 */
#include "debugpanels.h"

#include "board.h"
#include "machinecontroller.h"
#include "breakpointpanel.h"
#include "historybar.h"
#include "messagetext.h"
#include "debugsession.h"
#include "disassembler.h"
#include "listingpanel.h"
#include "memorypanel.h"
#include "piapanel.h"
#include "registerpanel.h"
#include "watchpanel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QCursor>
#include <QTimer>

using panelkit::hex;

namespace {
constexpr int refreshInterval = 100; // ms between redraws while running
constexpr int linesWhenNarrow = 16;  // listing lines kept when the column goes under it
}

DebugPanels::DebugPanels(QWidget *window, CMachineController &controller)
    : QWidget(window),
      context{controller, controller.board, controller.debugSession(), [&controller] { return controller.isStopped(); },
              {}, {}, {}, {}, {}, {}},
      timer(new QTimer(this))
{
    setObjectName(QStringLiteral("debugPanels"));
    context.showStatus = [this](const QString &text, bool error) { showStatus(text, error); };
    context.refreshAll = [this] { refresh(); };
    // `breakpoints` is read when the function is called, so it can be set here before the panel
    // exists. It must not be called before the panel is created below.
    context.toggleBreakpoint = [this](uint16_t address) { breakpoints->toggle(address); };
    context.lastWrite = [this](uint16_t first, uint16_t last) { lastWrite(first, last); };

    // The bar gets no parent and goes into none of the layouts here; historyBar() hands it out to
    // be placed. Its commands come back to this object, so that a move made from the bar updates
    // the views like any other.
    history = new HistoryBar(controller);
    history->stepBack = [this] { stepBack(); };
    history->runBack = [this] { runBack(); };
    history->goToPresent = [this] { goToPresent(); };
    history->goToPosition = [this](int64_t position) { goToPosition(position); };

    // The show/hide button sits on the form, in the free corner under the
    // stack labels.
    toggle = new QPushButton(tr("Panneaux"), window);
    toggle->setObjectName(QStringLiteral("pushButtonPanels"));
    toggle->setCheckable(true);
    toggle->setChecked(false);
    toggle->setGeometry(30, 533, 100, 24);
    connect(toggle, &QPushButton::toggled, this, &DebugPanels::setPanelsShown);

    // The context's functions are filled in before the first panel is built, since the panels are
    // given the context in their constructors.
    listing = new ListingPanel(context);
    registers = new RegisterPanel(context);
    // refresh() moves the listing only on a new stop, which it judges by the cycle count, so an
    // edited PC is shown explicitly.
    registers->pcEdited = [this] { listing->showAddress(context.board.cpu.pc()); };
    breakpoints = new BreakpointPanel(context);
    watches = new WatchPanel(context);
    pia = new PiaPanel;
    memory = new MemoryPanel(context);

    // Like the history bar, the label is not laid out here; statusLabel() gives it to the window.
    status = new QLabel;
    status->setObjectName(QStringLiteral("panelStatus"));
    status->setWordWrap(true);

    column = new QWidget;
    auto *right = new QVBoxLayout(column);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(registers);
    right->addWidget(breakpoints);
    right->addWidget(watches);
    right->addWidget(pia);
    columnArea = new QScrollArea;
    columnArea->setObjectName(QStringLiteral("smallPanelsArea"));
    columnArea->setFrameShape(QFrame::NoFrame);
    columnArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnArea->setWidgetResizable(true);
    columnArea->setWidget(column);
    // With no horizontal scroll bar, anything wider than the area would be out of reach. The
    // minimum therefore holds the column and the vertical bar: a column of 300 and a bar of 16
    // give 316. arrangeColumn() counts on this width too.
    columnArea->setMinimumWidth(column->minimumSizeHint().width() + columnArea->verticalScrollBar()->sizeHint().width());
    top = new QBoxLayout(QBoxLayout::LeftToRight);
    top->addWidget(listing, 0);
    // The stretch factors give spare width to the column, not to the listing.
    top->addWidget(columnArea, 1);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(4, 4, 4, 4);
    whole->addLayout(top, 1);
    whole->addWidget(memory, 0);

    // The timer is never stopped here; refresh() returns at once while the page is hidden.
    connect(timer, &QTimer::timeout, this, &DebugPanels::refresh);
    timer->start(refreshInterval);
}

QTableWidget *DebugPanels::listingTable() const { return listing->table(); }
QTableWidget *DebugPanels::memoryTable() const { return memory->table(); }
QTableWidget *DebugPanels::breakpointTable() const { return breakpoints->table(); }
QTableWidget *DebugPanels::watchTable() const { return watches->table(); }

bool DebugPanels::columnBeside() const
{
    return top->direction() == QBoxLayout::LeftToRight;
}

void DebugPanels::setSymbols(AddressName names, std::function<bool(const QString &, uint16_t *)> addresses)
{
    // BreakpointPanel reads these through its reference to the context, so it needs no copy of the
    // new functions. Breakpoints are not moved here; that is left to symbolsChanged().
    context.nameOf = std::move(names);
    context.addressOf = std::move(addresses);
    listing->rebuild();
}

void DebugPanels::symbolsChanged()
{
    // The listing is rebuilt first, because the breakpoint panel's symbolsChanged ends in
    // refreshAll, which refreshes the listing's marks if the breakpoints have a new revision.
    listing->rebuild();
    breakpoints->symbolsChanged();
}

void DebugPanels::showProgram(uint16_t address)
{
    listing->showAddress(address);
    // Keeps the first showEvent from taking the listing to the PC instead of the program.
    listingPlaced = true;
}

void DebugPanels::setPanelsShown(bool shown)
{
    shownByUser = shown;
    // setChecked emits toggled, which calls this method again with the same value. The button then
    // already agrees, so the nesting stops there.
    if (toggle->isChecked() != shown)
        toggle->setChecked(shown);
    if (panelsShownChanged)
        panelsShownChanged(shown);
    // Comes after the callback, which lets the window make room, because refresh() draws nothing
    // until the page is visible.
    if (shown)
        refresh();
}

// The listing and the column side by side when the page is wide enough for
// both; otherwise the column goes under the listing, and the page scrolls.
void DebugPanels::arrangeColumn()
{
    // With a listing of 400 and a column of 300, 716 pixels are needed: at 716 they stand side by
    // side, at 715 the column goes under.
    const int both = listing->minimumSizeHint().width() + columnArea->minimumWidth() + 16;
    const QBoxLayout::Direction wanted = width() >= both ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Called on every resize, so an unchanged direction must cost nothing. It also ends the chain
    // when the new minimum heights cause another resize.
    if (top->direction() == wanted)
        return;
    top->setDirection(wanted);
    // Under the listing the column is shown whole, and the listing keeps a
    // screenful of lines; the page around them scrolls.
    const bool under = wanted == QBoxLayout::TopToBottom;
    // Back to 0 when side by side, so that the column can shrink and scroll in its own area again.
    columnArea->setMinimumHeight(under ? column->minimumSizeHint().height() : 0);
    QTableWidget *table = listing->table();
    // Header, lines and both frame edges: with a header of 24, lines of 20 and a frame of 1, that
    // is 24 + 320 + 2 = 346.
    table->setMinimumHeight(under ? table->horizontalHeader()->sizeHint().height()
                                        + linesWhenNarrow * table->verticalHeader()->defaultSectionSize()
                                        + 2 * table->frameWidth()
                                  : 0);
}

void DebugPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeColumn();
}

void DebugPanels::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrangeColumn();
    // The first look at the listing is at the PC, not at 0000.
    if (!listingPlaced) {
        listingPlaced = true;
        listing->showAddress(context.board.cpu.pc());
    }
    // Refreshes were skipped while the page was hidden, so it is drawn now rather than at the next
    // tick.
    refresh();
}

void DebugPanels::showStatus(const QString &text, bool error)
{
    // A style sheet set again re-styles the label and lays the window out
    // anew, even when it is the same: only a change is applied.
    if (error != statusIsError) {
        statusIsError = error;
        status->setStyleSheet(error ? QStringLiteral("color: #B00000") : QString());
    }
    panelkit::setTextIfChanged(status, text);
}

void DebugPanels::stepOver(const std::function<void()> &singleStep)
{
    // A call (BSR, LBSR, JSR) runs whole to the instruction after it;
    // anything else is one step.
    CDisassembler decoder;
    const uint16_t pc = context.board.cpu.pc();
    decoder.disassemble(context.board.bus, pc);
    // 0 means that the instruction is not a call. A BSR takes two bytes, so one at 1000 gives
    // 1002, and the processor runs to there.
    const uint16_t after = decoder.returnAddress();
    if (after != 0) {
        context.session.runTo(after);
        showStatus(tr("Pas à pas principal : exécution jusqu'à %1").arg(hex(after, 4)), false);
    } else {
        singleStep();
    }
}

void DebugPanels::stepOut()
{
    context.session.stepOut();
}

void DebugPanels::toggleBreakpointHere()
{
    breakpoints->toggle(listing->selectedOrPc());
}

// ---- History ----------------------------------------------------------------

QString DebugPanels::positionText() const
{
    // The history must exist: each caller checks that before it moves the machine. The number
    // counts from the oldest instruction held, so position 1500 with the oldest at 1000 reads 500.
    const CHistory *h = context.controller.history();
    return tr("PC=%1, instruction n° %2 de l'historique")
        .arg(hex(context.board.cpu.pc(), 4), messagetext::groupedNumber(h->current() - h->oldest()));
}

void DebugPanels::moved(const QString &text)
{
    // The outside views are told first, then the panels are redrawn.
    if (machineMoved)
        machineMoved();
    refresh();
    // Must follow refresh(), which writes its own stop message on a new stop and would replace
    // this text.
    showStatus(text, false);
    // The bar has its own slower timer; this shows the new place without waiting for it.
    history->refresh();
}

void DebugPanels::stepBack()
{
    const CHistory *h = context.controller.history();
    if (!h)
        return;
    if (h->current() <= h->oldest()) {
        context.controller.stepBack(0); // held where it is, as after any move
        moved(tr("Début de l'historique : rien n'est enregistré avant ce point"));
        return;
    }
    context.controller.stepBack(1);
    moved(tr("Pas arrière : %1").arg(positionText()));
}

void DebugPanels::runBack()
{
    if (!context.controller.history())
        return;
    // Every recorded instruction may be run again to find the point.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Blocks until the point is found, hence the wait cursor. Override cursors stack in Qt, so
    // each one set needs its restore before any return.
    const CMachineController::BackStop reached = context.controller.runBackToStop();
    QApplication::restoreOverrideCursor();
    switch (reached) {
    case CMachineController::BackStop::Breakpoint:
        moved(tr("Retour arrière au point d'arrêt %1 : %2")
                  .arg(hex(context.board.cpu.pc(), 4), positionText()));
        break;
    case CMachineController::BackStop::Watchpoint:
        moved(tr("Retour arrière à la surveillance mémoire : %1").arg(positionText()));
        break;
    case CMachineController::BackStop::HistoryStart:
        moved(tr("Retour arrière : aucun arrêt avant, début de l'historique (%1)").arg(positionText()));
        break;
    // Nothing was moved, so there is no position to report and no view to update.
    case CMachineController::BackStop::NotRecording:
        break;
    }
}

void DebugPanels::lastWrite(uint16_t first, uint16_t last)
{
    if (!context.controller.history())
        return;
    QString range = first == last ? hex(first, 4) : hex(first, 4) + QLatin1Char('-') + hex(last, 4);
    // Only the first address is named, even when the range covers several bytes.
    const QString name = context.nameAt(first);
    if (!name.isEmpty())
        range += QStringLiteral(" (%1)").arg(name);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool found = context.controller.goToLastWrite(first, last);
    QApplication::restoreOverrideCursor();
    // No write was found, so this goes to the status line as an error and moved() is not called.
    if (!found) {
        showStatus(tr("Dernière écriture en %1 : aucune dans l'historique").arg(range), true);
        return;
    }
    moved(tr("Dernière écriture en %1 : l'instruction à exécuter, %2").arg(range, positionText()));
}

void DebugPanels::goToPosition(int64_t position)
{
    if (!context.controller.history())
        return;
    context.controller.goToPosition(position);
    // This also refreshes the bar the request may have come from; the `filling` flag there keeps
    // the handle's update from asking for another move.
    moved(tr("Historique : %1").arg(positionText()));
}

void DebugPanels::goToPresent()
{
    if (!context.controller.history())
        return;
    context.controller.goToPresent();
    moved(tr("Présent : %1").arg(positionText()));
}

void DebugPanels::refresh()
{
    // Returns before wasStopped and stopCycles are touched, so a stop that happens while the page
    // is hidden still counts as new when it is shown.
    if (!isVisible() || !window()->isVisible())
        return;
    const bool stopped = context.isStopped();
    // A stop is new when the machine moved since the last one drawn.
    const bool newStop = stopped && (!wasStopped || stopCycles != context.board.totalCycles);
    // "En cours" once, when the processor leaves a stop: a message said
    // while it runs (a breakpoint moved with its label) stays readable.
    const bool started = !stopped && wasStopped;
    // Overwritten only now, since both flags above compare with the state last drawn.
    wasStopped = stopped;
    if (newStop) {
        // Stopped at cycle 5000, later ticks see 5000 again and leave the status and listing
        // alone. A step to 5004 is a new stop even if no tick saw the processor running.
        stopCycles = context.board.totalCycles;
        const QString reason = QString::fromStdString(context.session.stopText());
        showStatus(reason.isEmpty() ? tr("Arrêté à %1").arg(hex(context.board.cpu.pc(), 4)) : reason,
                   false);
        // Only on a new stop, so that the user can scroll the listing while the processor stands
        // still.
        listing->followPc();
    } else if (started && !context.session.isRunning()) {
        // While session.isRunning() holds, the message already on the status line is left alone.
        showStatus(tr("En cours"), false);
    }
    registers->refresh(stopped);
    breakpoints->refresh();
    // The marks have their own revision, apart from the breakpoint panel's, so each view notices a
    // change for itself.
    if (marksRevision != context.session.breakpoints.revision) {
        marksRevision = context.session.breakpoints.revision;
        listing->refreshMarks();
    }
    watches->refresh();
    memory->refresh();
    if (newStop)
        memory->markStop();
    pia->refresh(*context.board.pia);
}
