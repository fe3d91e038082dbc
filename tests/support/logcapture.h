// Collects what the code under test writes to Qt's debug log, so a test can
// compare it line by line.
#pragma once

#include <QStringList>
#include <QtGlobal>

#include <ostream>

// Readable GoogleTest messages for Qt strings.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &lines, std::ostream *out)
{
    *out << '{';
    for (const QString &line : lines)
        *out << "\n  \"" << line.toStdString() << '"';
    *out << " }";
}

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return captured; }
    void clear() { captured.clear(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message);
    static LogCapture *active;
    QtMessageHandler previous;
    LogCapture *outer;
    QStringList captured;
};
