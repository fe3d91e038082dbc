// ROM and RAM image loaders on files of any size and content.
#include "fuzzsupport.h"
#include "memoryimage.h"
#include "ram6116.h"
#include "rom2716.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

// Writes the input to a file, passes that file to the RAM and ROM loaders in turn, and aborts
// unless memory holds the input's leading bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    // The process id keeps fuzzers running in parallel from overwriting each other's file.
    static const std::string path = "/tmp/fuzz_images." + std::to_string(::getpid()) + ".bin";
    {
        std::FILE *f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
            std::abort();
    }
    // Steps of 16 up to 0xFF0, so a first byte of 0x80 or more starts past the 2 KB RAM.
    const uint32_t address = size ? uint32_t(data[0]) << 4 : 0;

    constexpr size_t ramSize = CRAM6116::memorySize;
    uint8_t ram[ramSize];
    std::memset(ram, 0xEE, sizeof ram);
    // If the loader left this unset, -1 would match no expected count.
    int copied = -1;
    if (memoryimage::loadIntoRam(path, ram, address, &copied) != memoryimage::Status::Ok)
        std::abort();
    // A file is cut at the end of RAM: 100 bytes at 0x7F0 leave 16. The comparison also keeps the
    // unsigned subtraction from wrapping.
    const size_t expected = address < ramSize ? std::min<size_t>(size, ramSize - address) : 0;
    if (size_t(copied) != expected || (expected && std::memcmp(ram + address, data, expected) != 0))
        std::abort();

    std::vector<uint8_t> image;
    if (!memoryimage::readRomImage(path, &image))
        std::abort();
    CROM2716 rom(0xE000);
    rom.loadImage(image.data(), int(image.size()));
    // Bytes beyond the ROM's size are not compared, nor is what a short file leaves unfilled.
    const size_t romBytes = std::min<size_t>(size, CROM2716::imageSize);
    if (romBytes && std::memcmp(rom.storage(), data, romBytes) != 0)
        std::abort();
    return 0;
}
