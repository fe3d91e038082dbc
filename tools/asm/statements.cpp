// Where the lines of a pass come from: the source files in order, the files
// they INCLUDE, the bodies of macros, and which of them conditional
// assembly keeps. All of it is worked out again in every pass, so a
// measuring pass sees exactly the lines the final pass will.
#include "pass.h"

#include "boundedfile.h"

#include <algorithm>

namespace {

// Includes and macro calls inside each other; deep enough for real
// programs, shallow enough that a macro calling itself ends quickly.
constexpr size_t maximumNesting = 64;
// Lines one pass may read, macro expansions and includes counted in: far
// more than any program for a 64 KB machine, and a bound on macros or
// includes that call one another twice over, which would otherwise double
// their work at every level.
constexpr int maximumStatements = 250000;
// Text one pass's macro expansions may produce: the size limit of an input
// file, so that expansion costs no more than reading a file would.
constexpr size_t maximumExpansionBytes = boundedfile::sizeLimit;

} // namespace

bool isReservedWord(const std::string &name)
{
    static const char *const words[] = {
        "ORG", "EQU", "SET", "FCB", "FDB", "FCC", "FCS", "RMB", "FILL", "ALIGN", "SETDP", "END",
        "NAM", "TTL", "OPT", "PAGE", "PAG", "SPC", "EJECT", "LLEN", "INCLUDE", "MACRO", "ENDM",
        "IF", "IFEQ", "IFNE", "IFGT", "IFGE", "IFLT", "IFLE", "IFDEF", "IFNDEF", "ELSE", "ENDIF", "ENDC",
    };
    for (const char *word : words)
        if (name == word)
            return true;
    return false;
}

void Pass::readSources()
{
    for (size_t top = 0; top < sources.topLevelCount(); ++top) {
        Frame first;
        first.file = int(top);
        frames.push_back(first);
        while (!frames.empty()) {
            Frame &frame = frames.back();
            if (fileEnded) {
                // END leaves the file it is written in, and any macro
                // expanding there.
                const bool wasFile = frame.macro == nullptr;
                closeFrame();
                if (wasFile)
                    fileEnded = false;
                continue;
            }
            const std::vector<std::string> &lines =
                frame.macro ? frame.macro->body : sources.file(frame.file).lines;
            if (frame.next >= lines.size()) {
                closeFrame();
                continue;
            }
            const size_t index = frame.next++;
            if (frame.macro) {
                lineFile = frame.macro->bodyLocations[index].first;
                lineNumber = frame.macro->bodyLocations[index].second;
                inMacro = true;
            } else {
                lineFile = frame.file;
                lineNumber = int(index) + 1;
                inMacro = false;
            }
            frame.lastFile = lineFile;
            frame.lastLine = lineNumber;
            if (errorCount >= (final ? maximumErrors : maximumMeasuringErrors))
                return stopPass(Stop::Errors);
            if (statement + 1 >= maximumStatements) {
                lineFailed = false;
                error("the program grows past " + std::to_string(maximumStatements) +
                      " lines (macros or includes calling one another?)");
                return stopPass(Stop::Size);
            }
            if (frame.macro) {
                std::string expanded;
                if (!expandMacroLine(frame, lines[index], expanded)) {
                    lineFailed = false;
                    error("macro expansion grows past " + std::to_string(maximumExpansionBytes >> 20) +
                          " MiB of text (a macro whose arguments grow at each call?)");
                    return stopPass(Stop::Size);
                }
                processStatement(expanded);
            } else {
                processStatement(lines[index]);
            }
        }
    }
}

// Ends the pass where it is: what follows is not read, and an IF or a
// MACRO left open is not an error of its own.
void Pass::stopPass(Stop reason)
{
    stopReason = reason;
    frames.clear();
    conditions.clear();
    recording = nullptr;
}

// Leaves the innermost file or macro; an IF or a MACRO it left open is an
// error at the line that opened it.
void Pass::closeFrame()
{
    const size_t depth = frames.size();
    while (!conditions.empty() && conditions.back().frameDepth == depth) {
        const Condition &open = conditions.back();
        errorAt(open.file, open.line, "IF without ENDIF");
        conditions.pop_back();
    }
    if (recording && recordingDepth == depth) {
        errorAt(recordingFile, recordingLine, "MACRO " + recording->name + " has no ENDM");
        recording = nullptr;
    }
    frames.pop_back();
}

// IF takes its value as a truth; the Motorola tests IFEQ ... IFLE compare it
// with zero. False for the words that are not such a test.
namespace {
bool isValueTest(const std::string &m)
{
    return m == "IF" || m == "IFEQ" || m == "IFNE" || m == "IFGT" || m == "IFGE" || m == "IFLT" || m == "IFLE";
}
bool passesTest(const std::string &m, int64_t value)
{
    if (m == "IFEQ")
        return value == 0;
    if (m == "IFGT")
        return value > 0;
    if (m == "IFGE")
        return value >= 0;
    if (m == "IFLT")
        return value < 0;
    if (m == "IFLE")
        return value <= 0;
    return value != 0;  // IF, IFNE
}
} // namespace

bool Pass::handleConditional(const Fields &fields, SourceCursor &cursor)
{
    const std::string &m = fields.mnemonic;
    const bool opening = isValueTest(m) || m == "IFDEF" || m == "IFNDEF";
    if (!opening && m != "ELSE" && m != "ENDIF" && m != "ENDC")
        return false;
    const bool active = !skipping();
    if (!active)
        cursor.pos = cursor.end;  // only the nesting counts in a skipped stretch
    if (active && !fields.label.empty())
        error(m + " takes no label");
    if (opening) {
        bool value = false;
        if (active && !lineFailed) {
            if (isValueTest(m)) {
                ExpressionValue v;
                conditionMode = true;
                if (evaluate(cursor, v))
                    value = passesTest(m, v.value);
                conditionMode = false;
            } else {
                std::string name;
                if (!readWord(cursor, name))
                    error(m + " needs a symbol", cursor.pos);
                else
                    value = (layout.symbols.count(scopedName(name)) != 0) == (m == "IFDEF");
            }
        }
        conditions.push_back({active && value, active, false, frames.size(), lineFile, lineNumber});
        return true;
    }
    if (conditions.empty() || conditions.back().frameDepth != frames.size()) {
        error(m + " without IF" + (conditions.empty() ? "" : " in this file or macro"));
        return true;
    }
    Condition &c = conditions.back();
    if (m == "ELSE") {
        if (c.elseSeen)
            error("second ELSE for the IF on line " + std::to_string(c.line));
        c.elseSeen = true;
        c.taking = c.parentTaking && !c.taking;
    } else {
        conditions.pop_back();
    }
    return true;
}

// Between MACRO and ENDM every line goes into the body as written; MACRO
// and ENDM pairs inside it are counted so a macro may define another.
bool Pass::recordMacroLine(const std::string &text)
{
    // The word in the mnemonic field, whatever the label field holds (a
    // nested definition's name may be a parameter, `\1 MACRO`).
    std::string keyword;
    if (!text.empty() && text[0] != '*' && text[0] != ';') {
        size_t pos = 0;
        while (pos < text.size() && !isBlank(text[pos]))
            ++pos;
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < text.size() && isSymbolChar(text[pos]))
            ++pos;
        keyword = upperCase(text.substr(start, pos - start));
    }
    if (keyword == "ENDM") {
        if (recordingNesting == 0) {
            recording = nullptr;
            return true;
        }
        --recordingNesting;
    } else if (keyword == "MACRO") {
        ++recordingNesting;
    }
    recording->body.push_back(text);
    recording->bodyLocations.emplace_back(lineFile, lineNumber);
    return true;
}

void Pass::startMacro(const Fields &fields, SourceCursor &)
{
    const std::string name = upperCase(fields.label);
    recording = &discarded;
    if (fields.label.empty())
        error("MACRO needs its name in the label field");
    else if (isReservedWord(name) || instructionForms().count(name))
        error("macro name '" + fields.label + "' is an instruction or directive");
    else if (macros.count(name))
        error("macro " + fields.label + " is already defined");
    else
        recording = &macros[name];
    recording->name = fields.label;
    recording->body.clear();
    recording->bodyLocations.clear();
    recordingDepth = frames.size();
    recordingNesting = 0;
    recordingFile = lineFile;
    recordingLine = lineNumber;
}

bool Pass::callMacro(const Fields &fields, SourceCursor &cursor)
{
    const auto it = macros.find(fields.mnemonic);
    if (it == macros.end())
        return false;
    define(fields.label, pc, pcKnown, false);
    listing.hasAddress = !fields.label.empty();
    if (frames.size() >= maximumNesting) {
        error("macros and includes nested more than " + std::to_string(maximumNesting) +
              " deep (a macro calling itself?)");
        return true;
    }
    // Arguments are separated by commas outside strings, character
    // constants, parentheses and brackets: `MOVE 1,X` passes two.
    Frame frame;
    frame.macro = &it->second;
    std::string argument;
    int depth = 0;
    const std::string &text = cursor.text;
    size_t pos = cursor.pos;
    while (pos < cursor.end && text[pos] != ';') {
        const char c = text[pos];
        if (c == '"') {
            const size_t close = std::min(text.find('"', pos + 1), cursor.end - 1);
            argument += text.substr(pos, close - pos + 1);
            pos = close + 1;
            continue;
        }
        if (c == '\'') {
            const size_t length = std::min<size_t>(pos + 2 < cursor.end && text[pos + 2] == '\'' ? 3 : 2,
                                                   cursor.end - pos);
            argument += text.substr(pos, length);
            pos += length;
            continue;
        }
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            frame.arguments.push_back(argument);
            argument.clear();
        } else {
            argument += c;
        }
        ++pos;
    }
    if (!argument.empty() || !frame.arguments.empty())
        frame.arguments.push_back(argument);
    cursor.pos = pos;
    if (frame.arguments.size() > 9) {
        error("a macro takes at most nine arguments (\\1 to \\9)");
        return true;
    }
    frame.unique = "_" + std::to_string(++expansions);
    frames.push_back(std::move(frame));
    return true;
}

// \1 to \9: the call's arguments (empty when not given); \@: a text unique
// to this expansion, for labels inside the macro; \\: one backslash. False
// when the pass's expansions would pass their size limit: a macro that
// calls itself with its argument doubled grows exponentially, and the
// nesting limit alone would let it reach gigabytes.
bool Pass::expandMacroLine(const Frame &frame, const std::string &line, std::string &out)
{
    // The size is known before any text is built.
    size_t size = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (line[i] == '\\' && next >= '1' && next <= '9') {
            const size_t n = size_t(next - '1');
            size += n < frame.arguments.size() ? frame.arguments[n].size() : 0;
            ++i;
        } else if (line[i] == '\\' && next == '@') {
            size += frame.unique.size();
            ++i;
        } else {
            size += 1;
            i += line[i] == '\\' && next == '\\';
        }
    }
    expandedBytes += size;
    if (expandedBytes > maximumExpansionBytes)
        return false;
    out.clear();
    if (line.find('\\') == std::string::npos) {
        out = line;
        return true;
    }
    out.reserve(size);
    for (size_t i = 0; i < line.size(); ++i) {
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (line[i] == '\\' && next >= '1' && next <= '9') {
            const size_t n = size_t(next - '1');
            if (n < frame.arguments.size())
                out += frame.arguments[n];
            ++i;
        } else if (line[i] == '\\' && next == '@') {
            out += frame.unique;
            ++i;
        } else if (line[i] == '\\' && next == '\\') {
            out += '\\';  // \\1 in a macro that defines a macro is the inner one's \1
            ++i;
        } else {
            out += line[i];
        }
    }
    return true;
}

void Pass::includeFile(SourceCursor &cursor)
{
    cursor.skipBlanks();
    std::string path;
    if (cursor.peek() == '"') {
        const size_t close = cursor.text.find('"', cursor.pos + 1);
        if (close == std::string::npos || close >= cursor.end)
            return void(error("unterminated file name", cursor.pos));
        path = cursor.text.substr(cursor.pos + 1, close - cursor.pos - 1);
        cursor.pos = close + 1;
    } else {
        const size_t start = cursor.pos;
        while (!cursor.atEnd() && cursor.peek() != ';')
            ++cursor.pos;
        path = cursor.text.substr(start, cursor.pos - start);
    }
    std::string message;
    const int index = sources.include(path, lineFile, message);
    if (index < 0)
        return void(error(message));
    for (const Frame &frame : frames) {
        if (!frame.macro && frame.file == index) {
            std::string chain;
            for (const Frame &f : frames)
                if (!f.macro)
                    chain += sources.file(f.file).name + " -> ";
            return void(error("include loop: " + chain + sources.file(index).name));
        }
    }
    if (frames.size() >= maximumNesting)
        return void(error("macros and includes nested more than " + std::to_string(maximumNesting) + " deep"));
    listing.hasAddress = false;
    Frame frame;
    frame.file = index;
    frames.push_back(std::move(frame));
}
