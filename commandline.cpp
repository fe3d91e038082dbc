/*
 * Turns the arguments into either a list of files or one error message; the first refused argument
 * ends the reading.
 */
#include "commandline.h"

StartupArguments parseStartupArguments(const QStringList &arguments)
{
    StartupArguments result;
    for (const QString &argument : arguments) {
        if (argument.isEmpty()) {
            result.error = QStringLiteral("empty file name");
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // A file whose name starts with a dash is given as ./-name.
            result.error = QStringLiteral("unknown option '%1'").arg(argument);
        } else {
            result.files << argument;
            continue;
        }
        // All or nothing: for "a -x b" the accepted "a" is dropped and "b" is never looked at.
        result.files.clear();
        return result;
    }
    return result;
}

QString startupUsage(const QString &program)
{
    return QStringLiteral("usage: %1 [FILE]...").arg(program);
}
