// CKeypad: the board's 28 keys as the monitor meets them, one press at a
// time.
//
// The PIA holds a pressed key as a bit of its row byte until the monitor
// reads that row, which clears it. A second press written there before the
// read would be lost: the same key again is the same bit, and a key of the
// same row replaces it. So presses wait here, in the order they were made,
// and the oldest one goes into the PIA only once the one before it has been
// read. Every press is read exactly once, whatever the pace of the clicks.
//
// Nothing here runs by itself: service() looks whether the press in the PIA
// has been read and hands over the next one. Whoever drives the machine
// calls it after each run of the processor (the controller after every
// tick, a key script after every instruction).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

class CBoard;

class CKeypad
{
public:
    // More presses than the machine ever reads in one go; a program that
    // never scans the keypad must not make the queue grow without end.
    // Presses beyond it are refused (press() answers 0).
    static constexpr size_t mostWaitingPresses = 1000;

    // Queues a press of the key at (row, bit) of the PIA's keypad rows.
    // Returns its number (1 for the first press ever), or 0 when refused.
    uint64_t press(uint8_t row, uint8_t bit);

    // The press in the PIA, once read, is done; the oldest waiting press
    // then goes into the PIA (CBoard::pressKey, an input the history
    // records). True when a press was handed over.
    bool service(CBoard &board);

    // Whether the press numbered `number` has been read (as of the last
    // service()).
    bool wasRead(uint64_t number) const { return number != 0 && number <= readPresses; }

    // The key has a press waiting here or in the PIA, not yet read.
    bool isWaiting(uint8_t row, uint8_t bit) const;
    bool idle() const { return waiting.empty(); }
    size_t waitingCount() const { return waiting.size(); }

    // Forgets every waiting press: the PIA they were meant for is gone (a
    // new machine).
    void clear();

private:
    struct Press
    {
        uint8_t row;
        uint8_t bit;
    };
    std::deque<Press> waiting; // the front one is in the PIA when inPia
    bool inPia = false;
    uint64_t madePresses = 0;
    uint64_t readPresses = 0;
};
