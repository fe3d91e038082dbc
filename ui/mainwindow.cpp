#include "mainwindow.h"
#include "language.h"

#include "debugpanels.h"
#include "historybar.h"
#include "ui_mainwindow.h"

#include "closerequest.h"
#include "filecommands.h"
#include "messagetext.h"
#include "frontpanel.h"
#include "messagetext.h"
#include "memoryimage.h"
#include "placement.h"
#include "segmentdisplay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <cstdlib>

namespace {

// The monitor's display buffer and keypad code in RAM, in the order the
// information label shows them.
constexpr uint16_t informationAddresses[] = {0x07FA, 0x07FB, 0x07FC, 0x07FD, 0x07FE, 0x07FF, 0x07F0, 0x07F1};

// The PC keyboard on the front panel: which button a key presses, and how the
// button's tooltip names the key. A key is simply a click on its button.
// Each keypad key's own PC key is in its row of the keypad table
// (KeypadKey::keyboard, a character whose code is the toolkit's key code);
// these are the others.
struct KeyboardKey
{
    int key;
    const char *button;
    const char *name;
};

constexpr KeyboardKey moreKeys[] = {
    {Qt::Key_Plus, "pushButton_inc", "+"},  {Qt::Key_Up, "pushButton_inc", "Up"},
    {Qt::Key_Return, "pushButton_inc", "Return"}, {Qt::Key_Enter, "pushButton_inc", "Enter"},
    {Qt::Key_Minus, "pushButton_dec", "-"}, {Qt::Key_Down, "pushButton_dec", "Down"},
    {Qt::Key_Escape, "pushButton_NMI", "Esc"}, {Qt::Key_F12, "pushButton_Rst", "F12"},
};

// The object name of the button a PC key clicks, or nullptr.
const char *buttonForKey(int key)
{
    for (const KeypadKey &entry : keypadKeys)
        if (entry.keyboard && entry.keyboard == key)
            return entry.objectName;
    for (const KeyboardKey &entry : moreKeys)
        if (entry.key == key)
            return entry.button;
    return nullptr;
}

// The PC keys that click a button, as its tooltip names them.
QStringList keyNamesFor(const QString &button)
{
    QStringList names;
    for (const KeypadKey &entry : keypadKeys)
        if (entry.keyboard && button == QLatin1String(entry.objectName))
            names << (entry.keyboard == ' ' ? QStringLiteral("Space") : QString(QLatin1Char(entry.keyboard)));
    for (const KeyboardKey &entry : moreKeys)
        if (button == QLatin1String(entry.button))
            names << QLatin1String(entry.name);
    return names;
}

// Keys held with Ctrl, Alt or Meta are left to the menus and the system.
bool isPlainKey(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    ui->testLcdNumber->setStyleSheet(QStringLiteral("color: red"));
    // The window's style sheet paints every text black, the menus' items
    // included, so an item that cannot be used ("Arrêter Tape" with no tape
    // playing) would look like one that can: give those their grey back.
    ui->menubar->setStyleSheet(QStringLiteral("QMenu::item:disabled { color: gray; }"));
    ui->label_version->setText(QStringLiteral("Version V0"));
    setUpKeyboard();
    setUpPanel();
    setUpProgramCommands();
    setUpSourceCommands();
    setUpExerciseCommand();
    // A permanent widget: menu hints and other messages never hide it.
    heldLabel = new QLabel(this);
    heldLabel->setObjectName(QStringLiteral("labelProcessorHeld"));
    heldLabel->hide();
    statusBar()->addPermanentWidget(heldLabel);
    setUpTyping(); // last in Edition, after the program commands
    controller.setListener(this);

    timer = new QTimer(this);
    // A coarse timer may stretch 4 ms ticks by several percent, and the
    // emulated clock would run slow by as much.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &MainWindow::update);

    romPath = QStringLiteral(":/Data/TARRAROM2716.BIN");
    buildMachine();
    debugPanels = new DebugPanels(&debug, controller);
    debugPanels->setSymbols([this](uint16_t address) { return symbols.nameAt(address); },
                            [this](const QString &name, uint16_t *address) {
                                const std::optional<uint16_t> found = symbols.addressOf(name.toStdString());
                                if (found)
                                    *address = *found;
                                return found.has_value();
                            });
    // The form and the panels, as two pages of the debugger window; the
    // panels hidden until asked for, so the window first looks as its form
    // describes.
    debug.setUpLayout(debugPanels, debugPanels->statusLabel());
    debugPanels->panelsShownChanged = [this](bool shown) {
        debug.setPanelsShown(shown);
        if (debug.isVisible())
            placeDebugger();
    };
    debug.panelsShownChanged = [this](bool shown) { debugPanels->setPanelsShown(shown); };
    connect(debug.stepOverAction, &QAction::triggered, this, [this] { debugPanels->stepOver([this] { debug.stepOnce(); }); });
    connect(debug.stepOutAction, &QAction::triggered, this, [this] { debugPanels->stepOut(); });
    connect(debug.breakpointAction, &QAction::triggered, this, [this] { debugPanels->toggleBreakpointHere(); });
    // The history: its bar under the status line, its commands in the
    // Exécution menu; after a move every view shows the state arrived at.
    debug.setHistoryBar(debugPanels->historyBar());
    connect(debug.stepBackAction, &QAction::triggered, this, [this] { debugPanels->stepBack(); });
    connect(debug.runBackAction, &QAction::triggered, this, [this] { debugPanels->runBack(); });
    connect(debug.presentAction, &QAction::triggered, this, [this] { debugPanels->goToPresent(); });
    debugPanels->machineMoved = [this] {
        uint16_t previous = 0;
        const bool known = controller.previousPc(&previous);
        debug.showMovedState(board.cpu.pc(), board.cpu.registers(), known ? &previous : nullptr);
        refreshDisplay(board.pia.get());
        if (infoShown)
            refreshInformation();
        showPendingKeys();
    };
    debug.tracePosition = [this] { return controller.timeline(); };
    debug.writeMemory = [this](uint16_t address, uint8_t value) { return controller.writeByte(address, value); };
    // The file commands work from the debugger too, with their keys.
    debug.fileMenu->addActions({ui->actionNouveau, ui->actionOuvrir, ui->actionSauvegarder});
    debug.fileMenu->addSeparator();
    debug.fileMenu->addActions({actionChargerProgramme, actionRechargerProgramme, actionSauverProgramme,
                                actionChargerSymboles});
    debug.fileMenu->addSeparator();
    debug.fileMenu->addActions({ui->actionCharger_ROM, ui->actionLancer_Tape});
    timer->start(CRunLoop::tickMilliseconds);

    on_actionOff_triggered();
    on_actionOff_2_triggered();
    restoreSettings();
    restoreSourceFiles();

    // Qt drops the close button's request while a modal box blocks the
    // window; it would leave no way out but killing the process.
    closeRequests = std::make_unique<CloseRequestFilter>(this, [this] { closeOverModalBoxes(); });
    QCoreApplication::instance()->installNativeEventFilter(closeRequests.get());
}

MainWindow::~MainWindow()
{
    QCoreApplication::instance()->removeNativeEventFilter(closeRequests.get());
    // The debugger window is destroyed after the members declared below it;
    // its last Hide must not reach this filter once they are gone.
    debug.removeEventFilter(this);
    controller.setListener(nullptr);
    delete ui;
}

void MainWindow::buildMachine()
{
    QByteArray image;
    if (!filecommands::readRomImage(romPath, &image)) {
        QMessageBox box(QMessageBox::Critical, tr("Critical Error"), tr("Error loading ROM !"),
                        QMessageBox::Ok);
        box.exec();
        std::exit(1);
    }
    buildMachine(image);
}

void MainWindow::buildMachine(const QByteArray &image)
{
    statusBar()->showMessage(tr("ROM Loaded"));
    ui->labelRom->setText(romPath);
    controller.loadRom(reinterpret_cast<const uint8_t *>(image.constData()), size_t(image.size()));
    showProcessorState();
}

// --- Run loop ---------------------------------------------------------------

void MainWindow::displayRefreshDue()
{
    refreshDisplay(board.pia.get());
    if (infoShown)
        refreshInformation();
}

void MainWindow::frequencyMeasured(int64_t kiloHertz)
{
    ui->labelLoopTime->setText(frequencyText(kiloHertz));
}

QString MainWindow::frequencyText(int64_t kiloHertz)
{
    return tr("Processor Freq = %1 KHz ").arg(static_cast<qlonglong>(kiloHertz), 4, 10, QLatin1Char('0'));
}

void MainWindow::refreshInformation()
{
    QString text = tr("Buffer : $%1 $%2 $%3 $%4   $%5 $%6 Key : $%7 / $%8");
    for (uint16_t address : informationAddresses)
        text = text.arg(board.bus.readByte(address), 2, 16, QLatin1Char('0')).toUpper();
    ui->labelDisbuff->setText(text);
}

// --- Display ----------------------------------------------------------------

void MainWindow::refreshDisplay(CMC6821 *pia)
{
    const QString text = QString::fromStdString(lcdText(pia->digit));
    if (text != shownText) {
        shownText = text;
        ui->testLcdNumber->display(text);
    }
    segmentDisplay->setLatches(pia->digit, pia->digitWritten);
    // The cassette's own words (CCassette::statusText), in the window's
    // language.
    const CCassette &tape = board.cassette;
    ui->labelRom->setText(tape.playing     ? tr("Reading Tape %1%").arg(tape.progressPercent())
                          : tape.recording ? tr("Writing Tape")
                                           : QString());
    showTapeState();
    showProcessorState();
}

// --- Keypad -----------------------------------------------------------------

// The press waits its turn on the board's keypad; the monitor reads each one
// once, in the order of the clicks.
void MainWindow::pressKey(const char *objectName)
{
    controller.pressKey(*findKeypadKey(objectName));
    showPendingKeys();
}

#define TARRA_KEYPAD_SLOT(name, text, row, bit, keyboard)                                                       \
    void MainWindow::on_pushButton_##name##_clicked() { pressKey("pushButton_" #name); }
TARRA_KEYPAD_KEYS(TARRA_KEYPAD_SLOT)
#undef TARRA_KEYPAD_SLOT

void MainWindow::on_pushButton_NMI_clicked()
{
    controller.nmi();
}

// The reset line reaches only the processor: RAM, the PIA and a pending key
// stay as they are.
void MainWindow::on_pushButton_Rst_clicked()
{
    controller.reset();
}

// --- Keyboard ---------------------------------------------------------------

void MainWindow::setUpKeyboard()
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        const QStringList names = keyNamesFor(button->objectName());
        if (names.isEmpty())
            continue;
        button->setToolTip(tr("Keyboard: ") + names.join(tr(", ")));
        // A focused push button clicks itself on Space or Return; the
        // keypad keys must press only the button they name, so the buttons
        // never take the focus and their key events come here.
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
    }
    // The keyboard's home is the panel itself. A menu opened from the
    // keyboard (Alt+F) gives the keyboard back to the widget that had it
    // before; with none, the menu bar would keep it, and F, E or O would open
    // menus instead of pressing keys. The panel takes the focus at start,
    // on a click anywhere on it and whenever a menu closes.
    ui->centralwidget->setFocusPolicy(Qt::StrongFocus);
    ui->centralwidget->setFocus(Qt::OtherFocusReason);
    for (QMenu *menu : ui->menubar->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // Once the menu is gone: a move to the next menu (Left, Right)
            // opens another popup first, and the menu bar keeps the keyboard
            // for it.
            QTimer::singleShot(0, this, [this] { takeKeyboardBack(); });
        });
    ui->menubar->installEventFilter(this);

    refusedKeyLabel = new QLabel(this);
    refusedKeyLabel->setObjectName(QStringLiteral("labelRefusedKey"));
    refusedKeyLabel->hide();
    statusBar()->addPermanentWidget(refusedKeyLabel);
    refusedKeyTimer = new QTimer(this);
    refusedKeyTimer->setSingleShot(true);
    refusedKeyTimer->setInterval(refusedKeyShownMilliseconds);
    connect(refusedKeyTimer, &QTimer::timeout, refusedKeyLabel, &QLabel::hide);
}

// The keyboard goes back to the panel, unless a menu is still open or a
// widget of the window other than the menu bar holds it.
void MainWindow::takeKeyboardBack()
{
    if (QApplication::activePopupWidget())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == ui->menubar)
        ui->centralwidget->setFocus(Qt::OtherFocusReason);
}

// A plain key that presses nothing is said so in the status bar rather than
// lost without a trace.
void MainWindow::refuseKey(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || event->isAutoRepeat())
        return;
    // Short: the status bar also holds the machine's own message. The keys
    // are in each button's tooltip.
    refusedKeyLabel->setText(tr("Touche « %1 » : aucune touche du Tarrabox").arg(text));
    refusedKeyLabel->show();
    refusedKeyTimer->start();
}

bool MainWindow::pressKeyFor(const QKeyEvent *event)
{
    if (!isPlainKey(event))
        return false;
    // While keys are being typed for the user, Escape stops them (it is NMI
    // otherwise).
    if (event->key() == Qt::Key_Escape && isTyping()) {
        if (!event->isAutoRepeat())
            cancelTyping();
        return true;
    }
    const char *buttonName = buttonForKey(event->key());
    if (!buttonName)
        return false;
    // A held key is one press, as a held mouse button is one click.
    if (event->isAutoRepeat())
        return true;
    if (auto *button = findChild<QPushButton *>(QLatin1String(buttonName)))
        button->click();
    return true;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (pressKeyFor(event)) {
        event->accept();
        return;
    }
    if (isPlainKey(event))
        refuseKey(event);
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &debug) {
        // The controller runs the processor through the debugger's control
        // while it is shown.
        // The machine's history is kept from the moment the window opens
        // until it is closed (a minimised window keeps it): its cost, about
        // a sixth more work per instruction, is only paid while someone may
        // want to go back.
        if (event->type() == QEvent::Show) {
            controller.setDebuggerAttached(true);
            controller.setHistoryRecording(true);
        }
        if (event->type() == QEvent::Hide) {
            controller.setDebuggerAttached(false);
            if (!event->spontaneous())
                controller.setHistoryRecording(false);
            debugGeometry = debug.saveGeometry();
        }
        return false;
    }
    if (watched == ui->menubar) {
        // Back to the window from another one, or a click on the menu bar
        // that opened no menu: the keyboard is the panel's again.
        if (event->type() == QEvent::FocusIn && !QApplication::activePopupWidget()
            && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, [this] { takeKeyboardBack(); });
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        mouseHeldButton = watched;
        ui->centralwidget->setFocus(Qt::MouseFocusReason);
    }
    else if (event->type() == QEvent::MouseButtonRelease)
        mouseHeldButton = nullptr;
    if (event->type() == QEvent::KeyPress)
        return pressKeyFor(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::KeyRelease) {
        // Swallow the release too: a push button clicks on the release of
        // Space.
        const auto *key = static_cast<QKeyEvent *>(event);
        return isPlainKey(key) && buttonForKey(key->key()) != nullptr;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent *event)
{
    // The status bar holds what the machine says ("ROM Loaded", the tape's
    // state) until it says something else. No menu item or widget here has a
    // hint, yet Qt's menus announce an empty one for every item passed over,
    // and a main window answers that by clearing its message: taken here, the
    // hint goes nowhere.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

// --- Window commands --------------------------------------------------------

void MainWindow::on_actionQuitter_triggered()
{
    close();
}

// Each box's exec() returns as if Escape had been pressed (a question gets
// no "Yes"), and the code that opened it finishes; the window's close then
// ends the application, the event loops the boxes ran in included.
void MainWindow::closeOverModalBoxes()
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // One that refuses to go stays, with the window and the application.
        if (modal->isVisible())
            return;
    }
    close();
    // The callers of the dismissed boxes are still on the stack and would go
    // on to their next box ("Saving Cancelled !", a command's next question)
    // over a window that is gone. Once the application is told to quit, every
    // box opened after this returns at once, and the application ends.
    QCoreApplication::quit();
}

void MainWindow::on_actionNouveau_triggered()
{
    controller.clearRamAndReset();
}

void MainWindow::on_actionDebug_triggered()
{
    const bool wasVisible = debug.isVisible();
    debug.show();
    debug.setBus(&board.bus);
    if (!wasVisible && restoreDebugPlacement())
        return;
    placeDebugger();
}

void MainWindow::placeDebugger()
{
    placeBesidePanel(debug, debug.preferredSize());
}

// Beside the front panel, as large as the room there allows (see
// debuggerPlacement): the debugger, and the Source window when it first
// opens, so that neither covers the keys.
void MainWindow::placeBesidePanel(QWidget &window, QSize wanted)
{
    const QRect desktop = availableDesktop(this);
    // A window manager frames a window some time after it is shown: until
    // then Qt knows no decorations around it, and the front panel's, from
    // the same window manager, stand in for them.
    QMargins decorations = decorationsAround(window.frameGeometry(), window.geometry());
    if (decorations.isNull())
        decorations = decorationsAround(frameGeometry(), geometry());
    const DebuggerPlacement placement =
        debuggerPlacement(desktop, frameGeometry(), wanted, leastDebuggerWidth, decorations);
    if (placement.mainWindow != frameGeometry().topLeft())
        move(placement.mainWindow);
    // Placed by its inside, which the frame then surrounds: moving a window
    // not framed yet would put its inside, not its frame, at the corner.
    window.setGeometry(QRect(placement.debugger + QPoint(decorations.left(), decorations.top()), placement.size));
}

void MainWindow::on_actionA_propos_triggered()
{
    QMessageBox::about(this, QStringLiteral("Tarrabox 6809"),
                       tr(" Version V0\n"
                          "Émulateur écrit par l'équipe du projet Tarrabox 6809\n"
                          "Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA"));
}

void MainWindow::on_actionOn_triggered()
{
    on_actionOff_2_triggered();
    infoShown = true;
    ui->labelRom->setText(romPath);
    ui->labelDisbuff->show();
    ui->labelLoopTime->show();
    ui->labelRom->show();
}

void MainWindow::on_actionOff_triggered()
{
    infoShown = false;
    ui->labelDisbuff->clear();
    ui->labelLoopTime->clear();
    ui->labelRom->clear();
    ui->labelDisbuff->hide();
    ui->labelLoopTime->hide();
    ui->labelRom->hide();
}

// The register names sit where the information labels are; only one group
// is ever shown.
void MainWindow::on_actionOn_2_triggered()
{
    on_actionOff_triggered();
    ui->labelRegister1->show();
    ui->labelRegister1_2->show();
}

void MainWindow::on_actionOff_2_triggered()
{
    ui->labelRegister1->hide();
    ui->labelRegister1_2->hide();
}

// Reported from inside the processor's step, before the restart at the reset
// vector's value; the machine stands still while the box is up. A restart
// that would bring the box back for ever holds the processor instead (the
// controller's rule), which the status bar shows.
void MainWindow::illegalInstruction(uint16_t)
{
    QMessageBox box(QMessageBox::Critical, tr("Critical Error"),
                    tr("Oups ! Instruction 6809 illégale "), QMessageBox::Ok);
    box.exec();
}

// A new input at a past point would drop what was recorded after it.
bool MainWindow::futureMayBeDropped(int64_t cycles)
{
    QMessageBox box(QMessageBox::Question, tr("Historique"),
                    tr("La machine est revenue en arrière. Cette action efface la suite enregistrée "
                       "(%1 cycles, %2 s de temps machine) : l'exécution repartira d'ici.\n\n"
                       "Continuer ?")
                        .arg(messagetext::groupedNumber(cycles),
                             language::currentLocale().toString(double(cycles) / 1e6, 'f', 1)),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(tr("Effacer la suite"));
    box.button(QMessageBox::No)->setText(tr("Annuler"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::processorHeldChanged(bool)
{
    showProcessorState();
}

// Where the user looks: the status bar, for as long as the processor is
// held, with what brings it back.
void MainWindow::showProcessorState()
{
    if (board.processorHeld) {
        heldLabel->setText(tr("Processeur arrêté : instruction illégale en %1 (Rst, Nouveau ou Charger ROM)")
                               .arg(messagetext::hex4(board.heldAddress)));
    }
    heldLabel->setVisible(board.processorHeld);
}
