#include "pass.h"

#include "opcodes.h"

#include <cstdio>

std::string upperCase(std::string s)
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

Pass::Pass(const std::vector<std::string> &lines, const SymbolTable &previous, const std::vector<bool> &forceLong,
           AssemblerResult *output)
    : lineAddresses(lines.size(), -1), lineLengths(lines.size(), 0), lines(lines), previous(previous),
      forceLong(forceLong), output(output), final(output != nullptr)
{
}

void Pass::run()
{
    for (size_t i = 0; i < lines.size() && !ended; ++i)
        processLine(int(i));
}

// ---- errors and emission ----------------------------------------------

bool Pass::error(const std::string &message)
{
    if (!lineFailed && final)
        output->errors.push_back({lineIndex + 1, message});
    lineFailed = true;
    return false;
}

void Pass::emit(int value)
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

void Pass::emitWord(int64_t value)
{
    emit(int(value >> 8 & 0xFF));
    emit(int(value & 0xFF));
}

void Pass::emitOpcode(int code)
{
    if (code >> 8)
        emit(pagePrefix(code >> 8));
    emit(code & 0xFF);
}

// ---- symbols and expressions --------------------------------------

bool Pass::lookup(const std::string &name, ExpressionValue &result, std::string &message)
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

bool Pass::evaluate(SourceCursor &cursor, ExpressionValue &value)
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

bool Pass::inRange(const ExpressionValue &v, int64_t low, int64_t high, const char *what)
{
    if (v.known && (v.value < low || v.value > high))
        return error(std::string(what) + " " + std::to_string(v.value) + " out of range");
    return true;
}

void Pass::define(const std::string &name, int64_t value, bool known, bool redefinable)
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

void Pass::processLine(int index)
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

void Pass::assembleLine(const std::string &text)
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
    const std::string mnemonic = upperCase(text.substr(mnemonicStart, cursor.pos - mnemonicStart));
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
