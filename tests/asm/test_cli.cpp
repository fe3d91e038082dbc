// The tarrasm command line, run in-process on files in a temporary folder.
#include "cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// of its own and cannot see files left by another.
class TarrasmCommand : public ::testing::Test
{
protected:
    // The folder and its contents are deleted when the fixture is destroyed.
    QTemporaryDir dir;

    // Gives the full path to put on the command line, while write, read and exists take the bare
    // name. Error messages quote the path as it was given, so expected texts are built with this
    // too.
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }

    // Replaces the file if it exists, but does not create folders: a name such as "inc/defs.asm"
    // needs a mkdir first. The file is closed on return, so the command sees the complete text. A
    // failed ASSERT ends only this helper and the test goes on.
    void write(const char *name, const std::string &text) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }

    // The marker text makes a missing file differ from an empty one, so comparing contents also
    // proves that the file is there.
    std::string read(const char *name) const
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    bool exists(const char *name) const { return QFile::exists(dir.filePath(name)); }

    // Returns the exit status: 0 for success, 1 for the failures tested here. Both streams are
    // emptied first, so out and err describe the latest run only and must be examined before the
    // next one.
    int run(const std::vector<std::string> &arguments)
    {
        out.str("");
        err.str("");
        return runTarrasm(arguments, out, err);
    }

    std::ostringstream out, err;
};

// LDS takes four bytes at E000, the branch to itself two at E004 and the text two at E006. The
// vector at E7FE fills the last two bytes of a window of $800 bytes from E000. Several tests rely
// on these addresses and sizes.
const char program[] =
    "* a small ROM\n"
    "        ORG $E000\n"
    "reset   LDS #$07E0\n"
    "loop    BRA loop\n"
    "msg     FCC \"OK\"\n"
    "        ORG $E7FE\n"
    "        FDB reset\n"
    "        END reset\n";

// Help that was asked for is a success: status 0, text on standard output and nothing on the error
// stream.
TEST_F(TarrasmCommand, HelpExplainsTheOptions)
{
    EXPECT_EQ(run({"--help"}), 0);
    for (const char *option : {"--output", "--base", "--size", "--fill", "--srec", "--ihex", "--listing", "--symbols",
                               "-D NAME", "--ltr", "--lines"})
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    EXPECT_EQ(err.str(), "");
}

TEST_F(TarrasmCommand, FixedWindowImage)
{
    write("rom.asm", program);
    // The base is written without a prefix and read as hexadecimal; the size uses the 0x form,
    // $800 = 2048 bytes.
    ASSERT_EQ(run({path("rom.asm"), "-o", path("rom.bin"), "--base", "E000", "--size", "0x800"}), 0) << err.str();
    const std::string image = read("rom.bin");
    ASSERT_EQ(image.size(), 2048u);
    EXPECT_EQ(image.substr(0, 8), std::string("\x10\xCE\x07\xE0\x20\xFE" "OK", 8));
    // The first byte after the program shows the default fill, $FF. The cast matters because char
    // may be signed, and then $FF would compare as -1.
    EXPECT_EQ(uint8_t(image[8]), 0xFF);
    // Offset 7FE is address E7FE, and the word is stored high byte first. The explicit length 2 is
    // needed because the second byte is NUL, where a plain literal would end.
    EXPECT_EQ(image.substr(0x7FE), std::string("\xE0\x00", 2));
    EXPECT_EQ(err.str(), "");
    // No temporary file may stay beside the image after a successful run.
    EXPECT_FALSE(exists("rom.bin.tarrasm-tmp"));
}

TEST_F(TarrasmCommand, DefaultImageRunsFromLowestToHighestWithFill)
{
    // Without -o the image takes the source's name with .bin. It runs from $0010 to $0103,
    // although the source sets the higher address first, which is $104 - $10 = 244 bytes. The
    // bytes land at $100 - $10 = $F0 and, after the two reserved ones, at $F3. Both the gap and
    // the RMB bytes take the fill value.
    write("gap.asm", " ORG $0100\n FCB 1\n RMB 2\n FCB 2\n ORG $0010\n FCB 3\n");
    ASSERT_EQ(run({path("gap.asm"), "--fill", "$00"}), 0) << err.str();
    std::string expected(0x104 - 0x10, '\0');
    expected[0] = 3;
    expected[0xF0] = 1;
    expected[0xF3] = 2;
    EXPECT_EQ(read("gap.bin"), expected);
}

TEST_F(TarrasmCommand, ListingSymbolsAndSRecords)
{
    write("rom.asm", program);
    // Also covers the --name=value form and a decimal size, 2048, next to the hexadecimal base.
    ASSERT_EQ(run({path("rom.asm"), "-o", path("rom.bin"), "--base=$E000", "--size=2048", "--srec", path("rom.s19"),
                   "-l", path("rom.lst"), "-s", path("rom.sym")}),
              0)
        << err.str();
    const std::string listing = read("rom.lst");
    EXPECT_NE(listing.find("    3  E000  10 CE 07 E0     reset   LDS #$07E0\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("    4  E004  20 FE           loop    BRA loop\n"), std::string::npos) << listing;
    // Symbols come sorted by name, not by address, and the names are padded to the longest one so
    // that the EQU column lines up.
    EXPECT_EQ(read("rom.sym"), "loop  EQU $E004\nmsg   EQU $E006\nreset EQU $E000\n");

    // Every record's checksum holds, the data lines hold exactly the bytes
    // the program defines (8 of code and text, the 2 of the vector; not the
    // fill between them), and the S9 record carries END's address.
    std::istringstream records(read("rom.s19"));
    std::string line;
    int dataBytes = 0;
    std::string last;
    while (std::getline(records, line)) {
        // Protects the accesses below: line[1] and the two count digits must exist.
        ASSERT_GE(line.size(), 4u);
        unsigned sum = 0;
        // Adds up the byte pairs after the type, checksum included. The checksum is the complement
        // of the low byte of the sum before it, so the total must end in $FF. For S9030100FB that
        // is 03 + 01 + 00 + FB = FF.
        for (size_t i = 2; i + 1 < line.size(); i += 2)
            sum += unsigned(std::stoul(line.substr(i, 2), nullptr, 16));
        EXPECT_EQ(sum & 0xFF, 0xFFu) << line;
        // The count includes two address bytes and the checksum, which are not program data.
        if (line[1] == '1')
            dataBytes += int(std::stoul(line.substr(2, 2), nullptr, 16)) - 3;
        last = line;
    }
    EXPECT_EQ(dataBytes, 10);
    EXPECT_EQ(last.substr(0, 8), "S903E000");
}

TEST_F(TarrasmCommand, ErrorsWriteNothingAndKeepOldOutputs)
{
    write("bad.asm", " ORG $E000\n NOP\n FROB\n LDA #300\n");
    write("bad.bin", "old");
    EXPECT_EQ(run({path("bad.asm"), "-l", path("bad.lst"), "--srec", path("bad.s19")}), 1);
    const std::string source = path("bad.asm");
    // Both mistakes are reported in one run, in source order, so the unknown mnemonic must not
    // stop the assembly before the bad value is reached.
    EXPECT_EQ(err.str(), source + ":3: error: unknown mnemonic 'FROB'\n" + source +
                             ":4: error: value 300 out of range\n");
    EXPECT_EQ(read("bad.bin"), "old");
    EXPECT_FALSE(exists("bad.lst"));
    EXPECT_FALSE(exists("bad.s19"));
    // The two files are the source and the old image, so nothing new was left behind, a temporary
    // file included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(TarrasmCommand, CodeOutsideTheWindowIsAnError)
{
    // A window of $800 bytes from E000 ends at E000 + 800 - 1 = E7FF, so the NOP at F000 must be
    // refused, not silently left out of the image.
    write("out.asm", " ORG $E000\n NOP\n ORG $F000\n NOP\n");
    EXPECT_EQ(run({path("out.asm"), "--base", "E000", "--size", "0x800"}), 1);
    EXPECT_NE(err.str().find("outside the output window $E000-$E7FF"), std::string::npos) << err.str();
    EXPECT_FALSE(exists("out.bin"));
}

TEST_F(TarrasmCommand, BadCommandLines)
{
    write("ok.asm", " NOP\n");
    struct Case
    {
        std::vector<std::string> arguments;
        const char *message;
    };
    // Base and fill are hexadecimal without a prefix, so "10000" is 65536, one past the address
    // range, and "100" is 256, one too many for a byte. A base of FFFF leaves room for a single
    // byte, so size 2 runs over the end. The glued form -DX=zz is reported in the same way as the
    // separate one.
    const std::vector<Case> cases = {
        {{}, "no source file"},
        {{"--frobnicate", "x"}, "unknown option '--frobnicate'"},
        {{path("ok.asm"), "-o"}, "option -o needs a value"},
        {{path("ok.asm"), "--base", "E000"}, "--base and --size go together"},
        {{path("ok.asm"), "--base", "XYZ", "--size", "1"}, "bad value 'XYZ' for --base"},
        {{path("ok.asm"), "--base", "10000", "--size", "1"}, "bad value '10000' for --base"},
        {{path("ok.asm"), "--fill", "100"}, "bad value '100' for --fill"},
        {{path("ok.asm"), "--base", "FFFF", "--size", "2"}, "runs past $FFFF"},
        {{path("ok.asm"), path("ok.asm")}, "given twice"},
        {{path("ok.asm"), "-D", "1X=2"}, "bad symbol name in -D 1X=2"},
        {{path("ok.asm"), "-DX=zz"}, "bad value in -D X=zz"},
        {{path("ok.asm"), "-D"}, "option -D needs a value"},
        {{path("missing.asm")}, "cannot open"},
        {{dir.path().toStdString()}, "it is a folder"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.arguments), 1);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // Checked after all the cases: not one of them may have written the default image of ok.asm.
    EXPECT_FALSE(exists("ok.bin"));
}

TEST_F(TarrasmCommand, SeveralSourcesDefinesAndIncludes)
{
    // The write helper cannot create the folder for the included file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("inc"));
    write("main.asm", " ORG $100\n INCLUDE \"inc/defs.asm\"\n FCB VALUE,2+3*4\n");
    write("inc/defs.asm", " IFNDEF VALUE\nVALUE EQU 1\n ENDIF\n");
    write("tail.asm", " FCB $FF\n");
    // The sources are assembled in the order given, so the $FF of tail.asm comes last. VALUE is
    // already defined when the include is read, so its IFNDEF skips the default. With --ltr the
    // operators run from left to right: (2 + 3) * 4 = 20 = $14.
    ASSERT_EQ(run({path("main.asm"), path("tail.asm"), "-D", "VALUE=$10", "--ltr", "-o", path("a.bin")}), 0)
        << err.str();
    EXPECT_EQ(read("a.bin"), std::string("\x10\x14\xFF", 3));
    // Without -D the include's own default of 1 applies, and without --ltr multiplication binds
    // tighter: 2 + 12 = 14 = $0E.
    ASSERT_EQ(run({path("main.asm"), "-o", path("b.bin")}), 0) << err.str();
    EXPECT_EQ(read("b.bin"), std::string("\x01\x0E", 2));
    // A negative definition is accepted, and FCB stores -1 as $FF.
    ASSERT_EQ(run({path("main.asm"), "-DVALUE=-1", "-o", path("c.bin")}), 0) << err.str();
    EXPECT_EQ(read("c.bin"), std::string("\xFF\x0E", 2));
}

TEST_F(TarrasmCommand, ErrorsShowColumnAndIncludeChain)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("inc"));
    write("bad.asm", " ORG $100\n INCLUDE \"inc/broken.asm\"\n");
    write("inc/broken.asm", " NOP\n LDA #1+$G\n");
    EXPECT_EQ(run({path("bad.asm"), "-o", path("bad.bin"), "-l", path("bad.lst")}), 1);
    // Columns count from 1: in " LDA #1+$G" the $ is column 9 and the G, where a digit was
    // expected, is column 10. The line number belongs to the included file, and the indented line
    // below names the place of the INCLUDE.
    EXPECT_EQ(err.str(), path("inc/broken.asm") + ":2:10: error: digits expected\n    included from " +
                             path("bad.asm") + ":2\n");
    EXPECT_FALSE(exists("bad.bin"));
    EXPECT_FALSE(exists("bad.lst"));
}

// A slip on the command line (`-l prog.asm`) must not replace the source by
// a listing, and two outputs on one file would leave only one of them.
TEST_F(TarrasmCommand, OutputsNeverOverwriteTheSourcesOrEachOther)
{
    const std::string source = " ORG $100\n INCLUDE \"defs.asm\"\n FCB VALUE\n";
    write("main.asm", source);
    write("defs.asm", "VALUE EQU 7\n");
    // Names the same folder in another spelling, so the check has to recognise the same file and
    // not just equal text.
    const std::string sameFolder = dir.path().toStdString() + "/./";
    struct Case
    {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The third case aims at defs.asm, which is not on the command line at all: files reached
    // through INCLUDE must be protected just like the main source. The last three pair up
    // different kinds of output.
    const std::vector<Case> cases = {
        {{path("main.asm"), "-o", path("main.asm")}, "would overwrite the source '" + path("main.asm") + "'"},
        {{path("main.asm"), "-l", sameFolder + "main.asm"}, "would overwrite the source"},
        {{path("main.asm"), "-s", path("defs.asm")}, "would overwrite the source '" + path("defs.asm") + "'"},
        {{path("main.asm"), "-o", path("x.bin"), "--srec", path("x.bin")}, "'" + path("x.bin") + "' is given for two outputs"},
        {{path("main.asm"), "-o", path("x.bin"), "--ihex", sameFolder + "x.bin"}, "is given for two outputs"},
        {{path("main.asm"), "-l", path("x.lst"), "-s", path("x.lst")}, "is given for two outputs"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.arguments), 1);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(read("main.asm"), source);
        EXPECT_EQ(read("defs.asm"), "VALUE EQU 7\n");
        // Only the two sources may be in the folder. The runs name x.bin or x.lst, and neither may
        // be started before the conflict is noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << err.str();
    }
    // Standard output may take several outputs.
    EXPECT_EQ(run({path("main.asm"), "-o", path("x.bin"), "-l", "-", "-s", "-"}), 0) << err.str();
    EXPECT_EQ(read("x.bin"), "\x07");
}

TEST_F(TarrasmCommand, UnwritableOutputFails)
{
    write("ok.asm", " NOP\n");
    // Missing folders on the way to an output are not created; the run fails instead.
    EXPECT_EQ(run({path("ok.asm"), "-o", path("no/such/folder/ok.bin")}), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

// One output that cannot be written (a folder, a missing folder) and the
// others, written before or after it on the command line, stay as they were.
TEST_F(TarrasmCommand, NoOutputIsReplacedWhenOneCannotBeWritten)
{
    write("ok.asm", " NOP\n");
    write("old.lst", "old listing");
    write("old.s19", "old records");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // The bad output stands between two good ones on the command line, so neither writing in order
    // nor writing in reverse could pass by luck.
    for (const std::string &bad : {path("folder"), path("none/ok.bin")}) {
        EXPECT_EQ(run({path("ok.asm"), "-l", path("old.lst"), "-o", bad, "--srec", path("old.s19")}), 1);
        EXPECT_NE(err.str().find("cannot write '" + bad + "'"), std::string::npos) << err.str();
        EXPECT_EQ(read("old.lst"), "old listing");
        EXPECT_EQ(read("old.s19"), "old records");
        // Three files remain: the source and the two old outputs. QDir::Files leaves out the
        // subfolder, so it does not count.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << err.str();
    }
}

// Sources and their includes are read within one size limit, as text: a
// device, a binary file or a source of NUL bytes is refused with its reason.
TEST_F(TarrasmCommand, InputsThatAreNotSourcesAreRefused)
{
    // This device never reaches an end of file, so the reader has to give up by itself; reading to
    // the end would hang the test.
    write("zero.asm", " INCLUDE \"/dev/zero\"\n");
    write("binary.asm", std::string(" NOP\n\x7f" "ELF\x02\x01\x01", 12));
    write("bom.asm", "\xEF\xBB\xBF ORG $100\n NOP\n");
    struct Case
    {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The first case reaches the device through an INCLUDE, so its message starts with the
    // position of that line and then gives the reason. The third names the device directly and has
    // no such position.
    const std::vector<Case> cases = {
        {{path("zero.asm")}, ":1: error: cannot include '/dev/zero': cannot read '/dev/zero': not a text file: NUL "
                             "byte at line 1"},
        {{path("binary.asm")}, "cannot read '" + path("binary.asm") + "': not a text file: control byte 0x02 at line 2"},
        {{"/dev/zero"}, "not a text file: NUL byte at line 1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.arguments), 1);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // A byte-order mark at the start is no part of the first line.
    ASSERT_EQ(run({path("bom.asm"), "-o", path("bom.bin")}), 0) << err.str();
    EXPECT_EQ(read("bom.bin"), "\x12");
}

// -D takes any 32-bit value, however many digits it is written with.
TEST_F(TarrasmCommand, DefinitionsTakeWholeThirtyTwoBitValues)
{
    write("d.asm", " ORG $100\n FDB X/1000000\n FDB Y&$FFFF\n");
    // 123456789 / 1000000 = 123 = $7B. The other value is the largest 32-bit number, and its
    // leading zeros must not count against it; masked with $FFFF it gives $FFFF.
    ASSERT_EQ(run({path("d.asm"), "-D", "X=123456789", "-DY=0004294967295", "-o", path("d.bin")}), 0) << err.str();
    EXPECT_EQ(read("d.bin"), std::string("\x00\x7B\xFF\xFF", 4));
    // One more than the largest value is an error and must not wrap round to 0.
    EXPECT_EQ(run({path("d.asm"), "-D", "X=4294967296"}), 1);
    EXPECT_NE(err.str().find("bad value in -D X=4294967296"), std::string::npos) << err.str();
}

// "-" is standard output; a symbolic link or a device is written through,
// never replaced by a file of its own.
TEST_F(TarrasmCommand, StandardOutputAndLinksAreWrittenThrough)
{
    write("ok.asm", "x NOP\n");
    ASSERT_EQ(run({path("ok.asm"), "-s", "-"}), 0) << err.str();
    // An exact comparison: with the symbols on standard output, no message or summary may be mixed
    // in. Without an ORG the label is at 0.
    EXPECT_EQ(out.str(), "x EQU $0000\n");

    write("real.bin", "old");
    ASSERT_TRUE(QFile::link(dir.filePath("real.bin"), dir.filePath("link.bin")));
    ASSERT_EQ(run({path("ok.asm"), "-o", path("link.bin")}), 0) << err.str();
    // Writing a new file and renaming it over the link would leave the right bytes under link.bin
    // but destroy the link and keep "old" in real.bin. This check and the next one catch that
    // together.
    EXPECT_TRUE(QFileInfo(dir.filePath("link.bin")).isSymLink());
    EXPECT_EQ(read("real.bin"), "\x12");
}

// A program at 0100 that also sets a vector at 07E8: its records hold the
// two pieces and nothing between them, so loading them leaves the RAM in
// between (the monitor's stack and variables) as it was.
TEST_F(TarrasmCommand, RecordsHoldOnlyTheDefinedBytes)
{
    write("gap.asm", " ORG $0100\nstart LDA #1\n RTS\n ORG $07E8\n FDB start\n END start\n");
    ASSERT_EQ(run({path("gap.asm"), "-o", path("gap.bin"), "--srec", path("gap.s19"), "--ihex", path("gap.hex")}), 0)
        << err.str();
    // The three bytes at 0100 and the two at 07E8 get a record each, the S5 record gives the
    // number of data records, 2, and S9 the start address from END. The first data record's sum is
    // 06 + 01 + 00 + 86 + 01 + 39 = C7, and its complement is the checksum 38.
    EXPECT_EQ(read("gap.s19"), "S00A00006761702E62696E56\n"
              "S106010086013938\n"
              "S10507E801000A\n"
              "S5030002FA\n"
              "S9030100FB\n");
    // Here a record's bytes, checksum included, must add up to zero in the low byte: 03 + 01 + 00
    // + 00 + 86 + 01 + 39 = C4, and C4 + 3C = 100. The start address travels in a type 05 record
    // as 32 bits, and the type 01 record ends the file.
    EXPECT_EQ(read("gap.hex"), ":030100008601393C\n"
              ":0207E80001000E\n"
              ":0400000500000100F6\n"
              ":00000001FF\n");
    // The binary image still runs from the lowest to the highest address.
    EXPECT_EQ(read("gap.bin").size(), size_t(0x07EA - 0x0100));
}

TEST(CommandLineNumbers, Forms)
{
    // The flag says how digits without a prefix are read: true for hexadecimal, false for decimal.
    // A $ or 0x prefix means hexadecimal even when the flag is false.
    uint32_t v = 0;
    EXPECT_TRUE(parseCommandLineNumber("E000", true, v));
    EXPECT_EQ(v, 0xE000u);
    EXPECT_TRUE(parseCommandLineNumber("$e000", false, v));
    EXPECT_EQ(v, 0xE000u);
    EXPECT_TRUE(parseCommandLineNumber("0x800", false, v));
    EXPECT_EQ(v, 0x800u);
    EXPECT_TRUE(parseCommandLineNumber("2048", false, v));
    EXPECT_EQ(v, 2048u);
    EXPECT_FALSE(parseCommandLineNumber("800h", false, v));
    EXPECT_FALSE(parseCommandLineNumber("", true, v));
    // A prefix needs at least one digit after it.
    EXPECT_FALSE(parseCommandLineNumber("0x", true, v));
    // Nine hexadecimal digits starting with 1 need more than 32 bits, so the value is refused and
    // not cut down.
    EXPECT_FALSE(parseCommandLineNumber("123456789", true, v));
}

} // namespace
