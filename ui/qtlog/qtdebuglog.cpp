/*
 * Passes log lines to qDebug as data, so a % prints unchanged.
 */
#include "qtdebuglog.h"

#include "debuglog.h"

#include <QtGlobal>

namespace qtdebuglog {

namespace {

void toQt(const char *line)
{
    qDebug("%s", line);
}

}

void install()
{
    debuglog::setSink(toQt);
}

}
