// A CPU-bound program for the assembled board, shared by the processor
// benchmark and its test: copy a 64-byte block with auto-increment indexing,
// compute its CRC-16 (polynomial 0x1021, start 0xFFFF) in a subroutine that
// saves its registers with PSHS/PULS, feed the CRC back into the source,
// bubble-sort the first 32 bytes in another subroutine, and start over.
#pragma once

#include "board.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cpuworkload {

constexpr uint16_t loopStart = 0x0104;   // the JMP at the end of a round goes here
constexpr uint16_t roundEnd = 0x0129;    // address of that JMP
constexpr uint16_t source = 0x0600;
constexpr uint16_t work = 0x0400;
constexpr uint16_t crcResult = 0x0700;
constexpr int blockLength = 64;
constexpr int sortLength = 32;

inline const std::vector<uint8_t> &mainProgram()
{
    static const std::vector<uint8_t> bytes = {
        0x10, 0xCE, 0x08, 0x00, // 0100 LDS #$0800
        0x8E, 0x06, 0x00,       // 0104 LDX #$0600
        0xCE, 0x04, 0x00,       // 0107 LDU #$0400
        0xC6, 0x40,             // 010A LDB #64
        0xA6, 0x80,             // 010C copy: LDA ,X+
        0xA7, 0xC0,             // 010E       STA ,U+
        0x5A,                   // 0110       DECB
        0x26, 0xF9,             // 0111       BNE copy
        0x8E, 0x04, 0x00,       // 0113 LDX #$0400
        0xC6, 0x40,             // 0116 LDB #64
        0x17, 0x00, 0xE5,       // 0118 LBSR crc16 ($0200)
        0xFD, 0x07, 0x00,       // 011B STD $0700
        0xF7, 0x06, 0x00,       // 011E STB $0600
        0x8E, 0x04, 0x00,       // 0121 LDX #$0400
        0xC6, 0x20,             // 0124 LDB #32
        0xBD, 0x02, 0x30,       // 0126 JSR sort
        0x7E, 0x01, 0x04,       // 0129 JMP $0104
    };
    return bytes;
}

// X: buffer, B: length; returns the CRC in D; X and Y preserved.
inline const std::vector<uint8_t> &crcRoutine()
{
    static const std::vector<uint8_t> bytes = {
        0x34, 0x30,             // 0200 PSHS X,Y
        0x34, 0x04,             // 0202 PSHS B
        0xCC, 0xFF, 0xFF,       // 0204 LDD #$FFFF
        0xA8, 0x80,             // 0207 byte: EORA ,X+
        0x10, 0x8E, 0x00, 0x08, // 0209 LDY #8
        0x58,                   // 020D bit: ASLB
        0x49,                   // 020E      ROLA
        0x24, 0x04,             // 020F      BCC next
        0x88, 0x10,             // 0211      EORA #$10
        0xC8, 0x21,             // 0213      EORB #$21
        0x31, 0x3F,             // 0215 next: LEAY -1,Y
        0x26, 0xF4,             // 0217      BNE bit
        0x6A, 0xE4,             // 0219 DEC ,S
        0x26, 0xEA,             // 021B BNE byte
        0x32, 0x61,             // 021D LEAS 1,S
        0x35, 0xB0,             // 021F PULS X,Y,PC
    };
    return bytes;
}

// X: buffer, B: length (at least 2); ascending unsigned bubble sort with
// its counters in the direct page (0x10, 0x11) and the base at 0x12.
inline const std::vector<uint8_t> &sortRoutine()
{
    static const std::vector<uint8_t> bytes = {
        0x34, 0x56,             // 0230 PSHS A,B,X,U
        0x9F, 0x12,             // 0232 STX <$12
        0x5A,                   // 0234 DECB
        0xD7, 0x10,             // 0235 STB <$10
        0x9E, 0x12,             // 0237 pass: LDX <$12
        0xD6, 0x10,             // 0239       LDB <$10
        0xD7, 0x11,             // 023B       STB <$11
        0xA6, 0x84,             // 023D pair: LDA ,X
        0xA1, 0x01,             // 023F       CMPA 1,X
        0x23, 0x06,             // 0241       BLS keep
        0xE6, 0x01,             // 0243       LDB 1,X
        0xE7, 0x84,             // 0245       STB ,X
        0xA7, 0x01,             // 0247       STA 1,X
        0x30, 0x01,             // 0249 keep: LEAX 1,X
        0x0A, 0x11,             // 024B       DEC <$11
        0x26, 0xEE,             // 024D       BNE pair
        0x0A, 0x10,             // 024F DEC <$10
        0x26, 0xE4,             // 0251 BNE pass
        0x35, 0xD6,             // 0253 PULS A,B,X,U,PC
    };
    return bytes;
}

inline std::vector<uint8_t> sourceBlock()
{
    std::vector<uint8_t> block(blockLength);
    uint32_t seed = 12345;
    for (uint8_t &b : block) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    return block;
}

// A ROM whose reset vector (0xE7FE, the same bytes as 0xFFFE) is 0x0100.
inline std::vector<uint8_t> romImage()
{
    std::vector<uint8_t> image(2048, 0x12);
    image[0x7FE] = 0x01;
    image[0x7FF] = 0x00;
    return image;
}

// Assembles the board with the program in RAM and resets it.
inline void setUp(CBoard &board)
{
    board.createChips();
    const std::vector<uint8_t> image = romImage();
    board.rom->loadImage(image.data(), int(image.size()));
    uint8_t *ram = board.ram->storage();
    auto place = [ram](uint16_t address, const std::vector<uint8_t> &bytes) {
        std::copy(bytes.begin(), bytes.end(), ram + address);
    };
    place(0x0100, mainProgram());
    place(0x0200, crcRoutine());
    place(0x0230, sortRoutine());
    place(source, sourceBlock());
    board.finishAssembly();
}

inline uint16_t crc16(const uint8_t *data, int length)
{
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < length; ++i) {
        crc ^= uint16_t(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

} // namespace cpuworkload
