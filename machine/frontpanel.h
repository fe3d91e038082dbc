// The front panel's keypad wiring: which PIA row byte and bit each key pulls.
// The display's wiring and the fonts it is read back with are in
// segmentfont.h.
//
// Keypad: four rows of seven keys; a key is a bit in CMC6821::keyRow, column 0
// being bit 0x40 and column 6 bit 0x01. A click replaces the row byte (two keys
// of one row clicked before the monitor reads it leave only the second).
#pragma once

#include "segmentfont.h"

#include <cstdint>

// The 28 keys, one line each, written once here: the name after
// "pushButton_" (the button's object name in the main window, and so its
// slot on_pushButton_<name>_clicked), the label, the CMC6821::keyRow index,
// the bit pulled in that row, and the PC key that clicks it (a character
// whose code is the toolkit's key code; 0 for none). Matrix row 3 first (the
// top row of the window's grid), each row from column 0 (bit 0x40) to
// column 6 (bit 0x01). KEY is called as KEY(name, text, row, bit, keyboard).
#define TARRA_KEYPAD_KEYS(KEY)                                                                                   \
    KEY(X, "X", 3, 0x40, 'X')                                                                                    \
    KEY(P, "P", 3, 0x20, 'P')                                                                                    \
    KEY(L, "L", 3, 0x10, 'L')                                                                                    \
    KEY(Of, "Ofs", 3, 0x08, 'O')                                                                                 \
    KEY(C, "Cnt", 3, 0x04, 'N')                                                                                  \
    KEY(Go, "Go", 3, 0x02, 'G')                                                                                  \
    KEY(R, "Reg", 3, 0x01, 'R')                                                                                  \
    KEY(BpT, "Bpt", 2, 0x40, 'T')                                                                                \
    KEY(B, "B", 2, 0x20, 'B')                                                                                    \
    KEY(C_2, "C", 2, 0x10, 'C')                                                                                  \
    KEY(D, "D", 2, 0x08, 'D')                                                                                    \
    KEY(E, "E", 2, 0x04, 'E')                                                                                    \
    KEY(F, "F", 2, 0x02, 'F')                                                                                    \
    KEY(M, "Mem", 2, 0x01, 'M')                                                                                  \
    KEY(Blanck, "", 1, 0x40, ' ')                                                                                \
    KEY(6, "6", 1, 0x20, '6')                                                                                    \
    KEY(7, "7", 1, 0x10, '7')                                                                                    \
    KEY(18, "8", 1, 0x08, '8')                                                                                   \
    KEY(19, "9", 1, 0x04, '9')                                                                                   \
    KEY(A, "A", 1, 0x02, 'A')                                                                                    \
    KEY(dec, "dec", 1, 0x01, 0)                                                                                  \
    KEY(0, "0", 0, 0x40, '0')                                                                                    \
    KEY(1, "1", 0, 0x20, '1')                                                                                    \
    KEY(2, "2", 0, 0x10, '2')                                                                                    \
    KEY(3, "3", 0, 0x08, '3')                                                                                    \
    KEY(4, "4", 0, 0x04, '4')                                                                                    \
    KEY(5, "5", 0, 0x02, '5')                                                                                    \
    KEY(inc, "inc", 0, 0x01, 0)

struct KeypadKey
{
    const char *objectName; // the push button's object name in the main window
    const char *text;       // the button's label
    uint8_t row;            // CMC6821::keyRow index
    uint8_t bit;            // bit pulled in that row
    char keyboard;          // the PC key that clicks it, 0 for none
};

// All 28 keys, in the order of TARRA_KEYPAD_KEYS.
extern const KeypadKey keypadKeys[28];

// Returns the key with that object name, or nullptr.
const KeypadKey *findKeypadKey(const char *objectName);
