// The opcode map of all three pages: which opcodes are defined, the cycle
// count of every one of them, how many bytes each consumes, and the
// illegal-opcode path with its log lines and restart.
#include "machine.h"

#include "logcapture.h"

#include <QString>
#include <QStringList>

#include <set>

namespace {

// Page-1 base counts as the board's processor counts them ("—" undefined,
// "pfx" a prefix), in the grid of the 6809's opcode map.
const char pageOneTable[] = R"(
| 0x | 6 | 1 | — | 6 | 6 | — | 6 | 6 | 6 | 6 | 6 | — | 6 | 6 | 3 | 6 |
| 1x | pfx | pfx | 2 | 2 | — | — | 5 | 9 | — | 2 | 3 | — | 3 | 2 | 8 | 6 |
| 2x | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 | 3 |
| 3x | 4 | 4 | 4 | 4 | 5 | 5 | 5 | 5 | — | 5 | 3 | 6 | 20 | 11 | — | 19 |
| 4x | 2 | — | — | 2 | 2 | — | 2 | 2 | 2 | 2 | 2 | — | 2 | 2 | — | 2 |
| 5x | 2 | — | — | 2 | 2 | — | 2 | 2 | 2 | 2 | 2 | — | 2 | 2 | — | 2 |
| 6x | 6 | — | — | 6 | 6 | — | 6 | 6 | 6 | 6 | 6 | — | 6 | 6 | 3 | 6 |
| 7x | 7 | — | — | 7 | 7 | — | 7 | 7 | 7 | 7 | 7 | — | 7 | 7 | 4 | 7 |
| 8x | 2 | 2 | 2 | 4 | 2 | 2 | 2 | — | 2 | 2 | 2 | 2 | 4 | 7 | 3 | — |
| 9x | 4 | 4 | 4 | 6 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 6 | 7 | 5 | 5 |
| Ax | 4 | 4 | 4 | 6 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 6 | 7 | 5 | 5 |
| Bx | 5 | 5 | 5 | 7 | 5 | 5 | 5 | 5 | 5 | 5 | 5 | 5 | 7 | 8 | 6 | 6 |
| Cx | 2 | 2 | 2 | 4 | 2 | 2 | 2 | — | 2 | 2 | 2 | 2 | 3 | — | 3 | — |
| Dx | 4 | 4 | 4 | 6 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 5 | 5 | 5 | 5 |
| Ex | 4 | 4 | 4 | 6 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 4 | 5 | 5 | 5 | 5 |
| Fx | 5 | 5 | 5 | 7 | 5 | 5 | 5 | 5 | 5 | 5 | 5 | 5 | 6 | 6 | 6 | 6 |
)";

struct PageOneEntry
{
    bool defined = false;
    bool prefix = false;
    int cycles = 0;
};

std::vector<PageOneEntry> parsePageOne()
{
    std::vector<PageOneEntry> entries(256);
    QStringList lines = QString::fromUtf8(pageOneTable).split('\n');
    lines.removeAll(QString());
    EXPECT_EQ(lines.size(), 16);
    for (int row = 0; row < lines.size(); ++row) {
        QStringList cells = lines[row].split('|');
        cells = cells.mid(2, 16);
        EXPECT_EQ(cells.size(), 16);
        for (int column = 0; column < cells.size(); ++column) {
            const QString cell = cells[column].trimmed();
            PageOneEntry &entry = entries[row * 16 + column];
            if (cell == QStringLiteral("pfx")) {
                entry.prefix = true;
            } else if (cell != QString::fromUtf8("—")) {
                entry.defined = true;
                entry.cycles = cell.toInt();
            }
        }
    }
    return entries;
}

// Pages 2 and 3: the defined second bytes and their base counts.
std::map<int, int> pageTwoCounts()
{
    std::map<int, int> counts;
    for (int op = 0x21; op <= 0x2F; ++op)
        counts[op] = 5;
    counts[0x3F] = 20;
    for (int base : {0x83, 0x8C}) { // CMPD, CMPY
        counts[base] = 5;
        counts[base + 0x10] = 7;
        counts[base + 0x20] = 7;
        counts[base + 0x30] = 8;
    }
    for (int base : {0x8E, 0xCE}) { // LDY, LDS
        counts[base] = 4;
        counts[base + 0x10] = 6;
        counts[base + 0x20] = 6;
        counts[base + 0x30] = 7;
    }
    for (int base : {0x9F, 0xDF}) { // STY, STS
        counts[base] = 6;
        counts[base + 0x10] = 6;
        counts[base + 0x20] = 7;
    }
    return counts;
}

std::map<int, int> pageThreeCounts()
{
    std::map<int, int> counts;
    counts[0x3F] = 20;
    for (int base : {0x83, 0x8C}) { // CMPU, CMPS
        counts[base] = 5;
        counts[base + 0x10] = 7;
        counts[base + 0x20] = 7;
        counts[base + 0x30] = 8;
    }
    return counts;
}

// Instruction length for the page-1 opcodes that do not transfer control,
// from the addressing mode of the opcode's grid position; 0 for those that
// jump, branch, call, return or interrupt.
int pageOneLength(int op)
{
    const int high = op >> 4, low = op & 15;
    switch (high) {
    case 0x0: return low == 0xE ? 0 : 2;
    case 0x1:
        if (low == 0x6 || low == 0x7) return 0;
        return (low == 0xA || low == 0xC || low == 0xE || low == 0xF) ? 2 : 1;
    case 0x2: return 0;
    case 0x3:
        if (low <= 0x7) return 2;
        return (low == 0xA || low == 0xD) ? 1 : (low == 0xC ? 2 : 0);
    case 0x4: case 0x5: return 1;
    case 0x6: return low == 0xE ? 0 : 2;
    case 0x7: return low == 0xE ? 0 : 3;
    case 0x8: case 0xC:
        if (op == 0x8D) return 0;
        return (low == 0x3 || low == 0xC || low == 0xE) ? 3 : 2;
    case 0x9: case 0xA: case 0xD: case 0xE: return (op & 0xCF) == 0x8D ? 0 : 2;
    default: return (op & 0xCF) == 0x8D ? 0 : 3;
    }
}

// Every operand byte is 0x04: a 5-bit indexed offset costing nothing extra,
// a harmless stack mask (B) and transfer postbyte (D to S).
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

TEST(OpcodeMap, PageOneCountsAndLengths)
{
    const std::vector<PageOneEntry> table = parsePageOne();
    int undefined = 0;
    for (int op = 0; op < 256; ++op) {
        if (table[op].prefix)
            continue;
        LogCapture log;
        auto m = machineAt(0x0200, {uint8_t(op)});
        const uint8_t cycles = m->step();
        if (!table[op].defined) {
            ++undefined;
            EXPECT_EQ(cycles, 1) << std::hex << "opcode " << op;
            EXPECT_EQ(m->status, CMC6809::pageOne) << std::hex << "opcode " << op;
            continue;
        }
        EXPECT_EQ(m->status, 0) << std::hex << "opcode " << op;
        EXPECT_EQ(cycles, table[op].cycles) << std::hex << "opcode " << op;
        if (const int length = pageOneLength(op)) {
            EXPECT_EQ(m->r().PC, 0x0200 + length) << std::hex << "opcode " << op;
        }
    }
    EXPECT_EQ(undefined, 32);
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

void checkPrefixedPage(uint8_t prefix, const std::map<int, int> &counts, uint16_t pageCode)
{
    for (int op = 0; op < 256; ++op) {
        LogCapture log;
        auto m = machineAt(0x0200, {prefix, uint8_t(op)});
        const uint8_t cycles = m->step();
        const auto defined = counts.find(op);
        if (defined == counts.end()) {
            EXPECT_EQ(cycles, 0) << std::hex << "second byte " << op;
            EXPECT_EQ(m->status, pageCode) << std::hex << "second byte " << op;
            continue;
        }
        EXPECT_EQ(m->status, 0) << std::hex << "second byte " << op;
        EXPECT_EQ(cycles, defined->second) << std::hex << "second byte " << op;
        if (op == 0x3F || (op >= 0x20 && op < 0x30))
            continue;
        const int column = op >> 4;
        const int length = (column == 0x8 || column == 0xC || column == 0xB || column == 0xF) ? 4 : 3;
        EXPECT_EQ(m->r().PC, 0x0200 + length) << std::hex << "second byte " << op;
    }
}

TEST(OpcodeMap, PageTwoCountsAndLengths) { checkPrefixedPage(0x10, pageTwoCounts(), CMC6809::pageTwo); }
TEST(OpcodeMap, PageThreeCountsAndLengths) { checkPrefixedPage(0x11, pageThreeCounts(), CMC6809::pageThree); }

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
    r.D = 0x1234;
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
    EXPECT_EQ(r.D, 0x1234);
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
