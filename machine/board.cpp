#include "board.h"

#include <cstring>

CBoard::CBoard()
{
    cpu.create();
    cassette.owner = this;
}

CBoard::~CBoard() = default;

void CBoard::createChips()
{
    auto newRom = std::make_unique<CROM2716>(romBase);
    newRom->setMask(romMask);
    auto newRam = std::make_unique<CRAM6116>(ramBase);
    newRam->setMask(ramMask);
    auto newPia = std::make_unique<CMC6821>(piaBase);
    newPia->setMask(piaMask);
    newPia->reset();

    // Presses meant for the old PIA go with it.
    keypad.clear();
    newPia->signalHorizon = chipHorizonTarget();
    signalsChanged();

    components[0] = newRom.get();
    components[1] = newPia.get();
    components[2] = newRam.get();
    components[3] = nullptr;
    bus.setComponents(components);

    rom = std::move(newRom);
    pia = std::move(newPia);
    ram = std::move(newRam);
    if (recorder)
        recorder->chipsReplaced();
}

void CBoard::finishAssembly()
{
    bus.build();
    reset();
}

void CBoard::clearRam()
{
    std::memset(ram->storage(), 0, CRAM6116::memorySize);
    inputChanged();
}

void CBoard::setRecorder(CHistoryRecorder *newRecorder)
{
    recorder = newRecorder;
    if (pia)
        pia->signalHorizon = chipHorizonTarget();
    signalsChanged();
}

void CBoard::serviceSignals(bool executed)
{
    if (recorder && totalCycles < chipHorizon) {
        if (executed)
            countInstruction();
        return;
    }

    // The chip through a reference taken once: every byte stored into it
    // could otherwise alias the owning pointer, which the compiler would
    // then load again for each use.
    CMC6821 &chip = *pia;
    // A direct (non-virtual) call: the board knows its PIA's type.
    if (chip.CMC6821::interruptRequest())
        cpu.interrupt(cpu.registers(), irqVector);
    chip.outputA();
    const uint8_t portB = chip.outputB();
    if ((portB ^ lastTapeOut) & tapeOutBit) {
        cassette.recordEdge(totalCycles, (portB & tapeOutBit) ? 1 : 0);
        lastTapeOut = portB & tapeOutBit;
    }
    if (cassette.playing) {
        const bool high = cassette.playLevel(totalCycles);
        const uint8_t out = chip.outputB();
        chip.setInputB(high ? uint8_t(out | tapeInBit) : uint8_t(out & ~tapeInBit));
    }

    // A standing request is offered after every iteration until the
    // processor takes it (I clear) or a data read clears it; a playing
    // tape needs a look when its current line's time is up.
    int64_t horizon = INT64_MAX;
    if (chip.CMC6821::interruptRequest())
        horizon = INT64_MIN;
    else if (cassette.playing)
        horizon = cassette.nextChangeCycles();
    if (recorder) {
        chipHorizon = horizon;
        signalHorizon = INT64_MIN;
        // After the signals: an interrupt entered here belongs to the
        // instruction's position.
        if (executed)
            countInstruction();
    } else {
        signalHorizon = horizon;
    }
}
