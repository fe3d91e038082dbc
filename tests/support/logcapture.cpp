/*
 * Captures nest through one shared pointer: messages go to the innermost only, and captures must
 * be destroyed in reverse order of construction.
 */
#include "logcapture.h"

LogCapture *LogCapture::active = nullptr;

LogCapture::LogCapture() : previous(qInstallMessageHandler(&LogCapture::handler)), outer(active)
{
    active = this;
}

LogCapture::~LogCapture()
{
    active = outer;
    qInstallMessageHandler(previous);
}

void LogCapture::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (active)
        active->captured << message;
}
