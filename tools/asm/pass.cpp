#include "pass.h"

#include "opcodes.h"

#include <algorithm>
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

Pass::Pass(SourceStore &sources, const AssemblerOptions &options, const Layout &previous, bool allLong,
           AssemblerResult *output)
    : sources(sources), options(options), previous(previous), allLong(allLong), output(output),
      final(output != nullptr)
{
    for (const auto &define : options.defines) {
        Symbol symbol;
        symbol.value = define.second;
        layout.symbols[define.first] = symbol;
    }
}

void Pass::run()
{
    readSources();
    if (final && stopReason == Stop::Errors)
        output->errors.emplace_back(0, "assembly stopped after " + std::to_string(maximumErrors) + " errors");
}

// ---- errors and emission ----------------------------------------------

std::string Pass::where(int file, int line) const
{
    const std::string &name = sources.file(file).name;
    return (name.empty() ? "line " : name + ":") + std::to_string(line);
}

// Where the current line came from, innermost first.
std::vector<std::string> Pass::errorContext() const
{
    std::vector<std::string> context;
    for (size_t i = frames.size(); i-- > 1;) {
        const Frame &below = frames[i - 1];
        if (frames[i].macro)
            context.push_back("in macro " + frames[i].macro->name + " called at " +
                              where(below.lastFile, below.lastLine));
        else
            context.push_back("included from " + where(below.lastFile, below.lastLine));
    }
    // A macro calling itself would repeat one step many times: once, counted.
    std::vector<std::string> collapsed;
    for (size_t i = 0; i < context.size();) {
        size_t same = i + 1;
        while (same < context.size() && context[same] == context[i])
            ++same;
        collapsed.push_back(context[i] + (same - i > 1 ? " (" + std::to_string(same - i) + " times)" : ""));
        i = same;
    }
    return collapsed;
}

bool Pass::error(const std::string &message, size_t column)
{
    if (!lineFailed)
        ++errorCount;
    if (!lineFailed && final && output->errors.size() < maximumErrors) {
        AssemblerError e(lineNumber, message, sources.file(lineFile).name);
        // Columns of a macro's lines would count in the text after its
        // parameters were replaced, which the user never sees.
        if (column != std::string::npos && !inMacro)
            e.column = int(column) + 1;
        e.context = errorContext();
        output->errors.push_back(std::move(e));
    }
    lineFailed = true;
    return false;
}

// An error of an earlier line found later (an IF or MACRO left open).
bool Pass::errorAt(int file, int line, const std::string &message)
{
    ++errorCount;
    if (final && output->errors.size() < maximumErrors)
        output->errors.emplace_back(line, message, sources.file(file).name);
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

// `@name` belongs to the last ordinary label: `loop` after `print` is
// `print@loop`.
std::string Pass::scopedName(const std::string &name) const
{
    return !name.empty() && name[0] == '@' ? scopeLabel + name : name;
}

bool Pass::lookup(const std::string &written, ExpressionValue &result, std::string &message)
{
    const std::string name = scopedName(written);
    SymbolTable::const_iterator it = layout.symbols.find(name);
    const bool ahead = it == layout.symbols.end();
    if (ahead) {
        if (conditionMode) {
            // A condition decided by a later definition could flip from
            // one pass to the next; it must only look back.
            message = "symbol '" + written + "' is not defined before this condition";
            return false;
        }
        it = previous.symbols.find(name);
        if (it == previous.symbols.end()) {
            if (final) {
                message = "undefined symbol '" + written + "'";
                return false;
            }
            result.value = 0;
            result.known = false;
            return true;
        }
    }
    if (it->second.broken) {
        result.value = 0;
        result.known = true;
        return true;
    }
    result.value = it->second.value;
    result.known = it->second.known;
    if (ahead && it->second.address && it->second.known)
        result.value += shiftSincePreviousPass();
    if (final && !result.known) {
        message = "symbol '" + written + "' has no value (it is defined in terms of itself)";
        return false;
    }
    return true;
}

// A label further down is known only where the previous pass put it. The
// code between here and there moves about as this line has moved since
// that pass (long forms guessed then have mostly become short), so the
// label is taken to have moved by as much. Without this, a program full of
// short forward references settles a few dozen references per pass.
int64_t Pass::shiftSincePreviousPass() const
{
    const auto index = size_t(statement);
    if (!pcKnown || index >= previous.statementAddresses.size() || previous.statementAddresses[index] < 0)
        return 0;
    return lineStart - previous.statementAddresses[index];
}

bool Pass::lookupLocal(const std::string &number, bool forward, ExpressionValue &result, std::string &message)
{
    const std::string reference = number + (forward ? "F" : "B");
    if (!forward) {
        // The last definition up to this line, the line's own label included.
        const auto it = layout.locals.find(number);
        if (it == layout.locals.end() || it->second.empty()) {
            message = "no local label " + number + " before " + reference;
            return false;
        }
        const LocalDefinition &d = it->second.back();
        if (d.scope != scope) {
            message = "local label " + reference + " would reach back past the label '" + scopeLabel + "'";
            return false;
        }
        result.value = d.value;
        result.known = d.known;
        return true;
    }
    if (conditionMode) {
        message = "a condition cannot look forward (" + reference + ")";
        return false;
    }
    // The next definition after this line, as the previous pass placed it.
    const auto it = previous.locals.find(number);
    const LocalDefinition *next = nullptr;
    if (it != previous.locals.end()) {
        const auto &list = it->second;
        const auto after = std::upper_bound(list.begin(), list.end(), statement,
                                            [](int s, const LocalDefinition &d) { return s < d.statement; });
        if (after != list.end())
            next = &*after;
    }
    if (!next || next->scope != scope) {
        if (!final) {
            result.value = 0;
            result.known = false;
            return true;
        }
        message = next ? "local label " + reference + " would reach past the next ordinary label"
                       : "no local label " + number + " after " + reference;
        return false;
    }
    result.value = next->value + (next->known ? shiftSincePreviousPass() : 0);
    result.known = next->known;
    return true;
}

bool Pass::evaluate(SourceCursor &cursor, ExpressionValue &value)
{
    ExpressionContext context;
    context.location = lineStart;
    context.locationKnown = pcKnown;
    context.leftToRight = options.leftToRight;
    context.symbol = [this](const std::string &name, ExpressionValue &result, std::string &message) {
        return lookup(name, result, message);
    };
    context.localLabel = [this](const std::string &number, bool forward, ExpressionValue &result,
                                std::string &message) { return lookupLocal(number, forward, result, message); };
    std::string message;
    const size_t start = cursor.pos;
    if (!parseExpression(cursor, context, value, message))
        return error(message, std::max(start, std::min(cursor.pos, cursor.end)));
    return true;
}

bool Pass::inRange(const ExpressionValue &v, int64_t low, int64_t high, const char *what)
{
    if (v.known && (v.value < low || v.value > high))
        return error(std::string(what) + " " + std::to_string(v.value) + " out of range");
    return true;
}

bool isLocalNumber(const std::string &name)
{
    return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

void Pass::define(const std::string &written, int64_t value, bool known, bool redefinable, bool address)
{
    if (written.empty())
        return;
    if (isLocalNumber(written)) {
        defineLocal(written);
        return;
    }
    const std::string name = scopedName(written);
    auto it = layout.symbols.find(name);
    if (it != layout.symbols.end() && !(redefinable && it->second.redefinable)) {
        const Symbol &first = it->second;
        std::string origin;
        if (first.file < 0)
            origin = "defined on the command line";
        else if (first.file == lineFile)
            origin = "first defined on line " + std::to_string(first.line);
        else
            origin = "first defined at " + where(first.file, first.line);
        error("duplicate label '" + written + "' (" + origin + ")");
        return;
    }
    Symbol symbol;
    symbol.value = int32_t(value);
    symbol.known = known;
    symbol.redefinable = redefinable;
    symbol.address = address;
    symbol.file = lineFile;
    symbol.line = lineNumber;
    layout.symbols[name] = symbol;
}

void Pass::defineLocal(const std::string &number)
{
    layout.locals[number].push_back({statement, scope, int32_t(pc), pcKnown});
}

void Pass::openScope(const std::string &label)
{
    if (label.empty() || label[0] == '@' || isLocalNumber(label))
        return;
    ++scope;
    scopeLabel = label;
}

// ---- lines ----------------------------------------------------------

// Splits a line into label and mnemonic; false for a line without either
// (blank or comment). Problems are left in `bad` for the caller, which
// reports them only where the line is assembled.
bool splitLineFields(const std::string &text, LineFields &f)
{
    f = LineFields();
    if (text.empty() || text[0] == '*' || text[0] == ';')
        return false;
    size_t pos = 0;
    const size_t size = text.size();
    auto badAt = [&](size_t column, const std::string &message) {
        f.bad = true;
        f.mnemonic.clear();
        f.mnemonicStart = column;  // where to point
        f.label = message;         // the message travels in the label
        return true;
    };
    if (!isBlank(text[0])) {
        const bool numbered = text[0] >= '0' && text[0] <= '9';
        if (!numbered && !isSymbolStart(text[0]))
            return badAt(0, std::string("bad character '") + text[0] + "' at the start of a label");
        while (pos < size && (numbered ? text[pos] >= '0' && text[pos] <= '9' : isSymbolChar(text[pos])))
            ++pos;
        f.label = text.substr(0, pos);
        const bool colon = pos < size && text[pos] == ':';
        if (colon)
            ++pos;
        if (!colon && pos < size && !isBlank(text[pos]) && text[pos] != ';')
            return badAt(pos, std::string("bad character '") + text[pos] + "' in label");
    } else {
        // An indented label is accepted when a colon marks it.
        while (pos < size && isBlank(text[pos]))
            ++pos;
        size_t end = pos;
        while (end < size && isSymbolChar(text[end]))
            ++end;
        if (end > pos && isSymbolStart(text[pos]) && end < size && text[end] == ':') {
            f.label = text.substr(pos, end - pos);
            pos = end + 1;
        }
    }
    while (pos < size && isBlank(text[pos]))
        ++pos;
    if (pos >= size || text[pos] == ';')
        return true;
    f.mnemonicStart = pos;
    while (pos < size && isSymbolChar(text[pos]))
        ++pos;
    if (pos == f.mnemonicStart)
        return badAt(pos, std::string("mnemonic expected, found '") + text[pos] + "'");
    f.mnemonic = upperCase(text.substr(f.mnemonicStart, pos - f.mnemonicStart));
    while (pos < size && isBlank(text[pos]))
        ++pos;
    f.operandStart = pos;
    return true;
}

// Words whose operand runs to the end of the line, and words that take
// none (the rest of their line is a comment).
namespace {
bool takesWholeLine(const std::string &m)
{
    return m == "NAM" || m == "TTL";
}
bool takesNoOperand(const std::string &m)
{
    return m == "PAGE" || m == "PAG" || m == "EJECT" || m == "ELSE" || m == "ENDIF" || m == "ENDC" || m == "ENDM" ||
           m == "MACRO";
}
} // namespace

// Where the operand field ends: at the first blank outside a string or a
// character constant and not after a comma (what follows is a comment), at
// once for an instruction without operand.
size_t operandFieldEnd(const std::string &text, size_t start, const std::string &mnemonic, bool isMacro)
{
    if (takesWholeLine(mnemonic))
        return text.size();
    if (takesNoOperand(mnemonic))
        return start;
    if (mnemonic == "FCC" || mnemonic == "FCS") {
        if (start >= text.size())
            return start;
        const size_t close = text.find(text[start], start + 1);
        if (close == std::string::npos)
            return text.size();
        // Text glued to the closing delimiter (`FCC "OK",4`) is part of the
        // field, so that it is refused rather than dropped as a comment.
        size_t pos = close + 1;
        while (pos < text.size() && !isBlank(text[pos]))
            ++pos;
        return pos;
    }
    if (!isMacro) {
        const auto &forms = instructionForms();
        const auto it = forms.find(mnemonic);
        if (it != forms.end() && (it->second.inherent >= 0 || !it->second.sequence.empty()))
            return start;
    }
    size_t pos = start;
    // Set right after a comma that separates items; not after the comma of
    // a character constant (`CMPA #', comment`).
    bool afterSeparator = false;
    while (pos < text.size()) {
        if (isBlank(text[pos])) {
            // Blanks after a comma belong to the list (`FCB 1, 2`): an
            // operand cannot end there.
            if (!afterSeparator)
                break;
            while (pos < text.size() && isBlank(text[pos]))
                ++pos;
            afterSeparator = false;
        } else if (text[pos] == '"') {
            const size_t close = text.find('"', pos + 1);
            pos = close == std::string::npos ? text.size() : close + 1;
            afterSeparator = false;
        } else if (text[pos] == '\'') {
            // 'c or 'c': the character may be a blank.
            pos += pos + 2 < text.size() && text[pos + 2] == '\'' ? 3 : 2;
            afterSeparator = false;
        } else {
            afterSeparator = text[pos] == ',';
            ++pos;
        }
    }
    return std::min(pos, text.size());
}

// Whether the text after an operand reads as the rest of its expression
// (`+ 2`, `-1`, `* 4 ; scaled`) rather than as words of a comment
// (`- 11 FILE NAME`, `* TABLE STARTS HERE`): up to a ';', every two
// neighbouring words must be joined by an operator, at the end of the
// first or the start of the second.
namespace {
bool continuesExpression(const std::string &text, size_t from)
{
    static const std::string endsJoined = "+-*/%&|^,<>~(";
    static const std::string startsJoined = "+-*/%&|^,<>)";
    const size_t semicolon = text.find(';', from);
    const size_t stop = semicolon == std::string::npos ? text.size() : semicolon;
    std::vector<std::string> words;
    size_t pos = from;
    while (pos < stop) {
        while (pos < stop && isBlank(text[pos]))
            ++pos;
        const size_t begin = pos;
        while (pos < stop && !isBlank(text[pos]))
            ++pos;
        if (pos > begin)
            words.push_back(text.substr(begin, pos - begin));
    }
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (endsJoined.find(words[i].back()) == std::string::npos &&
            startsJoined.find(words[i + 1].front()) == std::string::npos)
            return false;
    return true;
}
} // namespace

// After the operand: nothing but blanks and a comment. A comment that
// starts like the rest of an expression (`LDA #1 + 2`) is refused: the
// blank ended the operand, and taking the rest as a comment would change
// the value without a word. Old sources put prose there that merely starts
// with such a sign (`EQU 4 - 11 FILE NAME`): that stays a comment.
bool Pass::checkOperandEnd(SourceCursor &cursor)
{
    if (lineFailed)
        return false;
    if (!cursor.atOperandEnd())
        return error("junk after the operand: '" + cursor.text.substr(cursor.pos, cursor.end - cursor.pos) + "'",
                     cursor.pos);
    if (cursor.pos < cursor.end)  // a ';' comment
        return true;
    size_t rest = cursor.end;
    while (rest < cursor.text.size() && isBlank(cursor.text[rest]))
        ++rest;
    if (rest > cursor.end && rest < cursor.text.size() &&
        std::string("+-*/%&|^,").find(cursor.text[rest]) != std::string::npos &&
        continuesExpression(cursor.text, rest))
        return error("blank inside the operand: the operand ends at column " + std::to_string(cursor.end + 1) +
                         " and the rest would be a comment (write the operand without blanks, or start "
                         "the comment with ';')",
                     rest);
    return true;
}

void Pass::processStatement(const std::string &text)
{
    ++statement;
    lineStart = pc;
    lineFailed = false;
    overflowReported = false;
    overlapReported = false;
    listing = ListingLine();
    listing.line = lineNumber;
    // The line the bytes belong to: the innermost file being read, so a
    // macro's expansion maps to its call. Taken now, before an INCLUDE opens
    // its file.
    int mapFile = lineFile, mapLine = lineNumber;
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (!frame->macro) {
            mapFile = frame->lastFile;
            mapLine = frame->lastLine;
            break;
        }
    if (final && options.keepListing)
        listing.text = text;
    layout.statementAddresses.push_back(pcKnown ? pc : -1);

    Fields fields;
    if (recording) {
        recordMacroLine(text);
    } else if (splitFields(text, fields)) {
        SourceCursor cursor(text, fields.operandStart);
        cursor.end = operandFieldEnd(text, fields.operandStart, fields.mnemonic);
        if (!fields.bad && handleConditional(fields, cursor)) {
            checkOperandEnd(cursor);
        } else if (!skipping()) {
            if (fields.bad)
                error(fields.label, fields.mnemonicStart);
            else
                assembleStatement(text, fields);
        }
    }
    if (final) {
        if (!listing.bytes.empty())
            output->lineMap.push_back(
                LineMapEntry{uint16_t(lineStart), uint16_t(listing.bytes.size()), mapFile, mapLine});
        if (options.keepListing)
            output->listing.push_back(std::move(listing));
    }
}

void Pass::assembleStatement(const std::string &text, const Fields &fields)
{
    const std::string &label = fields.label;
    const std::string &mnemonic = fields.mnemonic;
    SourceCursor cursor(text, fields.operandStart);
    cursor.end = operandFieldEnd(text, fields.operandStart, mnemonic);

    if (mnemonic == "MACRO") {
        startMacro(fields, cursor);
        return;
    }
    if (mnemonic != "EQU" && mnemonic != "SET")
        openScope(label);
    if (mnemonic.empty()) {
        define(label, pc, pcKnown, false);
        listing.hasAddress = !label.empty();
        listing.address = uint16_t(pc);
        return;
    }
    listing.hasAddress = true;
    listing.address = uint16_t(pc);
    if (mnemonic == "INCLUDE") {
        define(label, pc, pcKnown, false);
        includeFile(cursor);
        return;
    }
    if (callMacro(fields, cursor))
        return;
    if (!assembleDirective(mnemonic, label, cursor)) {
        const auto &forms = instructionForms();
        const auto it = forms.find(mnemonic);
        define(label, pc, pcKnown, false);
        if (it == forms.end()) {
            error("unknown mnemonic '" + text.substr(fields.mnemonicStart, mnemonic.size()) + "'");
            return;
        }
        assembleInstruction(it->second, mnemonic, cursor);
    }
    checkOperandEnd(cursor);
}
