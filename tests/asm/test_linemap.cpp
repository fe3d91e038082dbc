// The line map: which line of which file wrote the bytes at an address,
// through INCLUDE (nested, from sub-folders), macros (nested, called from an
// included file) and conditional assembly; its text form, as tarrasm -g
// writes it and the debugger reads it.
#include "assembler.h"
#include "cli.h"
#include "linemap.h"
#include "output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One probe of a finished map: the address to look up and the place that must come back. A null
// file means that no line may claim the address, and the line number is then not looked at.
struct Expected
{
    uint16_t address;
    const char *file; // "" for the main source
    int line;
};

struct MapCase
{
    const char *name;
    // The keys are matched as exact strings, so an INCLUDE b.asm inside lib/a.asm is found only if
    // the assembler asks for lib/b.asm, the name joined to the including file's folder.
    std::map<std::string, std::string> files; // "main.asm" is assembled
    std::vector<Expected> expected;
};

// Assembles a case from memory and turns the assembler's entries into the map's own entry type.
// Assembly errors are reported with EXPECT, so a map still comes back and the caller's checks run
// as well.
CLineMap assembleMap(const MapCase &c)
{
    AssemblerOptions options;
    options.readFile = [&c](const std::string &path, std::string &text, std::string &error) {
        const auto found = c.files.find(path);
        if (found == c.files.end()) {
            error = "no such file";
            return false;
        }
        text = found->second;
        return true;
    };
    // The main text is handed over directly, so the reader above serves the included files. A case
    // without a "main.asm" key throws here.
    const AssemblerResult result = CAssembler(options).assemble({{"main.asm", c.files.at("main.asm")}});
    EXPECT_TRUE(result.ok()) << c.name << ": " << (result.ok() ? "" : result.errors.front().message);
    std::vector<CLineMap::Entry> entries;
    // The file field of an entry is an index into result.files, which is why that list and the
    // entries go into the map together, in their original order.
    for (const LineMapEntry &e : result.lineMap)
        entries.push_back({e.address, e.size, e.file, e.line});
    CLineMap map;
    map.assign(result.files, entries);
    return map;
}

TEST(LineMap, LinesAtAddressesThroughIncludesAndMacros)
{
    const std::vector<MapCase> cases = {
        {"plain",
         {{"main.asm", "* header\n"
                       "        ORG $0100\n"
                       "START   LDA #1\n"   // 0100 2 bytes
                       "\n"
                       "        LDX #$200\n" // 0102 3 bytes
                       "VALUE   EQU 5\n"
                       "        FCB 1,2,3\n" // 0105
                       "        END START\n"}},
         {{0x0100, "main.asm", 3}, {0x0101, "main.asm", 3}, {0x0102, "main.asm", 5}, {0x0104, "main.asm", 5},
          {0x0105, "main.asm", 7}, {0x0107, "main.asm", 7}, {0x0108, nullptr, 0}, {0x00FF, nullptr, 0}}},
        {"include from a folder, nested",
         {{"main.asm", "        ORG $0200\n"
                       "        NOP\n"                 // 0200
                       "        INCLUDE lib/a.asm\n"
                       "        SWI\n"},               // after a.asm and b.asm
          {"lib/a.asm", "A1      LDA #2\n"             // 0201
                        "        INCLUDE b.asm\n"
                        "        RTS\n"},              // 0205
          {"lib/b.asm", "* b\n"
                        "B1      CLRB\n"              // 0203
                        "        INCB\n"}},           // 0204
         {{0x0200, "main.asm", 2}, {0x0201, "lib/a.asm", 1}, {0x0203, "lib/b.asm", 2}, {0x0204, "lib/b.asm", 3},
          {0x0205, "lib/a.asm", 3}, {0x0206, "main.asm", 4}}},
        {"macro bytes belong to the call",
         {{"main.asm", "TWICE   MACRO\n"
                       "        INC \\1\n"
                       "        INC \\1\n"
                       "        ENDM\n"
                       "OUTER   MACRO\n"
                       "        NOP\n"
                       "        TWICE \\1\n"
                       "        ENDM\n"
                       "        ORG $0300\n"
                       "        TWICE $10\n"   // line 10: 0300-0303 (INC <$10 is 2 bytes)
                       "        OUTER $11\n"   // line 11: 0304-0308
                       "        SWI\n"}},      // line 12: 0309
         {{0x0300, "main.asm", 10}, {0x0302, "main.asm", 10}, {0x0303, "main.asm", 10}, {0x0304, "main.asm", 11},
          {0x0305, "main.asm", 11}, {0x0307, "main.asm", 11}, {0x0309, "main.asm", 12}}},
        {"macro called from an included file",
         {{"main.asm", "SAY     MACRO\n"
                       "        LDA #\\1\n"
                       "        ENDM\n"
                       "        ORG $0400\n"
                       "        INCLUDE part.asm\n"
                       "        SAY 9\n"},     // line 6: 0404
          {"part.asm", "        SAY 1\n"      // 0400
                       "        SAY 2\n"}},   // 0402
         {{0x0400, "part.asm", 1}, {0x0402, "part.asm", 2}, {0x0404, "main.asm", 6}}},
        {"conditional assembly and a second ORG",
         {{"main.asm", "        ORG $0500\n"
                       "        IF 0\n"
                       "        NOP\n"
                       "        ELSE\n"
                       "        CLRA\n"        // line 5: 0500
                       "        ENDIF\n"
                       "        ORG $0600\n"
                       "DATA    FDB $1234\n"}}, // line 8: 0600
         {{0x0500, "main.asm", 5}, {0x0501, nullptr, 0}, {0x0600, "main.asm", 8}, {0x0601, "main.asm", 8}}},
    };
    for (const MapCase &c : cases) {
        const CLineMap map = assembleMap(c);
        for (const Expected &e : c.expected) {
            const CLineMap::Location at = map.at(e.address);
            // This comes first because an address without a line has no file index that could be
            // looked up below.
            if (!e.file) {
                EXPECT_FALSE(at.valid()) << c.name << " at " << std::hex << e.address;
                continue;
            }
            // Fatal, because the next check uses at.file as an index. A failure here also ends the
            // remaining cases.
            ASSERT_TRUE(at.valid()) << c.name << " at " << std::hex << e.address;
            // Names are compared rather than indices, so the rows do not depend on the order in
            // which the assembler numbers its files.
            EXPECT_EQ(map.files()[size_t(at.file)], e.file) << c.name << " at " << std::hex << e.address;
            EXPECT_EQ(at.line, e.line) << c.name << " at " << std::hex << e.address;
        }
    }
}

TEST(LineMap, FirstAddressOfALine)
{
    const MapCase c{"first address",
                    {{"main.asm", "M       MACRO\n"
                                  "        NOP\n"
                                  "        ENDM\n"
                                  "        ORG $0100\n"
                                  "        M\n"
                                  "        ORG $0080\n"
                                  "        M\n"   // line 7 at 0080
                                  "        ORG $0101\n"
                                  "        NOP\n"}},
                    {}};
    const CLineMap map = assembleMap(c);
    EXPECT_EQ(map.firstAddress(0, 5), 0x0100);
    EXPECT_EQ(map.firstAddress(0, 7), 0x0080);
    EXPECT_EQ(map.firstAddress(0, 9), 0x0101);
    EXPECT_EQ(map.firstAddress(0, 2), -1); // the macro's body is not where its bytes go
    // An ORG writes no bytes, so its line has no address. The answer is -1 because every value
    // from 0 to FFFF is a real address.
    EXPECT_EQ(map.firstAddress(0, 4), -1);
}

TEST(LineMap, TextRoundTrip)
{
    CLineMap map;
    // Each entry is address, byte count, file index, line. The first covers 0100-0102 and the
    // second follows directly at 0103; the last ends exactly at the top of the address space. The
    // second name holds a space, so a reader that splits at blanks would lose part of it.
    map.assign({"main.asm", "lib/with space.asm"}, {{0x0100, 3, 0, 2}, {0x0103, 1, 1, 7}, {0xFFFF, 1, 0, 9}});
    CLineMap read;
    std::string error;
    ASSERT_TRUE(read.parse(map.format(), &error)) << error;
    EXPECT_EQ(read.files(), map.files());
    // Formatting the parsed map again compares all entries at once, including their byte counts.
    EXPECT_EQ(read.format(), map.format());
    EXPECT_EQ(read.at(0x0103).file, 1);
    EXPECT_EQ(read.at(0xFFFF).line, 9);
    // Comments, blank lines, CR LF and lower-case digits read as well.
    ASSERT_TRUE(read.parse("; made by hand\r\n\r\nTARRASM LINES 1\r\nFILE 0 a.asm\r\n00ff 2 0 4\r\n", &error)) << error;
    EXPECT_EQ(read.at(0x0100).line, 4);
}

TEST(LineMap, FaultsRejectTheWholeText)
{
    // Each text breaks one rule. An address of three digits is refused, as are a fifth field and a
    // negative line number. A count of 0 covers nothing, and 65537 is more than the 65536
    // addresses there are.
    const struct
    {
        const char *text;
        // Only a part of the message, searched for within the whole; lines are counted from 1 and
        // include the header.
        const char *message;
    } faults[] = {
        {"", "not a tarrasm line map"},
        {"0100 1 0 1\n", "line 1: not a tarrasm line map"},
        {"TARRASM LINES 1\n0100 1 0 1\n", "line 2: file 0 is not declared"},
        {"TARRASM LINES 1\nFILE 1 a.asm\n", "line 2: files must be numbered"},
        {"TARRASM LINES 1\nFILE 0\n", "line 2: a FILE line needs a name"},
        {"TARRASM LINES 1\nFILE 0 a\n100 1 0 1\n", "line 3: expected ADDRESS"},
        {"TARRASM LINES 1\nFILE 0 a\n0100 0 0 1\n", "line 3: byte count out of range"},
        {"TARRASM LINES 1\nFILE 0 a\n0100 65537 0 1\n", "line 3: byte count out of range"},
        {"TARRASM LINES 1\nFILE 0 a\n0100 1 0 0\n", "line 3: line numbers start at 1"},
        {"TARRASM LINES 1\nFILE 0 a\n0100 1 0 -1\n", "line 3: expected ADDRESS"},
        {"TARRASM LINES 1\nFILE 0 a\n0100 1 0 1 5\n", "line 3: expected ADDRESS"},
    };
    for (const auto &fault : faults) {
        CLineMap map;
        // Filled afresh for each fault, so that a parse that stored anything before it failed
        // would show in the last check.
        map.assign({"kept.asm"}, {{0x0200, 1, 0, 3}});
        std::string error;
        EXPECT_FALSE(map.parse(fault.text, &error)) << fault.text;
        EXPECT_NE(error.find(fault.message), std::string::npos) << fault.text << " gave " << error;
        EXPECT_EQ(map.at(0x0200).line, 3) << "a refused text leaves the map as it was";
    }
}

TEST(LineMap, TarrasmWritesItWithNamesFromItsFolder)
{
    QTemporaryDir dir;
    // Creates src on the way to src/inc. Opening a file for writing does not create folders, so
    // they must exist before the writes below.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("src/inc")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
    // The file is closed when the lambda returns, so its text is on disk before the assembler
    // runs.
    const auto write = [&dir](const QString &name, const QByteArray &text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("src/main.asm"), "        ORG $0100\n        NOP\n        INCLUDE inc/x.asm\n        END $0100\n");
    write(QStringLiteral("src/inc/x.asm"), "\n        CLRA\n");
    std::ostringstream out, err;
    const std::string mapPath = dir.filePath(QStringLiteral("out/main.dbg")).toStdString();
    // Runs the command in this process with its output caught in strings, so a failure can show
    // what it printed.
    ASSERT_EQ(runTarrasm({dir.filePath(QStringLiteral("src/main.asm")).toStdString(), "-o",
                          dir.filePath(QStringLiteral("out/main.bin")).toStdString(), "-g", mapPath},
                         out, err),
              0)
        << err.str();
    QFile file(QString::fromStdString(mapPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_EQ(text, "TARRASM LINES 1\n"
                    "FILE 0 ../src/main.asm\n"
                    "FILE 1 ../src/inc/x.asm\n"
                    "0100 1 0 2\n"
                    "0101 1 1 2\n");
    CLineMap map;
    std::string error;
    EXPECT_TRUE(map.parse(text, &error)) << error;
}

} // namespace
