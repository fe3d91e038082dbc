// MainWindow's exercise command, Outils -> "Vérifier un exercice...": the
// cases of an exercise file run on the program the user works on, by the
// same engine as tarrarun --check (exercise/), and a failed case set up on
// the window's own machine for the debugger.
//
// The program checked is the last one the user put in: the source last
// assembled in the Source window, or the program file last loaded (read
// again, with its .sym), or, when neither was, what the RAM holds (the user
// RAM 0000-077F, started at the monitor's saved PC, with the symbols known).
#include "caseboard.h"
#include "debugpanels.h"
#include "exercisecheck.h"
#include "exercisefile.h"
#include "exerciseresults.h"
#include "hexnumber.h"
#include "language.h"
#include "lastfolder.h"
#include "mainwindow.h"
#include "programview.h"
#include "solutionfile.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace {

QString checkTitle() { return MainWindow::tr("Vérifier un exercice"); }

// The monitor's own RAM (stack, variables, display buffer) is no part of a
// program in memory.
constexpr uint16_t userRamLast = 0x077F;

exercise::Program fromLoader(const programloader::Program &program,
                             const std::vector<std::pair<QString, uint16_t>> &symbols)
{
    exercise::Program result;
    for (const programloader::Block &block : program.blocks) {
        exercise::ProgramBlock bytes;
        bytes.address = block.address;
        bytes.bytes.assign(block.bytes.begin(), block.bytes.end());
        result.blocks.push_back(std::move(bytes));
    }
    result.hasStart = program.hasStart;
    result.start = program.start;
    for (const auto &[name, address] : symbols)
        result.symbols.emplace(name.toStdString(), address);
    return result;
}

}

void MainWindow::setUpExerciseCommand()
{
    actionVerifierExercice = new QAction(tr("Vérifier un e&xercice..."), this);
    actionVerifierExercice->setObjectName(QStringLiteral("actionVerifier_exercice"));
    ui->menuOutils->insertAction(ui->actionA_propos, actionVerifierExercice);
    connect(actionVerifierExercice, &QAction::triggered, this, [this] {
        const QString path =
            lastfolder::openFileName(this, checkTitle(), tr("Exercices (*.toml);;Tous les fichiers (*)"));
        if (!path.isEmpty())
            checkExercise(path);
    });
}

void MainWindow::rememberAssembled(const programloader::Program &program,
                                   const std::vector<std::pair<QString, uint16_t>> &programSymbols)
{
    lastProgramKind = LastProgram::Source;
    lastAssembled = fromLoader(program, programSymbols);
}

exercise::Solution MainWindow::exerciseSolution(QString *checked)
{
    if (lastProgramKind == LastProgram::Source) {
        *checked = tr("la source assemblée en dernier");
        exercise::Solution solution;
        solution.file = "source";
        solution.ready = true;
        solution.program = lastAssembled;
        return solution;
    }
    if (lastProgramKind == LastProgram::File && !lastProgramPath.isEmpty()) {
        *checked = tr("le programme %1, relu").arg(QFileInfo(lastProgramPath).fileName());
        std::string argument = lastProgramPath.toStdString();
        if (lastProgramBinary)
            argument += "@" + hexnumber::format(lastProgramAddress, 4);
        return exercise::loadSolution(argument);
    }
    // What the RAM holds, as the monitor would run it.
    exercise::Solution solution;
    solution.file = "mémoire";
    solution.ready = true;
    exercise::ProgramBlock block;
    block.address = 0;
    block.bytes.assign(board.ram->storage(), board.ram->storage() + userRamLast + 1);
    solution.program.blocks.push_back(std::move(block));
    solution.program.hasStart = programloader::hasBuiltinMonitor(board);
    solution.program.start = programview::savedRegister(board, registers6809::Register::PC);
    for (const CSymbolTable::Symbol &symbol : symbols.programSymbols())
        solution.program.symbols.emplace(symbol.name, symbol.address);
    *checked = tr("la mémoire (0000-%1, départ %2)")
                   .arg(QString::fromStdString(hexnumber::format(userRamLast, 4)),
                        QString::fromStdString(hexnumber::format(solution.program.start, 4)));
    return solution;
}

ExerciseResults *MainWindow::checkExercise(const QString &path)
{
    auto read = std::make_unique<exercise::Exercise>();
    exercise::ReadError error;
    if (!exercise::readFile(path.toStdString(), read.get(), &error)) {
        QMessageBox::warning(this, checkTitle(),
                             tr("Exercice refusé : %1\n%2")
                                 .arg(QFileInfo(path).fileName(),
                                      QString::fromStdString(language::english() ? error.text() : error.textFrench())));
        return nullptr;
    }
    QString checked;
    checkedSolution = exerciseSolution(&checked);
    checkedExercise = std::move(read);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const exercise::SolutionResult result = exercise::check(*checkedExercise, checkedSolution);
    QApplication::restoreOverrideCursor();

    delete exerciseResults;
    exerciseResults = new ExerciseResults(QString::fromStdString(checkedExercise->title), checked, result, this);
    connect(exerciseResults, &ExerciseResults::openCase, this, &MainWindow::openExerciseCase);
    exerciseResults->show();
    return exerciseResults;
}

bool MainWindow::openExerciseCase(int index)
{
    if (!checkedExercise || index < 0 || index >= int(checkedExercise->cases.size()))
        return false;
    if (!checkedSolution.ready) {
        QMessageBox::information(this, checkTitle(),
                                 tr("Pas de programme à déboguer : %1")
                                     .arg(QString::fromStdString(language::english() ? checkedSolution.problemEnglish
                                                                                      : checkedSolution.problem)));
        return false;
    }
    const exercise::Case &entry = checkedExercise->cases[size_t(index)];
    cancelTyping();
    // A fresh machine with the built-in monitor, which the case needs; the
    // case then fills the RAM, runs the cold start, writes the program and
    // its bytes, and lets Cnt start it.
    romPath = QStringLiteral(":/Data/TARRAROM2716.BIN");
    buildMachine();
    CCaseBoard machine(board);
    exercise::Words why;
    const bool ready = exercise::setUpCase(*checkedExercise, entry, checkedSolution.program, machine, &why);
    board.inputChanged();
    controller.noteUserInput();
    if (!ready) {
        QMessageBox::information(this, checkTitle(),
                                 tr("Le cas « %1 » ne peut pas être préparé : %2")
                                     .arg(QString::fromStdString(entry.name),
                                          QString::fromStdString(language::english() ? why.english : why.french)));
        return false;
    }
    // Held before the program's first instruction.
    on_actionDebug_triggered();
    runLoop.debugVisible = true;
    controller.setDebuggerAttached(true);
    controller.debugControl().stopExecution();
    controller.debugControl().stopped = true;
    // The views as after a step: they are otherwise written only when an
    // instruction runs.
    debug.afterStep(board.cpu.pc(), board.cpu.registers());
    debug.refreshViews();
    if (debugPanels) {
        debugPanels->symbolsChanged();
        debugPanels->showProgram(board.cpu.pc());
        debugPanels->refresh();
    }
    showStatus(tr("Cas « %1 » prêt dans le débogueur, arrêté au départ %2")
                   .arg(QString::fromStdString(entry.name), QString::fromStdString(hexnumber::format(board.cpu.pc(), 4))));
    return true;
}
