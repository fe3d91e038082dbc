// The program and symbol loaders' reasons in English, for the command-line
// tools. The loaders word their faults in French, the window's language;
// a tool speaks English. This is the tools' catalogue of those texts: each
// French message, its arguments in place, and its English wording. A text
// the catalogue does not know is returned as it is (never lost).
#pragma once

#include <QString>

namespace loadertext {

QString inEnglish(const QString &french);

}
