/*
 * Works through a key script as a small state machine in which each service() call gives at most
 * one new item. giveNext() hands the item over and leaves behind a read to wait for, a running
 * wait or a due time for the next one. Later calls clear that state, and finishIfDone() ends the
 * script once nothing is left to give or await.
 */
#include "keyfeeder.h"

#include "board.h"

CKeyFeeder::CKeyFeeder(std::vector<KeyScriptItem> script, int64_t gap)
{
    start(std::move(script), gap);
}

void CKeyFeeder::start(std::vector<KeyScriptItem> script, int64_t gap)
{
    items = std::move(script);
    gapCycles = gap < 0 ? 0 : gap;
    nextItem = 0;
    doneItems = 0;
    readyAtCycles = 0;
    waitingForRead = false;
    inWait = false;
    started = false;
    wasCancelled = false;
    isFinished = false;
    readsAtFinish = 0;
}

void CKeyFeeder::cancel()
{
    wasCancelled = true;
    // doneItems stays as it is, so completed() still tells how far the script got.
    nextItem = items.size();
    waitingForRead = false;
    inWait = false;
    isFinished = true;
}

const KeyScriptItem *CKeyFeeder::current() const
{
    if (isFinished)
        return nullptr;
    // nextItem has already moved past the item being waited on.
    if ((waitingForRead || inWait) && nextItem > 0)
        return &items[nextItem - 1];
    return nextItem < items.size() ? &items[nextItem] : nullptr;
}

void CKeyFeeder::service(CBoard &board)
{
    if (isFinished)
        return;
    if (!started) {
        // The first item is due at once, whatever the board's time.
        started = true;
        readyAtCycles = board.totalCycles;
    }
    if (waitingForRead) {
        board.keypad.service(board);
        if (!board.keypad.wasRead(pendingPress))
            return;
        waitingForRead = false;
        ++doneItems;
        readyAtCycles = board.totalCycles + gapCycles;
    }
    if (board.totalCycles < readyAtCycles) {
        // Once the last key is read, the script finishes here without sitting out the gap.
        finishIfDone(board);
        return;
    }
    // The wait's time is over; no gap is added, so the next item follows in this same call.
    if (inWait) {
        inWait = false;
        ++doneItems;
    }
    if (nextItem < items.size())
        giveNext(board);
    finishIfDone(board);
}

void CKeyFeeder::giveNext(CBoard &board)
{
    const KeyScriptItem &item = items[nextItem++];
    switch (item.kind) {
    case KeyScriptItem::Kind::Key:
        // Pressed as a click is: after any press still waiting, and read
        // once by the machine.
        pendingPress = board.keypad.press(item.row, item.bit);
        board.keypad.service(board);
        // Press number 0 leaves no read to wait for: the item counts as done and only the gap
        // follows.
        waitingForRead = pendingPress != 0;
        if (waitingForRead)
            return;
        break;
    case KeyScriptItem::Kind::Nmi:
        board.nmi();
        break;
    case KeyScriptItem::Kind::Reset:
        board.reset();
        break;
    case KeyScriptItem::Kind::Wait:
        inWait = true;
        readyAtCycles = board.totalCycles + item.waitCycles;
        return;
    }
    ++doneItems;
    readyAtCycles = board.totalCycles + gapCycles;
}

void CKeyFeeder::finishIfDone(const CBoard &board)
{
    if (nextItem < items.size() || waitingForRead || inWait)
        return;
    isFinished = true;
    // The mark for machineWaitingAfterScript(): after 120 reads here, it takes a 121st to answer
    // true.
    readsAtFinish = board.pia->keypadReads;
}

bool CKeyFeeder::machineWaitingAfterScript(const CBoard &board) const
{
    return isFinished && !wasCancelled && board.pia->keypadReads > readsAtFinish;
}
