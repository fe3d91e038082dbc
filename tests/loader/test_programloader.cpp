// The program loader: S-records and Intel HEX, good and bad, as tables of
// small files; raw binary; round trips through our own writers.
#include "hexnumber.h"
#include "programloader.h"
#include "records.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using programloader::Format;
using programloader::Program;
using records::hex;
using records::s;

namespace {

// The bytes a program puts in memory, as "address:hex" per block.
std::vector<std::string> blocksOf(const Program &program)
{
    std::vector<std::string> blocks;
    for (const programloader::Block &block : program.blocks) {
        // A block at 0100 holding 86 0A 3F becomes "0100:860A3F", so a failed comparison prints
        // something readable.
        std::string text = hexnumber::word(block.address) + ":";
        for (uint8_t byte : block.bytes)
            text += hexnumber::byte(byte);
        blocks.push_back(text);
    }
    return blocks;
}

// Each char is converted to uint8_t, so bytes of 80 and above keep their bit pattern even where
// char is signed.
std::vector<uint8_t> bytesOf(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// When the text is shorter than the start, compare() sees fewer characters and gives a non-zero
// result, so the answer is false rather than an exception.
bool startsWith(const std::string &text, const std::string &start) { return text.compare(0, start.size(), start) == 0; }
bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

struct GoodCase
{
    const char *name;
    std::string text;
    Format format;
    std::vector<std::string> blocks;
    // An int, so that -1 stays apart from all 16-bit starts, 0 and E000 included.
    int start; // -1: none
};

// googletest finds this by argument lookup, so it must stay in the namespace of GoodCase. Without
// it a failure would print the parameter as raw bytes.
void PrintTo(const GoodCase &c, std::ostream *os) { *os << c.name; }

class GoodFile : public ::testing::TestWithParam<GoodCase> {};

// The format is checked twice, as guessed by detectFormat and as recorded by parseText, because
// the two must agree on the same text.
TEST_P(GoodFile, LoadsEveryByteAndTheStart)
{
    const GoodCase &c = GetParam();
    const std::string &text = c.text;
    EXPECT_EQ(programloader::detectFormat(text), c.format);
    Program program;
    programloader::Error error;
    ASSERT_TRUE(programloader::parseText(text, &program, &error)) << error.text;
    EXPECT_EQ(program.format, c.format);
    EXPECT_EQ(blocksOf(program), c.blocks);
    EXPECT_EQ(program.hasStart, c.start >= 0);
    // The start is compared only when the case has one; without a start, hasStart being false is
    // the whole expectation.
    if (c.start >= 0) {
        EXPECT_EQ(program.start, c.start);
    }
}

// Puts a carriage return before each line feed, to give the same records the line ends of a
// Windows file.
std::string crlf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// In the lower-case row, substr(14) drops "S106", the address 0010 and the six data digits, which
// leaves the checksum 82 and the newline to follow the hand-written digits. The type 03 start is a
// segment and an offset: 0010 * 10 + 0004 = 0104 in hexadecimal. A start may lie outside the RAM
// (E000) although data may not. The names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, GoodFile, ::testing::Values(
    GoodCase{"s19", s('0', "0000414243") + s('1', "0100860A3F") + s('9', "0100"), Format::SRecords,
             {"0100:860A3F"}, 0x100},
    GoodCase{"s19_count_crlf_blank_lines", crlf("\n" + s('1', "0200AABB") + "\n  \n" + s('1', "0300CC") +
             s('5', "0002") + s('9', "0000")), Format::SRecords, {"0200:AABB", "0300:CC"}, 0},
    GoodCase{"s19_lower_case_digits", "S1060010abcdef" + s('1', "0010ABCDEF").substr(14) + s('9', "0010"),
             Format::SRecords, {"0010:ABCDEF"}, 0x10},
    GoodCase{"adjacent_records_join", s('1', "01000102") + s('1', "01020304") + s('9', "0100"), Format::SRecords,
             {"0100:01020304"}, 0x100},
    GoodCase{"blocks_sorted", s('1', "0700EE") + s('1', "000011") + s('9', "0700"), Format::SRecords,
             {"0000:11", "0700:EE"}, 0x700},
    GoodCase{"s2_s6_s8", s('2', "00012055") + s('6', "000001") + s('8', "000120"), Format::SRecords,
             {"0120:55"}, 0x120},
    GoodCase{"s3_s7", s('3', "000007FF77") + s('7', "000007FF"), Format::SRecords, {"07FF:77"}, 0x7FF},
    GoodCase{"s9_start_outside_ram", s('1', "0000AA") + s('9', "E000"), Format::SRecords, {"0000:AA"}, 0xE000},
    GoodCase{"hex_data_end", hex(0, 0x0100, "8E0200") + hex(1, 0, ""), Format::IntelHex, {"0100:8E0200"}, -1},
    GoodCase{"hex_zero_extended_and_start_05", hex(4, 0, "0000") + hex(2, 0, "0000") + hex(0, 0x07F0, "0102") +
             hex(5, 0, "000007F0") + hex(1, 0, ""), Format::IntelHex, {"07F0:0102"}, 0x7F0},
    GoodCase{"hex_start_03_segment", hex(0, 0x0000, "12") + hex(3, 0, "00100004") + hex(1, 0, ""),
             Format::IntelHex, {"0000:12"}, 0x104},
    GoodCase{"hex_crlf", crlf(hex(0, 0x0400, "AA") + "\n" + hex(1, 0, "")), Format::IntelHex, {"0400:AA"}, -1},
    // What S-record tools write when given no start address: no end record.
    GoodCase{"s_no_end_record", s('1', "0100AA") + s('1', "0101BB"), Format::SRecords, {"0100:AABB"}, -1},
    GoodCase{"s_no_end_record_with_count", s('0', "0000") + s('1', "0100AA") + s('5', "0001"), Format::SRecords,
             {"0100:AA"}, -1},
    GoodCase{"byte_order_mark", "\xEF\xBB\xBF" + s('1', "0100AA") + s('9', "0100"), Format::SRecords,
             {"0100:AA"}, 0x100}),
    [](const ::testing::TestParamInfo<GoodCase> &info) { return std::string(info.param.name); });

struct BadCase
{
    const char *name;
    std::string text;
    // Counted from 1, blank lines included; 0 when the fault concerns the file as a whole and the
    // message does not begin with a line.
    int line;
    const char *message; // the whole message, or a part of it
};

// Same role as the one for GoodCase: failures show the case's name.
void PrintTo(const BadCase &c, std::ostream *os) { *os << c.name; }

class BadFile : public ::testing::TestWithParam<BadCase> {};

// The program handed in already holds a block, which must survive the refusal: a caller can pass
// the program it is using and keep it when the new file is bad.
TEST_P(BadFile, IsRefusedWholeWithItsLineAndFault)
{
    const BadCase &c = GetParam();
    Program program;
    program.blocks.push_back({0x123, bytesOf("kept")});
    programloader::Error error;
    EXPECT_FALSE(programloader::parseText(c.text, &program, &error));
    EXPECT_EQ(error.line, c.line) << error.text;
    EXPECT_TRUE(contains(error.text, c.message)) << error.text;
    // A fault with a line must also begin with that line, since the text is what the user reads.
    if (c.line > 0) {
        EXPECT_TRUE(startsWith(error.text, "ligne " + std::to_string(c.line) + " : ")) << error.text;
    }
    ASSERT_EQ(program.blocks.size(), 1u); // untouched
    EXPECT_EQ(program.blocks[0].bytes, bytesOf("kept"));
}

INSTANTIATE_TEST_SUITE_P(Records, BadFile, ::testing::Values(
    // S1 05 0100 AABB: the sum is 16B, its complement 94.
    BadCase{"s_checksum", s('0', "0000") + "S1050100AABB3C\n" + s('9', "0000"), 2,
            "ligne 2 : somme de contrôle 94 attendue, 3C lue"},
    // :02 0100 00 AABB: the sum is 168, the checksum 98.
    BadCase{"hex_checksum", ":020100" "00AABB00\n" + hex(1, 0, ""), 1, "somme de contrôle 98 attendue, 00 lue"},
    BadCase{"s_length_long", "S1060100AABB94\n" + s('9', "0000"), 1, "longueur 06 annoncée, 05 octets lus"},
    BadCase{"s_length_too_short_for_type", s('1', "01") + s('9', "0000"), 1, "trop courte pour un enregistrement S1"},
    BadCase{"hex_length", ":04010000AABB00\n", 1, "longueur 04 annoncée, 02 octets de données lus"},
    BadCase{"hex_too_short", ":0000\n", 1, "trop court"},
    BadCase{"odd_digits", s('1', "0100AA") + "S1040100AABB9\n", 2, "nombre impair de chiffres"},
    BadCase{"not_hex_digit", s('1', "0100AA") + "S1050100AXBB94\n", 2, "caractère « X » inattendu en colonne 10"},
    BadCase{"control_byte", s('1', "0100AA") + "S105\x01" "100AABB94\n", 0,
            "pas un fichier texte : octet de contrôle 01 à la ligne 2"},
    BadCase{"nul_byte", s('1', "0100AA") + std::string("\0", 1) + s('9', "0100"), 0,
            "pas un fichier texte : octet nul à la ligne 2"},
    BadCase{"non_ascii_in_record", s('1', "0100AA") + "S105\xC3\xA9" "00AABB94\n", 2,
            "caractère d'octet C3 inattendu"},
    BadCase{"count_disagrees", s('1', "0100AA") + s('1', "0200BB") + s('5', "0003") + s('9', "0000"), 3,
            "S5 compte 3 enregistrements de données, 2 lus"},
    BadCase{"s6_count_disagrees", s('1', "0100AA") + s('6', "000000") + s('9', "0000"), 2, "S6 compte 0"},
    BadCase{"s2_above_16_bits", s('2', "010000AA") + s('8', "000000"), 1, "adresse 10000 au-delà de FFFF"},
    BadCase{"s3_above_16_bits", s('3', "00120000AA") + s('7', "00000000"), 1, "adresse 120000 au-delà de FFFF"},
    BadCase{"s1_runs_past_ffff", s('1', "FFFFAABB") + s('9', "0000"), 1, "au-delà de FFFF"},
    BadCase{"s8_start_above_16_bits", s('1', "0000AA") + s('8', "010000"), 2, "adresse de départ 10000 au-delà de FFFF"},
    BadCase{"hex_04_nonzero", hex(4, 0, "0001") + hex(0, 0, "AA") + hex(1, 0, ""), 1, "seules les adresses sur 16 bits"},
    BadCase{"hex_02_nonzero", hex(2, 0, "1000") + hex(0, 0, "AA") + hex(1, 0, ""), 1, "adresse étendue 1000 (type 02)"},
    BadCase{"hex_05_above_16_bits", hex(0, 0, "AA") + hex(5, 0, "00010000") + hex(1, 0, ""), 2, "au-delà de FFFF"},
    BadCase{"hex_end_with_data", hex(0, 0, "AA") + hex(1, 0, "00"), 2, "type 01 doit avoir 0 octets de données, il en a 1"},
    BadCase{"outside_ram", s('1', "0100AA") + s('1', "0800BB") + s('9', "0000"), 2,
            "données en 0800-0800 hors de la RAM (0000-07FF)"},
    BadCase{"crosses_ram_end", hex(0, 0x07FE, "010203") + hex(1, 0, ""), 1, "données en 07FE-0800 hors de la RAM"},
    BadCase{"rom_address", s('1', "E000AA") + s('9', "E000"), 1, "hors de la RAM"},
    BadCase{"overlap", s('1', "0100AABBCC") + s('1', "0300DD") + s('1', "0102EE") + s('9', "0000"), 3,
            "l'octet en 0102 est déjà donné ligne 1"},
    BadCase{"hex_overlap", hex(0, 0x10, "01") + hex(0, 0x10, "01") + hex(1, 0, ""), 2, "déjà donné ligne 1"},
    BadCase{"no_data", s('0', "0000414243") + s('5', "0000") + s('9', "0000"), 0, "aucune donnée"},
    BadCase{"empty", "", 0, "le fichier est vide"},
    BadCase{"blank_only", "\n \r\n\t\n", 0, "le fichier ne contient aucun enregistrement"},
    BadCase{"bom_only", "\xEF\xBB\xBF", 0, "le fichier ne contient aucun enregistrement"},
    BadCase{"s_no_end_count_disagrees", s('1', "0100AA") + s('1', "0101BB") + s('5', "0001"), 3,
            "S5 compte 1 enregistrements de données, 2 lus"},
    BadCase{"s_data_after_count", s('1', "0100AA") + s('5', "0001") + s('1', "0101BB"), 3,
            "enregistrement de données après le compte S5/S6 (ligne 2)"},
    BadCase{"no_hex_end", hex(0, 0x100, "AA"), 0, "aucun enregistrement de fin (type 01)"},
    BadCase{"after_end", s('1', "0100AA") + s('9', "0100") + "\n" + s('1', "0200BB"), 4,
            "enregistrement après l'enregistrement de fin (ligne 2)"},
    BadCase{"s4_unknown", s('1', "0100AA") + s('4', "0000") + s('9', "0000"), 2, "type d'enregistrement S4 inconnu"},
    BadCase{"hex_06_unknown", hex(0, 0, "AA") + hex(6, 0, "") + hex(1, 0, ""), 2, "type d'enregistrement 06 inconnu"},
    BadCase{"hex_in_s_file", s('1', "0100AA") + hex(1, 0, ""), 2, "enregistrement S attendu"},
    BadCase{"two_starts", hex(0, 0, "AA") + hex(5, 0, "00000001") + hex(5, 0, "00000002") + hex(1, 0, ""), 3,
            "deuxième adresse de départ 0002"},
    BadCase{"not_records", "LDA #1\n", 1, "ni S-records ni Intel HEX"}),
    [](const ::testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

TEST(ProgramFormat, IsToldByTheFirstLineNotTheName)
{
    // A letter S or a colon is not enough to make records: "S1 is not a record", "S" and ":" alone
    // all stay binary. Blank lines before the first record are skipped, and the last line needs no
    // newline.
    struct Case
    {
        std::string content;
        Format format;
    };
    const Case cases[] = {
        {"\r\n\nS00600004844521B\n", Format::SRecords},
        {":00000001FF", Format::IntelHex},
        {std::string("\x86\x0A\x3F", 3), Format::Binary},
        {std::string(":\x12\x34", 3), Format::Binary}, // ABX followed by code, not a record
        {"S1 is not a record\n", Format::Binary},
        {"S\n", Format::Binary},
        {":\n", Format::Binary},
        {"", Format::Binary},
    };
    for (const Case &c : cases)
        EXPECT_EQ(programloader::detectFormat(c.content), c.format) << c.content;
}

// A file named as records is never taken for a raw binary: whatever it
// holds, it is read as records and refused with the reason when it has none.
TEST(ProgramFormat, RecordNamesAreAlwaysReadAsRecords)
{
    struct Case
    {
        const char *name;
        std::string content;
        Format format;
    };
    // The extension is matched without regard to case and needs its dot, so a file called just
    // "s19" is binary when its content is. Recognised records win over the name: S-records in
    // a.hex or a.bin are read as S-records.
    const Case cases[] = {
        {"a.s19", "", Format::SRecords},
        {"a.SREC", std::string("\x86\x0A\x3F", 3), Format::SRecords},
        {"a.mot", "\xEF\xBB\xBFS1", Format::SRecords},
        {"a.s28", "x", Format::SRecords},
        {"a.s37", "x", Format::SRecords},
        {"a.hex", "", Format::IntelHex},
        {"a.ihx", "\x01\x02", Format::IntelHex},
        {"a.hex", ":00000001FF\n", Format::IntelHex},
        {"a.hex", "S9030000FC\n", Format::SRecords},  // the content says which records
        {"a.bin", "", Format::Binary},
        {"a.bin", "S9030000FC\n", Format::SRecords},
        {"noname", std::string("\x86\x0A\x3F", 3), Format::Binary},
        {"s19", "x", Format::Binary},
    };
    for (const Case &c : cases)
        EXPECT_EQ(programloader::formatFor(c.name, c.content), c.format) << c.name;

    // What the window then reads and says.
    struct Refusal
    {
        std::string content;
        const char *message;
    };
    // The seed is fixed and the standard defines this generator's sequence, so the noise is the
    // same on each run and platform. That matters here: the expected refusal depends on the bytes
    // it happens to hold.
    std::mt19937 random(7);
    std::string noise(512, '\0');
    for (char &byte : noise)
        byte = char(random());
    const Refusal refusals[] = {
        {"", "le fichier est vide"},
        {"\xEF\xBB\xBF", "le fichier ne contient aucun enregistrement"},
        {noise, "pas un fichier texte"},
        {"LDA #1\n", "ligne 1 : ni S-records ni Intel HEX"},
    };
    // The texts go straight to parseText, which is where a file named as records ends up whatever
    // it holds. Only the beginning of the message is compared, because the noise case goes on with
    // the byte and line found.
    for (const Refusal &r : refusals) {
        Program program;
        programloader::Error error;
        EXPECT_FALSE(programloader::parseText(r.content, &program, &error));
        EXPECT_TRUE(startsWith(error.text, r.message)) << error.text;
    }
}

// The blocks add up in one program, so each answer covers the earlier blocks as well. 077F is
// still free, while 07E8-07E9 touches the monitor's data.
TEST(ProgramFile, MonitorDataIsTold)
{
    Program program;
    program.blocks.push_back({0x0100, std::vector<uint8_t>(16, 'x')});
    EXPECT_FALSE(programloader::overlapsMonitorData(program));
    program.blocks.push_back({0x077F, std::vector<uint8_t>(1, 'x')});
    EXPECT_FALSE(programloader::overlapsMonitorData(program));
    program.blocks.push_back({0x07E8, std::vector<uint8_t>(2, 'x')});
    EXPECT_TRUE(programloader::overlapsMonitorData(program));
    Program crossing;
    // 81 bytes in hexadecimal from 0700 end at 0780, one past the address accepted above. The
    // block starts well outside the monitor's data, so looking at its first address alone would
    // miss the overlap.
    crossing.blocks.push_back({0x0700, std::vector<uint8_t>(0x81, 'x')});
    EXPECT_TRUE(programloader::overlapsMonitorData(crossing));
}

// The file begins with a good record, so the refusal must come from the size and not from the
// first line.
TEST(ProgramFile, HugeFileIsRefusedFromItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.s19"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(QByteArray::fromStdString(s('1', "0100AA"))) > 0);
    ASSERT_TRUE(file.resize(qint64(64) * 1024 * 1024)); // sparse: nothing to read but zeros
    // Closed before reading, so that the record and the new size are on disk when readFile opens
    // the path.
    file.close();
    Program program;
    programloader::Error error;
    EXPECT_FALSE(programloader::readFile(path.toStdString(), &program, &error));
    EXPECT_EQ(error.line, 0);
    // 64 * 1024 * 1024 is 67108864, written with no-break spaces between the groups of digits and
    // before the units; ordinary spaces here would not match.
    EXPECT_TRUE(startsWith(error.text, "fichier trop grand (67\u00a0108\u00a0864\u00a0octets ; 8\u00a0Mio au plus)"))
        << error.text;

    // The limit also holds for text that never came from a file. One byte too many is enough, and
    // since the content is all blank lines, a missing size check would show as "aucun
    // enregistrement" instead.
    EXPECT_FALSE(programloader::parseText(std::string(size_t(programloader::maxFileSize) + 1, '\n'), &program, &error));
    EXPECT_TRUE(startsWith(error.text, "fichier trop grand")) << error.text;
}

TEST(ProgramFile, MissingFileIsReported)
{
    Program program;
    programloader::Error error;
    // The error is compared whole: it has neither a path nor a line number in it.
    EXPECT_FALSE(programloader::readFile("/nonexistent/x.s19", &program, &error));
    EXPECT_EQ(error.text, "fichier introuvable");
}

TEST(ProgramBinary, FitsInRamOrIsRefused)
{
    struct Case
    {
        int size;
        // Wider than 16 bits like the parameter it feeds, so an address past the RAM reaches the
        // check without being cut down.
        uint32_t address;
        const char *fault; // nullptr: loads
    };
    // The pairs sit on each side of the limits: 16 bytes at 07F0 end exactly at 07FF, and a 17th
    // would fall on 0800. An address already outside the RAM has its own message, different from
    // that of a program that runs past the end.
    const Case cases[] = {
        {16, 0x100, nullptr},
        {2048, 0, nullptr},
        {16, 0x7F0, nullptr},
        {17, 0x7F0, "17 octets à partir de 07F0 dépassent la fin de la RAM (07FF)"},
        {2049, 0, "dépassent la fin de la RAM"},
        {1, 0x800, "adresse 0800 hors de la RAM (0000-07FF)"},
        {0, 0x100, "le fichier est vide"},
    };
    for (const Case &c : cases) {
        std::string bytes(size_t(c.size), '\0');
        // The bytes go 01, 08, 0F and so on, and repeat only after 256 because 7 is odd.
        // Neighbours therefore differ, and a shifted or dropped byte would be noticed.
        for (int i = 0; i < c.size; ++i)
            bytes[size_t(i)] = char(i * 7 + 1);
        Program program;
        programloader::Error error;
        const bool loaded = programloader::parseBinary(bytes, c.address, &program, &error);
        EXPECT_EQ(loaded, c.fault == nullptr) << c.size << " at " << c.address;
        if (c.fault) {
            EXPECT_TRUE(contains(error.text, c.fault)) << error.text;
        } else {
            ASSERT_EQ(program.blocks.size(), 1u);
            EXPECT_EQ(program.blocks[0].address, c.address);
            EXPECT_EQ(program.blocks[0].bytes, bytesOf(bytes));
            // A raw binary carries no start address, and the loader must not pass off the load
            // address as one.
            EXPECT_FALSE(program.hasStart);
        }
    }
}

TEST(ProgramDescription, ListsRangesCountsAndStart)
{
    Program program;
    ASSERT_TRUE(programloader::parseText(s('1', "0100AABB") + s('1', "0200CC") + s('9', "0100"), &program, nullptr));
    // The second range is one byte long, which checks both the singular "octet" and that a range's
    // last address is included.
    EXPECT_EQ(programloader::describe(program), "0100-0101 : 2 octets\n0200-0200 : 1 octet\nTotal : 3 octets\nDépart : 0100");
}

// Writers and reader agree: whatever range of RAM is saved comes back as the
// same bytes at the same addresses with the same start.
TEST(ProgramRoundTrip, SavedRangesLoadBackUnchanged)
{
    // A fixed seed, so a failing range can be run again with the same RAM content.
    std::mt19937 random(16);
    uint8_t ram[2048];
    for (uint8_t &byte : ram)
        byte = uint8_t(random());
    struct Case
    {
        uint16_t first, last, start;
    };
    // Both ends are included. The ranges cover the whole RAM, 16 bytes, 17 bytes, the last byte
    // alone and an unaligned stretch of 820 bytes (0456 - 0123 + 1 = 334 in hexadecimal). The
    // starts need not lie in the saved range, nor even in the RAM.
    const Case cases[] = {{0x000, 0x7FF, 0x000}, {0x100, 0x10F, 0x100}, {0x100, 0x110, 0x105},
                          {0x7FF, 0x7FF, 0xE000}, {0x123, 0x456, 0x7FF}};
    for (const Case &c : cases) {
        // The + 1 turns the included last address into the past-the-end pointer the constructor
        // wants; for 07FF that is the end of the array.
        const std::vector<uint8_t> expected(ram + c.first, ram + c.last + 1);
        const std::string files[] = {programloader::writeSRecords(ram, c.first, c.last, c.start, "prog"),
                                     programloader::writeIntelHex(ram, c.first, c.last, c.start)};
        for (const std::string &file : files) {
            Program program;
            programloader::Error error;
            ASSERT_TRUE(programloader::parseText(file, &program, &error)) << error.text;
            // The writers may cut the range into several records; the reader must join them again
            // into one block.
            ASSERT_EQ(program.blocks.size(), 1u);
            EXPECT_EQ(program.blocks[0].address, c.first);
            EXPECT_EQ(program.blocks[0].bytes, expected);
            EXPECT_TRUE(program.hasStart);
            EXPECT_EQ(program.start, c.start);
        }
    }
}

TEST(ProgramRoundTrip, SRecordHeaderCarriesTheName)
{
    uint8_t ram[2048] = {};
    const std::string file = programloader::writeSRecords(ram, 0, 0x1F, 0, "compteur");
    EXPECT_TRUE(startsWith(file, "S0")) << file;
    // 0000-001F is 32 bytes, so two data records means 16 bytes in each. Counting newlines also
    // checks that the last record ends its line.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 5); // header, two data records, count, start
    // The count record reads as length 03 (two bytes of count and the checksum) followed by 0002.
    // The newline in front ties the match to the beginning of a line.
    EXPECT_TRUE(contains(file, "\nS5030002")) << file;
    Program program;
    ASSERT_TRUE(programloader::parseText(file, &program, nullptr));
    // Read back through the parser, so the name must survive its encoding as hexadecimal digits in
    // the S0 record.
    EXPECT_EQ(program.header, "compteur");
}

} // namespace
