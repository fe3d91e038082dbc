// Shared main for every test binary: a QApplication (offscreen in ctest) so
// that widget tests and resource loading work, and the debug log kept quiet
// unless TARRA_TEST_LOG is set. The machine's own log lines reach Qt's
// debug log as in the application, so a test's log capture sees them.
#include "qtdebuglog.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("TARRA_TEST_LOG"))
        fprintf(stderr, "%s\n", qPrintable(message));
}
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    qtdebuglog::install();
    QApplication app(argc, argv);
    // The user's own settings are never read or written by a test: every
    // test binary gets an empty settings folder of its own, removed at exit.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
