// Expressions of the assembler's operand field.
//
// Numbers: decimal, $hex (or 0x hex), %binary, 'c' or 'c (one character:
// the classic form has only the opening quote), `1B`/`1F` for numbered
// local labels. `*` alone
// is the address of the line being assembled. Operators, loosest first:
// | ^ & (<< >>) (+ -) (* / %), then unary - ~ + and parentheses. Values are
// 32-bit signed; every operation wraps there, so no input can overflow.
// A value built on a symbol the assembler has not met yet is "unknown": the
// pass goes on with a guess and a later pass settles it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A read position in one source line. The operand ends at `end` (where the
// operand field ended at a blank: the rest is a comment), at the end of the
// line or at a ';' comment.
struct SourceCursor
{
    const std::string &text;
    size_t pos = 0;
    size_t end;

    SourceCursor(const std::string &line, size_t start) : text(line), pos(start), end(line.size()) {}

    bool atEnd() const { return pos >= end; }
    char peek(size_t ahead = 0) const { return pos + ahead < end ? text[pos + ahead] : '\0'; }
    void skipBlanks()
    {
        while (pos < end && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
    }
    // True at the end of the operand: nothing left but blanks and a comment.
    bool atOperandEnd()
    {
        skipBlanks();
        return atEnd() || text[pos] == ';';
    }
};

struct ExpressionValue
{
    int64_t value = 0;
    bool known = true;
};

struct ExpressionContext
{
    int64_t location = 0;      // value of `*`
    bool locationKnown = true;
    // Looks a symbol up; returns false (and sets error) when it is not defined.
    std::function<bool(const std::string &name, ExpressionValue &result, std::string &error)> symbol;
    // Looks up a numbered local label: `1B` (the last `1` up to this line)
    // or `1F` (the next one after it).
    std::function<bool(const std::string &number, bool forward, ExpressionValue &result, std::string &error)>
        localLabel;
    // Every binary operator binds alike, applied left to right.
    bool leftToRight = false;
};

bool isSymbolStart(char c);
bool isSymbolChar(char c);
// The value of a digit in any base up to 16 (either case), or -1.
int digitValue(char c);

// Parses one expression at the cursor. On failure returns false with a
// message in `error`; the cursor is then left somewhere inside the operand.
bool parseExpression(SourceCursor &cursor, const ExpressionContext &context, ExpressionValue &result,
                     std::string &error);
