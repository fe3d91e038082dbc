// One pass of the assembler over the whole program, shared by the files that
// implement it: pass.cpp (lines, labels, emission, symbols), statements.cpp
// (where lines come from: files, INCLUDE, macros, conditional assembly),
// directives.cpp (ORG, EQU, FCB ...), operands.cpp (instructions and their
// addressing modes) and registers.cpp (the register names and their codes).
//
// Non-final passes only measure: they guess long forms for values not known
// yet and report nothing. The final pass runs once the layout is stable,
// emits the bytes and reports errors.
#pragma once

#include "assembler.h"
#include "expression.h"
#include "instructions.h"
#include "source.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Symbol
{
    int32_t value = 0;
    bool known = true;
    bool redefinable = false;  // made by SET
    bool address = false;      // a label of a line, not an EQU or SET value
    // Its EQU failed and that error is reported; uses take 0 quietly
    // rather than adding a follow-on error at every use.
    bool broken = false;
    int file = -1;             // -1: given on the command line
    int line = 0;

    bool operator==(const Symbol &o) const { return value == o.value && known == o.known; }
    bool operator!=(const Symbol &o) const { return !(*this == o); }
};

using SymbolTable = std::map<std::string, Symbol>;

// A numbered local label (`1`, `2` ...): defined any number of times, each
// definition valid inside the stretch between two ordinary labels.
struct LocalDefinition
{
    int statement;  // ordinal of the defining statement in the pass
    int scope;      // ordinary labels seen before it
    int32_t value;
    bool known;
};

using LocalLabels = std::map<std::string, std::vector<LocalDefinition>>;

// What one pass learnt, handed to the next.
struct Layout
{
    SymbolTable symbols;
    LocalLabels locals;
    std::vector<int64_t> statementAddresses;  // -1 where not known

    bool sameAs(const Layout &o) const
    {
        return symbols == o.symbols && statementAddresses == o.statementAddresses;
    }
};

struct MacroDefinition
{
    std::string name;
    std::vector<std::string> body;
    std::vector<std::pair<int, int>> bodyLocations;  // (file, line) of each body line
};

std::string upperCase(std::string s);
// "$hhhh" of the low 16 bits.
std::string hex4(int64_t v);
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

class Pass
{
public:
    Pass(SourceStore &sources, const AssemblerOptions &options, const Layout &previous, bool allLong,
         AssemblerResult *output);

    void run();

    Layout layout;
    // A run stops at this many errors: a runaway macro can make one error
    // on each of many thousand lines, none of them telling more, and going
    // on would only cost time.
    static constexpr size_t maximumErrors = 500;
    // A measuring pass is stopped by as many errors as this: it reports
    // none, and a few of its errors may vanish once the layout settles, so
    // only a count far above the final limit ends it early.
    static constexpr size_t maximumMeasuringErrors = 4 * maximumErrors;
    // True when the pass ended early, at its error limit or its size limit:
    // the final pass will end there too.
    bool stoppedEarly() const { return stopReason != Stop::None; }

private:
    // Where the lines of the pass come from: a file, or a macro's body.
    struct Frame
    {
        int file = -1;                          // file frames: index in the store
        const MacroDefinition *macro = nullptr; // macro frames
        std::vector<std::string> arguments;
        std::string unique;                     // what \@ stands for in this expansion
        size_t next = 0;                        // next line to read
        int lastFile = -1, lastLine = 0;        // where the last line read was written
    };

    // An open IF: whether its lines are assembled, and where it started.
    struct Condition
    {
        bool taking;
        bool parentTaking;
        bool elseSeen;
        size_t frameDepth;
        int file, line;
    };

    SourceStore &sources;
    const AssemblerOptions &options;
    const Layout &previous;
    const bool allLong;
    AssemblerResult *output;
    const bool final;

    int64_t pc = 0;
    bool pcKnown = true;
    int directPage = 0;
    bool directPageStated = false;  // a SETDP was seen
    bool fileEnded = false;         // END: the rest of this file is not read

    std::vector<Frame> frames;
    std::vector<Condition> conditions;
    std::map<std::string, MacroDefinition> macros;
    MacroDefinition *recording = nullptr;  // between MACRO and its ENDM
    MacroDefinition discarded;             // swallows the body of a refused definition
    size_t recordingDepth = 0;             // frames open when the MACRO was read
    int recordingNesting = 0;              // MACROs inside the definition
    int recordingFile = 0, recordingLine = 0;
    int expansions = 0;

    // Ordinary labels so far, and the last one: numbered local labels live
    // between two of them, @name belongs to the last one.
    int scope = 0;
    std::string scopeLabel;

    // State of the statement being assembled.
    int statement = -1;
    int lineFile = 0;
    int lineNumber = 0;
    bool inMacro = false;
    int64_t lineStart = 0;
    bool lineFailed = false;
    bool overflowReported = false;
    bool overlapReported = false;
    bool conditionMode = false;  // IF: only symbols defined above count
    size_t errorCount = 0;       // errors of this pass, reported or not
    size_t expandedBytes = 0;    // text produced by macro expansion in this pass
    enum class Stop { None, Errors, Size };
    Stop stopReason = Stop::None;
    ListingLine listing;

    // ---- errors and emission (pass.cpp) ----
    bool error(const std::string &message, size_t column = std::string::npos);
    bool errorAt(int file, int line, const std::string &message);
    std::vector<std::string> errorContext() const;
    std::string where(int file, int line) const;
    void emit(int value);
    void emitWord(int64_t value);
    void emitOpcode(int code);
    static int opcodeLength(int code) { return code >> 8 ? 2 : 1; }

    // ---- symbols and expressions (pass.cpp) ----
    std::string scopedName(const std::string &name) const;
    bool lookup(const std::string &name, ExpressionValue &result, std::string &message);
    int64_t shiftSincePreviousPass() const;
    bool lookupLocal(const std::string &number, bool forward, ExpressionValue &result, std::string &message);
    bool evaluate(SourceCursor &cursor, ExpressionValue &value);
    bool inRange(const ExpressionValue &v, int64_t low, int64_t high, const char *what);
    void define(const std::string &name, int64_t value, bool known, bool redefinable, bool address = true);
    void defineLocal(const std::string &number);
    void openScope(const std::string &label);

    // ---- lines (pass.cpp) ----
    using Fields = LineFields;
    bool splitFields(const std::string &text, Fields &fields) { return splitLineFields(text, fields); }
    size_t operandFieldEnd(const std::string &text, size_t start, const std::string &mnemonic) const
    {
        return ::operandFieldEnd(text, start, mnemonic, macros.find(mnemonic) != macros.end());
    }
    void processStatement(const std::string &text);
    void assembleStatement(const std::string &text, const Fields &fields);
    bool checkOperandEnd(SourceCursor &cursor);

    // ---- where lines come from (statements.cpp) ----
    void readSources();
    void closeFrame();
    bool handleConditional(const Fields &fields, SourceCursor &cursor);
    bool skipping() const { return !conditions.empty() && !conditions.back().taking; }
    bool recordMacroLine(const std::string &text);
    void startMacro(const Fields &fields, SourceCursor &cursor);
    bool callMacro(const Fields &fields, SourceCursor &cursor);
    void includeFile(SourceCursor &cursor);
    bool expandMacroLine(const Frame &frame, const std::string &line, std::string &out);
    void stopPass(Stop reason);

    // ---- directives (directives.cpp) ----
    // Returns false when the mnemonic is not a directive.
    bool assembleDirective(const std::string &name, const std::string &label, SourceCursor &cursor);
    bool assembleListingDirective(const std::string &name, SourceCursor &cursor);
    bool checkBlock(const ExpressionValue &count);
    void assembleData(bool words, SourceCursor &cursor);
    void assembleString(SourceCursor &cursor, bool lastBitSet);
    void assembleFill(SourceCursor &cursor);
    void assembleAlign(SourceCursor &cursor);

    // ---- instructions and addressing modes (operands.cpp) ----
    void assembleInstruction(const InstructionForms &f, const std::string &name, SourceCursor &cursor);
    void assembleBranch(const InstructionForms &f, SourceCursor &cursor);
    bool readWord(SourceCursor &cursor, std::string &word);
    void assembleRegisterPair(const InstructionForms &f, const std::string &name, SourceCursor &cursor);
    void assembleStackList(const InstructionForms &f, SourceCursor &cursor);
    void assembleMemoryOperand(const InstructionForms &f, const std::string &name, SourceCursor &cursor);
    void assembleDirectOrExtended(const InstructionForms &f, const std::string &name, char force,
                                  const ExpressionValue &address);
    bool assembleIndexed(int code, bool indirect, char force, int accumulator, bool hasOffset,
                         const ExpressionValue &offset, SourceCursor &cursor);
    bool assembleProgramCounterIndexed(int code, bool relative, int indirectBit, char force,
                                       const ExpressionValue &operand, bool longOnly);
};

// A numbered local label: `1`, `20`.
bool isLocalNumber(const std::string &name);

