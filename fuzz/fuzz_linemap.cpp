// Line maps of any content: no crash, no hang; a refused text leaves the map
// as it was, an accepted one answers consistently both ways and writes back
// to the same text.
#include "linemap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CLineMap map;
    map.assign({"kept.asm"}, {{0x1234, 2, 0, 7}});
    std::string error;
    if (!map.parse(text, &error)) {
        if (error.empty() || map.at(0x1235).line != 7 || map.files().size() != 1)
            std::abort();
        return 0;
    }
    for (const CLineMap::Entry &e : map.list()) {
        const int first = map.firstAddress(e.file, e.line);
        if (first < 0 || first > e.address || !map.at(uint16_t(first)).valid())
            std::abort();
    }
    CLineMap again;
    if (!again.parse(map.format(), &error) || again.format() != map.format())
        std::abort();
    return 0;
}
