// One run-loop tick of the real main window with the debugger window visible
// and every view on: disassembly, registers, both stacks and the trace, with
// the views' share of their redraws. The machine runs the built-in monitor. A tick must stay well inside its 4 ms
// period (target: under 1,000 microseconds) for the board to keep its
// nominal speed with the debugger up.
#include "debuglog.h"
#include "debugpanels.h"
#include "mainwindow.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// The views' widgets are written by their own timer, a few times a second,
// not after every tick: one tick in so many pays for that redraw, as in the
// application. The benchmarks' timers are stopped, so the redraw is called
// here.
constexpr int ticksPerViewRefresh = 1000 / Debug::refreshesPerSecond / CRunLoop::tickMilliseconds;

void tick(MainWindow &window)
{
    static int count = 0;
    window.update();
    QCoreApplication::sendPostedEvents();
    if (++count % ticksPerViewRefresh == 0)
        window.debug.refreshViews();
}

void setUpDebugger(MainWindow &window, bool viewsOn)
{
    for (QTimer *timer : window.findChildren<QTimer *>())
        timer->stop();
    QMetaObject::invokeMethod(&window, "on_actionDebug_triggered");
    for (const char *box : {"checkBoxDesass", "checkBoxReg", "checkBoxStackS", "checkBoxStackU", "checkBoxTrace"})
        window.debug.findChild<QCheckBox *>(box)->setChecked(viewsOn);
    window.debug.findChild<QRadioButton *>("ButtonRun")->setChecked(true);
    // Through a phase-10 tick, so the loop sees the window and lowers its
    // budget; and enough ticks to fill the trace up to its bound.
    for (int i = 0; i < 400; ++i)
        tick(window);
}

void BM_TickDebuggerAllViews(benchmark::State &state)
{
    MainWindow window;
    setUpDebugger(window, true);
    const int64_t before = window.board.totalCycles;
    for (auto _ : state)
        tick(window);
    state.counters["cycles/tick"] =
        benchmark::Counter(double(window.board.totalCycles - before) / double(state.iterations()));
}
BENCHMARK(BM_TickDebuggerAllViews)->Unit(benchmark::kMicrosecond);

// The same with the panels beside the form shown, a breakpoint and a
// watchpoint set where the monitor never goes (so the bus runs through the
// watching routes), and the panels redrawn as their 100 ms timer does: once
// every 25 ticks of 4 ms.
void BM_TickDebuggerAllViewsAndPanels(benchmark::State &state)
{
    MainWindow window;
    setUpDebugger(window, true);
    window.debugPanels->setPanelsShown(true);
    window.debugSession.breakpoints.add(0x1234);
    window.debugSession.watchpoints.add(0x0100, 0x01FF, WatchKind::Access);
    int count = 0;
    for (auto _ : state) {
        tick(window);
        if (++count % 25 == 0)
            window.debugPanels->refresh();
    }
}
BENCHMARK(BM_TickDebuggerAllViewsAndPanels)->Unit(benchmark::kMicrosecond);

// The form's views redrawn alone, after one tick of the monitor.
void BM_ViewsRefresh(benchmark::State &state)
{
    MainWindow window;
    setUpDebugger(window, true);
    for (auto _ : state) {
        window.update();
        window.debug.refreshViews();
    }
}
BENCHMARK(BM_ViewsRefresh)->Unit(benchmark::kMicrosecond);

// One tick followed by a redraw of every panel, while the monitor runs.
void BM_PanelsRefresh(benchmark::State &state)
{
    MainWindow window;
    setUpDebugger(window, true);
    window.debugPanels->setPanelsShown(true);
    for (auto _ : state) {
        tick(window);
        window.debugPanels->refresh();
    }
}
BENCHMARK(BM_PanelsRefresh)->Unit(benchmark::kMicrosecond);

void BM_TickDebuggerNoViews(benchmark::State &state)
{
    MainWindow window;
    setUpDebugger(window, false);
    for (auto _ : state)
        tick(window);
}
BENCHMARK(BM_TickDebuggerNoViews)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    debuglog::setSink([](const char *) {});
    QApplication application(argc, argv);
    // A private, empty settings folder: the user's own settings (a kept speed)
    // must neither shape the measurement nor be overwritten.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
