// MainWindow: the board's front panel.
//
// The machine is the core's CMachineController (board, run loop, debugger
// control and session, keys, tape, loading, the illegal-instruction policy,
// symbols); the window holds one, turns clicks, keys, menus and files into its
// calls and paints what it reports (CMachineListener). A 4 ms timer drives the
// tick, update(), which is the controller's. The window answers what the tick
// reports: it repaints the display, asks whether to save a finished tape,
// shows the measured processor frequency, an illegal instruction's box and
// the held processor; it tells the controller when the debugger is shown.
//
// Source files: mainwindow.cpp (form, run loop, keypad, display, window
// commands), mainwindow_tape.cpp (cassette commands and the save question),
// mainwindow_files.cpp (ROM and memory image commands),
// mainwindow_panel.cpp (the true-segment display, key feedback, speed and the
// settings kept between runs), mainwindow_typing.cpp (typing by paste),
// mainwindow_program.cpp (programs as S-records, Intel HEX or binary, their
// symbols, files dropped on the window or named on the command line).
#pragma once

#include "board.h"
#include "debug.h"
#include "debugsession.h"
#include "exercisecheck.h"
#include "frontpanel.h"
#include "keyscript.h"
#include "machinecontroller.h"
#include "panelsettings.h"
#include "runloop.h"
#include "sourcehost.h"
#include "symboltable.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QSettings;
class QPushButton;
class QTimer;
class SegmentDisplay;

namespace Ui {
class MainWindow;
}
class CloseRequestFilter;
class DebugPanels;
class ExerciseResults;
class SourceWindow;

// Also the source window's host (mainwindow_source.cpp): it loads, runs and
// steps what the editor assembles.
class MainWindow : public QMainWindow, public SourceHost, public CMachineListener
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Assembles the board anew: fresh chips, the image at romPath, the decode
    // table, a processor reset. An image that cannot be read ends the
    // application after a critical box.
    void buildMachine();

    // The main window's close button while modal boxes are up: the boxes are
    // dismissed (as by Escape) and the window closes, which ends the
    // application.
    void closeOverModalBoxes();
    // The same with an image already read (from romPath).
    void buildMachine(const QByteArray &image);

    // Redraws the display from the PIA's six digit latches and writes the
    // cassette status into labelRom.
    void refreshDisplay(CMC6821 *pia);

    // The cassette hooks (the board's iteration calls the same code).
    void tapeRecordEdge(int64_t cycles, int level) { board.cassette.recordEdge(cycles, level); }
    bool tapePlayLevel(int64_t cycles) { return board.cassette.playLevel(cycles); }

    // What the controller reports.
    void displayRefreshDue() override;
    void recordingEnded() override { tapeSavePrompt(); }
    void frequencyMeasured(int64_t kiloHertz) override;
    void illegalInstruction(uint16_t address) override;
    void processorHeldChanged(bool held) override;
    void tapeEnded() override;
    bool futureMayBeDropped(int64_t cycles) override;
    void futureDropped() override { debug.traceText.dropAfter(controller.timeline()); }

    // The save question asked once a recording has gone quiet: save the tape
    // to a file, or discard it.
    void tapeSavePrompt();

    // The run loop's execution step while the debugger window is visible:
    // executes (or holds) one instruction and returns the cycles the
    // iteration counts against its batch.
    int debugExecute() { return controller.debugControl().iterate(board); }

    // Opens one file the way a drop on the window does: S-records and Intel
    // HEX load as a program (whatever their name), .bin asks its address, a
    // tape .txt plays as "Lancer Tape", .rom goes through "Charger ROM", a
    // .sym is read into the symbols; anything else is refused with a message
    // naming the file. True when something was loaded.
    bool openPath(const QString &path);

    // The machine and everything that decides what happens to it.
    CMachineController controller{CMachineController::Start::Empty}; // assembled by buildMachine

    // The monitor's symbols and those of the last program loaded with its
    // symbol file (or read with "Charger symboles..."): the controller's.
    CSymbolTable &symbols = controller.symbols();

    // Edition menu: "Charger programme (S19, HEX, BIN)...", "Sauver
    // programme...", "Charger symboles...".
    QAction *actionChargerProgramme = nullptr;
    // "Recharger le programme" (Ctrl+Shift+P): the last program loaded, read
    // again with its symbols, at the address it was given (a binary).
    QAction *actionRechargerProgramme = nullptr;
    QString lastProgramPath;
    uint32_t lastProgramAddress = 0;
    QAction *actionSauverProgramme = nullptr;
    QAction *actionChargerSymboles = nullptr;

    // Outils -> "Vérifier un exercice...": runs the exercise at `path` on the
    // program last put in (the source last assembled, the program file last
    // loaded, or else the RAM) and shows the results; null when the exercise
    // file is refused (a box says why).
    ExerciseResults *checkExercise(const QString &path);
    // Sets the machine up as case `index` of the exercise last checked and
    // holds it in the debugger before the program's first instruction.
    bool openExerciseCase(int index);
    QAction *actionVerifierExercice = nullptr;
    ExerciseResults *exerciseResults = nullptr;

    // The seven characters the display shows now.
    const QString &displayedText() const { return shownText; }

    // "Processor Freq = 0999 KHz ": the rate label's text.
    static QString frequencyText(int64_t kiloHertz);


    // The generated form; owned.
    Ui::MainWindow *ui;

    // The controller's board: processor, bus, chips, the cycle count and the
    // cassette.
    CBoard &board = controller.board;

    // The debugger window: a top-level window of its own, created hidden,
    // feeding the controller's execution control.
    Debug debug{controller.debugControl()};
    // Breakpoints, watchpoints, step out and run to: the controller's.
    CDebugSession &debugSession = controller.debugSession();
    // The panels beside the debugger's form (a child of it).
    DebugPanels *debugPanels = nullptr;

    // Batches, budget, phases and the frequency measurement: the
    // controller's.
    CRunLoop &runLoop = controller.runLoop;
    QTimer *timer = nullptr; // the 4 ms tick, a child of the window

    QString romPath;
    bool infoShown = false; // the information labels are on

    // The six digits with their true segments, laid over testLcdNumber.
    SegmentDisplay *segmentDisplay = nullptr;

    // Shows a keypad button pressed while its key waits in the PIA for the
    // machine to read it, and released once read.
    void showPendingKeys();

    // Speed: a factor of the board's 1 MHz (100 is the board), or
    // CRunLoop::maximumSpeed; the Vitesse menu shows the choice.
    void setSpeed(int factor);
    QMenu *speedMenu = nullptr;

    // Langue / Language: the choice is kept in the settings and applies at
    // the next start (language.h).
    void setUpLanguageMenu();
    void showLanguageChoice();
    void chooseLanguage(const QString &word);
    QMenu *languageMenu = nullptr;

    // The user's settings file (window places, last folder, label choices,
    // speed, debugger views), read at construction and written when the
    // window closes.
    static std::unique_ptr<QSettings> openSettings();
    // Where the settings live: the system's place for the user's settings
    // (QSettings::setPath moves it, as the tests do).
    static QString settingsPath();
    // The language chosen in the settings ("fr", "en", "system", or empty),
    // read before any window is built.
    static QString keptLanguage();
    // Puts the window where it was when last closed; false when no usable
    // placement was kept (the first run), and the caller places it.
    bool restorePlacement();
    // The narrowest the debugger is made beside the front panel; with less
    // room it goes over part of the panel instead.
    static constexpr int leastDebuggerWidth = 340;
    // The part of the screen the window is on that windows may use (the
    // primary screen's before it is shown).
    static QRect availableDesktop(const QWidget *window);

    // Typing by paste (Edition -> Coller comme touches, Taper un fichier de
    // touches...): the key script (listing lines too) is read whole; with an
    // error a box titled `title` names its line and nothing is typed (false).
    // Otherwise the keys are typed one per read of the keypad, after ticks.
    bool typeKeys(const QString &text, const QString &title);
    // The same from a file (Taper un fichier de touches... after its dialog);
    // a file that cannot be read is refused with the system's reason.
    bool typeKeyFile(const QString &path);
    void cancelTyping();
    bool isTyping() const;
    QLabel *typingLabel = nullptr; // progress, in the status bar
    QAction *pasteKeysAction = nullptr;
    QAction *typeFileAction = nullptr;

    // The "Source" window, made on first use; the Fichier menu's "Nouveau
    // source" and "Ouvrir source...".
    SourceWindow *sourceWindow();
    bool hasSourceWindow() const { return sourceEditor != nullptr; }
    QAction *actionNouveauSource = nullptr;
    QAction *actionOuvrirSource = nullptr;
    // Opens a source file in the source window (a dropped .asm).
    bool openSource(const QString &path);

    // SourceHost.
    QString loadAssembled(const programloader::Program &program,
                          const std::vector<std::pair<QString, uint16_t>> &symbols, const CLineMap &lines) override;
    void runProgram(uint16_t start) override;
    CDebugSession &debuggerSession() override { return debugSession; }
    bool showDebugger() override;
    bool machineHeld() const override;
    uint16_t programCounter() const override;
    uint8_t peek(uint16_t address) override;
    bool stepLine(bool over) override;
    void showStatus(const QString &text) override;

public slots:
    // The run-loop tick (hides QWidget::update on purpose: the window never
    // asks itself for a repaint through this name).
    void update()
    {
        controller.tick();
        serviceTyping();
        showPendingKeys();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Saves the settings; the debugger window belongs to the front panel and
    // closes with it, so closing the main window always ends the application.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Takes the menus' hints without showing them: the status bar keeps the
    // machine's own message.
    bool event(QEvent *event) override;

private slots:
    // Window commands.
    void on_actionNouveau_triggered();
    void on_pushButton_Rst_clicked();
    void on_pushButton_NMI_clicked();
    void on_actionDebug_triggered();
    void on_actionA_propos_triggered();
    void on_actionOn_triggered();
    void on_actionOff_triggered();
    void on_actionOn_2_triggered();
    void on_actionOff_2_triggered();
    void on_actionQuitter_triggered();

    // Cassette.
    void on_actionLancer_Tape_triggered();
    void on_actionArreter_Tape_triggered();

    // File commands.
    void on_actionCharger_ROM_triggered();
    void on_actionCharger_fichier_binaire_triggered();
    void on_actionSauver_fivhier_binaire_triggered();
    void on_actionOuvrir_triggered();
    void on_actionSauvegarder_triggered();

    // Keypad: each stores its key in the PIA's row byte; one slot
    // on_pushButton_<name>_clicked per key of the keypad table.
#define TARRA_KEYPAD_SLOT(name, text, row, bit, keyboard) void on_pushButton_##name##_clicked();
    TARRA_KEYPAD_KEYS(TARRA_KEYPAD_SLOT)
#undef TARRA_KEYPAD_SLOT

private:
    void setUpPanel();
    void alignRegisterNames();
    void keepContentsVisible();
    void setUpSpeedMenu();
    void restoreSettings();
    // The settings file passed through the input bounds before it is read;
    // a refusal is told by the next window built.
    static void screenSettings();
    void tellRefusedSettings();
    void saveSettings();
    bool restoreDebugPlacement();
    void placeDebugger();
    void placeBesidePanel(QWidget &window, QSize wanted);
    void setUpTyping();
    void chooseKeyFile();
    void serviceTyping();
    void showTypingProgress();
    void endTyping(const QString &result);
    void pressKey(const char *objectName);
    void refreshInformation();
    void setUpKeyboard();
    bool pressKeyFor(const QKeyEvent *event);
    void takeKeyboardBack();
    void refuseKey(const QKeyEvent *event);
    bool writeTapeFile(const QString &fileName, QString *reason);
    void showTapeState();
    void showProcessorState();

    // Programs (mainwindow_program.cpp).
    void setUpProgramCommands();
    void setUpExerciseCommand();
    // What "Vérifier un exercice..." checks, and in words.
    exercise::Solution exerciseSolution(QString *checked);
    void rememberAssembled(const programloader::Program &program,
                           const std::vector<std::pair<QString, uint16_t>> &programSymbols);
    enum class LastProgram { None, File, Source };
    LastProgram lastProgramKind = LastProgram::None;
    bool lastProgramBinary = false; // then at lastProgramAddress
    exercise::Program lastAssembled;
    std::unique_ptr<exercise::Exercise> checkedExercise;
    exercise::Solution checkedSolution;
    void loadProgramCommand();
    void saveProgramCommand();
    void loadSymbolsCommand();
    bool loadProgramFile(const QString &path, bool reload = false);
    void reloadProgramCommand();

    // The text the display shows, kept to skip redrawing an unchanged one.
    QString shownText;
    // "Processeur arrêté : ..." in the status bar while the processor is
    // held after illegal instructions.
    QLabel *heldLabel = nullptr;
    std::unique_ptr<CloseRequestFilter> closeRequests;

    // The keypad buttons in keypadKeys order, and the one the mouse holds,
    // which showPendingKeys leaves alone: releasing it under the mouse would
    // lose the click.
    QPushButton *keypadButtons[28] = {};
    QObject *mouseHeldButton = nullptr;

    // The settings read at construction, and where the debugger window was
    // last (empty: never placed by the user yet).
    PanelSettings kept;
    QByteArray debugGeometry;

    bool typingActive = false;

    // "Touche « Z » : pas une touche du Tarrabox ...", in the status bar for
    // a moment after a plain key that presses nothing.
    QLabel *refusedKeyLabel = nullptr;
    QTimer *refusedKeyTimer = nullptr;
    static constexpr int refusedKeyShownMilliseconds = 4000;

    // Source window (mainwindow_source.cpp).
    void setUpSourceCommands();
    void restoreSourceFiles();
    void saveSourceFiles();
    SourceWindow *sourceEditor = nullptr;
    // "Assembler et lancer": the address Cnt starts once the NMI that stops
    // whatever runs has been taken; -1 when none waits.
    int pendingRunStart = -1;
    bool launching = false; // the keys typed are those of a launch
    void reportLaunch();
};
