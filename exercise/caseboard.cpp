/*
 * Runs a 6809 board for one exercise case: the monitor is started, memory and saved registers are
 * filled in, the program is launched, and the caller then steps it. coldStart() and launch() both
 * loop over step() against a deadline in cycles, so a monitor that never gets there gives false.
 * The illegal-instruction callback only raises a flag, which step() turns into its result and
 * illegalAt.
 */
#include "caseboard.h"

#include "builtinmonitor.h"
#include "frontpanel.h"
#include "segmentfont.h"
#include "programview.h"

#include <cstring>

namespace {

using registers6809::Register;

const KeypadKey &cntKey()
{
    static const KeypadKey *key = findKeypadKey("pushButton_C"); // Cnt
    return *key;
}

}

// Members initialize in declaration order, so `board` must stay declared before `cpuRegisters`,
// whose initializer reads it.
CCaseBoard::CCaseBoard() : board(ownBoard), cpuRegisters(*board.cpu.registers()) {}

CCaseBoard::CCaseBoard(CBoard &machine) : board(machine), cpuRegisters(*board.cpu.registers()), external(true) {}

CCaseBoard::~CCaseBoard()
{
    if (!external)
        board.cpu.setIllegalInstructionHandler(nullptr, nullptr);
}

bool CCaseBoard::coldStart(uint8_t ramFill)
{
    if (external) {
        if (!board.ram || !board.pia)
            return false;
        std::memset(board.ram->storage(), ramFill, CRAM6116::memorySize);
        board.reset();
    } else {
        board.createChips();
        board.rom->loadImage(builtinmonitor::image, builtinmonitor::imageSize);
        std::memset(board.ram->storage(), ramFill, CRAM6116::memorySize);
        board.finishAssembly();
        board.totalCycles = 0;
        board.resetCycles = 0;
        // The board keeps `this` as the callback's context, so the destructor removes the handler
        // again.
        board.cpu.setIllegalInstructionHandler(&CCaseBoard::illegalSeen, this);
    }
    if (!programview::savedRegistersKnown())
        return false;
    // Counted from the present total, which the external branch does not zero here.
    const int64_t deadline = board.totalCycles + coldStartCycles;
    while (board.pia->keypadReads <= board.keypadReadsAtReset) {
        if (board.totalCycles >= deadline || step())
            return false;
    }
    return true;
}

void CCaseBoard::write(uint16_t address, const uint8_t *bytes, size_t count)
{
    // The address wraps at 16 bits: the byte after 0xFFFF goes to 0x0000.
    for (size_t i = 0; i < count; ++i)
        board.bus.writeByte(uint16_t(address + i), bytes[i]);
}

uint8_t CCaseBoard::read(uint16_t address)
{
    return board.bus.readByte(address);
}

uint16_t CCaseBoard::savedRegister(Register reg) const
{
    return programview::savedRegister(board, reg);
}

void CCaseBoard::setSavedRegister(Register reg, uint16_t value)
{
    programview::setSavedRegister(board, reg, value);
}

bool CCaseBoard::launch(uint16_t start)
{
    const KeypadKey &cnt = cntKey();
    // A click: the key waits in its row until the monitor reads it.
    board.pia->keyRow[cnt.row] = cnt.bit;
    const int64_t deadline = board.totalCycles + launchCycles;
    // Reaching `start` is not enough: the PC may already hold that value before the monitor has
    // taken the key.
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
    // A is the high byte: A = 0x12 and B = 0x34 give 0x1234.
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

bool CCaseBoard::atProgramSwi() const
{
    return programview::atProgramSwi(board);
}

std::string CCaseBoard::opcodeAt(uint16_t address)
{
    return programview::opcodeText(board, address);
}

bool CCaseBoard::step()
{
    // Taken before iterate(), which moves the PC on.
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
    return shapeText(board.pia->digit, board.pia->digitWritten);
}

void CCaseBoard::illegalSeen(void *context, uint16_t)
{
    static_cast<CCaseBoard *>(context)->illegal = true;
}
