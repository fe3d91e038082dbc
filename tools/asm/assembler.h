// CAssembler: the engine of tarrasm, our 6809 cross-assembler.
//
// Source in Motorola syntax goes in, a 64 KB memory picture with the bytes
// each line emitted comes out, with every error tagged by its file, line
// and, where it helps, column. Sizes that depend on values defined further
// down (direct or extended, 5-, 8- or 16-bit index offsets) are settled by
// repeating the pass until no label moves; then a last pass emits the bytes
// and reports errors. Macros, INCLUDE and conditional assembly are worked
// out inside each pass, so a pass sees the program exactly as the final
// one will. Nothing here touches files or streams: INCLUDE goes through a
// reader the caller supplies, so tests and the fuzzer run it in-process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct AssemblerError
{
    AssemblerError() = default;
    AssemblerError(int line, std::string message, std::string file = std::string())
        : line(line), message(std::move(message)), file(std::move(file))
    {
    }

    int line = 0;  // 1-based; 0 for an error of the whole program
    std::string message;
    std::string file;   // the source the line belongs to ("" for an unnamed source)
    int column = 0;     // 1-based where it helps, else 0
    // Where the line came from, innermost first: "included from a.asm:3",
    // "in macro PRINT called at a.asm:12".
    std::vector<std::string> context;
};

struct ListingLine
{
    int line = 0;              // 1-based line in its file
    std::string text;          // the line as assembled (macro parameters replaced)
    bool hasAddress = false;   // false for comments, blank lines, EQU/SET
    uint16_t address = 0;
    bool hasValue = false;     // EQU, SET: the value takes the address column
    int32_t value = 0;
    std::vector<uint8_t> bytes;
    bool newPage = false;      // PAGE, EJECT: a form feed after this line
    int blankLines = 0;        // SPC n: empty lines after this line
};

// The bytes one source line put in memory: where they are and which line of
// which file wrote them. A macro's bytes belong to the line that calls it
// (the body is shared by every call, the call is where the reader is), an
// included file's to its own lines.
struct LineMapEntry
{
    uint16_t address = 0;
    uint16_t size = 0;  // bytes emitted from address on
    int file = 0;       // index in AssemblerResult::files
    int line = 0;       // 1-based
};

struct AssemblerResult
{
    std::vector<AssemblerError> errors;
    std::vector<uint8_t> memory = std::vector<uint8_t>(65536, 0);
    std::vector<bool> written = std::vector<bool>(65536, false);
    int lowest = -1;   // lowest and highest emitted address, -1 when nothing was emitted
    int highest = -1;
    std::map<std::string, int32_t> symbols;
    std::vector<ListingLine> listing;
    std::string title;     // NAM or TTL, for the listing's head
    int listingWidth = 0;  // LLEN: longest listing line, 0 for no limit
    int entry = -1;    // operand of END, -1 without one
    // Every file read (the sources given, then the INCLUDEd ones in the order
    // first met), and the bytes of each line, in the order emitted.
    std::vector<std::string> files;
    std::vector<LineMapEntry> lineMap;
    int passes = 0;

    bool ok() const { return errors.empty(); }
};

// One source file given to the assembler: its name (for errors, and the
// folder INCLUDE looks in) and its text.
struct SourceText
{
    std::string name;
    std::string text;
};

struct AssemblerOptions
{
    // Symbols given from outside (tarrasm -D NAME=VALUE), defined before
    // the first line.
    std::map<std::string, int32_t> defines;
    // Binary operators all bind alike and apply strictly left to right, as
    // some old assemblers did: 2+3*4 is 20.
    bool leftToRight = false;
    // Reads an INCLUDE file by path; false with a message when it cannot.
    // Without a reader, INCLUDE is an error.
    std::function<bool(const std::string &path, std::string &text, std::string &error)> readFile;
    // Keep every line's text and bytes for a listing. Without a listing to
    // write, they would only cost memory (a macro-heavy source expands to
    // far more text than it holds).
    bool keepListing = true;
};

class CAssembler
{
public:
    CAssembler() = default;
    explicit CAssembler(AssemblerOptions options) : options(std::move(options)) {}

    AssemblerResult assemble(const std::string &source) const;
    // Several files assembled as one program, in order.
    AssemblerResult assemble(const std::vector<SourceText> &sources) const;

private:
    AssemblerOptions options;
};

// Splits source text into lines (LF or CR LF).
std::vector<std::string> splitSourceLines(const std::string &source);

// How the assembler reads the fields of one line, for the tools that show
// source (an editor's colours) as the assembler sees it.
struct LineFields
{
    std::string label;     // "" when none
    std::string mnemonic;  // upper case; "" when none
    size_t mnemonicStart = 0;
    size_t operandStart = 0;
    bool bad = false;      // not a statement; `label` holds the message, mnemonicStart the column
};
// False for a comment line or an empty one (no fields at all).
bool splitLineFields(const std::string &text, LineFields &fields);
// Where the operand field that starts at `start` ends; what follows is a
// comment. `isMacro`: the mnemonic names a macro (its operands are read
// even when an instruction of that name takes none).
size_t operandFieldEnd(const std::string &text, size_t start, const std::string &mnemonic, bool isMacro = false);
// Directives and other words that can never be a macro's name.
bool isReservedWord(const std::string &upperName);
