/*
 * Looks at a program through the RAM chip and the monitor's save area. The save-area addresses are
 * looked up by symbol name on first use and kept; savedRegister and setSavedRegister then index
 * them by register. These calls and atProgramSwi go straight to the chip's storage, while
 * opcodeText reads through the bus.
 */
#include "programview.h"

#include "hexnumber.h"
#include "symboltable.h"

namespace programview {

namespace {

using registers6809::Register;

constexpr uint8_t swiOpcode = 0x3F;
constexpr uint8_t pageTwoPrefix = 0x10;
constexpr uint8_t pageThreePrefix = 0x11;
// The RAM answers at 0000-1FFF: its 2 KB seen four times.
constexpr uint16_t ramWindowEnd = 0x2000;

// Where the monitor keeps each user register, from its symbol file; read once.
struct SaveArea
{
    uint16_t address[registers6809::registerCount] = {};
    bool known = true;

    SaveArea()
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
            // One missing name makes known false for the whole table and leaves that entry at 0, a
            // real RAM offset, so savedRegistersKnown must be checked before using an address.
            known = known && where.has_value();
            address[i] = where.value_or(0);
        }
    }
};

const SaveArea &saveArea()
{
    static const SaveArea area;
    return area;
}

uint8_t ramByte(const CBoard &board, uint16_t address)
{
    // The mask folds mirrors onto the 2,048 bytes: 0x0801 reads offset 1.
    return board.ram->storage()[address & (CRAM6116::memorySize - 1)];
}

}

bool atProgramSwi(const CBoard &board)
{
    const uint16_t pc = board.cpu.pc();
    if (!board.ram || pc >= ramWindowEnd)
        return false;
    const uint8_t first = ramByte(board, pc);
    if (first == swiOpcode)
        return true;
    // The second byte must lie in the window too: a prefix at 0x1FFF does not count, since the
    // next byte is outside RAM.
    return (first == pageTwoPrefix || first == pageThreePrefix) && uint16_t(pc + 1) < ramWindowEnd
           && ramByte(board, uint16_t(pc + 1)) == swiOpcode;
}

bool savedRegistersKnown()
{
    return saveArea().known;
}

uint16_t savedRegister(const CBoard &board, Register reg)
{
    const uint16_t where = saveArea().address[int(reg)];
    if (registers6809::describe(reg).bits == 8)
        return ramByte(board, where);
    // High byte first, the 6809's order; for D this takes RA and the byte after it.
    return uint16_t(ramByte(board, where) << 8 | ramByte(board, uint16_t(where + 1)));
}

void setSavedRegister(CBoard &board, Register reg, uint16_t value)
{
    uint8_t *ram = board.ram->storage();
    const uint16_t mask = CRAM6116::memorySize - 1;
    const uint16_t where = saveArea().address[int(reg)];
    if (registers6809::describe(reg).bits == 8) {
        // An 8-bit register keeps only the low byte: 0x1234 stores 0x34.
        ram[where & mask] = uint8_t(value);
        return;
    }
    ram[where & mask] = uint8_t(value >> 8);
    ram[(where + 1) & mask] = uint8_t(value);
}

std::string opcodeText(CBoard &board, uint16_t address)
{
    const uint8_t first = board.bus.readByte(address);
    std::string text = hexnumber::byte(first);
    if (first == pageTwoPrefix || first == pageThreePrefix)
        text += " " + hexnumber::byte(board.bus.readByte(uint16_t(address + 1)));
    return text;
}

}
