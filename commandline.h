// The application's command line: `tarrabox [FILE]...`.
//
// Every argument is a file to open after start-up, in the order given, the
// way a file dropped on the window is opened; this is what the desktop's
// "open with" hands over. There are no options: anything that looks like one
// is refused, so that a mistyped option never starts the emulator with a
// surprise. Qt's own options (-platform, -style, ...) have been taken out by
// QApplication before these arguments are read.
#pragma once

#include <QString>
#include <QStringList>

struct StartupArguments
{
    QStringList files; // to open, in the order given
    QString error;     // empty when the command line is accepted
};

// Reads the arguments that follow the program's name.
StartupArguments parseStartupArguments(const QStringList &arguments);

// "usage: tarrabox [FILE]..."
QString startupUsage(const QString &program);
