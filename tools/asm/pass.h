// One pass of the assembler over the whole source, shared by the files that
// implement it: pass.cpp (lines, labels, emission, symbols), directives.cpp
// (ORG, EQU, FCB ...), operands.cpp (instructions and their addressing
// modes) and registers.cpp (the register names and their codes).
//
// Non-final passes only measure: they guess long forms for values not known
// yet and report nothing. The final pass runs once the layout is stable,
// emits the bytes and reports errors.
#pragma once

#include "assembler.h"
#include "expression.h"
#include "instructions.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Symbol
{
    int32_t value = 0;
    bool known = true;
    bool redefinable = false;  // made by SET
    int line = 0;

    bool operator==(const Symbol &o) const { return value == o.value && known == o.known; }
    bool operator!=(const Symbol &o) const { return !(*this == o); }
};

using SymbolTable = std::map<std::string, Symbol>;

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
    Pass(const std::vector<std::string> &lines, const SymbolTable &previous, const std::vector<bool> &forceLong,
         AssemblerResult *output);

    void run();

    SymbolTable symbols;
    std::vector<int64_t> lineAddresses;
    std::vector<int> lineLengths;

private:
    const std::vector<std::string> &lines;
    const SymbolTable &previous;
    const std::vector<bool> &forceLong;
    AssemblerResult *output;
    const bool final;

    int64_t pc = 0;
    bool pcKnown = true;
    int directPage = 0;
    bool ended = false;

    // State of the line being assembled.
    int lineIndex = 0;
    int64_t lineStart = 0;
    bool lineFailed = false;
    bool overflowReported = false;
    bool overlapReported = false;
    ListingLine listing;

    // ---- errors and emission (pass.cpp) ----
    bool error(const std::string &message);
    void emit(int value);
    void emitWord(int64_t value);
    void emitOpcode(int code);
    static int opcodeLength(int code) { return code >> 8 ? 2 : 1; }

    // ---- symbols and expressions (pass.cpp) ----
    bool lookup(const std::string &name, ExpressionValue &result, std::string &message);
    bool evaluate(SourceCursor &cursor, ExpressionValue &value);
    bool inRange(const ExpressionValue &v, int64_t low, int64_t high, const char *what);
    void define(const std::string &name, int64_t value, bool known, bool redefinable);

    // ---- lines (pass.cpp) ----
    void processLine(int index);
    void assembleLine(const std::string &text);

    // ---- directives (directives.cpp) ----
    // Returns false when the mnemonic is not a directive.
    bool assembleDirective(const std::string &name, const std::string &label, SourceCursor &cursor);
    bool checkBlock(const ExpressionValue &count);
    void assembleData(bool words, SourceCursor &cursor);
    void assembleString(SourceCursor &cursor);
    void assembleFill(SourceCursor &cursor);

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
