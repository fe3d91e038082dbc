// Writing programs as text records: Motorola S-records (S19) and Intel HEX.
//
// Plain C++ with no Qt, so that the assembler (which must build before the
// monitor ROM, and therefore before the core library) writes its records
// with the same code as the emulator's "save program" command. What one
// writes, the program loader reads back: the round-trip tests hold them
// together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recordformat {

// Bytes from one address, for a file of several separate blocks.
struct Block
{
    uint16_t address = 0;
    const uint8_t *data = nullptr;
    size_t size = 0;
};

// An S0 record naming the program (its first 60 characters), S1 records of
// 16 data bytes from `address`, an S5 count of the S1 records and an S9
// record with the start address. Lines end with LF.
std::string writeSRecords(const uint8_t *data, size_t size, uint16_t address, uint16_t start,
                          const std::string &name);

// Type 00 records of 16 data bytes from `address`, a type 05 record with the
// start address, and the end-of-file record 01. Lines end with LF.
std::string writeIntelHex(const uint8_t *data, size_t size, uint16_t address, uint16_t start);

// The same for several blocks: each gets its own records, and nothing is
// written for the addresses between them. One S5 counts every S1.
std::string writeSRecords(const std::vector<Block> &blocks, uint16_t start, const std::string &name);
std::string writeIntelHex(const std::vector<Block> &blocks, uint16_t start);

}
