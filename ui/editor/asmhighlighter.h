// AsmHighlighter: colours 6809 source as tarrasm reads it.
//
// The fields of a line are found by the assembler's own rules
// (splitLineFields, operandFieldEnd): a label starts in the first column (or
// ends with a colon), the mnemonic follows, the operand field ends at the
// first blank outside a string, and what follows it is a comment, as is a
// line starting with '*' or ';', and anything after a ';'. So the colours
// say what the assembler will do with the text: prose after an operand is
// shown as the comment it is. Mnemonics, directives, macro calls, labels,
// numbers ($hex, %binary, @octal, decimal, 'c), strings and register names
// each have their colour.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class AsmHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    enum Kind { Label, Mnemonic, Directive, MacroCall, Number, String, Register, Comment, Error, KindCount };

    explicit AsmHighlighter(QTextDocument *document);

    // The kind of each character of one line (-1 for plain text): what
    // highlightBlock paints, readable by tests and benchmarks.
    static std::vector<int> classify(const QString &line);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat formats[KindCount];
};
