// MainWindow and the "Source" window: the Fichier menu's source commands,
// .asm files dropped on the front panel, the files reopened at start, and
// the host side of the editor: an assembled program is loaded as "Charger
// programme" loads a file, started as Cnt starts it, and stepped by the
// debugger's session.
#include "mainwindow.h"
#include "language.h"
#include "debugpanels.h"
#include "ui_mainwindow.h"

#include "debugsession.h"
#include "keyscript.h"
#include "messagetext.h"
#include "programloader.h"
#include "sourcewindow.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>

namespace {

const QString filesKey = QStringLiteral("source/files");

} // namespace

void MainWindow::setUpSourceCommands()
{
    QAction *before = ui->actionQuitter;
    actionNouveauSource = new QAction(tr("Nouveau sour&ce"), this);
    actionNouveauSource->setObjectName(QStringLiteral("actionNouveau_source"));
    actionNouveauSource->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    actionOuvrirSource = new QAction(tr("Ouvrir so&urce..."), this);
    actionOuvrirSource->setObjectName(QStringLiteral("actionOuvrir_source"));
    actionOuvrirSource->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ui->menuFichier->insertAction(before, actionNouveauSource);
    ui->menuFichier->insertAction(before, actionOuvrirSource);
    ui->menuFichier->insertSeparator(before);
    connect(actionNouveauSource, &QAction::triggered, this, [this] { sourceWindow()->newSource(); });
    connect(actionOuvrirSource, &QAction::triggered, this, [this] { sourceWindow()->actionOpen->trigger(); });
}

SourceWindow *MainWindow::sourceWindow()
{
    if (!sourceEditor) {
        sourceEditor = new SourceWindow(this, this);
        sourceEditor->setWindowFlag(Qt::Window);
        placeBesidePanel(*sourceEditor, sourceEditor->size());
    }
    return sourceEditor;
}

bool MainWindow::openSource(const QString &path)
{
    SourceWindow *window = sourceWindow();
    if (!window->openFile(path))
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void MainWindow::restoreSourceFiles()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    // Anything but a list of names (a damaged file) reopens nothing.
    const QVariant value = settings->value(filesKey);
    if (value.userType() != QMetaType::QStringList && value.userType() != QMetaType::QString)
        return;
    const QStringList files = value.toStringList();
    if (files.isEmpty() || (files.size() == 1 && files.first().isEmpty()))
        return;
    SourceWindow *window = sourceWindow();
    window->restoreFiles(files);
    window->show();
}

void MainWindow::saveSourceFiles()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(filesKey, sourceEditor ? sourceEditor->openFiles() : QStringList());
}

QString MainWindow::loadAssembled(const programloader::Program &program,
                                  const std::vector<std::pair<QString, uint16_t>> &programSymbols, const CLineMap &lines)
{
    if (!controller.mayTakeInput())
        return tr("Programme assemblé non chargé : la suite enregistrée de l'historique est gardée");
    const CMachineController::ProgramStart start = controller.loadProgram(program);
    QString report = tr("Programme assemblé chargé : %1").arg(language::readerText(programloader::describe(program)));
    if (start == CMachineController::ProgramStart::NotPlaced)
        report += tr(" ; adresse de départ non placée : la ROM n'est pas le moniteur intégré");
    symbols.clearProgramSymbols();
    for (const auto &symbol : programSymbols)
        symbols.addProgramSymbol(symbol.first.toStdString(), symbol.second);
    // The debugger's breakpoints on labels follow them into the new build.
    if (debugPanels)
        debugPanels->symbolsChanged();
    debugSession.lines = lines;
    rememberAssembled(program, programSymbols);
    return report.replace(QLatin1Char('\n'), QStringLiteral(" ; "));
}

void MainWindow::runProgram(uint16_t start)
{
    if (!programloader::hasBuiltinMonitor(board)) {
        showStatus(tr("Programme non lancé : la ROM n'est pas le moniteur intégré."));
        return;
    }
    // A debugger holding the processor would hold the keys too.
    if (debug.isVisible())
        if (auto *run = debug.findChild<QRadioButton *>(QStringLiteral("ButtonRun")))
            run->setChecked(true);
    cancelTyping();
    // NMI stops whatever runs (its PC would become the saved one), then the
    // controller puts the start in and types Cnt.
    if (!controller.launchProgram(start))
        return;
    typingActive = true;
    launching = true;
    pendingRunStart = start;
    typingLabel->setText(tr("Lancement en %1...").arg(messagetext::hex4(start)));
    typingLabel->show();
}

// Called by serviceTyping: once the controller has put the start in (the
// NMI's wait over), the status says so, once.
void MainWindow::reportLaunch()
{
    if (pendingRunStart < 0 || controller.launching())
        return;
    showStatus(tr("Programme lancé en %1").arg(messagetext::hex4(uint16_t(pendingRunStart))));
    pendingRunStart = -1;
}

bool MainWindow::showDebugger()
{
    if (debug.isVisible())
        return false;
    on_actionDebug_triggered();
    // The run loop looks at the debugger's visibility only now and then; a
    // breakpoint set now must hold from the very next instruction, before a
    // program started at once has run past it.
    runLoop.debugVisible = true;
    return true;
}

bool MainWindow::machineHeld() const
{
    return debug.isVisible() && debug.control.stopped && !debugSession.isRunning();
}

uint16_t MainWindow::programCounter() const
{
    return board.cpu.pc();
}

uint8_t MainWindow::peek(uint16_t address)
{
    return board.bus.peekByte(address);
}

bool MainWindow::stepLine(bool over)
{
    showDebugger();
    return debugSession.stepLine(over);
}

void MainWindow::showStatus(const QString &text)
{
    statusBar()->showMessage(text);
}
