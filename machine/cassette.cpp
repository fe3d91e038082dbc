#include "cassette.h"

#include <QtGlobal>

void CCassette::recordEdge(int64_t cycles, int newLevel)
{
    if (!recording) {
        lastEventCycles = cycles;
        recording = true;
        discardText();
    }
    const int64_t delta = cycles - lastEventCycles;
    lastEventCycles = cycles;
    tape += QByteArray::number(static_cast<qlonglong>(delta)).rightJustified(4, '0');
    tape += ' ';
    tape += newLevel ? '1' : '0';
    tape += '\n';
}

bool CCassette::takeNextLine(int64_t cycles)
{
    const int lineEnd = tape.indexOf('\n', readPosition);
    // At most one line left (no line end, or nothing after it): end of tape.
    if (lineEnd < 0 || lineEnd + 1 >= tape.size()) {
        level = false;
        holdCycles = 0;
        playing = false;
        discardText();
        qDebug("End of Tape");
        return false;
    }

    int end = lineEnd;
    if (end > readPosition && tape.at(end - 1) == '\r')
        --end;
    const int space = tape.indexOf(' ', readPosition);
    const int countEnd = (space >= 0 && space < end) ? space : end;

    bool ok = false;
    const qlonglong count = QByteArray::fromRawData(tape.constData() + readPosition, countEnd - readPosition).toLongLong(&ok);
    holdCycles = (ok && count > 0) ? count : 0;
    level = countEnd + 1 < end && tape.at(countEnd + 1) == '1';

    readPosition = lineEnd + 1;
    lastEventCycles = cycles;
    return level;
}

void CCassette::startPlaying(const QByteArray &content)
{
    tape = content;
    readPosition = 0;
    playing = true;
    lastEventCycles = 0;
}

void CCassette::stopPlaying()
{
    playing = false;
    level = false;
    holdCycles = 0;
    discardText();
}

int CCassette::progressPercent() const
{
    if (tape.isEmpty())
        return playing ? 0 : 100;
    return int(qint64(readPosition) * 100 / tape.size());
}

void CCassette::discardText()
{
    tape.clear();
    readPosition = 0;
}

void CCassette::endRecording()
{
    recording = false;
    discardText();
}

QString CCassette::statusText() const
{
    if (playing)
        return QStringLiteral("Reading Tape %1%").arg(progressPercent());
    if (recording)
        return QStringLiteral("Writing Tape");
    return QString();
}
