// The program loader's speed: a 2 KB program as S-records parsed and
// written into the board's RAM, and the largest S-record file a 64 KB space
// needs (every byte in records of four, CRLF lines: about 320 KB) parsed.
#include "board.h"
#include "programloader.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QByteArray randomBytes(int size)
{
    std::mt19937 random(2048);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random());
    return bytes;
}

void loadTwoKilobytes(benchmark::State &state)
{
    const QByteArray ram = randomBytes(2048);
    const QByteArray file = programloader::writeSRecords(reinterpret_cast<const uint8_t *>(ram.constData()), 0,
                                                         0x7FF, 0, QStringLiteral("bench"));
    CBoard board;
    board.createChips();
    for (auto _ : state) {
        programloader::Program program;
        if (!programloader::parseText(file, &program, nullptr))
            state.SkipWithError("refused");
        programloader::writeIntoRam(program, board);
        benchmark::DoNotOptimize(board.ram->storage()[0x7FF]);
    }
    state.counters["file bytes"] = double(file.size());
}

QByteArray sRecordsOfFour(const QByteArray &image)
{
    QByteArray text;
    for (int address = 0; address < image.size(); address += 4) {
        unsigned sum = 7 + unsigned(address >> 8) + unsigned(address & 0xFF);
        QByteArray line = QString::asprintf("S107%04X", address).toLatin1();
        for (int i = 0; i < 4; ++i) {
            const uint8_t byte = uint8_t(image[address + i]);
            line += QString::asprintf("%02X", byte).toLatin1();
            sum += byte;
        }
        text += line + QString::asprintf("%02X\r\n", ~sum & 0xFF).toLatin1();
    }
    text += QString::asprintf("S5034000BC\r\nS9030000FC\r\n").toLatin1();
    return text;
}

void parseWholeSpace(benchmark::State &state)
{
    const QByteArray file = sRecordsOfFour(randomBytes(65536));
    programloader::Writable everything;
    everything.first = 0x0000;
    everything.last = 0xFFFF;
    for (auto _ : state) {
        programloader::Program program;
        programloader::Error error;
        if (!programloader::parseText(file, &program, &error, everything))
            state.SkipWithError(error.text.toUtf8().constData());
        benchmark::DoNotOptimize(program.blocks.data());
    }
    state.counters["file bytes"] = double(file.size());
}

} // namespace

BENCHMARK(loadTwoKilobytes)->Name("BM_LoadSRecords2KB")->Unit(benchmark::kMicrosecond);
BENCHMARK(parseWholeSpace)->Name("BM_ParseSRecords64KB")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
