// The symbol table: tarrasm's symbol files, several names per address, the
// monitor's symbols always there, malformed files refused whole.
#include "symboltable.h"

#include "assembler.h"
#include "builtinmonitor.h"
#include "output.h"

#include "hexnumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Exact match on the whole name. It is used where other names may share the address and their
// order is not the point.
bool contains(const Names &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Six of these symbols fit in 16 bits; MINUS (-2) and BIG ($12345) do not. ALIAS is an EQU on
// LOOP, so two names land on one address: LDX #TABLE takes three bytes, which puts both at 0103.
const char program[] =
    "        ORG  $0100\n"
    "START   LDX  #TABLE\n"
    "LOOP    LDA  ,X+\n"
    "        BNE  LOOP\n"
    "DONE    SWI\n"
    "COUNT   EQU  12\n"
    "MINUS   EQU  -2\n"
    "BIG     EQU  $12345\n"
    "TABLE   FCB  1,2,0\n"
    "ALIAS   EQU  LOOP\n"
    "        END  START\n";

TEST(SymbolTable, ReadsWhatTarrasmWrites)
{
    // The text comes from the real assembler and formatter, so a change of layout in formatSymbols
    // that the reader cannot follow fails here.
    const AssemblerResult result = CAssembler().assemble(program);
    ASSERT_TRUE(result.errors.empty());
    CSymbolTable table;
    FileError error;
    ASSERT_TRUE(table.readText(formatSymbols(result), &error)) << error.text;
    int addresses = 0;
    for (const auto &symbol : result.symbols) {
        const std::string &name = symbol.first;
        // A value outside 0000-FFFF is legal in the file but is no address: the read succeeds and
        // the name stays unknown to addressOf.
        if (symbol.second < 0 || symbol.second > 0xFFFF) {
            EXPECT_FALSE(table.addressOf(name).has_value()) << symbol.first;
            continue;
        }
        ++addresses;
        EXPECT_EQ(table.addressOf(name), std::optional<uint16_t>(uint16_t(symbol.second))) << symbol.first;
        EXPECT_TRUE(contains(table.namesAt(uint16_t(symbol.second)), name)) << symbol.first;
    }
    // Comparing the counts shows that MINUS and BIG were left out of the program's symbols, not
    // stored under a truncated address.
    EXPECT_EQ(int(table.programSymbols().size()), addresses);
    // LOOP and ALIAS share an address: both names, sorted.
    const uint16_t loop = *table.addressOf("LOOP");
    // ALIAS is defined after LOOP but listed first, so the order is by name and not by place in
    // the file.
    EXPECT_EQ(table.namesAt(loop), (Names{"ALIAS", "LOOP"}));
}

TEST(SymbolTable, ProgramNamesComeBeforeTheMonitors)
{
    CSymbolTable table;
    // Taken before any file is read, so this is the monitor's own address for RPC. The dereference
    // relies on the monitor defining that name.
    const uint16_t savedPc = *table.addressOf("RPC");
    // The two lines clash with the monitor in both directions: a known name gets a new address,
    // and a known address gets a new name.
    ASSERT_TRUE(table.readText("RPC EQU $0200\nMYPC EQU $" + hexnumber::word(savedPc) + "\n", nullptr));
    EXPECT_EQ(table.addressOf("RPC"), std::optional<uint16_t>(0x0200));
    EXPECT_EQ(table.namesAt(savedPc).at(0), "MYPC");
    // The monitor's RPC is still listed at its old address, although addressOf("RPC") now answers
    // 0200.
    EXPECT_TRUE(contains(table.namesAt(savedPc), "RPC"));
    // Clearing uncovers the monitor's RPC again, so the program's definition hid it without
    // overwriting it.
    table.clearProgramSymbols();
    EXPECT_EQ(table.addressOf("RPC"), std::optional<uint16_t>(savedPc));
    EXPECT_FALSE(table.addressOf("MYPC").has_value());
}

TEST(SymbolTable, AcceptsTheLayoutsAnAssemblerAllows)
{
    CSymbolTable table;
    // One text mixes CRLF ends, both comment marks, leading blanks, a lower-case equ, a trailing
    // comment and a last line with no line end. -$0001 and 65536 lie just outside the two ends of
    // the address range.
    ASSERT_TRUE(table.readText("* comment\r\n; another\r\n\r\n  lower equ 10 ; ten\r\nHEX EQU $00ff\r\n"
                               "NEG EQU -$0001\r\nDEC EQU 65535\r\nTOOBIG EQU 65536\r\n_a.b@$1 EQU $7",
                               nullptr));
    EXPECT_EQ(table.addressOf("lower"), std::optional<uint16_t>(10));
    EXPECT_EQ(table.addressOf("HEX"), std::optional<uint16_t>(0xFF));
    EXPECT_EQ(table.addressOf("DEC"), std::optional<uint16_t>(0xFFFF));
    EXPECT_EQ(table.addressOf("_a.b@$1"), std::optional<uint16_t>(7));
    EXPECT_FALSE(table.addressOf("NEG").has_value());
    EXPECT_FALSE(table.addressOf("TOOBIG").has_value());
}

TEST(SymbolTable, MalformedFileIsReportedAndReplacesNothing)
{
    // The message is a fragment to be found in the error text, so a row may leave out the line
    // prefix; the line number is checked on its own.
    struct Case
    {
        const char *text;
        int line;
        const char *message;
    };
    const Case cases[] = {
        {"A EQU $1\n1B EQU $2\n", 2, "ligne 2 : nom de symbole « 1B » invalide"},
        {"A EQU $1\nB = $2\n", 2, "ligne 2 : « EQU » attendu après « B »"},
        {"A\n", 1, "« EQU » attendu après « A »"},
        {"A EQU\n", 1, "valeur attendue après « EQU »"},
        {"\n\nA EQU $12G4\n", 3, "ligne 3 : valeur « $12G4 » illisible"},
        {"A EQU 12AB\n", 1, "valeur « 12AB » illisible"},
        {"A EQU $\n", 1, "illisible"},
        {"A EQU $1 $2\n", 1, "texte en trop : « $2 »"},
        {"A EQU $1\r\nB EQU $2\r\nA EQU $3\r\n", 3, "ligne 3 : « A » déjà défini ligne 1 avec une autre valeur"},
        {"A-B EQU 1\n", 1, "nom de symbole « A-B » invalide"},
    };
    for (const Case &c : cases) {
        CSymbolTable table;
        // KEEP stands for an earlier good load. Several rows have a valid line before the bad one,
        // so storing symbols while parsing would show up as a lost KEEP or an extra A.
        ASSERT_TRUE(table.readText("KEEP EQU $0123\n", nullptr));
        FileError error;
        EXPECT_FALSE(table.readText(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.text.find(c.message), std::string::npos) << error.text;
        EXPECT_EQ(table.addressOf("KEEP"), std::optional<uint16_t>(0x0123)) << c.text;
        EXPECT_EQ(table.programSymbols().size(), 1u) << c.text;
    }
}

TEST(SymbolTable, SameNameTwiceWithTheSameValueIsHarmless)
{
    CSymbolTable table;
    // $10 and 16 are the same number, so the second line is no conflict and must not list the name
    // twice.
    ASSERT_TRUE(table.readText("A EQU $10\nA EQU 16\n", nullptr));
    EXPECT_EQ(table.namesAt(0x10), Names{"A"});
}

TEST(SymbolTable, MissingFileIsReported)
{
    CSymbolTable table;
    FileError error;
    EXPECT_FALSE(table.readFile("/nonexistent/x.sym", &error));
    EXPECT_EQ(error.text, "fichier introuvable");
    // A device of zeros is no symbol file: refused after its first block.
    EXPECT_FALSE(table.readFile("/dev/zero", &error));
    EXPECT_EQ(error.text, "pas un fichier texte : octet nul à la ligne 1");
}

TEST(SymbolTable, MonitorSymbolsAreAlwaysKnownAndOnlyItsAddresses)
{
    const CSymbolTable &monitor = CSymbolTable::builtinMonitor();
    ASSERT_FALSE(monitor.monitorSymbols().empty());
    EXPECT_TRUE(monitor.programSymbols().empty());
    // The reset vector's target, as the compiled-in image holds it.
    const uint16_t reset = uint16_t(builtinmonitor::image[0x7FE] << 8 | builtinmonitor::image[0x7FF]);
    EXPECT_FALSE(monitor.namesAt(reset).empty());
    // Constants of the monitor (key codes, segment patterns) would name
    // bytes of the user's program.
    for (const CSymbolTable::Symbol &symbol : monitor.monitorSymbols())
        EXPECT_GE(symbol.address, 0x0780) << symbol.name;
    // A newly made table knows the monitor's symbols without loading anything.
    CSymbolTable fresh;
    EXPECT_EQ(fresh.monitorSymbols().size(), monitor.monitorSymbols().size());
    EXPECT_EQ(fresh.nameAt(reset), monitor.nameAt(reset));
}

} // namespace
