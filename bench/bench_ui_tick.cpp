// One run-loop tick of the front panel, against the same ten batches run on
// a bare board: what the window adds per tick (phase work, labels, display)
// must stay small beside the instructions themselves.
#include "board.h"
#include "builtinmonitor.h"
#include "debuglog.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
void quietLine(const char *) {}

// A window past its first phase-10 tick, at the full budget of 400 cycles.
void windowTick(benchmark::State &state)
{
    MainWindow window;
    window.timer->stop();
    // The information label costs a little more: measure with it on.
    window.findChild<QAction *>(QStringLiteral("actionOn"))->trigger();
    for (int i = 0; i < 20; ++i)
        window.update();
    const int64_t start = window.board.totalCycles;
    for (auto _ : state)
        window.update();
    state.counters["cycles/tick"] =
        benchmark::Counter(double(window.board.totalCycles - start) / double(state.iterations()));
}

void boardTick(benchmark::State &state)
{
    CBoard board;
    board.createChips();
    board.loadRom(builtinmonitor::image, int(builtinmonitor::imageSize));
    board.finishAssembly();
    for (int i = 0; i < 20; ++i)
        board.runBatch(400);
    for (auto _ : state)
        for (int batch = 0; batch < 10; ++batch)
            board.runBatch(400);
}

} // namespace

BENCHMARK(windowTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(boardTick)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    debuglog::setSink(quietLine);
    QApplication application(argc, argv);
    // A private, empty settings folder: the user's own settings (a kept speed)
    // must neither shape the measurement nor be overwritten.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
