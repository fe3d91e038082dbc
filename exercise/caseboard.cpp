#include "caseboard.h"

#include "builtinmonitor.h"
#include "frontpanel.h"
#include "segmentfont.h"
#include "symboltable.h"

#include <cstring>

namespace {

using registers6809::Register;

// The monitor keeps the user's registers at addresses its symbol file
// names; they are read once.
struct SavedRegisters
{
    uint16_t address[registers6809::registerCount] = {};
    bool known = true;

    SavedRegisters()
    {
        const char *names[registers6809::registerCount] = {};
        names[int(Register::A)] = "RA";
        names[int(Register::B)] = "RB";
        names[int(Register::CC)] = "RCC";
        names[int(Register::DP)] = "RDP";
        names[int(Register::X)] = "RX";
        names[int(Register::Y)] = "RY";
        names[int(Register::U)] = "RU";
        names[int(Register::S)] = "RS";
        names[int(Register::PC)] = "RPC";
        names[int(Register::D)] = "RA"; // A then B: D as the processor holds it
        for (int i = 0; i < registers6809::registerCount; ++i) {
            const auto where = CSymbolTable::builtinMonitor().addressOf(names[i]);
            known = known && where.has_value();
            address[i] = where.value_or(0);
        }
    }
};

const SavedRegisters &savedRegisters()
{
    static const SavedRegisters table;
    return table;
}

const KeypadKey &cntKey()
{
    static const KeypadKey *key = findKeypadKey("pushButton_C"); // Cnt
    return *key;
}

}

CCaseBoard::CCaseBoard() : cpuRegisters(*board.cpu.registers()) {}

CCaseBoard::~CCaseBoard()
{
    board.cpu.setIllegalInstructionHandler(nullptr, nullptr);
}

bool CCaseBoard::coldStart(uint8_t ramFill)
{
    board.createChips();
    board.rom->loadImage(builtinmonitor::image, builtinmonitor::imageSize);
    std::memset(board.ram->storage(), ramFill, CRAM6116::memorySize);
    board.finishAssembly();
    board.totalCycles = 0;
    board.resetCycles = 0;
    board.cpu.setIllegalInstructionHandler(&CCaseBoard::illegalSeen, this);
    if (!savedRegisters().known)
        return false;
    while (board.pia->keypadReads == 0) {
        if (board.totalCycles >= coldStartCycles || step())
            return false;
    }
    return true;
}

void CCaseBoard::write(uint16_t address, const uint8_t *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        board.bus.writeByte(uint16_t(address + i), bytes[i]);
}

uint8_t CCaseBoard::read(uint16_t address)
{
    return board.bus.readByte(address);
}

uint16_t CCaseBoard::savedRegister(Register reg) const
{
    const uint8_t *ram = board.ram->storage();
    const uint16_t where = savedRegisters().address[int(reg)] & 0x07FF;
    if (registers6809::describe(reg).bits == 8)
        return ram[where];
    return uint16_t(ram[where] << 8 | ram[(where + 1) & 0x07FF]);
}

void CCaseBoard::setSavedRegister(Register reg, uint16_t value)
{
    uint8_t *ram = board.ram->storage();
    const uint16_t where = savedRegisters().address[int(reg)] & 0x07FF;
    if (registers6809::describe(reg).bits == 8) {
        ram[where] = uint8_t(value);
        return;
    }
    ram[where] = uint8_t(value >> 8);
    ram[(where + 1) & 0x07FF] = uint8_t(value);
}

bool CCaseBoard::launch(uint16_t start)
{
    const KeypadKey &cnt = cntKey();
    // A click: the key waits in its row until the monitor reads it.
    board.pia->keyRow[cnt.row] = cnt.bit;
    const int64_t deadline = board.totalCycles + launchCycles;
    while (pc() != start || board.pia->keyRow[cnt.row] == cnt.bit) {
        if (board.totalCycles >= deadline || step())
            return false;
    }
    return true;
}

uint16_t CCaseBoard::registerValue(Register reg) const
{
    const CMC6809Registers &r = cpuRegisters;
    switch (reg) {
    case Register::A: return r.A;
    case Register::B: return r.B;
    case Register::D: return uint16_t(r.A << 8 | r.B);
    case Register::CC: return r.CC;
    case Register::DP: return r.DP;
    case Register::X: return r.X;
    case Register::Y: return r.Y;
    case Register::U: return r.U;
    case Register::S: return r.S;
    case Register::PC: return r.PC;
    }
    return 0;
}

int CCaseBoard::ramByteAtPc() const
{
    const uint16_t at = pc();
    // The RAM answers at 0000-1FFF (2 KB seen four times).
    if (at >= 0x2000)
        return -1;
    return board.ram->storage()[at & 0x07FF];
}

bool CCaseBoard::step()
{
    const uint16_t at = pc();
    board.iterate();
    if (!illegal)
        return false;
    illegal = false;
    illegalAt = at;
    return true;
}

std::string CCaseBoard::displayText() const
{
    return shapeText(board.pia->digit);
}

void CCaseBoard::illegalSeen(void *context, uint16_t)
{
    static_cast<CCaseBoard *>(context)->illegal = true;
}
