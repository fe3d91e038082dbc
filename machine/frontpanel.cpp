/*
 * Builds the key table from the header's list and searches it linearly by exact, case-sensitive
 * object name.
 */
#include "frontpanel.h"

#include <cstring>

// Adjacent literals join, so name 18 gives "pushButton_18", labelled "8".
#define TARRA_KEYPAD_ROW(name, text, row, bit, keyboard) {"pushButton_" #name, text, row, bit, keyboard},
const KeypadKey keypadKeys[28] = {TARRA_KEYPAD_KEYS(TARRA_KEYPAD_ROW)};
#undef TARRA_KEYPAD_ROW

const KeypadKey *findKeypadKey(const char *objectName)
{
    // strcmp needs a non-null objectName.
    for (const KeypadKey &key : keypadKeys)
        if (std::strcmp(key.objectName, objectName) == 0)
            return &key;
    return nullptr;
}
