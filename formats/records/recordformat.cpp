/*
 * Turns blocks of memory into the complete text of an S-record or Intel HEX file, returned as one
 * string. The single-block functions wrap their arguments in a one-element list and pass it to the
 * list versions, which cut each block into 16-byte records. Those go through appendSRecord or
 * appendHexRecord, which add the length, checksum and line feed. The data is read through the
 * caller's pointers, so it must stay valid until the call returns.
 */
#include "recordformat.h"

#include "hexnumber.h"

#include <vector>

namespace recordformat {

namespace {

constexpr size_t bytesPerRecord = 16;
// Only the low eight bits are written, so a caller may pass a wider value: appendHexRecord gives
// the whole address to get its low byte.
void appendByte(std::string &line, unsigned byte)
{
    char digits[2];
    line.append(digits, hexnumber::write(digits, byte & 0xFF, 2));
}

// The count covers address, data and checksum; the checksum is the ones'
// complement of the sum of the count and every following byte.
void appendSRecord(std::string &text, char type, const std::vector<uint8_t> &body)
{
    // The extra one is the checksum byte. With start 0100, the S9 body is 01 00, the count 03 and
    // the sum 04, whose complement gives S9030100FB.
    unsigned sum = unsigned(body.size() + 1);
    text += 'S';
    text += type;
    appendByte(text, unsigned(body.size() + 1));
    for (uint8_t byte : body) {
        appendByte(text, byte);
        sum += byte;
    }
    appendByte(text, ~sum & 0xFF);
    text += '\n';
}

// Intel HEX: length, address, type, data; the checksum makes the sum of all
// the record's bytes zero (two's complement).
void appendHexRecord(std::string &text, unsigned type, unsigned address, const uint8_t *data, size_t size)
{
    unsigned sum = unsigned(size) + (address >> 8) + (address & 0xFF) + type;
    text += ':';
    appendByte(text, unsigned(size));
    appendByte(text, address >> 8);
    appendByte(text, address);
    appendByte(text, type);
    for (size_t i = 0; i < size; ++i) {
        appendByte(text, data[i]);
        sum += data[i];
    }
    // The outer mask matters when the sum's low byte is 00: 0x100 - 0 must come out as 00. The end
    // record sums to 01 and so ends in FF.
    appendByte(text, (0x100 - (sum & 0xFF)) & 0xFF);
    text += '\n';
}

} // namespace

std::string writeSRecords(const uint8_t *data, size_t size, uint16_t address, uint16_t start,
                          const std::string &name)
{
    return writeSRecords(std::vector<Block>{{address, data, size}}, start, name);
}

std::string writeIntelHex(const uint8_t *data, size_t size, uint16_t address, uint16_t start)
{
    return writeIntelHex(std::vector<Block>{{address, data, size}}, start);
}

std::string writeSRecords(const std::vector<Block> &blocks, uint16_t start, const std::string &name)
{
    std::string text;
    size_t total = 0;
    for (const Block &block : blocks)
        total += block.size;
    text.reserve(total * 3 + 64);
    // S0 has an address field like the other records, here zero. With at most 60 name bytes the
    // count stays at 63 or less, well within its single byte.
    std::vector<uint8_t> body = {0, 0};
    for (size_t i = 0; i < name.size() && i < 60; ++i)
        body.push_back(uint8_t(name[i]));
    appendSRecord(text, '0', body);
    unsigned records = 0;
    for (const Block &block : blocks) {
        for (size_t offset = 0; offset < block.size; offset += bytesPerRecord) {
            // The address wraps at 16 bits: a 32-byte block at FFF8 has its second record at 0008.
            const unsigned at = (block.address + offset) & 0xFFFF;
            body.assign({uint8_t(at >> 8), uint8_t(at)});
            // The last record of a block may be short: 20 bytes give one record of 16 and one of
            // 4.
            for (size_t i = offset; i < offset + bytesPerRecord && i < block.size; ++i)
                body.push_back(block.data[i]);
            appendSRecord(text, '1', body);
            ++records;
        }
    }
    // S5 counts up to FFFF records, S6 beyond (a 16-bit space in records of
    // 16 bytes never gets there).
    if (records <= 0xFFFF)
        appendSRecord(text, '5', {uint8_t(records >> 8), uint8_t(records)});
    else
        appendSRecord(text, '6', {uint8_t(records >> 16), uint8_t(records >> 8), uint8_t(records)});
    appendSRecord(text, '9', {uint8_t(start >> 8), uint8_t(start)});
    return text;
}

std::string writeIntelHex(const std::vector<Block> &blocks, uint16_t start)
{
    std::string text;
    for (const Block &block : blocks) {
        for (size_t offset = 0; offset < block.size; offset += bytesPerRecord) {
            const size_t count = block.size - offset < bytesPerRecord ? block.size - offset : bytesPerRecord;
            appendHexRecord(text, 0x00, (block.address + offset) & 0xFFFF, block.data + offset, count);
        }
    }
    // Type 05 carries a 32-bit address, high byte first; a 16-bit start leaves the upper two bytes
    // zero.
    const uint8_t startBytes[4] = {0, 0, uint8_t(start >> 8), uint8_t(start)};
    appendHexRecord(text, 0x05, 0, startBytes, sizeof startBytes);
    appendHexRecord(text, 0x01, 0, nullptr, 0);
    return text;
}

}
