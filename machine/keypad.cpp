#include "keypad.h"

#include "board.h"

uint64_t CKeypad::press(uint8_t row, uint8_t bit)
{
    if (row >= CMC6821::keyRowCount || bit == 0 || waiting.size() >= mostWaitingPresses)
        return 0;
    waiting.push_back({row, bit});
    return ++madePresses;
}

bool CKeypad::service(CBoard &board)
{
    const CMC6821 &pia = *board.pia;
    if (inPia) {
        const Press &given = waiting.front();
        // The PIA clears a row when the machine reads it: the key is taken.
        if (pia.keyRow[given.row] & given.bit)
            return false;
        waiting.pop_front();
        inPia = false;
        ++readPresses;
    }
    if (waiting.empty())
        return false;
    const Press &next = waiting.front();
    board.pressKey(next.row, next.bit);
    inPia = true;
    return true;
}

bool CKeypad::isWaiting(uint8_t row, uint8_t bit) const
{
    for (const Press &p : waiting)
        if (p.row == row && p.bit == bit)
            return true;
    return false;
}

void CKeypad::clear()
{
    // What was made stays counted as read, so a script waiting on one of
    // them goes on.
    readPresses = madePresses;
    waiting.clear();
    inPia = false;
}
