/*
 * Evaluates one operand expression by recursive descent straight from the source text, with no
 * token list or tree. Binary operators are gathered by strength, each operand goes through its
 * signs to a number, character, location, symbol or parenthesised expression, and values are
 * combined as they are read. Names and numbered labels are resolved through callbacks in the
 * context. A `known` flag travels with each value, so an expression can be read to its end before
 * its symbols are settled. The cursor moves as text is consumed and is not put back on failure.
 */
#include "expression.h"

namespace {

// Deep enough for any real program, shallow enough that nested parentheses
// in hostile input cannot exhaust the stack.
constexpr int maximumDepth = 200;

// Keeps the low 32 bits and reads them as signed, so $FFFFFFFF becomes -1 and $7FFFFFFF+1 becomes
// -2147483648. Callers compute in uint64_t because unsigned overflow is defined.
int64_t wrap32(uint64_t v)
{
    return int64_t(int32_t(uint32_t(v)));
}

// Lives for one parseExpression call and holds references to the caller's cursor, context and
// error text. `depth` is lowered only on success; a failure abandons the whole parse, so the count
// no longer matters.
class Parser
{
public:
    Parser(SourceCursor &cursor, const ExpressionContext &context, std::string &error)
        : cursor(cursor), context(context), error(error)
    {
    }

    bool parse(ExpressionValue &result) { return parseBinary(0, result); }

private:
    SourceCursor &cursor;
    const ExpressionContext &context;
    std::string &error;
    int depth = 0;

    // The first message wins, so outer levels cannot replace the innermost cause. The text must be
    // empty on entry, or the old message stays.
    bool fail(const std::string &message)
    {
        if (error.empty())
            error = message;
        return false;
    }

    // Binding strength of the binary operator at the cursor, 0 when none;
    // `width` receives its length in characters.
    int binaryOperator(char &op, int &width)
    {
        cursor.skipBlanks();
        const char c = cursor.peek();
        const char next = cursor.peek(1);
        width = 1;
        op = c;
        switch (c) {
        case '|': return 1;
        case '^': return 2;
        case '&': return 3;
        case '<':
        case '>':
            // A single < or > is not an operator and ends the expression; only the doubled forms
            // shift.
            if (next != c)
                return 0;
            width = 2;
            return 4;
        case '+':
        case '-': return 5;
        case '*':
        case '/':
        case '%': return 6;
        default: return 0;
        }
    }

    bool parseBinary(int minimumStrength, ExpressionValue &result)
    {
        if (++depth > maximumDepth)
            return fail("expression nested too deeply");
        if (!parseUnary(result))
            return false;
        for (;;) {
            char op;
            int width;
            const int strength = binaryOperator(op, width);
            // By strength, the right operand takes only stronger operators, so equal ones group to
            // the left: 10-4-3 is (10-4)-3 = 3. With leftToRight the right operand is called with
            // 1 and stops after one unary value, so 2+3*4 gives 20 instead of 14.
            if (strength == 0 || (context.leftToRight ? minimumStrength > 0 : strength <= minimumStrength))
                break;
            cursor.pos += size_t(width);
            ExpressionValue right;
            if (!parseBinary(context.leftToRight ? 1 : strength, right))
                return false;
            if (!apply(op, result, right))
                return false;
        }
        --depth;
        return true;
    }

    bool apply(char op, ExpressionValue &left, const ExpressionValue &right)
    {
        const bool known = left.known && right.known;
        const int64_t a = left.value;
        const int64_t b = right.value;
        uint64_t r = 0;
        switch (op) {
        case '|': r = uint64_t(a | b); break;
        case '^': r = uint64_t(a ^ b); break;
        case '&': r = uint64_t(a & b); break;
        // Shift counts outside 0 to 31 are undefined in C++ for 32-bit operands, so they get the
        // result of shifting every bit out: 0, or -1 when a negative value goes right. Right
        // shifts keep the sign: -8>>1 is -4.
        case '<': r = (b < 0 || b > 31) ? 0 : uint64_t(uint32_t(a) << b); break;
        case '>': r = (b < 0 || b > 31) ? (a < 0 ? uint64_t(-1) : 0) : uint64_t(int32_t(a) >> b); break;
        case '+': r = uint64_t(a) + uint64_t(b); break;
        case '-': r = uint64_t(a) - uint64_t(b); break;
        case '*': r = uint64_t(a) * uint64_t(b); break;
        case '/':
        case '%':
            if (b == 0) {
                // A zero divisor is an error only when both operands are known. Otherwise it may
                // be a provisional value, so the result is 0 and stays unknown.
                if (known)
                    return fail("division by zero");
                r = 0;
            } else {
                // Both operands are 32-bit, so the 64-bit quotient cannot overflow.
                r = uint64_t(op == '/' ? a / b : a % b);
            }
            break;
        }
        left.value = wrap32(r);
        left.known = known;
        return true;
    }

    bool parseUnary(ExpressionValue &result)
    {
        cursor.skipBlanks();
        const char c = cursor.peek();
        if (c == '-' || c == '~' || c == '+') {
            ++cursor.pos;
            // Signs recurse without passing through parseBinary, so a long run such as ---- has to
            // be counted here too.
            if (++depth > maximumDepth)
                return fail("expression nested too deeply");
            if (!parseUnary(result))
                return false;
            --depth;
            if (c == '-')
                result.value = wrap32(0 - uint64_t(result.value));
            else if (c == '~')
                result.value = wrap32(~uint64_t(result.value));
            return true;
        }
        return parsePrimary(result);
    }

    bool parseDigits(int base, ExpressionValue &result)
    {
        const size_t start = cursor.pos;
        uint64_t value = 0;
        for (;;) {
            const int digit = digitValue(cursor.peek());
            if (digit < 0 || digit >= base)
                break;
            value = value * uint64_t(base) + uint64_t(digit);
            // Checking after each digit also keeps the 64-bit accumulator from overflowing,
            // however long the number is.
            if (value > 0xFFFFFFFFu)
                return fail("number too large");
            ++cursor.pos;
        }
        if (cursor.pos == start)
            return fail("digits expected");
        const char suffix = char(cursor.peek() & ~0x20);
        // Decimal digits followed by B or F in either case refer to a numbered local label: 1B
        // passes "1" with false, 1F with true. The next character must not continue a symbol, so
        // 1BX is a bad digit instead. In $1F the F has already been read as a hexadecimal digit.
        if (base == 10 && (suffix == 'B' || suffix == 'F') && !isSymbolChar(cursor.peek(1))) {
            const std::string number = cursor.text.substr(start, cursor.pos - start);
            ++cursor.pos;
            std::string message;
            if (!context.localLabel || !context.localLabel(number, suffix == 'F', result, message))
                return fail(message.empty() ? "no local label " + number + std::string(1, suffix) : message);
            return true;
        }
        // Stops %102 or 12X from being taken as a shorter number with text left over.
        if (isSymbolChar(cursor.peek()))
            return fail(std::string("bad digit '") + cursor.peek() + "' in number");
        result.value = wrap32(value);
        result.known = true;
        return true;
    }

    bool parsePrimary(ExpressionValue &result)
    {
        cursor.skipBlanks();
        const char c = cursor.peek();
        if (c == '(') {
            ++cursor.pos;
            if (!parseBinary(0, result))
                return false;
            cursor.skipBlanks();
            if (cursor.peek() != ')')
                return fail("')' expected");
            ++cursor.pos;
            return true;
        }
        if (c == '$') {
            ++cursor.pos;
            return parseDigits(16, result);
        }
        // In operand position % starts a binary number and * is the current location; after an
        // operand, binaryOperator reads them as remainder and multiplication. So 7%%11 is 7 modulo
        // 3, which is 1.
        if (c == '%') {
            ++cursor.pos;
            return parseDigits(2, result);
        }
        if (c == '0' && (cursor.peek(1) == 'x' || cursor.peek(1) == 'X')) {
            cursor.pos += 2;
            return parseDigits(16, result);
        }
        if (c >= '0' && c <= '9')
            return parseDigits(10, result);
        if (c == '\'') {
            // 'c' or the classic 'c with only the opening quote; the
            // character may be a blank.
            if (cursor.pos + 1 >= cursor.end)
                return fail("character expected after the quote");
            // The cast keeps characters from $80 up positive where char is signed. 'A+1 skips two
            // characters and gives 66; 'A'+1 skips three and gives the same.
            result.value = uint8_t(cursor.peek(1));
            result.known = true;
            cursor.pos += cursor.peek(2) == '\'' ? 3 : 2;
            if (isSymbolChar(cursor.peek()))
                return fail("a character constant holds one character");
            return true;
        }
        if (c == '*') {
            ++cursor.pos;
            result.value = context.location;
            result.known = context.locationKnown;
            return true;
        }
        if (isSymbolStart(c)) {
            const size_t start = cursor.pos;
            while (isSymbolChar(cursor.peek()))
                ++cursor.pos;
            const std::string name = cursor.text.substr(start, cursor.pos - start);
            std::string message;
            if (!context.symbol || !context.symbol(name, result, message))
                return fail(message.empty() ? "undefined symbol '" + name + "'" : message);
            return true;
        }
        if (cursor.atEnd() || c == ';')
            return fail("value expected");
        return fail(std::string("unexpected '") + c + "' in expression");
    }
};

} // namespace

// Returns -1 for a character that is no digit in any supported base; parseDigits compares the
// result with its own base.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isSymbolStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' || c == '@';
}

// A $ may appear inside a name but not begin one, since there it introduces a hexadecimal number.
bool isSymbolChar(char c)
{
    return isSymbolStart(c) || (c >= '0' && c <= '9') || c == '$';
}

// Success means a valid expression was read, not that the operand is finished: parsing stops at
// the first character that cannot continue it, such as the comma in 1,2, and the caller must deal
// with the rest. On failure `result` may hold a partial value.
bool parseExpression(SourceCursor &cursor, const ExpressionContext &context, ExpressionValue &result,
                     std::string &error)
{
    result = ExpressionValue{};
    Parser parser(cursor, context, error);
    return parser.parse(result);
}
