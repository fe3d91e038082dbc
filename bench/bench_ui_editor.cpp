// The source window on a 10,000-line program: colouring the whole text (what
// opening the file costs; typing re-colours only the line touched, a ten-
// thousandth of it), one line re-coloured as after a key press, and the whole
// "Assembler" command (texts out of the tabs, assembly, marks, load). Typing
// stays fluid when a line costs well under a millisecond; the whole file
// should colour and assemble in a fraction of a second.
#include "asmhighlighter.h"
#include "sourceedit.h"
#include "sourcehost.h"
#include "sourcewindow.h"

#include "debugsession.h"
#include "board.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// About ten lines of a typical program, as the assembler benchmark has them.
QString program(int lines)
{
    QString text = QStringLiteral("        ORG $0100\n");
    int n = 0;
    while (n * 11 + n / 60 + 1 < lines) {
        const QString i = QString::number(n++);
        text += QStringLiteral("* block %1\n"
                               "b%1    LDX  #t%1        ; table of this block\n"
                               "l%1    LDA  ,X+\n"
                               "        BEQ  d%1\n"
                               "        CMPA #'A\n"
                               "        BNE  l%1\n"
                               "        LEAY t%1,PCR\n"
                               "        PSHS A,B,X\n"
                               "d%1    STA  <$40 prose after the operand\n"
                               "        PULS A,B,X,PC\n"
                               "t%1    FCB  1,2,3,0\n")
                    .arg(i);
        if (n % 60 == 0)
            text += QStringLiteral("        ORG $0100\n"); // RAM holds about 60 blocks at a time
    }
    return text;
}

// Loads nothing: the measure is the editor's and the assembler's.
class NoMachine : public SourceHost
{
public:
    CBoard board;
    CDebugSession session{board};
    QString loadAssembled(const programloader::Program &, const std::vector<std::pair<QString, uint16_t>> &,
                          const CLineMap &) override
    {
        return QString();
    }
    void runProgram(uint16_t) override {}
    CDebugSession &debuggerSession() override { return session; }
    bool showDebugger() override { return false; }
    bool machineHeld() const override { return false; }
    uint16_t programCounter() const override { return 0; }
    uint8_t peek(uint16_t) override { return 0; }
    bool stepLine(bool) override { return false; }
    void showStatus(const QString &) override {}
};

void highlightWholeFile(benchmark::State &state)
{
    const QString text = program(10000);
    QTextDocument document;
    AsmHighlighter highlighter(&document);
    for (auto _ : state) {
        document.setPlainText(text); // coloured as it is set
        benchmark::DoNotOptimize(document.lastBlock().layout());
    }
    state.counters["lines"] = document.blockCount();
}

void highlightOneLine(benchmark::State &state)
{
    QTextDocument document;
    AsmHighlighter highlighter(&document);
    document.setPlainText(program(10000));
    const QTextBlock middle = document.findBlockByNumber(5000);
    for (auto _ : state)
        highlighter.rehighlightBlock(middle);
}

void classifyLines(benchmark::State &state)
{
    const QStringList lines = program(10000).split(QLatin1Char('\n'));
    for (auto _ : state)
        for (const QString &line : lines)
            benchmark::DoNotOptimize(AsmHighlighter::classify(line));
    state.SetItemsProcessed(int64_t(state.iterations()) * lines.size());
}

// Assembling a program that errs: the errors are all reported and marked
// in the margin, nothing is loaded. The ORGs going back make every block
// after the first 60 an overlap error, the worst case for the list.
void assembleWithEditor(benchmark::State &state)
{
    NoMachine host;
    SourceWindow window(&host);
    SourceEdit *edit = window.newSource();
    QString text = program(10000);
    if (state.range(0) == 0)
        text.replace(QStringLiteral("        ORG $0100\n"), QString()).prepend(QStringLiteral("        ORG $0100\n"));
    edit->setPlainText(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.assemble());
    state.counters["lines"] = edit->blockCount();
}

} // namespace

BENCHMARK(highlightWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(highlightOneLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(classifyLines)->Unit(benchmark::kMillisecond);
// 0: one program from $0100 on (assembled, too large for the RAM: the load
// is refused by its line); 1: with the ORGs that overlap.
BENCHMARK(assembleWithEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication application(argc, argv);
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
