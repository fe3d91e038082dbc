// The assembler on arbitrary source text: it must end, never fault, and
// everything it writes out must be consistent with what it reported. The
// source may INCLUDE two small files kept in memory (one of which includes
// the source back, a loop) and use one symbol given from outside.
#include "assembler.h"
#include "output.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string source(reinterpret_cast<const char *>(data), size);
    AssemblerOptions options;
    options.defines["FUZZ"] = 1;
    options.leftToRight = size % 2 == 1;
    options.readFile = [&source](const std::string &path, std::string &text, std::string &error) {
        if (path == "macros.asm") {
            text = "twice MACRO\n \\1 \\2\n \\1 \\2\n ENDM\nl\\@ NOP\n";
            return true;
        }
        if (path == "back.asm") {
            text = source;
            return true;
        }
        error = "no such file";
        return false;
    };
    const AssemblerResult result = CAssembler(options).assemble({{"fuzz.asm", source}});
    if (!result.ok()) {
        for (const AssemblerError &e : result.errors)
            if (e.line < 0 || e.column < 0 || e.message.empty())
                std::abort();
        return 0;
    }
    if ((result.lowest < 0) != (result.highest < 0) || result.lowest > result.highest)
        std::abort();
    ImageLayout layout;
    std::vector<uint8_t> image;
    uint16_t start = 0;
    std::string error;
    if (!buildImage(result, layout, image, start, error))
        std::abort();
    if (result.lowest >= 0 && image.size() != size_t(result.highest - result.lowest + 1))
        std::abort();
    formatSRecords(result, start, "fuzz");
    formatIntelHex(result, start);
    formatListing(result);
    formatSymbols(result);
    return 0;
}
