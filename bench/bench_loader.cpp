// The program loader's speed: a 2 KB program as S-records parsed and
// written into the board's RAM, and the largest S-record file a 64 KB space
// needs (every byte in records of four, CRLF lines: about 320 KB) parsed.
#include "board.h"
#include "hexnumber.h"
#include "programloader.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The seed is fixed, so every run times the same bytes; each takes the low 8 bits of one 32-bit
// draw.
std::vector<uint8_t> randomBytes(int size)
{
    std::mt19937 random(2048);
    std::vector<uint8_t> bytes(size_t(size), 0);
    for (uint8_t &byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

// Writing the S-records and creating the chips happen before the loop, so only parsing and the
// copy into RAM are timed. The chips must exist before board.ram is used.
void loadTwoKilobytes(benchmark::State &state)
{
    const std::vector<uint8_t> ram = randomBytes(2048);
    const std::string file = programloader::writeSRecords(ram.data(), 0, 0x7FF, 0, "bench");
    CBoard board;
    board.createChips();
    for (auto _ : state) {
        // A fresh program each pass keeps blocks of the previous pass out of the measure.
        programloader::Program program;
        if (!programloader::parseText(file, &program, nullptr))
            state.SkipWithError("refused");
        programloader::writeIntoRam(program, board);
        benchmark::DoNotOptimize(board.ram->storage()[0x7FF]);
    }
    state.counters["file bytes"] = double(file.size());
}

// The image length must be a multiple of 4, since the inner loop reads four bytes unchecked, and
// at most 65,536, since addresses are cut to 16 bits.
std::string sRecordsOfFour(const std::vector<uint8_t> &image)
{
    std::string text;
    for (size_t address = 0; address < image.size(); address += 4) {
        // The sum starts with the count byte: 2 address bytes, 4 data bytes and the checksum make
        // 7. At $0104 with data 01 02 03 04 it reaches $16, so the record ends in E9.
        unsigned sum = 7 + unsigned(address >> 8) + unsigned(address & 0xFF);
        text += "S107" + hexnumber::word(uint16_t(address));
        for (size_t i = 0; i < 4; ++i) {
            const uint8_t byte = image[address + i];
            text += hexnumber::byte(byte);
            sum += byte;
        }
        text += hexnumber::byte(uint8_t(~sum)) + "\r\n";
    }
    // The S5 count $4000 is 65,536 / 4 records, so this trailer fits only a full 64 KB image.
    text += "S5034000BC\r\nS9030000FC\r\n";
    return text;
}

void parseWholeSpace(benchmark::State &state)
{
    const std::string file = sRecordsOfFour(randomBytes(65536));
    // The range spans all 16-bit addresses because the image has records from $0000 to $FFFC.
    programloader::Writable everything;
    everything.first = 0x0000;
    everything.last = 0xFFFF;
    for (auto _ : state) {
        programloader::Program program;
        programloader::Error error;
        if (!programloader::parseText(file, &program, &error, everything))
            state.SkipWithError(error.text.c_str());
        benchmark::DoNotOptimize(program.blocks.data());
    }
    state.counters["file bytes"] = double(file.size());
}

} // namespace

BENCHMARK(loadTwoKilobytes)->Name("BM_LoadSRecords2KB")->Unit(benchmark::kMicrosecond);
BENCHMARK(parseWholeSpace)->Name("BM_ParseSRecords64KB")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
