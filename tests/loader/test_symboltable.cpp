// The symbol table: tarrasm's symbol files, several names per address, the
// monitor's symbols always there, malformed files refused whole.
#include "symboltable.h"

#include "assembler.h"
#include "builtinmonitor.h"
#include "output.h"

#include <gtest/gtest.h>

namespace {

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
    const AssemblerResult result = CAssembler().assemble(program);
    ASSERT_TRUE(result.errors.empty());
    CSymbolTable table;
    FileError error;
    ASSERT_TRUE(table.readText(QByteArray::fromStdString(formatSymbols(result)), &error)) << error.text.toStdString();
    int addresses = 0;
    for (const auto &symbol : result.symbols) {
        const QString name = QString::fromStdString(symbol.first);
        if (symbol.second < 0 || symbol.second > 0xFFFF) {
            EXPECT_FALSE(table.addressOf(name).has_value()) << symbol.first;
            continue;
        }
        ++addresses;
        EXPECT_EQ(table.addressOf(name), std::optional<uint16_t>(uint16_t(symbol.second))) << symbol.first;
        EXPECT_TRUE(table.namesAt(uint16_t(symbol.second)).contains(name)) << symbol.first;
    }
    EXPECT_EQ(int(table.programSymbols().size()), addresses);
    // LOOP and ALIAS share an address: both names, sorted.
    const uint16_t loop = *table.addressOf(QStringLiteral("LOOP"));
    EXPECT_EQ(table.namesAt(loop), (QStringList{QStringLiteral("ALIAS"), QStringLiteral("LOOP")}));
}

TEST(SymbolTable, ProgramNamesComeBeforeTheMonitors)
{
    CSymbolTable table;
    const uint16_t savedPc = *table.addressOf(QStringLiteral("RPC"));
    ASSERT_TRUE(table.readText(QByteArray("RPC EQU $0200\nMYPC EQU $") + QByteArray::number(savedPc, 16) + "\n", nullptr));
    EXPECT_EQ(table.addressOf(QStringLiteral("RPC")), std::optional<uint16_t>(0x0200));
    EXPECT_EQ(table.namesAt(savedPc).value(0), QStringLiteral("MYPC"));
    EXPECT_TRUE(table.namesAt(savedPc).contains(QStringLiteral("RPC")));
    table.clearProgramSymbols();
    EXPECT_EQ(table.addressOf(QStringLiteral("RPC")), std::optional<uint16_t>(savedPc));
    EXPECT_FALSE(table.addressOf(QStringLiteral("MYPC")).has_value());
}

TEST(SymbolTable, AcceptsTheLayoutsAnAssemblerAllows)
{
    CSymbolTable table;
    ASSERT_TRUE(table.readText("* comment\r\n; another\r\n\r\n  lower equ 10 ; ten\r\nHEX EQU $00ff\r\n"
                               "NEG EQU -$0001\r\nDEC EQU 65535\r\nTOOBIG EQU 65536\r\n_a.b@$1 EQU $7",
                               nullptr));
    EXPECT_EQ(table.addressOf(QStringLiteral("lower")), std::optional<uint16_t>(10));
    EXPECT_EQ(table.addressOf(QStringLiteral("HEX")), std::optional<uint16_t>(0xFF));
    EXPECT_EQ(table.addressOf(QStringLiteral("DEC")), std::optional<uint16_t>(0xFFFF));
    EXPECT_EQ(table.addressOf(QStringLiteral("_a.b@$1")), std::optional<uint16_t>(7));
    EXPECT_FALSE(table.addressOf(QStringLiteral("NEG")).has_value());
    EXPECT_FALSE(table.addressOf(QStringLiteral("TOOBIG")).has_value());
}

TEST(SymbolTable, MalformedFileIsReportedAndReplacesNothing)
{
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
        ASSERT_TRUE(table.readText("KEEP EQU $0123\n", nullptr));
        FileError error;
        EXPECT_FALSE(table.readText(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.text.indexOf(QString::fromUtf8(c.message)), -1) << error.text.toStdString();
        EXPECT_EQ(table.addressOf(QStringLiteral("KEEP")), std::optional<uint16_t>(0x0123)) << c.text;
        EXPECT_EQ(table.programSymbols().size(), 1u) << c.text;
    }
}

TEST(SymbolTable, SameNameTwiceWithTheSameValueIsHarmless)
{
    CSymbolTable table;
    ASSERT_TRUE(table.readText("A EQU $10\nA EQU 16\n", nullptr));
    EXPECT_EQ(table.namesAt(0x10), QStringList{QStringLiteral("A")});
}

TEST(SymbolTable, MissingFileIsReported)
{
    CSymbolTable table;
    FileError error;
    EXPECT_FALSE(table.readFile(QStringLiteral("/nonexistent/x.sym"), &error));
    EXPECT_EQ(error.text, QStringLiteral("fichier introuvable"));
    // A device of zeros is no symbol file: refused after its first block.
    EXPECT_FALSE(table.readFile(QStringLiteral("/dev/zero"), &error));
    EXPECT_EQ(error.text, QStringLiteral("pas un fichier texte : octet nul à la ligne 1"));
}

TEST(SymbolTable, MonitorSymbolsAreAlwaysKnownAndOnlyItsAddresses)
{
    const CSymbolTable &monitor = CSymbolTable::builtinMonitor();
    ASSERT_FALSE(monitor.monitorSymbols().empty());
    EXPECT_TRUE(monitor.programSymbols().empty());
    // The reset vector's target, as the compiled-in image holds it.
    const uint16_t reset = uint16_t(builtinmonitor::image[0x7FE] << 8 | builtinmonitor::image[0x7FF]);
    EXPECT_FALSE(monitor.namesAt(reset).isEmpty());
    // Constants of the monitor (key codes, segment patterns) would name
    // bytes of the user's program.
    for (const CSymbolTable::Symbol &symbol : monitor.monitorSymbols())
        EXPECT_GE(symbol.address, 0x0780) << symbol.name.toStdString();
    CSymbolTable fresh;
    EXPECT_EQ(fresh.monitorSymbols().size(), monitor.monitorSymbols().size());
    EXPECT_EQ(fresh.nameAt(reset), monitor.nameAt(reset));
}

} // namespace
