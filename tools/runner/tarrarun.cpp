// tarrarun: the Tarrabox board without a window. Reads the command line,
// prepares and runs the board (CRunner), prints the final state on standard
// output and every complaint on standard error.
#include "checkcommand.h"
#include "debuglog.h"
#include "runner.h"
#include "runoptions.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The machine's debug log (chips found, unmapped writes) is not this
// program's output; the one line that matters, an illegal instruction's,
// the runner keeps and main prints.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
void quietLine(const char *) {}

void complain(const QString &text)
{
    std::fprintf(stderr, "tarrarun: %s\n", text.toLocal8Bit().constData());
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(quiet);
    debuglog::setSink(quietLine);
    // Checking an exercise is its own mode with its own options.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), "--check") != arguments.end())
        return exercise::runCheckCommand(arguments, std::cout, std::cerr);
    RunOptions options;
    QString error;
    if (!runoptions::parse(application.arguments().mid(1), &options, &error)) {
        complain(error);
        return CRunner::exitRefused;
    }
    if (options.help) {
        std::fputs(runoptions::usage().toLocal8Bit().constData(), stdout);
        return 0;
    }

    CRunner runner(options);
    if (!runner.prepare(&error)) {
        complain(error);
        // An input still being waited for at the time limit is the timeout.
        return runner.inputTimedOut ? 1 : CRunner::exitRefused;
    }
    for (const QString &note : runner.notes())
        complain(note);
    runner.run();
    if (options.hasRewind && runner.rewound() < options.rewind)
        complain(QStringLiteral("--rewind %1: the history held %2 instructions; went back %2")
                     .arg(options.rewind)
                     .arg(runner.rewound()));
    if (runner.stopReason() == CRunner::Stop::IllegalInstruction)
        std::fprintf(stderr, "%s\n", runner.illegalInstructionLog().toLocal8Bit().constData());
    const QByteArray report = options.json ? runner.jsonReport() : runner.textReport().toUtf8();
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    if (!runner.finish(&error)) {
        complain(error);
        return CRunner::exitRefused;
    }
    return runner.exitStatus();
}
