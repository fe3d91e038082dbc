// Why a file the user gave was refused.
#pragma once

#include <string>

struct FileError
{
    // The 1-based line at fault; 0 when the fault is the file's as a whole
    // (it cannot be opened, is too large, or lacks something).
    int line = 0;
    // The whole message, line included, in UTF-8: "ligne 12 : somme de
    // contrôle FF attendue, 3C lue".
    std::string text;
};
