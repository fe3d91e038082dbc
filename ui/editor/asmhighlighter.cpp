/*
 * Colours assembly source one line at a time. classify turns the line into ASCII, lets
 * splitLineFields and operandFieldEnd find its fields, and fills a vector with one kind per
 * character, -1 where the text stays plain; classifyOperands does the operand field.
 * highlightBlock merges equal neighbours into runs and applies the format the constructor prepared
 * for that kind. A later paint overwrites an earlier one, and no state passes from one line to the
 * next.
 */
#include "asmhighlighter.h"

#include "assembler.h"
#include "instructions.h"

#include <QFont>

#include <string>
#include <vector>

namespace {

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

// '$' and '@' count as word characters as well as number prefixes, so classifyOperands must test
// for a number before it tests for a word.
bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '@' || c == '$';
}

// Compares the whole word, already in upper case, so DATA does not match D.
bool isRegisterName(const std::string &upper)
{
    static const char *const names[] = {"A", "B", "D", "X", "Y", "U", "S", "PC", "PCR", "CC", "DP", "E", "F", "W"};
    for (const char *name : names)
        if (upper == name)
            return true;
    return false;
}

std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// Paints from `from` up to but not including `to`, clipped to the line: a caller may pass an end
// past the last character, and an empty range paints nothing.
void paint(std::vector<int> &kinds, size_t from, size_t to, int kind)
{
    for (size_t i = from; i < to && i < kinds.size(); ++i)
        kinds[i] = kind;
}

// The operand field: numbers, strings, character constants, register names;
// a ';' starts a comment.
void classifyOperands(const std::string &text, size_t start, size_t end, bool stringDirective, std::vector<int> &kinds)
{
    size_t i = start;
    // The first character of the field is the delimiter, whatever it is: /AB/ is painted as 4
    // characters, both slashes included. Without a second one before the end, the string takes the
    // whole field.
    if (stringDirective && i < end) {
        const char delimiter = text[i];
        const size_t close = text.find(delimiter, i + 1);
        const size_t stop = close == std::string::npos || close >= end ? end : close + 1;
        paint(kinds, i, stop, AsmHighlighter::String);
        i = stop;
    }
    while (i < end) {
        const char c = text[i];
        // The comment runs to the end of the line, past `end`; classify then finds the kind
        // already set.
        if (c == ';') {
            paint(kinds, i, text.size(), AsmHighlighter::Comment);
            return;
        }
        if (c == '\'') {
            // A character constant: the quote and one character (a closing
            // quote is allowed).
            size_t stop = std::min(end, i + 2);
            if (stop < end && text[stop] == '\'')
                ++stop;
            paint(kinds, i, stop, AsmHighlighter::Number);
            i = stop;
            continue;
        }
        if (c == '"') {
            const size_t close = text.find('"', i + 1);
            const size_t stop = close == std::string::npos || close >= end ? end : close + 1;
            paint(kinds, i, stop, AsmHighlighter::String);
            i = stop;
            continue;
        }
        // A prefix needs a word character after it: $1F is a number, while a lone '$' falls
        // through to the word branch and stays plain.
        const bool prefixed = (c == '$' || c == '%' || c == '@') && i + 1 < end && isWordChar(text[i + 1]);
        if (prefixed || (c >= '0' && c <= '9')) {
            size_t stop = i + 1;
            // Stops at '@', so in 12@ just the 12 is painted as a number.
            while (stop < end && isWordChar(text[stop]) && text[stop] != '@')
                ++stop;
            paint(kinds, i, stop, AsmHighlighter::Number);
            i = stop;
            continue;
        }
        if (isWordChar(c)) {
            size_t stop = i;
            while (stop < end && isWordChar(text[stop]))
                ++stop;
            if (isRegisterName(upper(text.substr(i, stop - i))))
                paint(kinds, i, stop, AsmHighlighter::Register);
            // The whole word is stepped over even when it stays plain; otherwise the 2 of a name
            // such as TAB2 would be taken for a number.
            i = stop;
            continue;
        }
        ++i;
    }
}

} // namespace

AsmHighlighter::AsmHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    formats[Label].setForeground(QColor(0x8B, 0x00, 0x00));
    formats[Label].setFontWeight(QFont::Bold);
    formats[Mnemonic].setForeground(QColor(0x00, 0x33, 0xB3));
    formats[Mnemonic].setFontWeight(QFont::Bold);
    formats[Directive].setForeground(QColor(0x87, 0x10, 0x94));
    formats[Directive].setFontWeight(QFont::Bold);
    formats[MacroCall].setForeground(QColor(0x00, 0x33, 0xB3));
    formats[MacroCall].setFontItalic(true);
    formats[Number].setForeground(QColor(0x17, 0x50, 0xEB));
    formats[String].setForeground(QColor(0x06, 0x7D, 0x17));
    formats[Register].setForeground(QColor(0x00, 0x80, 0x80));
    formats[Comment].setForeground(QColor(0x6A, 0x73, 0x7D));
    formats[Comment].setFontItalic(true);
    // Error sets an underline and no foreground, so the character keeps its normal text colour.
    formats[Error].setUnderlineStyle(QTextCharFormat::WaveUnderline);
    formats[Error].setUnderlineColor(Qt::red);
}

std::vector<int> AsmHighlighter::classify(const QString &line)
{
    // One byte per character, so columns agree; what is not ASCII is never
    // part of a field the assembler recognises.
    std::string text(size_t(line.size()), ' ');
    for (int i = 0; i < line.size(); ++i) {
        const ushort u = line.at(i).unicode();
        text[size_t(i)] = u < 128 ? char(u) : '\x7F';
    }
    std::vector<int> kinds(text.size(), -1);
    if (text.empty())
        return kinds;

    LineFields fields;
    if (!splitLineFields(text, fields)) {
        if (text[0] == '*' || text[0] == ';')
            paint(kinds, 0, text.size(), Comment);
        return kinds;
    }
    // One character gets the wavy line, at the place where the mnemonic starts; the rest of the
    // line stays plain.
    if (fields.bad) {
        paint(kinds, fields.mnemonicStart, fields.mnemonicStart + 1, Error);
        return kinds;
    }
    if (!fields.label.empty()) {
        const size_t at = text.find(fields.label);
        if (at != std::string::npos)
            paint(kinds, at, at + fields.label.size(), Label);
    }
    if (fields.mnemonic.empty()) {
        const size_t semicolon = text.find(';');
        if (semicolon != std::string::npos)
            paint(kinds, semicolon, text.size(), Comment);
        return kinds;
    }
    const auto &forms = instructionForms();
    const bool instruction = forms.find(fields.mnemonic) != forms.end();
    // An instruction form wins over a reserved word, and a name that is neither is shown as a
    // macro call, whether or not such a macro is defined.
    const int mnemonicKind = instruction ? Mnemonic : isReservedWord(fields.mnemonic) ? Directive : MacroCall;
    paint(kinds, fields.mnemonicStart, fields.mnemonicStart + fields.mnemonic.size(), mnemonicKind);

    const size_t end = operandFieldEnd(text, fields.operandStart, fields.mnemonic, mnemonicKind == MacroCall);
    const bool wholeLineText = fields.mnemonic == "NAM" || fields.mnemonic == "TTL";
    if (wholeLineText)
        paint(kinds, fields.operandStart, end, String);
    else
        classifyOperands(text, fields.operandStart, end, fields.mnemonic == "FCC" || fields.mnemonic == "FCS", kinds);
    // The rest of the line after the operand field is a comment.
    size_t rest = end;
    // The blanks after the operand stay plain; the comment colour starts at the first character of
    // the prose.
    while (rest < text.size() && isBlankChar(text[rest]))
        ++rest;
    if (rest < text.size() && kinds[rest] != Comment)
        paint(kinds, rest, text.size(), Comment);
    return kinds;
}

void AsmHighlighter::highlightBlock(const QString &text)
{
    const std::vector<int> kinds = classify(text);
    int i = 0;
    const int n = int(kinds.size());
    while (i < n) {
        // Kinds 0 0 -1 1 1 give two calls: setFormat(0, 2) with the label format and setFormat(3,
        // 2) with the mnemonic format; the -1 run is skipped, since it must not index formats.
        const int kind = kinds[size_t(i)];
        int j = i + 1;
        while (j < n && kinds[size_t(j)] == kind)
            ++j;
        if (kind >= 0)
            setFormat(i, j - i, formats[kind]);
        i = j;
    }
}
