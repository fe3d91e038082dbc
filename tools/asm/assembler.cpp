#include "assembler.h"

#include "expression.h"
#include "instructions.h"
#include "opcodes.h"

#include <algorithm>
#include <cstdio>

namespace {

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

std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string hex4(int64_t v)
{
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", unsigned(v & 0xFFFF));
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Register codes of TFR and EXG; bit 3 set marks the 8-bit registers.
int transferRegisterCode(const std::string &name)
{
    static const std::map<std::string, int> codes = {
        {"D", 0}, {"X", 1}, {"Y", 2}, {"U", 3}, {"S", 4}, {"PC", 5},
        {"A", 8}, {"B", 9}, {"CC", 10}, {"DP", 11},
    };
    const auto it = codes.find(upper(name));
    return it == codes.end() ? -1 : it->second;
}

// One pass over the whole source. Non-final passes only measure: they
// guess long forms for values not known yet and report nothing. The final
// pass runs once the layout is stable, emits the bytes and reports errors.
class Pass
{
public:
    Pass(const std::vector<std::string> &lines, const SymbolTable &previous, const std::vector<bool> &forceLong,
         AssemblerResult *output)
        : lineAddresses(lines.size(), -1), lineLengths(lines.size(), 0), lines(lines), previous(previous),
          forceLong(forceLong), output(output), final(output != nullptr)
    {
    }

    void run()
    {
        for (size_t i = 0; i < lines.size() && !ended; ++i)
            processLine(int(i));
    }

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

    // ---- errors and emission ------------------------------------------

    bool error(const std::string &message)
    {
        if (!lineFailed && final)
            output->errors.push_back({lineIndex + 1, message});
        lineFailed = true;
        return false;
    }

    void emit(int value)
    {
        if (pc > 0xFFFF) {
            if (!overflowReported)
                error("code runs past address $FFFF");
            overflowReported = true;
            ++pc;
            return;
        }
        const auto address = size_t(pc);
        ++pc;
        if (!final)
            return;
        if (output->written[address]) {
            // Two lines claiming one byte is a layout mistake (an ORG going
            // back over code); silently keeping either would lose the other.
            if (!overlapReported)
                error("address " + hex4(int64_t(address)) + " already holds code from an earlier line");
            overlapReported = true;
            return;
        }
        output->memory[address] = uint8_t(value);
        output->written[address] = true;
        if (output->lowest < 0 || int(address) < output->lowest)
            output->lowest = int(address);
        if (int(address) > output->highest)
            output->highest = int(address);
        listing.bytes.push_back(uint8_t(value));
    }

    void emitWord(int64_t value)
    {
        emit(int(value >> 8 & 0xFF));
        emit(int(value & 0xFF));
    }

    void emitOpcode(int code)
    {
        if (code >> 8)
            emit(pagePrefix(code >> 8));
        emit(code & 0xFF);
    }

    static int opcodeLength(int code) { return code >> 8 ? 2 : 1; }

    // ---- symbols and expressions --------------------------------------

    bool lookup(const std::string &name, ExpressionValue &result, std::string &message)
    {
        SymbolTable::const_iterator it = symbols.find(name);
        if (it == symbols.end()) {
            it = previous.find(name);
            if (it == previous.end()) {
                if (final) {
                    message = "undefined symbol '" + name + "'";
                    return false;
                }
                result.value = 0;
                result.known = false;
                return true;
            }
        }
        result.value = it->second.value;
        result.known = it->second.known;
        if (final && !result.known) {
            message = "symbol '" + name + "' has no value (it is defined in terms of itself)";
            return false;
        }
        return true;
    }

    bool evaluate(SourceCursor &cursor, ExpressionValue &value)
    {
        ExpressionContext context;
        context.location = lineStart;
        context.locationKnown = pcKnown;
        context.symbol = [this](const std::string &name, ExpressionValue &result, std::string &message) {
            return lookup(name, result, message);
        };
        std::string message;
        if (!parseExpression(cursor, context, value, message))
            return error(message);
        return true;
    }

    bool inRange(const ExpressionValue &v, int64_t low, int64_t high, const char *what)
    {
        if (v.known && (v.value < low || v.value > high))
            return error(std::string(what) + " " + std::to_string(v.value) + " out of range");
        return true;
    }

    void define(const std::string &name, int64_t value, bool known, bool redefinable)
    {
        if (name.empty())
            return;
        auto it = symbols.find(name);
        if (it != symbols.end() && !(redefinable && it->second.redefinable)) {
            error("duplicate label '" + name + "' (first defined on line " + std::to_string(it->second.line) + ")");
            return;
        }
        Symbol symbol;
        symbol.value = int32_t(value);
        symbol.known = known;
        symbol.redefinable = redefinable;
        symbol.line = lineIndex + 1;
        symbols[name] = symbol;
    }

    // ---- lines ----------------------------------------------------------

    void processLine(int index)
    {
        lineIndex = index;
        lineStart = pc;
        lineFailed = false;
        overflowReported = false;
        overlapReported = false;
        listing = ListingLine();
        listing.line = index + 1;
        lineAddresses[size_t(index)] = pcKnown ? pc : -1;

        assembleLine(lines[size_t(index)]);

        lineLengths[size_t(index)] = int(pc - lineStart);
        if (final)
            output->listing.push_back(listing);
    }

    void assembleLine(const std::string &text)
    {
        if (text.empty() || text[0] == '*' || text[0] == ';')
            return;
        SourceCursor cursor(text, 0);
        std::string label;
        if (!isBlank(text[0])) {
            if (!isSymbolStart(text[0])) {
                error(std::string("bad character '") + text[0] + "' at the start of a label");
                return;
            }
            while (isSymbolChar(cursor.peek()))
                ++cursor.pos;
            label = text.substr(0, cursor.pos);
            const bool colon = cursor.peek() == ':';
            if (colon)
                ++cursor.pos;
            if (!colon && !cursor.atEnd() && !isBlank(cursor.peek()) && cursor.peek() != ';') {
                error(std::string("bad character '") + cursor.peek() + "' in label");
                return;
            }
        } else {
            // An indented label is accepted when a colon marks it.
            cursor.skipBlanks();
            const size_t start = cursor.pos;
            size_t end = start;
            while (end < text.size() && isSymbolChar(text[end]))
                ++end;
            if (end > start && isSymbolStart(text[start]) && end < text.size() && text[end] == ':') {
                label = text.substr(start, end - start);
                cursor.pos = end + 1;
            }
        }

        if (cursor.atOperandEnd()) {
            define(label, pc, pcKnown, false);
            listing.hasAddress = !label.empty();
            listing.address = uint16_t(pc);
            return;
        }

        const size_t mnemonicStart = cursor.pos;
        while (isSymbolChar(cursor.peek()))
            ++cursor.pos;
        const std::string mnemonic = upper(text.substr(mnemonicStart, cursor.pos - mnemonicStart));
        if (mnemonic.empty()) {
            error(std::string("mnemonic expected, found '") + cursor.peek() + "'");
            return;
        }
        cursor.skipBlanks();

        listing.hasAddress = true;
        listing.address = uint16_t(pc);
        if (!assembleDirective(mnemonic, label, cursor)) {
            const auto &forms = instructionForms();
            const auto it = forms.find(mnemonic);
            if (it == forms.end()) {
                define(label, pc, pcKnown, false);
                error("unknown mnemonic '" + text.substr(mnemonicStart, mnemonic.size()) + "'");
                return;
            }
            define(label, pc, pcKnown, false);
            assembleInstruction(it->second, mnemonic, cursor);
        }
        if (!lineFailed && !cursor.atOperandEnd())
            error("junk after the operand: '" + text.substr(cursor.pos) + "'");
    }

    // ---- directives -----------------------------------------------------

    // Returns false when the mnemonic is not a directive.
    bool assembleDirective(const std::string &name, const std::string &label, SourceCursor &cursor)
    {
        if (name == "ORG") {
            ExpressionValue v;
            if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "address")) {
                pc = v.known ? v.value : 0;
                pcKnown = v.known;
            }
            listing.address = uint16_t(pc);
            define(label, pc, pcKnown, false);
        } else if (name == "EQU" || name == "SET") {
            ExpressionValue v;
            listing.hasAddress = false;
            if (label.empty()) {
                error(name + " needs a label");
                return true;
            }
            if (!evaluate(cursor, v))
                v = ExpressionValue{0, false};
            listing.hasValue = true;
            listing.value = int32_t(v.value);
            define(label, v.value, v.known, name == "SET");
        } else if (name == "FCB" || name == "FDB") {
            define(label, pc, pcKnown, false);
            assembleData(name == "FDB", cursor);
        } else if (name == "FCC") {
            define(label, pc, pcKnown, false);
            assembleString(cursor);
        } else if (name == "RMB") {
            define(label, pc, pcKnown, false);
            ExpressionValue count;
            if (evaluate(cursor, count) && checkBlock(count))
                pc += count.known ? count.value : 0;
        } else if (name == "FILL") {
            define(label, pc, pcKnown, false);
            assembleFill(cursor);
        } else if (name == "SETDP") {
            define(label, pc, pcKnown, false);
            ExpressionValue v;
            if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "direct page") && v.known) {
                // Either the page number or the page's first address.
                if (v.value <= 0xFF)
                    directPage = int(v.value);
                else if ((v.value & 0xFF) == 0)
                    directPage = int(v.value >> 8);
                else
                    error("direct page " + hex4(v.value) + " is not a page number or a page address");
            }
        } else if (name == "END") {
            define(label, pc, pcKnown, false);
            if (!cursor.atOperandEnd()) {
                ExpressionValue v;
                if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "entry address") && final)
                    output->entry = int(v.value);
            }
            ended = true;
        } else {
            return false;
        }
        return true;
    }

    // A run of reserved or filled bytes must stay inside the address space.
    bool checkBlock(const ExpressionValue &count)
    {
        if (!count.known)
            return true;
        if (count.value < 0)
            return error("negative byte count " + std::to_string(count.value));
        if (pc + count.value > 0x10000)
            return error("block of " + std::to_string(count.value) + " bytes runs past address $FFFF");
        return true;
    }

    void assembleData(bool words, SourceCursor &cursor)
    {
        do {
            cursor.skipBlanks();
            if (cursor.peek() == '"' && !words) {
                ++cursor.pos;
                const size_t end = cursor.text.find('"', cursor.pos);
                if (end == std::string::npos) {
                    error("unterminated string");
                    return;
                }
                for (size_t i = cursor.pos; i < end; ++i)
                    emit(uint8_t(cursor.text[i]));
                cursor.pos = end + 1;
            } else {
                ExpressionValue v;
                if (!evaluate(cursor, v))
                    return;
                if (words) {
                    if (!inRange(v, -32768, 0xFFFF, "word"))
                        return;
                    emitWord(v.value);
                } else {
                    if (!inRange(v, -128, 0xFF, "byte"))
                        return;
                    emit(int(v.value & 0xFF));
                }
            }
            cursor.skipBlanks();
        } while (cursor.peek() == ',' && ++cursor.pos);
    }

    void assembleString(SourceCursor &cursor)
    {
        cursor.skipBlanks();
        const char delimiter = cursor.peek();
        if (cursor.atEnd()) {
            error("string expected");
            return;
        }
        if (isSymbolChar(delimiter)) {
            error(std::string("bad string delimiter '") + delimiter + "'");
            return;
        }
        const size_t end = cursor.text.find(delimiter, cursor.pos + 1);
        if (end == std::string::npos) {
            error("unterminated string");
            return;
        }
        for (size_t i = cursor.pos + 1; i < end; ++i)
            emit(uint8_t(cursor.text[i]));
        cursor.pos = end + 1;
    }

    void assembleFill(SourceCursor &cursor)
    {
        ExpressionValue value, count;
        if (!evaluate(cursor, value) || !inRange(value, -128, 0xFF, "byte"))
            return;
        cursor.skipBlanks();
        if (cursor.peek() != ',') {
            error("FILL needs a value and a count");
            return;
        }
        ++cursor.pos;
        if (!evaluate(cursor, count) || !checkBlock(count))
            return;
        if (!count.known) {
            return;
        }
        for (int64_t i = 0; i < count.value; ++i)
            emit(int(value.value & 0xFF));
    }

    // ---- instructions ---------------------------------------------------

    void assembleInstruction(const InstructionForms &f, const std::string &name, SourceCursor &cursor)
    {
        if (f.inherent >= 0) {
            emitOpcode(f.inherent);
        } else if (f.relative >= 0 || f.longRelative >= 0) {
            assembleBranch(f, cursor);
        } else if (f.registerPair >= 0) {
            assembleRegisterPair(f, name, cursor);
        } else if (f.stackList >= 0) {
            assembleStackList(f, cursor);
        } else {
            assembleMemoryOperand(f, name, cursor);
        }
    }

    void assembleBranch(const InstructionForms &f, SourceCursor &cursor)
    {
        ExpressionValue target;
        if (cursor.atOperandEnd()) {
            error("branch target expected");
            return;
        }
        if (!evaluate(cursor, target) || !inRange(target, 0, 0xFFFF, "branch target"))
            return;
        const bool isShort = f.relative >= 0;
        const int code = isShort ? f.relative : f.longRelative;
        const int length = opcodeLength(code) + (isShort ? 1 : 2);
        const int64_t offset = target.value - (lineStart + length);
        emitOpcode(code);
        if (isShort) {
            if (target.known && (offset < -128 || offset > 127))
                error("branch out of range (" + std::to_string(offset) + " bytes; a long branch reaches)");
            emit(int(offset & 0xFF));
        } else {
            emitWord(offset & 0xFFFF);
        }
    }

    bool readWord(SourceCursor &cursor, std::string &word)
    {
        cursor.skipBlanks();
        const size_t start = cursor.pos;
        while (isSymbolChar(cursor.peek()))
            ++cursor.pos;
        word = cursor.text.substr(start, cursor.pos - start);
        return !word.empty();
    }

    void assembleRegisterPair(const InstructionForms &f, const std::string &name, SourceCursor &cursor)
    {
        std::string first, second;
        if (!readWord(cursor, first))
            return void(error("register expected"));
        const int a = transferRegisterCode(first);
        if (a < 0)
            return void(error("unknown register '" + first + "'"));
        cursor.skipBlanks();
        if (cursor.peek() != ',')
            return void(error("',' and a second register expected"));
        ++cursor.pos;
        if (!readWord(cursor, second))
            return void(error("second register expected"));
        const int b = transferRegisterCode(second);
        if (b < 0)
            return void(error("unknown register '" + second + "'"));
        if ((a & 8) != (b & 8))
            return void(error("register size mismatch in " + name + " " + first + "," + second +
                              " (8-bit and 16-bit)"));
        emitOpcode(f.registerPair);
        emit(a << 4 | b);
    }

    void assembleStackList(const InstructionForms &f, SourceCursor &cursor)
    {
        cursor.skipBlanks();
        int mask = 0;
        if (cursor.peek() == '#') {
            ++cursor.pos;
            ExpressionValue v;
            if (!evaluate(cursor, v) || !inRange(v, 0, 0xFF, "register mask"))
                return;
            mask = int(v.value & 0xFF);
        } else {
            if (cursor.atOperandEnd())
                return void(error("register list expected"));
            const char *otherStack = f.userStack ? "S" : "U";
            do {
                std::string word;
                if (!readWord(cursor, word))
                    return void(error("register expected"));
                const std::string reg = upper(word);
                int bit;
                if (reg == "CC") bit = 0x01;
                else if (reg == "A") bit = 0x02;
                else if (reg == "B") bit = 0x04;
                else if (reg == "D") bit = 0x06;
                else if (reg == "DP") bit = 0x08;
                else if (reg == "X") bit = 0x10;
                else if (reg == "Y") bit = 0x20;
                else if (reg == otherStack) bit = 0x40;
                else if (reg == "PC") bit = 0x80;
                else if (reg == "S" || reg == "U")
                    return void(error("a stack instruction cannot push or pull its own pointer " + reg));
                else
                    return void(error("unknown register '" + word + "' in the list"));
                if (mask & bit)
                    return void(error("register " + reg + " listed twice"));
                mask |= bit;
                cursor.skipBlanks();
            } while (cursor.peek() == ',' && ++cursor.pos);
        }
        emitOpcode(f.stackList);
        emit(mask);
    }

    // Memory operands: immediate, direct, extended, every indexed form.
    void assembleMemoryOperand(const InstructionForms &f, const std::string &name, SourceCursor &cursor)
    {
        cursor.skipBlanks();
        if (cursor.atOperandEnd())
            return void(error(name + " needs an operand"));
        if (cursor.peek() == '#') {
            ++cursor.pos;
            if (f.immediate < 0)
                return void(error("immediate operand not allowed for " + name));
            ExpressionValue v;
            if (!evaluate(cursor, v))
                return;
            emitOpcode(f.immediate);
            if (f.immediate16) {
                if (inRange(v, -32768, 0xFFFF, "value"))
                    emitWord(v.value);
            } else if (inRange(v, -128, 0xFF, "value")) {
                emit(int(v.value & 0xFF));
            }
            return;
        }
        if (f.direct < 0 && f.indexed < 0 && f.extended < 0)
            return void(error(name + " needs an immediate operand (#)"));

        const bool indirect = cursor.peek() == '[';
        if (indirect) {
            ++cursor.pos;
            cursor.skipBlanks();
        }
        char force = 0;
        if (cursor.peek() == '<' || cursor.peek() == '>') {
            force = cursor.peek();
            ++cursor.pos;
            cursor.skipBlanks();
        }

        // Accumulator offsets: A,R  B,R  D,R
        int accumulator = 0;
        {
            const char c = char(cursor.peek() & ~0x20);
            size_t after = cursor.pos + 1;
            while (after < cursor.text.size() && isBlank(cursor.text[after]))
                ++after;
            if (!force && (c == 'A' || c == 'B' || c == 'D') && !isSymbolChar(cursor.peek(1)) &&
                after < cursor.text.size() && cursor.text[after] == ',') {
                accumulator = c == 'A' ? 0x86 : c == 'B' ? 0x85 : 0x8B;
                cursor.pos = after;
            }
        }

        bool hasOffset = false;
        ExpressionValue offset;
        if (!accumulator && cursor.peek() != ',') {
            if (!evaluate(cursor, offset))
                return;
            hasOffset = true;
        }
        cursor.skipBlanks();

        if (cursor.peek() == ',') {
            ++cursor.pos;
            if (f.indexed < 0)
                return void(error(name + " has no indexed mode"));
            if (!assembleIndexed(f.indexed, indirect, force, accumulator, hasOffset, offset, cursor))
                return;
        } else if (indirect) {
            if (f.indexed < 0)
                return void(error(name + " has no indexed mode"));
            if (force == '<')
                return void(error("an indirect address is always 16 bits"));
            if (!inRange(offset, 0, 0xFFFF, "address"))
                return;
            emitOpcode(f.indexed);
            emit(0x9F);
            emitWord(offset.value);
        } else {
            assembleDirectOrExtended(f, name, force, offset);
            return;
        }
        if (indirect) {
            cursor.skipBlanks();
            if (cursor.peek() != ']')
                return void(error("']' expected"));
            ++cursor.pos;
        }
    }

    void assembleDirectOrExtended(const InstructionForms &f, const std::string &name, char force,
                                  const ExpressionValue &address)
    {
        if (f.direct < 0 && f.extended < 0)
            return void(error(name + " needs an indexed operand"));
        if (!inRange(address, 0, 0xFFFF, "address"))
            return;
        const bool inPage = address.known && (address.value >> 8) == directPage;
        bool useDirect;
        if (force == '<') {
            if (address.known && !inPage && address.value > 0xFF)
                return void(error("address " + hex4(address.value) + " is outside the direct page $" +
                                  hex4(directPage << 8).substr(1)));
            useDirect = true;
        } else if (force == '>') {
            useDirect = false;
        } else {
            useDirect = inPage && !forceLong[size_t(lineIndex)];
        }
        if (useDirect && f.direct >= 0) {
            emitOpcode(f.direct);
            emit(int(address.value & 0xFF));
        } else {
            emitOpcode(f.extended);
            emitWord(address.value);
        }
    }

    bool assembleIndexed(int code, bool indirect, char force, int accumulator, bool hasOffset,
                         const ExpressionValue &offset, SourceCursor &cursor)
    {
        cursor.skipBlanks();
        int decrement = 0;
        while (cursor.peek() == '-' && decrement < 2) {
            ++decrement;
            ++cursor.pos;
        }
        std::string word;
        if (!readWord(cursor, word))
            return error("index register expected");
        const std::string reg = upper(word);
        int increment = 0;
        while (cursor.peek() == '+' && increment < 2) {
            ++increment;
            ++cursor.pos;
        }
        int rr;
        if (reg == "X") rr = 0x00;
        else if (reg == "Y") rr = 0x20;
        else if (reg == "U") rr = 0x40;
        else if (reg == "S") rr = 0x60;
        else if (reg == "PC" || reg == "PCR") rr = -1;
        else return error("unknown index register '" + word + "'");
        const int indirectBit = indirect ? 0x10 : 0;

        if (increment || decrement) {
            if (rr < 0 || hasOffset || accumulator || (increment && decrement))
                return error("auto-increment and decrement take only ,R+ ,R++ ,-R or ,--R");
            if (indirect && (increment == 1 || decrement == 1))
                return error("single auto-increment or decrement cannot be indirect");
            const int form = increment == 1 ? 0x80 : increment == 2 ? 0x81 : decrement == 1 ? 0x82 : 0x83;
            emitOpcode(code);
            emit(form | rr | indirectBit);
            return true;
        }
        if (accumulator) {
            if (rr < 0)
                return error("accumulator offsets need X, Y, U or S");
            emitOpcode(code);
            emit(accumulator | rr | indirectBit);
            return true;
        }
        const bool longOnly = forceLong[size_t(lineIndex)];
        if (rr < 0) {
            if (!hasOffset)
                return error("program-counter indexing needs an offset");
            return assembleProgramCounterIndexed(code, reg == "PCR", indirectBit, force, offset, longOnly);
        }
        if (!hasOffset) {
            emitOpcode(code);
            emit(0x84 | rr | indirectBit);
            return true;
        }
        if (!inRange(offset, -32768, 0xFFFF, "offset"))
            return false;
        const int64_t v = offset.value;
        int size;  // offset bytes; -1 for the 5-bit form inside the postbyte
        if (force == '<') {
            if (offset.known && (v < -128 || v > 127))
                return error("offset " + std::to_string(v) + " does not fit 8 bits");
            size = 1;
        } else if (force == '>' || !offset.known || longOnly) {
            size = 2;
        } else if (v == 0) {
            size = 0;
        } else if (v >= -16 && v <= 15 && !indirect) {
            size = -1;
        } else if (v >= -128 && v <= 127) {
            size = 1;
        } else {
            size = 2;
        }
        emitOpcode(code);
        if (size == 0) {
            emit(0x84 | rr | indirectBit);
        } else if (size < 0) {
            emit(rr | int(v & 0x1F));
        } else if (size == 1) {
            emit(0x88 | rr | indirectBit);
            emit(int(v & 0xFF));
        } else {
            emit(0x89 | rr | indirectBit);
            emitWord(v & 0xFFFF);
        }
        return true;
    }

    // n,PCR names the address itself and the assembler works out the
    // offset; n,PC takes n as the offset, as written.
    bool assembleProgramCounterIndexed(int code, bool relative, int indirectBit, char force,
                                       const ExpressionValue &operand, bool longOnly)
    {
        const int64_t base = lineStart + opcodeLength(code) + 1;
        if (!inRange(operand, relative ? 0 : -32768, 0xFFFF, relative ? "address" : "offset"))
            return false;
        const int64_t shortOffset = relative ? operand.value - (base + 1) : operand.value;
        const int64_t longOffset = relative ? operand.value - (base + 2) : operand.value;
        bool useShort;
        if (force == '<') {
            if (operand.known && (shortOffset < -128 || shortOffset > 127))
                return error("offset " + std::to_string(shortOffset) + " does not fit 8 bits");
            useShort = true;
        } else if (force == '>') {
            useShort = false;
        } else {
            useShort = operand.known && !longOnly && shortOffset >= -128 && shortOffset <= 127;
        }
        emitOpcode(code);
        if (useShort) {
            emit(0x8C | indirectBit);
            emit(int(shortOffset & 0xFF));
        } else {
            emit(0x8D | indirectBit);
            emitWord(longOffset & 0xFFFF);
        }
        return true;
    }
};

bool sameLayout(const Pass &a, const SymbolTable &symbols, const std::vector<int64_t> &addresses)
{
    return a.symbols == symbols && a.lineAddresses == addresses;
}

} // namespace

std::vector<std::string> splitSourceLines(const std::string &source)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

AssemblerResult CAssembler::assemble(const std::string &source) const
{
    const std::vector<std::string> lines = splitSourceLines(source);
    AssemblerResult result;

    // Measuring passes until no label and no line moves. Sizes may shrink
    // as forward references become known; should the layout keep
    // oscillating (a shorter form pushing a target out of a short range
    // and back), every value-dependent choice is pinned to its long form,
    // after which only ORG, RMB or FILL depending on their own result can
    // keep it moving.
    constexpr int freePasses = 8;
    constexpr int pinnedPasses = 8;
    std::vector<bool> forceLong(lines.size(), false);
    SymbolTable symbols;
    std::vector<int64_t> addresses;
    bool stable = false;
    int pass = 0;
    for (; pass < freePasses + pinnedPasses && !stable; ++pass) {
        if (pass == freePasses)
            std::fill(forceLong.begin(), forceLong.end(), true);
        Pass measure(lines, symbols, forceLong, nullptr);
        measure.run();
        stable = pass > 0 && sameLayout(measure, symbols, addresses);
        symbols = std::move(measure.symbols);
        addresses = std::move(measure.lineAddresses);
    }

    Pass emit(lines, symbols, forceLong, &result);
    emit.run();
    result.passes = pass + 1;
    if (!stable && result.errors.empty())
        result.errors.push_back({0, "addresses do not settle: an ORG, RMB or FILL depends on its own result"});
    for (const auto &entry : emit.symbols)
        result.symbols[entry.first] = entry.second.value;
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const AssemblerError &a, const AssemblerError &b) { return a.line < b.line; });
    return result;
}
