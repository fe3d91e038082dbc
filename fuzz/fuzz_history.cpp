// The machine's history driven by random sequences of runs, steps back and
// forward, jumps, key presses, tape starts and stops on a board whose RAM is
// the input: every position reached again gives the very state the machine
// had there, and the history keeps within its memory bound.
#include "fuzzsupport.h"
#include "history.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uint64_t fingerprint(const CBoard &board)
{
    CHistory::MachineState state;
    CHistory::capture(board, state);
    // FNV-1a over the machine's own state.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void *data, size_t size) {
        const auto *bytes = static_cast<const uint8_t *>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const CMC6809Registers &r = state.registers;
    const uint16_t words[] = {r.D(), r.X, r.Y, r.U, r.S, r.PC, uint16_t(r.DP << 8 | r.CC)};
    mix(words, sizeof words);
    mix(state.ram, sizeof state.ram);
    mix(state.pia, sizeof state.pia);
    mix(&state.totalCycles, sizeof state.totalCycles);
    const int tape[] = {state.cassette.playing, state.cassette.recording, state.cassette.level,
                        state.cassette.progressPercent()};
    mix(tape, sizeof tape);
    return hash;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    if (size < 8)
        return 0;
    static CBoard *board = new CBoard; // large: not on the stack, never freed
    board->createChips();
    std::vector<uint8_t> rom(CROM2716::imageSize, 0x12);
    rom[0x7FE] = 0x01; // reset at 0x0100, IRQ at 0x0200
    rom[0x7F8] = 0x02;
    board->rom->loadImage(rom.data(), int(rom.size()));
    uint8_t *ram = board->ram->storage();
    for (int i = 0; i < CRAM6116::memorySize; ++i)
        ram[i] = data[i % size];
    board->finishAssembly();

    const size_t limit = 256 * 1024;
    CHistory history(*board, limit);
    // The fingerprint of every position of the current timeline.
    std::vector<uint64_t> seen{fingerprint(*board)};
    auto check = [&] {
        const int64_t at = history.current();
        if (at < 0 || size_t(at) >= seen.size() || seen[size_t(at)] != fingerprint(*board))
            std::abort();
        if (history.bytesUsed() > limit)
            std::abort();
    };

    // The operations: the input read again from its start, two bytes each.
    for (size_t i = 0; i + 1 < size && i < 400; i += 2) {
        const uint8_t op = data[i] % 8, amount = data[i + 1];
        switch (op) {
        case 0:
        case 1: { // run forward on the machine itself
            const int count = 1 + amount * 40;
            for (int n = 0; n < count; ++n) {
                board->iterate();
                const size_t at = size_t(history.current());
                if (at < seen.size()) {
                    if (seen[at] != fingerprint(*board))
                        std::abort(); // the recorded future replayed differently
                } else {
                    seen.push_back(fingerprint(*board));
                }
            }
            break;
        }
        case 2:
            history.back(1 + amount % 4);
            check();
            break;
        case 3:
            history.back(int64_t(amount) * 97);
            check();
            break;
        case 4:
            history.forward(int64_t(amount) * 13);
            check();
            break;
        case 5:
            history.goTo(history.oldest() + (history.newest() - history.oldest()) * amount / 255);
            check();
            break;
        case 6: // a key: the future from here is dropped
            board->pressKey(amount & 3, uint8_t(1u << (amount >> 5)));
            seen.resize(size_t(history.current()) + 1);
            seen.back() = fingerprint(*board);
            break;
        default: // a tape started, or stopped
            if (amount & 1)
                board->cassette.startPlaying("0000 1\n0040 0\n0040 1\n0080 0\n0040 1\n");
            else
                board->cassette.stopPlaying();
            seen.resize(size_t(history.current()) + 1);
            seen.back() = fingerprint(*board);
            break;
        }
        if (history.newest() + 1 != int64_t(seen.size()))
            std::abort();
    }
    const uint16_t address = uint16_t(data[0] << 8 | data[1]) & 0x07FF;
    const int64_t writer = history.lastWriteTo(address);
    if (writer >= history.current())
        std::abort();
    check();
    // A range (wrapping at its end), and the reads of a byte, looked for the
    // same way: always before the current position, the machine left there.
    const uint16_t last = uint16_t(address + data[size - 1]);
    if (history.lastWriteTo(address, last) >= history.current())
        std::abort();
    check();
    CHistory::Search reads;
    reads.readHits = [address](uint16_t read) { return (read & 0x07FF) == address; };
    reads.accessesAtBefore = false;
    if (history.findLast(history.current(), reads) >= history.current())
        std::abort();
    check();
    return 0;
}
