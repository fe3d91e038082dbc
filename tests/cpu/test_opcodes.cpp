// The opcode map of all three pages, driven by the one instruction list that
// the assembler and the disassembler read: which opcodes the processor
// executes, the cycle count of every one of them and how many bytes each
// consumes, so that an opcode the processor runs but the list (and with it
// the assembler) lacks is caught; then the illegal-opcode path with its log
// lines and restart.
#include "machine.h"

#include "instructions.h"
#include "logcapture.h"
#include "opcodes.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {

// Where this processor deliberately differs from the instruction list. The
// flat counts of the stack instructions (5 whatever they move), RTI (6) and
// the long branches (5 taken or not) are the list's base counts already, so
// they need no row: the operands machineAt() gives (a one-register stack
// list; flags that take some long branches and not others) would show any
// count that varied.
struct Difference
{
    int page;
    int opcode;
    const char *what;
    int cycles;
    int length;       // 0: control passes elsewhere, not checked
    bool instruction; // false: executed, yet no instruction the assembler writes
};
const Difference differences[] = {
    {0, 0x01, "undefined, yet executed: skips the byte after it", 1, 2, false},
    {0, 0x13, "SYNC does not wait for an interrupt", 2, 1, true},
};

struct Expected
{
    const char *mnemonic;
    int cycles;
    int length; // 0: not checked
};

// An instruction that sends the program counter elsewhere: its length cannot
// be read from where the counter ends.
bool transfersControl(const InstructionDefinition &d)
{
    if (d.mode == AddressingMode::Relative || d.mode == AddressingMode::LongRelative)
        return true;
    for (const char *name : {"JMP", "JSR", "RTS", "RTI", "SWI", "SWI2", "SWI3"})
        if (std::strcmp(d.mnemonic, name) == 0)
            return true;
    return false;
}

// What the processor does per page and opcode: the list, then the
// differences over it. Opcodes absent from the map are illegal.
std::map<std::pair<int, int>, Expected> expectedMap()
{
    std::map<std::pair<int, int>, Expected> map;
    for (size_t i = 0; i < instructionSetSize; ++i) {
        const InstructionDefinition &d = instructionSet[i];
        map[{d.page, d.opcode}] = {d.mnemonic, d.cycles, transfersControl(d) ? 0 : d.length};
    }
    for (const Difference &d : differences)
        map[{d.page, d.opcode}] = {d.what, d.cycles, d.length};
    return map;
}

// Every operand byte is 0x04: a 5-bit indexed offset costing nothing extra,
// a harmless stack mask (B) and transfer postbyte (D to S). With CC 0 the
// long branches LBHI, LBCC, LBNE, LBVC, LBPL, LBGE and LBGT are taken and the
// others are not.
std::unique_ptr<Machine> machineAt(uint16_t pc, std::initializer_list<uint8_t> opcode)
{
    auto m = makeMachine();
    m->r().PC = pc;
    m->r().X = m->r().Y = m->r().U = 0x3000;
    m->r().S = 0x4000;
    m->poke(pc, opcode);
    m->poke(uint16_t(pc + opcode.size()), {0x04, 0x04, 0x04});
    return m;
}

// Runs one opcode of a page (index 0 to 2) from 0x0200; the status tells
// whether the processor executed it.
std::unique_ptr<Machine> runOpcode(int page, int op, uint8_t *cycles)
{
    LogCapture log;
    auto m = page == 0 ? machineAt(0x0200, {uint8_t(op)}) : machineAt(0x0200, {pagePrefix(page), uint8_t(op)});
    *cycles = m->step();
    return m;
}

// One page: every defined opcode runs with its count and length, every
// other one takes the illegal path (1 cycle on page 1, none after a prefix).
void checkPage(int page)
{
    static const std::map<std::pair<int, int>, Expected> map = expectedMap();
    const uint16_t illegalStatus = page == 0 ? CMC6809::pageOne : pagePrefix(page);
    const int illegalCycles = page == 0 ? 1 : 0;
    for (int op = 0; op < 256; ++op) {
        if (page == 0 && (op == 0x10 || op == 0x11))
            continue; // the prefixes: the other two pages
        uint8_t cycles = 0;
        const auto m = runOpcode(page, op, &cycles);
        const auto found = map.find({page, op});
        SCOPED_TRACE(::testing::Message() << "page " << page + 1 << " opcode " << std::hex << op);
        if (found == map.end()) {
            EXPECT_EQ(m->status, illegalStatus);
            EXPECT_EQ(cycles, illegalCycles);
            continue;
        }
        const Expected &e = found->second;
        SCOPED_TRACE(e.mnemonic);
        EXPECT_EQ(m->status, 0);
        EXPECT_EQ(cycles, e.cycles);
        if (e.length) {
            EXPECT_EQ(m->r().PC, 0x0200 + e.length);
        }
    }
}

TEST(OpcodeMap, PageOneCountsAndLengths) { checkPage(0); }
TEST(OpcodeMap, PageTwoCountsAndLengths) { checkPage(1); }
TEST(OpcodeMap, PageThreeCountsAndLengths) { checkPage(2); }

// The assembler's own map from mnemonics to opcodes has every opcode the
// processor executes, but the deliberate exceptions.
TEST(OpcodeMap, TheAssemblerWritesEveryOpcodeTheProcessorExecutes)
{
    std::set<std::pair<int, int>> written;
    for (const auto &entry : instructionForms()) {
        const InstructionForms &f = entry.second;
        for (int code : {f.inherent, f.immediate, f.direct, f.indexed, f.extended, f.relative, f.longRelative,
                         f.registerPair, f.stackList})
            if (code >= 0)
                written.insert({code >> 8, code & 0xFF});
    }
    std::set<std::pair<int, int>> exceptions;
    for (const Difference &d : differences)
        if (!d.instruction)
            exceptions.insert({d.page, d.opcode});

    int executed = 0;
    for (int page = 0; page < opcodePageCount; ++page) {
        for (int op = 0; op < 256; ++op) {
            if (page == 0 && (op == 0x10 || op == 0x11))
                continue;
            uint8_t cycles = 0;
            if (runOpcode(page, op, &cycles)->status != 0)
                continue;
            ++executed;
            const bool known = written.count({page, op}) != 0;
            EXPECT_NE(known, exceptions.count({page, op}) != 0)
                << "page " << page + 1 << " opcode " << std::hex << op;
        }
    }
    // 268 instructions of the list and the skip opcode 0x01.
    EXPECT_EQ(executed, 269);
}

TEST(OpcodeMap, UndefinedPageOneOpcodes)
{
    const std::set<int> expected = {0x02, 0x05, 0x0B, 0x14, 0x15, 0x18, 0x1B, 0x38, 0x3E, 0x41, 0x42,
                                    0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65,
                                    0x6B, 0x71, 0x72, 0x75, 0x7B, 0x87, 0x8F, 0xC7, 0xCD, 0xCF};
    std::set<int> found;
    for (int op = 0; op < 256; ++op) {
        LogCapture log;
        auto m = machineAt(0x0200, {uint8_t(op)});
        m->step();
        if (m->status == CMC6809::pageOne)
            found.insert(op);
    }
    EXPECT_EQ(found, expected);
}

TEST(OpcodeMap, IndexedFormsAddTheirExtrasToTheBaseCount)
{
    // LDA [n] (5 extra), CMPY [,X++] (3 extra), JSR D,X (4 extra).
    auto m = machineAt(0x0200, {0xA6, 0x9F, 0x10, 0x00});
    EXPECT_EQ(m->step(), 4 + 5);
    m = machineAt(0x0200, {0x10, 0xAC, 0x91});
    EXPECT_EQ(m->step(), 7 + 3);
    m = machineAt(0x0200, {0xAD, 0x8B});
    EXPECT_EQ(m->step(), 7 + 4);
}

TEST(OpcodeMap, SkipOpcodeJumpsOverOneByte)
{
    auto m = makeMachine();
    m->code({0x01, 0xAA, 0x12});
    EXPECT_EQ(m->step(), 1);
    EXPECT_EQ(m->status, 0);
    EXPECT_EQ(m->r().PC, Machine::start + 2);
}

TEST(OpcodeMap, CounterIsSetNotAdded)
{
    auto m = makeMachine();
    m->code({0x12}); // NOP
    uint8_t cycles = 200;
    m->cpu.step(&cycles);
    EXPECT_EQ(cycles, 2);
}

// ---------------------------------------------------------------------------
// The illegal-opcode path.

struct HandlerRecord
{
    int calls = 0;
    uint16_t pageCode = 0;
    uint16_t pcDuringCall = 0;
    CMC6809 *cpu = nullptr;
};

void recordIllegal(void *context, uint16_t pageCode)
{
    auto *record = static_cast<HandlerRecord *>(context);
    ++record->calls;
    record->pageCode = pageCode;
    record->pcDuringCall = record->cpu->pc();
}

struct IllegalRow
{
    const char *name;
    uint16_t at;
    std::vector<uint8_t> bytes;
    uint8_t cycles;
    uint16_t status;
    const char *logLine;
};

void PrintTo(const IllegalRow &row, std::ostream *out) { *out << row.name; }

const IllegalRow illegalRows[] = {
    {"page 2 at 0000 wraps the reported address", 0x0001, {0x10, 0x01}, 0, 0x10, "Unsupported/Illegal OpState 10 at FFFF"},
    {"page 1 opcode 02", 0x0100, {0x02}, 1, 0x01, "Unsupported/Illegal OpState 1 at 0xFF"},
    {"page 1 opcode CF", 0x1234, {0xCF}, 1, 0x01, "Unsupported/Illegal OpState 1 at 0x1233"},
    {"page 1 at 0000 wraps the reported address", 0x0000, {0x87}, 1, 0x01, "Unsupported/Illegal OpState 1 at 0xFFFF"},
    {"prefix then prefix", 0x0100, {0x10, 0x10}, 0, 0x10, "Unsupported/Illegal OpState 10 at FE"},
    {"page 2 second byte 20", 0x0300, {0x10, 0x20}, 0, 0x10, "Unsupported/Illegal OpState 10 at 2FE"},
    {"page 3 second byte 8E", 0x0300, {0x11, 0x8E}, 0, 0x11, "Unsupported/Illegal OpState 11 at 2FE"},
};

class Illegal : public ::testing::TestWithParam<IllegalRow>
{
};

TEST_P(Illegal, LogsCallsTheHandlerAndRestartsAtTheResetVectorValue)
{
    const IllegalRow &row = GetParam();
    auto m = makeMachine();
    HandlerRecord record;
    record.cpu = &m->cpu;
    m->cpu.setIllegalInstructionHandler(recordIllegal, &record);
    m->poke(CMC6809::resetVector, {0xE2, 0x19});
    CMC6809Registers &r = m->r();
    r.PC = row.at;
    r.setD(0x1234);
    r.X = 0x2345;
    r.Y = 0x3456;
    r.U = 0x4567;
    r.S = 0x5678;
    r.DP = 0x9A;
    r.CC = 0xAF;
    m->poke(row.at, row.bytes);

    LogCapture log;
    const uint8_t cycles = m->step();

    EXPECT_EQ(cycles, row.cycles);
    EXPECT_EQ(m->status, row.status);
    EXPECT_EQ(log.lines(), QStringList{QString::fromLatin1(row.logLine)});
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.pageCode, row.status);
    EXPECT_EQ(record.pcDuringCall, uint16_t(row.at + row.bytes.size())) << "handler runs before the restart";
    EXPECT_EQ(r.PC, 0xE219);
    EXPECT_EQ(r.D(), 0x1234);
    EXPECT_EQ(r.X, 0x2345);
    EXPECT_EQ(r.Y, 0x3456);
    EXPECT_EQ(r.U, 0x4567);
    EXPECT_EQ(r.S, 0x5678);
    EXPECT_EQ(r.DP, 0x9A);
    EXPECT_EQ(r.CC, 0xAF);
}

INSTANTIATE_TEST_SUITE_P(Rows, Illegal, ::testing::ValuesIn(illegalRows));

TEST(IllegalWithoutHandler, StillRestarts)
{
    auto m = makeMachine();
    LogCapture log;
    m->code({0x3E});
    EXPECT_EQ(m->step(), 1);
    EXPECT_EQ(m->status, 1);
    EXPECT_EQ(m->r().PC, Machine::start);
    EXPECT_EQ(log.lines().size(), 1);
}

} // namespace
