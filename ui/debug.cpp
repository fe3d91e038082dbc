#include "debug.h"

#include "messagetext.h"
#include "ui_debug.h"

#include "bus.h"
#include "mc6809.h"

#include <QAction>
#include <QDockWidget>
#include <QFont>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The memory dump's own layout: lower case, as the board's manual prints it.
const char hexLower[] = "0123456789abcdef";

using messagetext::hex;

// What setPlainText does, for a few plain lines, at a third of its cost:
// setPlainText rebuilds the whole document. The text keeps the edit's
// current character format, the undo history is dropped and the caret goes
// back to the start, scrolling the view to the top, as with setPlainText.
void replacePlainText(QTextEdit *edit, const QString &text)
{
    QTextDocument *document = edit->document();
    const bool undo = document->isUndoRedoEnabled();
    const QTextCharFormat format = edit->textCursor().charFormat();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.insertText(text, format);
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    edit->moveCursor(QTextCursor::Start);
}

// Writes a field only when its text changes: setText repaints even an
// unchanged field.
void setTextIfChanged(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

// A typed hexadecimal number that fits in [0, limit]; anything else (no
// digits, a stray character, a sign, too large) is refused.
bool parseHex(const QString &text, int limit, int *value)
{
    uint32_t v = 0;
    if (!hexnumber::parse(text.toStdString(), uint32_t(limit), &v))
        return false;
    *value = int(v);
    return true;
}

// The named font, or the system's fixed-pitch one where it is missing: the
// views line up columns.
QFont monospace(const QString &family, int pointSize)
{
    QFont font(family, pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The disassembly view shows at most five lines on screen: the last
// instruction, the one about to execute, the next one, then the dashed rule
// (written right after the next line, it wraps onto a line of its own as one
// 59-character word) and a destination, at most 62 characters each. The box
// keeps its place in the form, so where its font would not show all of that,
// the font is made smaller; no scroll bar then ever covers a line.
void fitDisassemblyView(QTextEdit *view)
{
    constexpr int lines = 5;
    constexpr int columns = 62;
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSizeF room(view->width() - 2 * view->frameWidth(), view->height() - 2 * view->frameWidth());
    QStringList sampleLines;
    for (int i = 0; i < lines; ++i)
        sampleLines << QString(columns, QLatin1Char('0'));
    const QString sample = sampleLines.join(QLatin1Char('\n'));
    QFont font = view->font();
    for (qreal size = font.pointSizeF(); size > 5; size -= 0.5) {
        font.setPointSizeF(size);
        // Laid out as the view lays out its own text.
        QTextDocument document;
        document.setDocumentMargin(view->document()->documentMargin());
        document.setDefaultFont(font);
        document.setPlainText(sample);
        document.setTextWidth(room.width());
        if (document.size().height() <= room.height() && document.idealWidth() <= room.width())
            break;
    }
    view->setFont(font);
}

const QString ruleLine =
    QStringLiteral("-----------------------------------------------------------\n   ");

// The longest 6809 instruction: prefix, opcode, postbyte, two offset bytes.
constexpr int longestInstruction = 5;

}

// A copy of the few bytes the disassembler will read for the lines that are
// formatted later, answering at every address of a bus of its own. The copy
// is made at the refresh through the machine's bus; the later formatting
// then sees what that refresh saw, even if the instruction just executed, or
// an interrupt entry, has written there since.
class MemorySnapshot : public CComponent
{
public:
    MemorySnapshot() : CComponent(0, 0) { components[0] = this; }

    bool isSelected(uint16_t) const override { return true; }
    uint8_t read(uint16_t address) override { return bytes[address]; }
    void write(uint16_t, uint8_t) override {}
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return bytes; }

    void copyInstruction(CBus &from, uint16_t address)
    {
        for (int i = 0; i < longestInstruction; ++i, ++address)
            bytes[address] = from.readByte(address);
    }

    // Every address decodes to this one chip, set up directly: a bus build
    // would scan the address space and log what it finds.
    void attach()
    {
        bus.setComponents(components);
        bus.componentCount = 1;
        std::memset(bus.decodeTable, 0, sizeof bus.decodeTable);
        bus.updateRoutes();
    }

    CBus bus;

private:
    CComponent *components[2] = {nullptr, nullptr};
    uint8_t bytes[65536] = {};
};

Debug::Debug(CDebugControl &control, QWidget *parent)
    : QDialog(parent), control(control), ui(new Ui::Debug), refreshTimer(new QTimer(this)), snapshot(new MemorySnapshot)
{
    refreshTimer->setSingleShot(true);
    refreshTimer->setInterval(1000 / refreshesPerSecond);
    connect(refreshTimer, &QTimer::timeout, this, &Debug::refreshViews);
    snapshot->attach();
    snapshotBus = &snapshot->bus;
    qDebug("Windows Detected");
    ui->setupUi(this);

#ifdef Q_OS_MACOS
    ui->debugScreen->setFont(monospace(QStringLiteral("Menlo"), 13));
    ui->debugText->setFont(monospace(QStringLiteral("Menlo"), 10));
    ui->dumpText->setFont(monospace(QStringLiteral("Menlo"), 11));
#else
    ui->debugScreen->setFont(monospace(QStringLiteral("Consolas"), 10));
    ui->debugText->setFont(monospace(QStringLiteral("Consolas"), 8));
    ui->dumpText->setFont(monospace(QStringLiteral("Consolas"), 9));
#endif
    fitDisassemblyView(ui->debugScreen);
    // A dump row is one line: wrapped at the box's width, its character
    // column would fall under the next row's address.
    ui->dumpText->setLineWrapMode(QTextEdit::NoWrap);

    // The form's OK/Cancel box is kept for its accept/reject wiring but never
    // shown: the window is closed with its title bar.
    ui->DebugWindow->hide();
    connect(ui->DebugWindow, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->DebugWindow, &QDialogButtonBox::rejected, this, &QDialog::reject);

    lastLine = QStringLiteral("\n");
    traceText.clear();
    ui->label_Trace->setText(tr("Trace Window - Press update"));

    // In the debugger's register order (debuggerOrder).
    QLineEdit *const registers[registerCount] = {ui->lineEditRegA, ui->lineEditRegB, ui->lineEditRegCC,
                                                 ui->lineEditRegDP, ui->lineEditRegX, ui->lineEditRegY,
                                                 ui->lineEditRegU,  ui->lineEditRegS, ui->lineEditRegPC};
    std::copy(registers, registers + registerCount, registerFields);
    QLineEdit *const stackS[10] = {ui->lineEditStackS,  ui->lineEditStackS1, ui->lineEditStackS2, ui->lineEditStackS3,
                                   ui->lineEditStackS4, ui->lineEditStackS5, ui->lineEditStackS6, ui->lineEditStackS7,
                                   ui->lineEditStackS8, ui->lineEditStackS9};
    std::copy(stackS, stackS + 10, stackSFields);
    QLineEdit *const stackU[10] = {ui->lineEditStackU,  ui->lineEditStackU1, ui->lineEditStackU2, ui->lineEditStackU3,
                                   ui->lineEditStackU4, ui->lineEditStackU5, ui->lineEditStackU6, ui->lineEditStackU7,
                                   ui->lineEditStackU8, ui->lineEditStackU9};
    std::copy(stackU, stackU + 10, stackUFields);

    connectExecutionControl();
}

Debug::~Debug()
{
    // QDialog's destructor hides the children, and a hidden dock says so;
    // by then this object is only a QDialog, so nothing of ours may answer.
    if (panelsDock)
        disconnect(panelsDock, nullptr, this, nullptr);
    // The control outlives the window: it must not call back into it.
    control.afterStep = nullptr;
    control.modeChanged = nullptr;
    delete ui;
}

// ---- Execution control --------------------------------------------------

// The buttons and the trap field only tell the control what the user did;
// the control decides. Stop is the one mode the control selects itself (at
// the trap address), so the button follows it.
void Debug::connectExecutionControl()
{
    const std::pair<QRadioButton *, CDebugControl::Mode> modes[] = {
        {ui->ButtonRun, CDebugControl::Mode::Run},
        {ui->ButtonStop, CDebugControl::Mode::Stop},
        {ui->ButtonStep, CDebugControl::Mode::StepByStep},
        {ui->ButtonSkipSP, CDebugControl::Mode::SkipSP},
    };
    for (const auto &[button, mode] : modes) {
        if (button->isChecked())
            control.setMode(mode);
        connect(button, &QRadioButton::toggled, this, [this, mode = mode](bool on) {
            if (on)
                control.setMode(mode);
        });
    }
    control.modeChanged = [this](CDebugControl::Mode mode) {
        if (mode == CDebugControl::Mode::Stop)
            ui->ButtonStop->setChecked(true);
    };
    // The processor is held while Stop is held down, not merely checked.
    connect(ui->ButtonStop, &QAbstractButton::pressed, this, [this] { control.setStopHeld(true); });
    connect(ui->ButtonStop, &QAbstractButton::released, this, [this] { control.setStopHeld(false); });
    // The text is parsed when it changes, not once per instruction.
    connect(ui->lineEditPCTrap, &QLineEdit::textChanged, this, [this](const QString &text) { control.setTrapText(text.toStdString()); });
    control.afterStep = [this](uint16_t pc, const CMC6809Registers *registers) { afterStep(pc, registers); };
}

void Debug::on_pushButtonStart_clicked()
{
    control.requestStep();
}

void Debug::stepOnce()
{
    ui->ButtonStep->setChecked(true);
    control.requestStep();
}

// ---- Layout ---------------------------------------------------------------

void Debug::setUpLayout(QWidget *panels, QWidget *statusLine)
{
    const QSize formSize = size();
    // The form's widgets keep their places, on a page of their own.
    formPage = new QWidget;
    formPage->setObjectName(QStringLiteral("debugFormPage"));
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == panels || child == statusLine)
            continue;
        const QRect place = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(formPage);
        child->setGeometry(place);
        child->setVisible(!hidden);
    }
    formPage->setFixedSize(formSize);
    formArea = new QScrollArea;
    formArea->setObjectName(QStringLiteral("debugFormArea"));
    formArea->setWidget(formPage);
    formArea->setFrameShape(QFrame::NoFrame);
    formArea->setMinimumSize(120, 120);

    area = new QMainWindow(this);
    // A main window is a window of its own whatever its constructor is
    // told; this one is a part of the debugger's.
    area->setWindowFlags(Qt::Widget);
    area->setObjectName(QStringLiteral("debugArea"));
    area->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    area->setDocumentMode(true);
    area->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    formDock = new QDockWidget(tr("Commandes"), area);
    formDock->setObjectName(QStringLiteral("dockCommandes"));
    formDock->setWidget(formArea);
    formDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *panelsArea = new QScrollArea;
    panelsArea->setObjectName(QStringLiteral("debugPanelsArea"));
    panelsArea->setWidgetResizable(true);
    panelsArea->setFrameShape(QFrame::NoFrame);
    panelsArea->setWidget(panels);
    panelsDock = new QDockWidget(tr("Panneaux"), area);
    panelsDock->setObjectName(QStringLiteral("dockPanneaux"));
    panelsDock->setWidget(panelsArea);
    panelsDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                            | QDockWidget::DockWidgetClosable);
    area->addDockWidget(Qt::LeftDockWidgetArea, formDock);
    area->addDockWidget(Qt::LeftDockWidgetArea, panelsDock);
    panelsDock->hide();
    connect(panelsDock, &QDockWidget::visibilityChanged, this, [this](bool) {
        // Closed from its title bar: the Panneaux button follows.
        if (panelsDock->isHidden() && panelsShownChanged)
            panelsShownChanged(false);
    });

    // Menus: file commands (filled by the main window), execution, view.
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("debugMenuBar"));
    fileMenu = bar->addMenu(tr("&Fichier"));
    executionMenu = bar->addMenu(tr("E&xécution"));
    const auto add = [this](const QString &text, const QKeySequence &keys, const char *name) {
        QAction *action = executionMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        // Wherever the focus is in this window, a field included.
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    runAction = add(tr("&Run"), QKeySequence(Qt::Key_F5), "actionRun");
    stopAction = add(tr("S&top"), QKeySequence(Qt::SHIFT | Qt::Key_F5), "actionStop");
    stepAction = add(tr("&Pas à pas"), QKeySequence(Qt::Key_F11), "actionStep");
    stepOverAction = add(tr("Pas à pas &principal (sans entrer dans les appels)"),
                         QKeySequence(Qt::Key_F10), "actionStepOver");
    stepOutAction = add(tr("&Sortir du sous-programme (Step Out)"), QKeySequence(Qt::SHIFT | Qt::Key_F11),
                        "actionStepOut");
    executionMenu->addSeparator();
    breakpointAction = add(tr("Point d'&arrêt ici"), QKeySequence(Qt::Key_F9), "actionBreakpoint");
    executionMenu->addSeparator();
    // Backwards: F7 and F8 are free, and Shift turns a command back as it
    // turns F5 (Run) into Stop.
    stepBackAction = add(tr("Pas a&rrière"), QKeySequence(Qt::SHIFT | Qt::Key_F7), "actionStepBack");
    runBackAction = add(tr("Retour arrière &jusqu'au point d'arrêt"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                        "actionRunBack");
    presentAction = add(tr("Revenir au &présent"), QKeySequence(), "actionPresent");
    connect(runAction, &QAction::triggered, this, [this] { ui->ButtonRun->setChecked(true); });
    connect(stopAction, &QAction::triggered, this, [this] {
        ui->ButtonStop->setChecked(true);
        control.stopped = true;
    });
    connect(stepAction, &QAction::triggered, this, &Debug::stepOnce);
    QMenu *view = bar->addMenu(tr("&Affichage"));
    view->addAction(panelsDock->toggleViewAction());
    panelsDock->toggleViewAction()->setText(tr("&Panneaux"));

    // The keys, where the buttons are.
    ui->ButtonRun->setToolTip(tr("Run (F5)"));
    ui->ButtonStop->setToolTip(tr("Stop (Maj+F5)"));
    ui->ButtonStep->setToolTip(tr("StepByStep : Start ou F11 exécute une instruction"));
    ui->ButtonSkipSP->setToolTip(tr("Skip S/P : F10 exécute un appel entier"));
    ui->pushButtonStart->setToolTip(tr("Une instruction (F11)"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setMenuBar(bar);
    statusLine->setParent(this);
    statusLine->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(statusLine);
    layout->addWidget(area, 1);
    resize(preferredSize());
}

int Debug::sideBySideWidth() const
{
    if (!formPage || !panelsDock)
        return 0;
    const QWidget *panels = static_cast<QScrollArea *>(panelsDock->widget())->widget();
    return formPage->width() + formArea->verticalScrollBar()->sizeHint().width() + panels->minimumSizeHint().width()
           + 24;
}

QSize Debug::preferredSize() const
{
    if (!formPage)
        return size();
    // The form whole, with the menu bar, the status line and the dock's
    // title and tab bars above it.
    const int chrome = layout()->menuBar()->sizeHint().height() + 2 * fontMetrics().lineSpacing() + 48;
    QSize wanted(formPage->width() + formArea->verticalScrollBar()->sizeHint().width() + 8,
                 formPage->height() + chrome);
    if (panelsDock && !panelsDock->isHidden()) {
        const QWidget *panels = static_cast<QScrollArea *>(panelsDock->widget())->widget();
        wanted.setWidth(sideBySideWidth());
        wanted.setHeight(std::max(wanted.height(), panels->sizeHint().height() + chrome));
    }
    return wanted;
}

void Debug::setPanelsShown(bool shown)
{
    if (!panelsDock)
        return;
    panelsDock->setVisible(shown);
    arrangeDocks();
    if (shown)
        panelsDock->raise();
}

// Side by side when both pages fit across the window; otherwise tabs, with
// the panels in front when they were just asked for.
void Debug::arrangeDocks()
{
    if (!panelsDock || panelsDock->isHidden() || panelsDock->isFloating() || formDock->isFloating())
        return;
    const DockArrangement wanted = width() >= sideBySideWidth() ? DockArrangement::Beside : DockArrangement::Tabs;
    if (wanted == docksArranged)
        return;
    docksArranged = wanted;
    if (wanted == DockArrangement::Beside) {
        area->splitDockWidget(formDock, panelsDock, Qt::Horizontal);
    } else {
        area->tabifyDockWidget(formDock, panelsDock);
        panelsDock->raise();
    }
}

void Debug::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    arrangeDocks();
}

void Debug::setHistoryBar(QWidget *bar)
{
    auto *box = static_cast<QVBoxLayout *>(layout());
    // Under the status line, above both pages.
    box->insertWidget(1, bar);
}

// ---- Refresh after every instruction ------------------------------------

void Debug::readStack(uint16_t top, uint8_t *bytes)
{
    for (int i = 0; i < 10; ++i)
        bytes[i] = bus->readByte(uint16_t(top + i));
}

void Debug::afterStep(uint16_t pc, const CMC6809Registers *registers)
{
    updateViews(pc, registers, true);
}

int64_t Debug::currentTracePosition() const
{
    return tracePosition ? tracePosition() : tracedCount;
}

void Debug::showMovedState(uint16_t pc, const CMC6809Registers *registers, const uint16_t *previousPc)
{
    if (!bus)
        return;
    // The skip in progress belonged to the time left behind.
    control.skipAddress = 0;
    control.pendingSkipAddress = 0;
    if (ui->checkBoxDesass->isChecked()) {
        if (view.followingDue)
            formatFollowingLines();
        lastLine = previousPc ? QString::fromStdString(disassembler.disassemble(*bus, *previousPc)) : QString();
    }
    updateViews(pc, registers, false);
    refreshViews();
    // A trace on view shows what was traced up to here.
    if (!ui->debugText->toPlainText().isEmpty())
        ui->debugText->setPlainText(traceText.text(currentTracePosition()));
}

void Debug::updateViews(uint16_t pc, const CMC6809Registers *registers, bool trace)
{
    if (!bus)
        return;

    if (ui->checkBoxDesass->isChecked()) {
        // A pc of 0 continues after the last line formatted, which may be
        // one of the previous refresh's lines still waiting.
        if (pc == 0 && view.followingDue)
            formatFollowingLines();
        view.previousLine = lastLine;
        lastLine = QString::fromStdString(disassembler.disassemble(*bus, pc));
        control.skipBookkeeping(pc, disassembler.returnAddress());
        view.currentLine = lastLine;
        view.target = disassembler.target();
        view.followingAddress = disassembler.address;
        snapshot->copyInstruction(*bus, view.followingAddress);
        if (view.target != 0)
            snapshot->copyInstruction(*bus, view.target);
        view.followingDue = true;
        view.disassemblyDue = true;
    }

    DebugRegisters &r = view.registers;
    r = DebugRegisters::from(*registers);

    view.registersShown = ui->checkBoxReg->isChecked();
    view.stackSShown = ui->checkBoxStackS->isChecked();
    if (view.stackSShown)
        readStack(r.S, view.stackS);
    view.stackUShown = ui->checkBoxStackU->isChecked();
    if (view.stackUShown)
        readStack(r.U, view.stackU);

    if (trace && ui->checkBoxTrace->isChecked()) {
        // The instruction leads to the position after the current one.
        ++tracedCount;
        traceText.append(r, currentTracePosition() + (tracePosition ? 1 : 0));
    }

    viewsDue = true;
    if (!refreshTimer->isActive())
        refreshTimer->start();
}

// The following instruction and the destination, as the refresh that
// disassembled the current line would have formatted them right after it.
void Debug::formatFollowingLines()
{
    view.followingDue = false;
    // The disassembler still stands right after the current line, so a
    // start of 0 continues there, even when that address is 0x0000.
    Q_ASSERT(disassembler.address == view.followingAddress);
    view.followingLine = QString::fromStdString(disassembler.disassemble(*snapshotBus, 0));
    if (view.target != 0)
        view.targetLine = QString::fromStdString(disassembler.disassemble(*snapshotBus, view.target));
}

QString Debug::disassemblyText()
{
    if (view.followingDue)
        formatFollowingLines();
    QString text = QStringLiteral("   ") + view.previousLine + QLatin1Char('\n') + QStringLiteral("-->")
                   + view.currentLine + QStringLiteral("\n   ") + view.followingLine;
    if (view.target != 0)
        text += ruleLine + view.targetLine;
    return text;
}

void Debug::refreshViews()
{
    if (!viewsDue)
        return;
    viewsDue = false;

    if (view.disassemblyDue) {
        view.disassemblyDue = false;
        // The box is rewritten only when its text changes: a loop shows the
        // same lines again and again.
        const QString text = disassemblyText();
        if (ui->debugScreen->toPlainText() != text)
            replacePlainText(ui->debugScreen, text);
    }

    const DebugRegisters &r = view.registers;
    if (view.registersShown) {
        for (int i = 0; i < registerCount; ++i) {
            const registers6809::Register shown = debuggerOrder[i];
            setTextIfChanged(registerFields[i],
                             hex(registers6809::valueIn(r, shown), registers6809::describe(shown).hexDigits()));
        }
    } else if (!ui->lineEditRegA->text().isEmpty()) {
        for (QLineEdit *field : registerFields)
            field->clear();
    }

    for (int i = 0; i < 10; ++i) {
        setTextIfChanged(stackSFields[i], view.stackSShown ? hex(view.stackS[i], 2) : QString());
        setTextIfChanged(stackUFields[i], view.stackUShown ? hex(view.stackU[i], 2) : QString());
    }
}

void Debug::on_clearTracePB_clicked()
{
    traceText.clear();
    ui->debugText->clear();
}

void Debug::on_displayTracePB_clicked()
{
    ui->debugText->setPlainText(traceText.text(currentTracePosition()));
}

// ---- Memory dump and editor ---------------------------------------------

QString Debug::dumpText() const
{
    static const char header[] = "         00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n";
    QString text;
    if (!bus)
        return text;
    text.reserve(64 * 4922);
    for (int block = 0; block < 0x10000; block += 0x400) {
        text += QLatin1String(header);
        for (int row = block; row < block + 0x400; row += 16) {
            // "0x" and the row address in lower case, blank-padded to four.
            text += QLatin1String("0x");
            for (int shift = 12; shift >= 0; shift -= 4) {
                const bool leading = shift > 0 && (row >> shift) == 0;
                text += QLatin1Char(leading ? ' ' : hexLower[(row >> shift) & 0xF]);
            }
            text += QLatin1String(" : ");
            for (int i = 0; i < 16; ++i) {
                const uint8_t b = bus->readByte(uint16_t(row + i));
                text += QLatin1Char(hexLower[b >> 4]);
                text += QLatin1Char(hexLower[b & 0xF]);
                text += QLatin1Char(' ');
            }
            text += QLatin1String("--");
            for (int i = 0; i < 16; ++i) {
                const uint8_t b = bus->readByte(uint16_t(row + i));
                text += (b >= 0x20 && b <= 0x80) ? QChar(ushort(b)) : QChar(QLatin1Char('.'));
            }
            text += QLatin1Char('\n');
        }
    }
    return text;
}

void Debug::on_PBDispMem_clicked()
{
    ui->dumpText->setPlainText(dumpText());
}

void Debug::showEditorAt(uint16_t address)
{
    ui->lineEditMemAddress->setText(hex(address, 4));
    ui->lineEditMemValue->setText(hex(bus->readByte(address), 2));
}

void Debug::on_lineEditMemAddress_returnPressed()
{
    int address = 0;
    if (!bus || !parseHex(ui->lineEditMemAddress->text(), 0xFFFF, &address)) {
        ui->lineEditMemAddress->clear();
        ui->lineEditMemValue->clear();
        ui->lineEditMemValue->setEnabled(false);
        return;
    }
    editAddress = uint16_t(address);
    ui->lineEditMemValue->setEnabled(true);
    showEditorAt(editAddress);
}

void Debug::on_lineEditMemValue_returnPressed()
{
    int value = 0;
    if (!bus || !parseHex(ui->lineEditMemValue->text(), 0xFF, &value)) {
        // The refused text stays for the user to see and correct.
        ui->lineEditMemAddress->clear();
        ui->lineEditMemValue->setEnabled(false);
        return;
    }
    if (writeMemory) {
        if (!writeMemory(editAddress, uint8_t(value)))
            return; // the user kept the recorded future: nothing written
    } else {
        bus->writeByte(editAddress, uint8_t(value));
    }
    editAddress = uint16_t(editAddress + 1);
    showEditorAt(editAddress);
}
