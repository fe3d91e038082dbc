// The assembler on arbitrary source text: it must end, never fault, and
// everything it writes out must be consistent with what it reported.
#include "assembler.h"
#include "output.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string source(reinterpret_cast<const char *>(data), size);
    const AssemblerResult result = CAssembler().assemble(source);
    if (!result.ok()) {
        for (const AssemblerError &e : result.errors)
            if (e.line < 0 || e.message.empty())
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
    formatSRecords(image, start, result.entry, "fuzz");
    formatListing(result, splitSourceLines(source));
    formatSymbols(result);
    return 0;
}
