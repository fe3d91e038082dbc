// SourceEdit: one source file's text, with the margin the debugger writes in.
//
// The margin shows the line numbers and, per line, the marks of the last
// assembly: an error or a warning, a breakpoint. The marks are kept in the
// text blocks themselves, so they travel with their line while lines are
// added or removed above it. Once the text has changed since the assembly
// that set them, the marks are drawn faded ("stale"): their addresses are
// those of the old program until the source is assembled again. The line
// the processor stands on is lit; a click in the margin asks for a
// breakpoint on that line (marginClicked), a pause of the mouse over a word
// asks for what that word means (describeWord).
#pragma once

#include <QPlainTextEdit>
#include <QTextBlockUserData>

#include <functional>

class AsmHighlighter;

// What the margin shows for one line.
class LineMarks : public QTextBlockUserData
{
public:
    enum Diagnostic { None, Warning, Error };
    Diagnostic diagnostic = None;
    QString message;
    bool breakpoint = false;
    int breakpointAddress = -1; // in the processor's list; -1: waits for an assembly
};

class SourceEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SourceEdit(QWidget *parent = nullptr);

    // The marks of a line (block number from 0), created on demand.
    static LineMarks *marksOf(QTextBlock block, bool create);
    // Removes every error and warning mark (breakpoints stay).
    void clearDiagnostics();
    void setDiagnostic(int line, LineMarks::Diagnostic kind, const QString &message);

    // Lights line `line` (1-based) as the processor's; 0 puts the light out.
    void setExecutionLine(int line);
    int executionLine() const { return executionBlock + 1; }
    // Puts the cursor at the start of `line` (1-based), column `column`
    // (1-based, 0 for the first character), and shows it.
    void goToLine(int line, int column = 0);

    // The document's revision at the last assembly; -1 before any. The marks
    // are stale when the text has changed since.
    void setAssembledRevision(int revision) { assembledRevision = revision; lineMargin()->update(); }
    bool marksStale() const { return assembledRevision < 0 || document()->revision() != assembledRevision; }

    int marginWidth() const;
    QWidget *lineMargin() const { return margin; }
    AsmHighlighter *highlighter() const { return colours; }

    // The word under a point of the viewport (symbol characters), or "".
    QString wordAt(const QPoint &viewportPoint) const;

    std::function<QString(const QString &word)> describeWord;

signals:
    void marginClicked(int line); // 1-based

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class LineMargin;
    void paintMargin(QPaintEvent *event);
    void updateMarginWidth();
    void updateMargin(const QRect &rect, int dy);
    void updateSelections();

    QWidget *margin;
    AsmHighlighter *colours;
    int executionBlock = -1;
    int assembledRevision = -1;
};
