// Outils -> "Vérifier un exercice..." in the application: the cases run on
// the program last put in (an assembled source, the RAM), the table of
// results the same as the checking engine's, and a failed case opened in the
// debugger, set up as that case and held at its start.
#include "debug.h"
#include "dialogscript.h"
#include "exercisecheck.h"
#include "exercisefile.h"
#include "exerciseresults.h"
#include "language.h"
#include "mainwindow.h"
#include "programview.h"
#include "solutionfile.h"
#include "sourceedit.h"
#include "sourcewindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds the two bytes at X: A is their sum at the SWI.
const char *const addSource = "        ORG $0100\n"
                              "START   LDA ,X\n"
                              "        ADDA 1,X\n"
                              "        SWI\n"
                              "        END START\n";

// One case passes, one fails with its values, one hidden case fails.
const char *const addExercise = "title = \"Addition\"\n"
                                "end = \"swi\"\n"
                                "max_cycles = 100000\n"
                                "[[case]]\n"
                                "name = \"bon\"\n"
                                "memory = [\"0040: 12 34\"]\n"
                                "registers = { X = 0x0040 }\n"
                                "[case.expect]\n"
                                "registers = { A = 0x46 }\n"
                                "[[case]]\n"
                                "name = \"faux\"\n"
                                "memory = [\"0050: 01 02\"]\n"
                                "registers = { X = 0x0050, B = 0x77 }\n"
                                "[case.expect]\n"
                                "registers = { A = 0x04 }\n"
                                "[[case]]\n"
                                "name = \"caché\"\n"
                                "hidden = true\n"
                                "memory = [\"0060: 01 01\"]\n"
                                "registers = { X = 0x0060 }\n"
                                "[case.expect]\n"
                                "registers = { A = 0x03 }\n";

class ExerciseWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainWindow::openSettings()->remove(QStringLiteral("source/files"));
        window = std::make_unique<MainWindow>();
        window->timer->stop();
        tick(50);
        exercisePath = dir.filePath(QStringLiteral("addition.toml"));
        QFile file(exercisePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(addExercise);
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            window->update();
    }

    void assembleSource(const char *text)
    {
        SourceWindow *source = window->sourceWindow();
        SourceEdit *e = source->newSource();
        QTextCursor cursor(e->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(QString::fromUtf8(text));
        ASSERT_TRUE(source->assemble());
    }

    QString cell(ExerciseResults *results, int row, int column)
    {
        QTableWidgetItem *item = results->table()->item(row, column);
        return item ? item->text() : QString();
    }

    QTemporaryDir dir;
    QString exercisePath;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ExerciseWindowTest, TheMenuEntryAsksForTheExerciseFile)
{
    ASSERT_NE(window->actionVerifierExercice, nullptr);
    EXPECT_EQ(window->actionVerifierExercice->text().remove(QLatin1Char('&')), QStringLiteral("Vérifier un exercice..."));
    // Its mnemonic is its own in the Outils menu.
    for (QAction *other : window->ui->menuOutils->actions()) {
        const QString text = other->text();
        const int amp = text.indexOf(QLatin1Char('&'));
        if (other != window->actionVerifierExercice && amp >= 0) {
            EXPECT_NE(text.at(amp + 1).toLower(), QLatin1Char('x')) << text.toStdString();
        }
    }
    EXPECT_TRUE(window->ui->menuOutils->actions().contains(window->actionVerifierExercice));
    assembleSource(addSource);
    DialogScript script;
    script.file(exercisePath);
    window->actionVerifierExercice->trigger();
    EXPECT_TRUE(script.done());
    ASSERT_NE(window->exerciseResults, nullptr);
    EXPECT_TRUE(window->exerciseResults->isVisible());
    EXPECT_EQ(window->exerciseResults->table()->rowCount(), 3);
}

// In an English window the table gives the engine's English reasons, and a
// hidden case's English words.
TEST_F(ExerciseWindowTest, AnEnglishWindowGivesTheReasonsInEnglish)
{
    assembleSource(addSource);
    ASSERT_EQ(language::install(language::Choice::English), QStringLiteral("en"));
    ExerciseResults *results = window->checkExercise(exercisePath);
    language::install(language::Choice::AsWritten);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(cell(results, 1, 1), QStringLiteral("failed"));
    EXPECT_EQ(cell(results, 1, 3), QStringLiteral("A = 03 instead of 04"));
    EXPECT_EQ(cell(results, 2, 3), QString::fromUtf8(exercise::hiddenFailureEnglish));
}

// The window shows what the engine says for the same program: the same
// outcome and reason for every case.
TEST_F(ExerciseWindowTest, TheTableIsTheEnginesResult)
{
    assembleSource(addSource);
    ExerciseResults *results = window->checkExercise(exercisePath);
    ASSERT_NE(results, nullptr);

    exercise::Exercise read;
    exercise::ReadError error;
    ASSERT_TRUE(exercise::readFile(exercisePath.toStdString(), &read, &error));
    const exercise::SolutionResult expected = exercise::check(read, exercise::assembleSolution("add.asm", addSource));
    ASSERT_EQ(results->table()->rowCount(), int(expected.cases.size()));
    for (int row = 0; row < int(expected.cases.size()); ++row) {
        const exercise::CaseResult &c = expected.cases[size_t(row)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cell(results, row, 0), QString::fromStdString(c.name));
        EXPECT_EQ(cell(results, row, 1), c.passed ? QStringLiteral("réussi") : QStringLiteral("échoué"));
        EXPECT_EQ(cell(results, row, 2), QStringLiteral("%1/%2").arg(c.points).arg(c.maxPoints));
        EXPECT_EQ(cell(results, row, 3), QString::fromStdString(c.reason));
    }
    EXPECT_EQ(cell(results, 1, 3), QStringLiteral("A = 03 au lieu de 04"));
    EXPECT_EQ(cell(results, 2, 3), QString::fromUtf8(exercise::hiddenFailure));
    EXPECT_TRUE(results->summary()->text().contains(QStringLiteral("Cas réussis : 1 sur 3 ; points : 1 sur 3")))
        << results->summary()->text().toStdString();

    // Only a failed case that is not hidden can be opened.
    const struct
    {
        int row;
        bool openable;
    } rows[] = {{0, false}, {1, true}, {2, false}};
    for (const auto &r : rows) {
        results->table()->selectRow(r.row);
        EXPECT_EQ(results->openButton()->isEnabled(), r.openable) << r.row;
    }
}

// "Ouvrir dans le débogueur": the machine as the case made it, held by the
// debugger before the program's first instruction, with the case's bytes
// and registers; it stays there while the window ticks.
TEST_F(ExerciseWindowTest, AFailedCaseOpensInTheDebuggerAtItsStart)
{
    assembleSource(addSource);
    ExerciseResults *results = window->checkExercise(exercisePath);
    ASSERT_NE(results, nullptr);
    results->table()->selectRow(1);
    ASSERT_TRUE(results->openButton()->isEnabled());
    results->openButton()->click();

    EXPECT_TRUE(window->debug.isVisible());
    EXPECT_EQ(window->controller.debugControl().mode(), CDebugControl::Mode::Stop);
    EXPECT_TRUE(window->machineHeld());
    const CMC6809Registers &r = window->controller.registers();
    EXPECT_EQ(r.PC, 0x0100);
    EXPECT_EQ(r.X, 0x0050);
    EXPECT_EQ(r.B, 0x77);
    EXPECT_EQ(window->board.bus.peekByte(0x0050), 0x01);
    EXPECT_EQ(window->board.bus.peekByte(0x0051), 0x02);
    EXPECT_EQ(window->board.bus.peekByte(0x0100), 0xA6); // LDA ,X: the program is there
    tick(20);
    EXPECT_EQ(window->controller.registers().PC, 0x0100) << "held at the start";
}

// With nothing loaded, the program is what the RAM holds, started at the
// monitor's saved PC.
TEST_F(ExerciseWindowTest, WithNothingLoadedTheRamIsChecked)
{
    const uint8_t program[] = {0xA6, 0x84, 0xAB, 0x01, 0x3F}; // LDA ,X  ADDA 1,X  SWI
    for (size_t i = 0; i < sizeof program; ++i)
        window->controller.writeByte(uint16_t(0x0200 + i), program[i]);
    programview::setSavedRegister(window->board, registers6809::Register::PC, 0x0200);
    ExerciseResults *results = window->checkExercise(exercisePath);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->summary()->text().contains(QStringLiteral("Programme vérifié : la mémoire (0000-077F, départ 0200)")))
        << results->summary()->text().toStdString();
    EXPECT_EQ(cell(results, 0, 1), QStringLiteral("réussi"));
    EXPECT_EQ(cell(results, 1, 3), QStringLiteral("A = 03 au lieu de 04"));
}

// A source that does not assemble is not loaded, so the last program put in
// stays the one checked; a bad exercise file is refused with its line, in
// French.
TEST_F(ExerciseWindowTest, ABadExerciseFileIsRefusedWithItsLine)
{
    const QString bad = dir.filePath(QStringLiteral("bad.toml"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("title = \"x\"\nmax_cycles = -3\n[[case]]\nname = \"a\"\n");
    file.close();
    DialogScript script;
    script.message();
    EXPECT_EQ(window->checkExercise(bad), nullptr);
    ASSERT_EQ(script.seen().size(), 1);
    // In the window's French, with its line and key.
    EXPECT_TRUE(script.seen()[0].text.startsWith(
        QStringLiteral("Exercice refusé : bad.toml\nligne 2 : max_cycles : doit aller de 1 à ")))
        << script.seen()[0].text.toStdString();
}

} // namespace
