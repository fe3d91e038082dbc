// Writes a 2048-byte ROM image whose every vector points at 0xE000, where a
// BRA * keeps the processor busy. Used while no monitor source is built.
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkscaffoldrom OUTPUT\n");
        return 1;
    }
    std::vector<unsigned char> image(2048, 0xFF);
    image[0] = 0x20; // BRA *
    image[1] = 0xFE;
    for (int vector = 0x7F0; vector < 0x800; vector += 2) {
        image[vector] = 0xE0;
        image[vector + 1] = 0x00;
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(image.data(), 1, image.size(), out) != image.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
