// Key scripts: the text read into presses, the errors that name their line
// and token, and the feeder's pacing against the PIA's keypad reads.
#include "board.h"
#include "frontpanel.h"
#include "segmentfont.h"
#include "keyfeeder.h"
#include "logcapture.h"
#include "memoryimage.h"
#include "assembler.h"
#include "output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the stages of typing a script into the board: text parsed into items, text recognised as
// a listing, and items given to the keypad by the feeder. The parsing tests are mostly tables of
// cases, and names() joins the items with blanks so that a result compares as one string. The
// pacing tests use a board whose processor never runs: at() moves the clock and services the
// feeder, and readRow() plays the machine's keypad read, which the feeder notices at its next
// service. The last test joins the stages on the built-in monitor.
std::string names(const KeyScript &script)
{
    std::string list;
    for (const KeyScriptItem &item : script.items)
        list += (list.empty() ? "" : " ") + item.name();
    return list;
}

struct ParseCase
{
    // Becomes the end of the test's name, so it must be unique in its table and hold just letters,
    // digits and underscores.
    const char *name;
    const char *text;
    // Whether parse accepts listing lines, an address with a colon and its bytes, among the keys.
    bool listing;
    const char *keys;
};

class KeyScriptParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(KeyScriptParse, GivesThePresses)
{
    const ParseCase &c = GetParam();
    const KeyScript script = keyscript::parse(c.text, {c.listing});
    ASSERT_TRUE(script.ok()) << script.error.message();
    EXPECT_EQ(names(script), c.keys);
}

// An exact key name wins over hexadecimal digits: dec is one key, while dead types four. A # ends
// the line even inside a word, so 12#34 types 1 2. A listing line types Mem and a four-digit
// address, then two digits and inc for each byte: 7: 5 becomes Mem 0 0 0 7 0 5 inc. When a line's
// address follows the last byte, as 0102 does after two bytes at 0100, typing goes on without a
// new Mem, also from FFFF to 0000.
const ParseCase parseCases[] = {
    {"Empty", "", false, ""},
    {"OnlyBlanksAndComments", "  \n# nothing\n\t# here\n", false, ""},
    {"HexRunTypedDigitByDigit", "Mem 0100 inc", false, "Mem 0 1 0 0 inc"},
    {"EveryKeyNameAnyCase", "mem REG go cnt x bpt OFS p l INC Dec Blank", false,
     "Mem Reg Go Cnt X Bpt Ofs P L inc dec blank"},
    {"NameWinsOverHexRun", "dec DEC dead", false, "dec dec D E A D"},
    {"HexDigitsAnyCase", "aBcDeF 9", false, "A B C D E F 9"},
    {"SingleLetterKeysAreDigitsOrNames", "b c x p l", false, "B C X P L"},
    {"Buttons", "NMI rst Rst nmi", false, "NMI Rst Rst NMI"},
    {"Wait", "1 wait:250 WAIT:0 2", false, "1 wait:250 wait:0 2"},
    {"CommentEndsTheLine", "Mem # Go 12\n12#34\n3", false, "Mem 1 2 3"},
    {"WindowsAndOldMacLineEnds", "1\r\n2\r3", false, "1 2 3"},
    {"TabsSeparate", "1\t2", false, "1 2"},
    {"ListingLine", "0100: 86 2A C6 05", true, "Mem 0 1 0 0 8 6 inc 2 A inc C 6 inc 0 5 inc"},
    {"ListingLinesFollowingOnTypeNoAddress", "0100: 86 2A\n0102: 3F", true, "Mem 0 1 0 0 8 6 inc 2 A inc 3 F inc"},
    {"ListingLineElsewhereStartsAgain", "0100: 86\n0200: 01", true, "Mem 0 1 0 0 8 6 inc Mem 0 2 0 0 0 1 inc"},
    {"ListingShortAddressAndByte", "7: 5", true, "Mem 0 0 0 7 0 5 inc"},
    {"ListingLineWithoutBytesOpensTheAddress", "0100:", true, "Mem 0 1 0 0"},
    {"ListingWrapsAtFFFF", "FFFF: 01\n0000: 02", true, "Mem F F F F 0 1 inc 0 2 inc"},
    {"ListingBetweenKeys", "0100: 3F\nGo 0100 Go\n0100: 12", true, "Mem 0 1 0 0 3 F inc Go 0 1 0 0 Go Mem 0 1 0 0 1 2 inc"},
    {"ListingCommentAfterBytes", "0100: 12 # LDA\n", true, "Mem 0 1 0 0 1 2 inc"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyScriptParse, ::testing::ValuesIn(parseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeyScriptParse, KeysCarryTheirMatrixPlaceAndLine)
{
    const KeyScript script = keyscript::parse("\n5 Mem\n  blank wait:3");
    ASSERT_TRUE(script.ok());
    ASSERT_EQ(script.items.size(), 4u);
    // Keys are looked up by their button's name, which ties the script's row and bit to those of
    // the front panel.
    const KeypadKey *five = findKeypadKey("pushButton_5");
    const KeypadKey *mem = findKeypadKey("pushButton_M");
    const KeypadKey *blank = findKeypadKey("pushButton_Blanck");
    const KeypadKey *expected[] = {five, mem, blank};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(script.items[i].kind, KeyScriptItem::Kind::Key);
        EXPECT_EQ(script.items[i].row, expected[i]->row) << i;
        EXPECT_EQ(script.items[i].bit, expected[i]->bit) << i;
    }
    EXPECT_EQ(script.items[0].line, 2);
    EXPECT_EQ(script.items[2].line, 3);
    EXPECT_EQ(script.items[3].kind, KeyScriptItem::Kind::Wait);
    // A wait is written in milliseconds and kept in cycles, 1000 to the millisecond.
    EXPECT_EQ(script.items[3].waitCycles, 3000);
}

struct ErrorCase
{
    const char *name;
    const char *text;
    bool listing;
    int line;
    const char *token;
};

// In this namespace the fixture hides the parser's error type of the same name, so that type needs
// a leading :: in the test below.
class KeyScriptError : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(KeyScriptError, NamesLineAndToken)
{
    const ErrorCase &c = GetParam();
    const KeyScript script = keyscript::parse(c.text, {c.listing});
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error.line, c.line);
    EXPECT_EQ(script.error.token, c.token);
    EXPECT_NE(script.error.fault, ::KeyScriptError::Fault::None);
    EXPECT_TRUE(script.items.empty()) << "a refused script gives no presses";
}

const ErrorCase errorCases[] = {
    {"UnknownWord", "Mem\nfoo", false, 2, "foo"},
    {"NotHexLetter", "Mem 01 02 G", false, 1, "G"},
    {"MixedHexAndOther", "12z4", false, 1, "12z4"},
    {"AfterCommentsAndBlankLines", "# a comment\n\n  Mem Reg  zz # tail", false, 3, "zz"},
    {"WaitWithoutNumber", "wait:", false, 1, "wait:"},
    {"WaitNotANumber", "1\n2 wait:12x", false, 2, "wait:12x"},
    {"WaitNegative", "wait:-5", false, 1, "wait:-5"},
    {"WaitSpaced", "wait: 5", false, 1, "wait:"},
    {"WaitTooLong", "wait:86400001", false, 1, "wait:86400001"},
    {"WaitHuge", "wait:99999999999999999999999", false, 1, "wait:99999999999999999999999"},
    {"NonAsciiDigits", "wait:\xd9\xa3", false, 1, "wait:\xd9\xa3"},
    {"AccentedWord", "M\xc3\xa9m", false, 1, "M\xc3\xa9m"},
    {"ListingFormNotAcceptedByDefault", "0100: 86", false, 1, "0100:"},
    {"ListingBadByte", "0100: 86 8G", true, 1, "8G"},
    {"ListingByteTooLong", "0100: 86\n0101: 123", true, 2, "123"},
    {"ListingAddressTooLong", "10000: 86", true, 1, "10000:"},
    {"NmiIsNotAPrefix", "NMIX", false, 1, "NMIX"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyScriptError, ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeyScriptErrorText, NamesLineTokenAndReason)
{
    // The third argument is the number of the text's first line: Mem is on 10, the empty line is
    // 11 and foo is on 12.
    const KeyScript script = keyscript::parse("Mem\n\nfoo", {}, 10);
    EXPECT_EQ(script.error.message(), "line 12: \"foo\": not a key name, hexadecimal digits or wait:N");
    // The window says the same in French.
    EXPECT_EQ(script.error.messageFrench(),
              "ligne 12 : « foo » : ni un nom de touche, ni des chiffres hexadécimaux, ni wait:N");
    const KeyScript byte = keyscript::parse("0100: 8G", {true});
    EXPECT_EQ(byte.error.messageFrench(),
              "ligne 1 : « 8G » : pas un octet (un ou deux chiffres hexadécimaux)");
}

// Lines ending in CR LF, a lone CR or LF are numbered as an editor shows
// them.
TEST(KeyScriptErrorText, LineEndsOfEverySystemCount)
{
    for (const char *text : {"Mem\r\nGo\r\nfoo", "Mem\rGo\rfoo", "Mem\nGo\nfoo", "Mem\r\n\rfoo"}) {
        const KeyScript script = keyscript::parse(text);
        EXPECT_EQ(script.error.line, 3) << text;
    }
}

// A script of many keys costs its items and little more: one item is 16
// bytes.
TEST(KeyScriptSize, ItemsAreSmall)
{
    EXPECT_LE(sizeof(KeyScriptItem), 16u);
    // One word of 100,000 digits gives as many items, about 1.6 MB at 16 bytes each.
    const KeyScript script = keyscript::parse(std::string(100000, '7'));
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.items.size(), 100000u);
    EXPECT_EQ(script.items.back().name(), "7");
}

TEST(KeyScriptListing, Recognised)
{
    struct Case
    {
        const char *text;
        bool listing;
    };
    // At least one listing line is needed, with nothing beside such lines but blanks and comments.
    // A single line of keys makes the answer false, although parse takes the same mixture when its
    // listing flag is set.
    const Case cases[] = {
        {"0100: 86 2A C6 05", true},
        {"# program\n0100: 86 2A\n\n0102: 3F\n", true},
        {"0100 : 86", true},
        {"", false},
        {"# only a comment", false},
        {"Mem 0100 86", false},
        {"0100: 86\nGo 0100 Go", false},
        {"wait:5", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyscript::looksLikeListing(c.text), c.listing) << c.text;
}

// tarrasm's own listing, as the assembler writes it, is typed as its
// addresses and bytes; the source text, the title, EQU lines and lines
// without bytes type nothing.
TEST(KeyScriptListing, TarrasmListingIsTypedAsItsBytes)
{
    AssemblerOptions options;
    // The comment in this source holds 0100: FF FF, which looks like a listing line. It reappears
    // in the listing's source text and must not be typed.
    const AssemblerResult assembled = CAssembler(options).assemble(
        " NAM demo listing\n"
        "* a comment: 0100: FF FF\n"
        "count   EQU 5\n"
        "        ORG $0100\n"
        "start   LDA #count   ; 86 05\n"
        "        FCB 1,2,3,4,5,6,7\n"
        "        PAGE\n"
        "        SWI\n"
        "        ORG $0200\n"
        "        FDB start\n");
    ASSERT_TRUE(assembled.ok());
    const std::string listing = formatListing(assembled);
    // This check and the next make sure that the title with its blank line and the form feed from
    // PAGE are really in the text, so the parse below has to pass over them.
    ASSERT_NE(listing.find("demo listing\n\n"), std::string::npos) << listing;
    ASSERT_NE(listing.find('\f'), std::string::npos) << listing;
    EXPECT_TRUE(keyscript::looksLikeAssemblerListing(listing)) << listing;
    // The two recognisers exclude each other here, while parse with the listing flag reads both
    // layouts.
    EXPECT_FALSE(keyscript::looksLikeListing(listing));
    const KeyScript script = keyscript::parse(listing, {true});
    ASSERT_TRUE(script.ok()) << script.error.message();
    // 0100: 86 05, then 01..05 on the FCB line and 06 07 on its
    // continuation, 3F (SWI): one Mem for the run from 0100; 0200: 01 00.
    EXPECT_EQ(names(script),
              "Mem 0 1 0 0 8 6 inc 0 5 inc 0 1 inc 0 2 inc 0 3 inc 0 4 inc 0 5 inc 0 6 inc 0 7 inc "
                             "3 F inc Mem 0 2 0 0 0 1 inc 0 0 inc");
    // Without listing lines accepted, it is not a key script.
    EXPECT_FALSE(keyscript::parse(listing).ok());
}

TEST(KeyScriptListing, OnlyTheWholeListingLayoutCounts)
{
    struct Case
    {
        const char *text;
        bool listing;
    };
    // The layout is a line number in five columns, two blanks, a four-digit address, two blanks
    // and two-digit bytes; a continuation line leaves the number out. Any line that does not fit
    // makes the whole text fail, apart from a title at the top.
    const Case cases[] = {
        {"    1  0100  86 05           start LDA #5\n", true},
        {"    1  0100  86 05 01 02 03  x FCB 1\n       0105  04\n", true},
        {"    1                        * comment\n    2  =0005                 n EQU 5\n", true},
        {"Title\n\n    1  0100  86 05\n", true},
        {"Title\n    1  0100  86 05\n", false},              // a title is followed by a blank line
        {"    1  0100  86 05\nGo 0100 Go\n", false},         // keys after the listing
        {"    1  0100  86 5\n", false},                       // bytes are two digits
        {"    1  0100 86 05\n", false},                       // columns out of place
        {"1  0100  86 05\n", true},                           // 5-column number with no padding is still read
        {"       0105  04\n", true},
        {"0100: 86 05\n", false},
        {"Mem 0100 86\n", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyscript::looksLikeAssemblerListing(c.text), c.listing) << c.text;
}

// A board whose processor never runs: the test plays the machine's part by
// reading the keypad itself and moving the cycle count on.
class FeederPacing : public ::testing::Test
{
protected:
    FeederPacing()
    {
        board.createChips();
        board.finishAssembly();
        // Port A data selected, port B selecting keypad row 0.
        board.pia->cra = 0x04;
        // Bit 2 of a PIA control register selects the data register instead of the direction
        // register. With it clear, the read in readRow would reach the direction register and not
        // the keypad.
        board.pia->crb = 0x04;
    }

    // Times are absolute and must rise from call to call, as the cycle count of a running board
    // does.
    void at(int64_t cycles)
    {
        board.totalCycles = cycles;
        feeder.service(board);
    }
    // The machine reads keypad row `row` (a port A data read).
    void readRow(uint8_t row)
    {
        // The feeder learns of the read at the next at(), so a gap is counted from that call and
        // not from the read itself.
        board.pia->orb = row;
        board.bus.readByte(CBoard::piaBase);
    }
    // The keys now given to the machine in that row, one bit each; 0 means that none is pending.
    uint8_t row(int index) const { return board.pia->keyRow[index]; }

    LogCapture quiet; // no ROM in this board: the bus reports nothing, but stay safe
    CBoard board;
    CKeyFeeder feeder;
};

TEST_F(FeederPacing, NextKeyOnlyAfterReadAndGap)
{
    // The gap is 1000 cycles. The read of 1 is seen at 5100, so 2 is due at 6100. Its read is seen
    // at 6200, so the wait starts at 7200 and ends 5000 cycles later, at 12200.
    feeder.start(keyscript::parse("1 2 wait:5 3").items, 1000);
    at(100);
    EXPECT_EQ(row(0), 0x20) << "the first key is given at once";
    EXPECT_EQ(feeder.completed(), 0);
    at(5000);
    EXPECT_EQ(row(0), 0x20) << "nothing more while the key is unread";
    readRow(0);
    at(5100);
    EXPECT_EQ(feeder.completed(), 1);
    EXPECT_EQ(row(0), 0) << "the gap comes before the next key";
    at(6099);
    EXPECT_EQ(row(0), 0);
    at(6100);
    EXPECT_EQ(row(0), 0x10) << "the second key after the gap";
    readRow(0);
    at(6200);
    at(7200); // the gap ends: the wait starts
    EXPECT_EQ(feeder.current()->name(), "wait:5");
    at(12199);
    EXPECT_EQ(row(0), 0);
    EXPECT_FALSE(feeder.finished());
    at(12200);
    EXPECT_EQ(row(0), 0x08) << "the key after a wait is given when it ends";
    // The wait counts as an item: 1, 2 and wait:5 are done, while 3 is given but not yet read.
    EXPECT_EQ(feeder.completed(), 3);
    readRow(0);
    at(12300);
    EXPECT_TRUE(feeder.finished()) << "the last key read, no gap needed after it";
    EXPECT_EQ(feeder.completed(), feeder.total());
    // The read that took the last key does not count as waiting for more; that takes a further
    // read.
    EXPECT_FALSE(feeder.machineWaitingAfterScript(board));
    readRow(1);
    EXPECT_TRUE(feeder.machineWaitingAfterScript(board)) << "a keypad read after the end";
}

TEST_F(FeederPacing, AKeyOfAnotherRowReadDoesNotCount)
{
    // Mem sits in row 2, so reads of rows 0 and 1 leave it pending. With a gap of 0, the same
    // service that sees Mem read also gives the 1.
    feeder.start(keyscript::parse("Mem 1").items, 0);
    at(0);
    EXPECT_EQ(row(2), 0x01);
    readRow(0);
    readRow(1);
    at(10);
    EXPECT_EQ(feeder.completed(), 0);
    EXPECT_EQ(row(0), 0);
    readRow(2);
    at(20);
    EXPECT_EQ(row(0), 0x20);
}

TEST_F(FeederPacing, ButtonsActAtOnceThenTheGap)
{
    feeder.start(keyscript::parse("Rst 5").items, 300);
    // A known value in PC lets the reset show. A button has no keypad read to wait for, so its gap
    // runs from the service that pressed it: 50 + 300 = 350.
    board.cpu.registers()->PC = 0x1234;
    at(50);
    EXPECT_EQ(board.cpu.pc(), board.bus.readWord(CBoard::resetVector)) << "Rst resets the processor";
    EXPECT_EQ(row(0), 0);
    at(349);
    EXPECT_EQ(row(0), 0);
    at(350);
    EXPECT_EQ(row(0), 0x02);
}

TEST_F(FeederPacing, LastWaitMustRunOut)
{
    // The wait begins at the first service, not at start(): 1000 + 2000 = 3000.
    feeder.start(keyscript::parse("wait:2").items);
    at(1000);
    at(2999);
    EXPECT_FALSE(feeder.finished());
    at(3000);
    EXPECT_TRUE(feeder.finished());
}

TEST_F(FeederPacing, CancelStopsAndLeavesAGivenKey)
{
    feeder.start(keyscript::parse("1 2 3").items, 0);
    at(0);
    // With a gap of 0, key 2 would otherwise appear at 10, once key 1 is read. A cancelled feeder
    // counts as finished, yet it does not report the machine as waiting, even after a read.
    feeder.cancel();
    EXPECT_TRUE(feeder.finished());
    EXPECT_TRUE(feeder.cancelled());
    EXPECT_EQ(feeder.current(), nullptr);
    readRow(0);
    at(10);
    EXPECT_EQ(row(0), 0) << "nothing given after a cancel";
    EXPECT_FALSE(feeder.machineWaitingAfterScript(board));
}

TEST_F(FeederPacing, EmptyScriptFinishesAtFirstService)
{
    feeder.start({});
    // The end is noticed in service(), so even an empty script is unfinished until the first call.
    EXPECT_FALSE(feeder.finished());
    at(0);
    EXPECT_TRUE(feeder.finished());
    readRow(0);
    EXPECT_TRUE(feeder.machineWaitingAfterScript(board));
}

} // namespace

namespace {

// The built-in monitor reading a pasted listing and running it, keys given
// one at a time as the monitor takes them.
TEST(FeederOnTheMonitor, EntersAndRunsAListing)
{
    CBoard board;
    ASSERT_TRUE(memoryimage::assembleBoard(board, TARRA_ROM_IMAGE_PATH));
    // The bytes are LDA #$2A, LDB #$05 and SWI, which hands control back to the monitor. The wait
    // leaves the program 30,000 cycles before Reg and inc bring up A.
    const std::string text = "0100: 86 2A C6 05\n0104: 3F\nGo 0100 Go\nwait:30\nReg inc\n";
    // Just the two listing lines are tried, since the full text also holds keys and would not be
    // recognised as a listing.
    ASSERT_TRUE(keyscript::looksLikeListing("0100: 86 2A C6 05\n0104: 3F"));
    CKeyFeeder feeder(keyscript::parse(text, {true}).items);
    // Mem and four digits, three items for each of four bytes, three more for 3F, which follows on
    // at 0104 without a Mem, then Go, four digits, Go, the wait, Reg and inc: 29 items, 28 of them
    // keys.
    ASSERT_EQ(feeder.total(), 1 + 4 + 3 * 4 + 3 + 1 + 4 + 1 + 1 + 1 + 1);
    int64_t waitingSince = -1;
    // The feeder is serviced after each step of the board, so a keypad read is noticed at once. If
    // the monitor stops taking keys, the cycle limit ends the loop with waitingSince still at -1,
    // and the check below names the item where it stuck.
    while (board.totalCycles < 20000000 && waitingSince < 0) {
        board.iterate();
        feeder.service(board);
        if (feeder.machineWaitingAfterScript(board))
            waitingSince = board.totalCycles;
    }
    ASSERT_GE(waitingSince, 0) << "stuck at item " << feeder.completed() << " of " << feeder.total();
    const uint8_t program[] = {0x86, 0x2A, 0xC6, 0x05, 0x3F};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board.bus.readByte(uint16_t(0x100 + i)), program[i]) << i;
    // Let the monitor draw its display once more, then read it as the
    // window would: A as the program left it.
    for (int i = 0; i < 20000; ++i)
        board.iterate();
    EXPECT_EQ(shapeText(board.pia->digit), "---A 2A");
    // 28 keys with a 20 ms gap between each two, and a 30 ms wait: the
    // script cannot have been quicker.
    EXPECT_GT(waitingSince, 27 * 20000 + 30000);
}

} // namespace
