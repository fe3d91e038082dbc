// The file readers' reasons in English. The readers (programs, symbols,
// memory images, the bounded reader under them) word their faults in
// French, the window's own language; the command-line tools speak English,
// and so does the window when its user chose English. This is the one
// catalogue of those texts: each French message, its arguments in place,
// and its English wording. A text the catalogue does not know is returned
// as it is: never lost, at worst left in French.
#pragma once

#include <string>

namespace englishtext {

std::string inEnglish(const std::string &french);

}
