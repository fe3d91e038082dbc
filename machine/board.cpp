#include "board.h"

#include <cstring>

CBoard::CBoard()
{
    cpu.create();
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

    components[0] = newRom.get();
    components[1] = newPia.get();
    components[2] = newRam.get();
    components[3] = nullptr;
    bus.setComponents(components);

    rom = std::move(newRom);
    pia = std::move(newPia);
    ram = std::move(newRam);
}

void CBoard::finishAssembly()
{
    bus.build();
    reset();
}

void CBoard::clearRam()
{
    std::memset(ram->storage(), 0, CRAM6116::memorySize);
}
