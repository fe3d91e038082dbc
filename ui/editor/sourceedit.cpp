/*
 * A plain text editor with a hand-painted margin at its left. LineMargin is a thin child widget
 * that hands its painting and clicks back to SourceEdit, which draws line numbers, breakpoints,
 * diagnostics and the execution arrow from the LineMarks stored in each text block. Edits reach
 * the margin through the editor's blockCountChanged and updateRequest signals, and contentsChanged
 * recolours the lit line once the text no longer matches the last assembly. Lines are 1-based in
 * the public calls and 0-based as block numbers inside.
 */
#include "sourceedit.h"

#include "asmhighlighter.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

class LineMargin : public QWidget
{
public:
    explicit LineMargin(SourceEdit *edit) : QWidget(edit), edit(edit) { setObjectName(QStringLiteral("lineMargin")); }
    QSize sizeHint() const override { return QSize(edit->marginWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { edit->paintMargin(event); }
    // The margin and the viewport start at the same height, so the y of the click can be used as a
    // viewport coordinate unchanged; x is 0 because just the line matters.
    void mousePressEvent(QMouseEvent *event) override
    {
        QTextCursor cursor = edit->cursorForPosition(QPoint(0, event->pos().y()));
        emit edit->marginClicked(cursor.blockNumber() + 1);
    }

private:
    SourceEdit *edit;
};

namespace {

const QColor executionColour(0xFF, 0xF1, 0x76);
const QColor staleExecutionColour(0xEE, 0xEE, 0xEE);

} // namespace

SourceEdit::SourceEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // The font comes first: the tab distance below and the margin width are both measured with its
    // metrics.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    // Created before the signals are connected and the margin width is set, because the slots and
    // resizeEvent use this pointer.
    margin = new LineMargin(this);
    colours = new AsmHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMarginWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &SourceEdit::updateMargin);
    // An edit can turn fresh marks stale, and the background of the execution line depends on
    // that.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { updateSelections(); });
    updateMarginWidth();
}

// Returns null for an invalid block, and for a line without marks when `create` is false. The cast
// holds as long as nothing but LineMarks is stored as user data in these blocks.
LineMarks *SourceEdit::marksOf(QTextBlock block, bool create)
{
    if (!block.isValid())
        return nullptr;
    auto *marks = static_cast<LineMarks *>(block.userData());
    if (!marks && create) {
        marks = new LineMarks;
        // The document takes ownership and deletes the marks with their block, so no one else may
        // delete them or keep the pointer across edits.
        block.setUserData(marks);
    }
    return marks;
}

void SourceEdit::clearDiagnostics()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (LineMarks *marks = marksOf(block, false)) {
            marks->diagnostic = LineMarks::None;
            marks->message.clear();
        }
    margin->update();
}

void SourceEdit::setDiagnostic(int line, LineMarks::Diagnostic kind, const QString &message)
{
    LineMarks *marks = marksOf(document()->findBlockByNumber(line - 1), true);
    if (!marks)
        return;
    if (kind >= marks->diagnostic) {
        if (kind > marks->diagnostic)
            marks->message.clear();
        marks->diagnostic = kind;
        marks->message += (marks->message.isEmpty() ? QString() : QStringLiteral("\n")) + message;
    }
    margin->update();
}

void SourceEdit::setExecutionLine(int line)
{
    const int block = line - 1;
    // Asking for the same line again does nothing, so the view is not pulled back while the user
    // scrolls elsewhere.
    if (block == executionBlock)
        return;
    executionBlock = block;
    updateSelections();
    if (block >= 0) {
        const QTextBlock target = document()->findBlockByNumber(block);
        if (target.isValid()) {
            // Shown without moving the user's cursor when it is on screen
            // already; centred when it is not.
            const QRectF box = blockBoundingGeometry(target).translated(contentOffset());
            if (box.top() < 0 || box.bottom() > viewport()->height()) {
                // centerCursor works on the text cursor, so the cursor is moved to the line and
                // then put back. Putting it back can scroll the view to the old place again; if
                // the line is then off screen, the cursor is left on it.
                QTextCursor keep = textCursor();
                QTextCursor there(target);
                setTextCursor(there);
                centerCursor();
                setTextCursor(keep);
                const QRectF again = blockBoundingGeometry(target).translated(contentOffset());
                if (again.top() < 0 || again.bottom() > viewport()->height()) {
                    setTextCursor(there);
                    centerCursor();
                }
            }
        }
    }
    margin->update();
}

void SourceEdit::goToLine(int line, int column)
{
    // A line below 1 goes to the first line, and one past the end to the last.
    QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid())
        block = document()->lastBlock();
    QTextCursor cursor(block);
    // block.length() counts the line separator, hence the - 1: on the line NOP, of length 4,
    // column 9 moves 3 characters and stops after the P.
    if (column > 1)
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::min(column - 1, block.length() - 1));
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

// Builds the whole list anew, so an empty one puts the light out. The cursor selects nothing:
// FullWidthSelection lights the full width of its line.
void SourceEdit::updateSelections()
{
    QList<QTextEdit::ExtraSelection> selections;
    const QTextBlock block = document()->findBlockByNumber(executionBlock);
    if (executionBlock >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection lit;
        lit.format.setBackground(marksStale() ? staleExecutionColour : executionColour);
        lit.format.setProperty(QTextFormat::FullWidthSelection, true);
        lit.cursor = QTextCursor(block);
        selections << lit;
    }
    setExtraSelections(selections);
}

int SourceEdit::marginWidth() const
{
    // Room for at least three digits, so short files keep a steady margin: 999 lines give 3, 1000
    // give 4, 12345 give 5. The two font heights leave place for two columns of marks.
    int digits = 3;
    for (int n = std::max(1, blockCount()); n >= 1000; n /= 10)
        ++digits;
    return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + fontMetrics().height() * 2;
}

void SourceEdit::updateMarginWidth()
{
    setViewportMargins(marginWidth(), 0, 0, 0);
}

void SourceEdit::updateMargin(const QRect &rect, int dy)
{
    // A scroll moves the pixels already drawn and repaints the strip that appears; without one,
    // just the changed band is redrawn.
    if (dy)
        margin->scroll(0, dy);
    else
        margin->update(0, rect.y(), margin->width(), rect.height());
}

void SourceEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // setViewportMargins merely reserves the space; the margin widget has to be placed in it by
    // hand.
    const QRect area = contentsRect();
    margin->setGeometry(QRect(area.left(), area.top(), marginWidth(), area.height()));
}

void SourceEdit::paintMargin(QPaintEvent *event)
{
    QPainter painter(margin);
    painter.fillRect(event->rect(), QColor(0xF3, 0xF3, 0xF3));
    const bool stale = marksStale();
    const int markSize = fontMetrics().height() - 4;
    // Must agree with marginWidth. With a font height of 16, digits 8 wide and 3 of them, the
    // width is 62 and markSize 12: numbers end at 32, the breakpoint box starts at 36 and the
    // diagnostic box at 50, ending at 62.
    const int numberRight = margin->width() - markSize * 2 - 6;
    QTextBlock block = firstVisibleBlock();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    painter.setRenderHint(QPainter::Antialiasing);
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = int(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            const int number = block.blockNumber();
            painter.setPen(number == textCursor().blockNumber() ? Qt::black : Qt::gray);
            painter.drawText(0, top, numberRight, lineHeight, Qt::AlignRight, QString::number(number + 1));
            const LineMarks *marks = marksOf(block, false);
            const QRect markBox(numberRight + 4, top + 2, markSize, markSize);
            if (marks && marks->breakpoint) {
                // Filled: in the processor's list at an address of the
                // current program; hollow: waiting for the next assembly.
                const QColor red = stale ? QColor(0xE0, 0x90, 0x90) : QColor(0xD0, 0x10, 0x10);
                painter.setPen(QPen(red, 2));
                painter.setBrush(marks->breakpointAddress >= 0 ? QBrush(red) : QBrush());
                painter.drawEllipse(markBox.adjusted(1, 1, -1, -1));
            }
            const QRect diagnosticBox = markBox.translated(markSize + 2, 0);
            if (marks && marks->diagnostic != LineMarks::None) {
                QColor colour = marks->diagnostic == LineMarks::Error ? QColor(0xD0, 0x10, 0x10) : QColor(0xE0, 0x90, 0x00);
                if (stale)
                    colour = colour.lighter(160);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawRect(diagnosticBox.adjusted(2, 0, -2, 0));
                painter.setPen(Qt::white);
                painter.drawText(diagnosticBox, Qt::AlignCenter, QStringLiteral("!"));
            }
            // The arrow shares the diagnostic's box and is drawn after it, so it covers the mark
            // on the line where the processor stands.
            if (number == executionBlock) {
                QPolygon arrow;
                const QRect box = diagnosticBox;
                arrow << QPoint(box.left() + 2, box.top() + 1) << QPoint(box.right(), box.center().y())
                      << QPoint(box.left() + 2, box.bottom() - 1);
                painter.setPen(Qt::NoPen);
                painter.setBrush(stale ? QColor(0xB0, 0xB0, 0xB0) : QColor(0xE6, 0xA2, 0x00));
                painter.drawPolygon(arrow);
            }
        }
        block = block.next();
        top += height;
    }
}

QString SourceEdit::wordAt(const QPoint &viewportPoint) const
{
    const QTextCursor cursor = cursorForPosition(viewportPoint);
    const QString text = cursor.block().text();
    int position = cursor.positionInBlock();
    const auto isSymbol = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('@');
    };
    // A point just after a word still counts as on it: in LDA COUNT, position 9 is the end of the
    // line, so the T at 8 is taken and the word grows back to COUNT.
    if (position >= text.size() || !isSymbol(text.at(position))) {
        if (position > 0 && position <= text.size() && isSymbol(text.at(position - 1)))
            --position;
        else
            return QString();
    }
    int start = position, end = position;
    while (start > 0 && isSymbol(text.at(start - 1)))
        --start;
    while (end < text.size() && isSymbol(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

bool SourceEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The event's position is relative to the whole editor. Over the margin the mapped x is
        // negative, and no word is looked up there.
        const QPoint inViewport = viewport()->mapFrom(this, help->pos());
        QString text;
        if (inViewport.x() >= 0 && describeWord) {
            const QString word = wordAt(inViewport);
            if (!word.isEmpty())
                text = describeWord(word);
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QPlainTextEdit::event(event);
}
