// The program loader on any content: no crash, no hang, and what it accepts
// is sound (blocks sorted, in RAM, disjoint) and survives a round trip
// through our own S-record writer.
#include "englishtext.h"
#include "fuzzsupport.h"
#include "programloader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const std::string_view content(reinterpret_cast<const char *>(data), size);
    programloader::detectFormat(content);
    programloader::Program program;
    programloader::Error error;
    if (!programloader::parseText(content, &program, &error)) {
        if (error.text.empty() || error.line < 0)
            std::abort();
        // Its English, for the tools and an English window: a line's
        // number is given as a line's.
        const std::string english = englishtext::inEnglish(error.text);
        if (english.empty() || (error.line > 0 && english.compare(0, 5, "line ") != 0))
            std::abort();
        return 0;
    }
    uint8_t ram[2048];
    std::memset(ram, 0, sizeof ram);
    int next = 0;
    for (const programloader::Block &block : program.blocks) {
        if (block.bytes.empty() || block.address < next || block.last() > programloader::ramLast ||
            block.last() < block.address)
            std::abort();
        std::memcpy(ram + block.address, block.bytes.data(), block.bytes.size());
        next = block.last() + 2; // adjacent blocks would have been joined
    }
    for (const programloader::Block &block : program.blocks) {
        programloader::Program again;
        const std::string text = programloader::writeSRecords(ram, block.address, block.last(), program.start, "");
        if (!programloader::parseText(text, &again, &error) || again.blocks.size() != 1 ||
            again.blocks[0].bytes != block.bytes || again.start != program.start)
            std::abort();
    }
    return 0;
}
