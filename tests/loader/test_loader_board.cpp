// Loading programs into the board with the built-in monitor: tarrasm's own
// output goes in, the start lands in the monitor's saved PC, and one Cnt
// runs it.
#include "programloader.h"

#include "cli.h"
#include "monitorharness.h"
#include "records.h"
#include "symboltable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Assembles one small program with the tarrasm command line, loads its record files through
// programloader and runs it on a board with the built-in monitor. The fixture leaves the binary,
// both record files and the symbols in a temporary folder; the tests take their expected addresses
// from the symbols and their expected bytes from the binary. To run a program, the order is read
// the file, write it into RAM, set the monitor's start, then press a key. The last tests need no
// assembler: they check the saved PC's address, the refusal under another ROM, and that a load
// leaves the other RAM bytes alone.
const char source[] =
    "        ORG  $0120\n"
    "DATA    FCB  $11,$22\n"
    "START   LDA  #$5A\n"
    "        STA  RESULT\n"
    "        SWI\n"
    "AFTER   NOP\n"
    "RESULT  RMB  1\n"
    "        END  START\n";

class TarrasmOutput : public ::testing::Test
{
protected:
    // Assembles `source` with the tarrasm command line; the binary, the
    // S-records and the symbols are in the temporary folder.
    void SetUp() override
    {
        const std::string asmPath = path("prog.asm");
        QFile file(QString::fromStdString(asmPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        // Closing flushes the buffered source to disk before the assembler opens the same path.
        file.close();
        std::ostringstream out, err;
        // A fatal assertion in SetUp makes googletest skip the test body, so no test goes on to
        // read outputs that were not produced.
        ASSERT_EQ(runTarrasm({asmPath, "-o", path("prog.bin"), "--srec", path("prog.s19"), "--ihex", path("prog.hex"),
                              "-s", path("prog.sym")},
                             out, err), 0) << err.str();
    }

    std::string path(const char *name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    QString qpath(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QByteArray binary() const
    {
        QFile file(qpath("prog.bin"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Expected addresses come from the assembler's own table, so editing the source does not mean
    // recounting them here. An unknown name fails the test but still returns 0, which lets the
    // remaining checks report too.
    uint16_t symbol(const char *name) const
    {
        CSymbolTable table;
        EXPECT_TRUE(table.readFile(path("prog.sym"), nullptr));
        const auto address = table.addressOf(name);
        EXPECT_TRUE(address.has_value()) << name;
        return address.value_or(0);
    }

    QTemporaryDir dir;
};

TEST_F(TarrasmOutput, RecordsGiveTheBinarysBytesAndTheEndAddress)
{
    // Both formats must give the same program. The data sits before START, so the block's address
    // (0120) and the start (0122) differ, and a loader that mixed them up would fail.
    const struct
    {
        const char *file;
        programloader::Format format;
    } outputs[] = {{"prog.s19", programloader::Format::SRecords}, {"prog.hex", programloader::Format::IntelHex}};
    for (const auto &output : outputs) {
        programloader::Program program;
        programloader::Error error;
        ASSERT_TRUE(programloader::readFile(path(output.file), &program, &error)) << error.text;
        EXPECT_EQ(program.format, output.format);
        ASSERT_EQ(program.blocks.size(), 1u);
        EXPECT_EQ(program.blocks[0].address, symbol("DATA"));
        // Kept in a variable because begin() and end() must come from the same array; two calls to
        // binary() would give iterators into two different ones.
        const QByteArray expected = binary();
        EXPECT_EQ(program.blocks[0].bytes, std::vector<uint8_t>(expected.begin(), expected.end()));
        EXPECT_TRUE(program.hasStart);
        EXPECT_EQ(program.start, symbol("START"));
    }
    // The name is checked for the S-records alone: Intel HEX has no header record to carry it.
    programloader::Program program;
    ASSERT_TRUE(programloader::readFile(path("prog.s19"), &program, nullptr));
    EXPECT_EQ(program.header, "prog.bin");
}

TEST_F(TarrasmOutput, OneCntRunsTheLoadedProgram)
{
    MonitorHarness machine;
    programloader::Program program;
    ASSERT_TRUE(programloader::readFile(path("prog.s19"), &program, nullptr));
    programloader::writeIntoRam(program, machine.board);
    // This sets the PC saved by the monitor, not the processor's own; the monitor takes it up when
    // Cnt is pressed.
    ASSERT_TRUE(programloader::setMonitorStart(machine.board, program.start));
    EXPECT_EQ(machine.savedRegisters().PC, symbol("START"));

    machine.press("Cnt", 50000);
    EXPECT_EQ(machine.peek(symbol("RESULT")), 0x5A);
    // Stopped by the SWI: the stop display shows the address after it.
    EXPECT_TRUE(machine.display().startsWith(QString::asprintf("%04X", symbol("AFTER")))) << machine.display().toStdString();
}

TEST_F(TarrasmOutput, GoShowsTheStartAddress)
{
    MonitorHarness machine;
    programloader::Program program;
    ASSERT_TRUE(programloader::readFile(path("prog.s19"), &program, nullptr));
    programloader::writeIntoRam(program, machine.board);
    ASSERT_TRUE(programloader::setMonitorStart(machine.board, program.start));
    machine.press("Go");
    // The whole display is compared: with START at 0122 it must read "0122 PC".
    EXPECT_EQ(machine.display(), QString::asprintf("%04X PC", symbol("START")).toUpper());
}

TEST(MonitorStart, IsTheMonitorsOwnSavedPcSymbol)
{
    EXPECT_EQ(programloader::monitorSavedPcAddress(), MonitorHarness::symbol("RPC"));
}

TEST(MonitorStart, IsOnlyReportedUnderAnotherRom)
{
    MonitorHarness machine;
    EXPECT_TRUE(programloader::hasBuiltinMonitor(machine.board));
    // Flipping one bit guarantees a byte different from the original, whatever it was.
    machine.board.rom->storage()[0x100] ^= 0x01; // any other image
    EXPECT_FALSE(programloader::hasBuiltinMonitor(machine.board));
    const uint16_t savedPc = programloader::monitorSavedPcAddress();
    // Both halves of the 16-bit saved PC are noted first, since a refused call must not have
    // written even one of them.
    const uint8_t before[2] = {machine.board.ram->storage()[savedPc], machine.board.ram->storage()[savedPc + 1]};
    EXPECT_FALSE(programloader::setMonitorStart(machine.board, 0x0456));
    EXPECT_EQ(machine.board.ram->storage()[savedPc], before[0]);
    EXPECT_EQ(machine.board.ram->storage()[savedPc + 1], before[1]);
}

TEST(ProgramIntoRam, WritesOnlyTheProgramsBytes)
{
    CBoard board;
    board.createChips();
    uint8_t *ram = board.ram->storage();
    // A filler that is neither zero nor one of the program's bytes, so that a stray write, or a
    // cleared gap between the two blocks, shows up in the scan below.
    std::fill(ram, ram + 2048, 0xEE);
    programloader::Program program;
    const std::string text = records::hex(0, 0x100, "0102") + records::hex(0, 0x700, "7F") + records::hex(1, 0, "");
    ASSERT_TRUE(programloader::parseText(text, &program, nullptr));
    programloader::writeIntoRam(program, board);
    for (int address = 0; address < 2048; ++address) {
        uint8_t expected = 0xEE;
        // The two bytes are 01 and 02: 0100 - FF = 1 and 0101 - FF = 2.
        if (address == 0x100 || address == 0x101)
            expected = uint8_t(address - 0xFF);
        if (address == 0x700)
            expected = 0x7F;
        ASSERT_EQ(ram[address], expected) << std::hex << address;
    }
}

} // namespace
