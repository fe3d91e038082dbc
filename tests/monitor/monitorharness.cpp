/*
 * Drives a board with the monitor ROM for the tests. Keys go in as PIA row bytes, time passes
 * through iterate(), and results come back as display shapes or bus reads. A key or a register
 * change has no effect until run() lets the monitor execute, so input comes first, then cycles,
 * then the check. The saved registers are found through the REGS address in the symbol file, and
 * one layout table serves both reading and writing them.
 */
#include "monitorharness.h"

#include "frontpanel.h"
#include "memoryimage.h"
#include "segmentfont.h"
#include "registers6809.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sstream>

MonitorHarness::MonitorHarness()
{
    // A non-fatal check, because googletest's fatal assertions return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(memoryimage::assembleBoard(board, TARRA_ROM_IMAGE_PATH));
    run(50000);
}

void MonitorHarness::run(int64_t cycles)
{
    // The end is counted from the current total, so an iteration that overshoots is not made up
    // for by the next call. With 0 cycles the loop does not run at all.
    const int64_t end = board.totalCycles + cycles;
    while (board.totalCycles < end)
        board.iterate();
}

void MonitorHarness::press(const std::string &key, int64_t cycles)
{
    // The blank key has an empty label in the key table. An empty word could not survive the
    // splitting in keys(), so sequences spell it "blank".
    const std::string label = key == "blank" ? std::string() : key;
    const KeypadKey *found = nullptr;
    for (const KeypadKey &candidate : keypadKeys)
        if (label == candidate.text)
            found = &candidate;
    if (!found) {
        ADD_FAILURE() << "no key labelled " << key;
        return;
    }
    board.pia->keyRow[found->row] = found->bit;
    run(cycles);
}

void MonitorHarness::keys(const std::string &sequence, int64_t cycles)
{
    std::istringstream words(sequence);
    std::string key;
    // Extraction skips runs of blanks, and an empty sequence presses nothing, leaving the display
    // as the constructor left it.
    while (words >> key)
        press(key, cycles);
}

QString MonitorHarness::display() const
{
    return QString::fromStdString(shapeText(board.pia->digit));
}

AssemblerResult MonitorHarness::load(const std::string &source)
{
    AssemblerResult result = CAssembler().assemble(source);
    for (const AssemblerError &error : result.errors)
        ADD_FAILURE() << "line " << error.line << ": " << error.message;
    // The written flags keep gaps between ORG blocks from overwriting memory. The index is an int
    // because a uint16_t would wrap from 65535 to 0 and never end the loop.
    for (int address = 0; address < 65536; ++address)
        if (result.written[address])
            board.bus.writeByte(uint16_t(address), result.memory[address]);
    return result;
}

const std::map<std::string, uint16_t> &MonitorHarness::symbols()
{
    // The symbol file is parsed once, on first use, and shared by every harness in the process. If
    // it cannot be opened the table stays empty, and each lookup in symbol() then reports a
    // failure.
    static const std::map<std::string, uint16_t> table = [] {
        std::map<std::string, uint16_t> read;
        QFile file(QStringLiteral(TARRA_ROM_SYMBOLS_PATH));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return read;
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            // A line such as "NAME   EQU   $0780" becomes three words and is stored as 0x0780. The
            // $ is cut off because toUInt does not accept it.
            if (words.size() == 3 && words[1] == "EQU" && words[2].startsWith('$'))
                read[words[0].toStdString()] = uint16_t(words[2].mid(1).toUInt(nullptr, 16));
        }
        return read;
    }();
    return table;
}

uint16_t MonitorHarness::symbol(const std::string &name)
{
    const auto found = symbols().find(name);
    if (found == symbols().end()) {
        ADD_FAILURE() << "the monitor has no symbol " << name;
        // The failure above does not stop the test, so the caller carries on with address 0.
        return 0;
    }
    return found->second;
}

namespace {
using registers6809::Register;

// The monitor's saved registers at REGS: the order of an interrupt frame
// (CC A B DP X Y U PC), then S; each takes as many bytes as it is wide.
constexpr Register savedLayout[] = {Register::CC, Register::A, Register::B, Register::DP, Register::X,
                                    Register::Y,  Register::U, Register::PC, Register::S};
}

MonitorHarness::Registers MonitorHarness::savedRegisters()
{
    Registers saved;
    uint16_t at = symbol("REGS");
    for (const Register r : savedLayout) {
        // The width decides both the read and the advance: CC, A, B and DP lie at REGS+0 to +3, X
        // at +4, Y at +6, U at +8, PC at +10 and S at +12, 14 bytes in all.
        const bool word = registers6809::describe(r).bits == 16;
        registers6809::setIn(saved, r, word ? board.bus.readWord(at) : peek(at));
        at = uint16_t(at + (word ? 2 : 1));
    }
    return saved;
}

void MonitorHarness::setSavedRegisters(const Registers &registers)
{
    uint16_t at = symbol("REGS");
    for (const Register r : savedLayout) {
        const unsigned value = registers6809::valueIn(registers, r);
        if (registers6809::describe(r).bits == 16) {
            board.bus.writeWord(at, uint16_t(value));
            at = uint16_t(at + 2);
        } else {
            poke(at, uint8_t(value));
            at = uint16_t(at + 1);
        }
    }
}
