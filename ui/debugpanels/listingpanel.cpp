/*
 * Shows forty disassembled instructions in a two-column table and keeps the breakpoint marks and
 * the PC highlight on them. Moving the listing ends in build, which stores the start address in
 * top, decodes from there, fills the rows and calls refreshMarks. Row i of the table is row i of
 * disassembly.rows(), which is how a click or the selection turns into an address. Labels take
 * rows of their own, so a row number is not an instruction count. The wheel and the keys reach
 * scroll through eventFilter, once the table cannot move further by itself.
 */
#include "listingpanel.h"

#include "board.h"
#include "debugsession.h"

#include <QAction>
#include <QBrush>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

using panelkit::cell;
using panelkit::hex;

namespace {

constexpr int marginWidth = 18;      // the breakpoint column
constexpr int wheelInstructions = 3; // per notch, past either end
constexpr int linesAbove = 8;        // context above the PC or an address shown
const QColor nextColour(255, 236, 150);
const QChar breakpointMark(0x25CF); // a filled circle

}

ListingPanel::ListingPanel(PanelContext &context) : QGroupBox(tr("Désassemblage")), context(context)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    listing = new QTableWidget(0, 2);
    listing->setObjectName(QStringLiteral("listingTable"));
    listing->setHorizontalHeaderLabels({QString(), tr("Listing")});
    listing->verticalHeader()->hide();
    listing->verticalHeader()->setDefaultSectionSize(panelkit::rowHeight);
    listing->setSelectionBehavior(QAbstractItemView::SelectRows);
    listing->setSelectionMode(QAbstractItemView::SingleSelection);
    listing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listing->setFont(fixed);
    listing->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    listing->setColumnWidth(0, marginWidth);
    // Whole lines rather than elided ones. The table is wide enough for
    // every line but those with the longest symbols, which a horizontal
    // scroll bar then reaches.
    listing->setTextElideMode(Qt::ElideNone);
    listing->setWordWrap(false);
    listing->horizontalHeader()->setStretchLastSection(false);
    listing->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    {
        const QFontMetrics metrics(fixed);
        // Room for forty characters: the 38 of the longest usual instruction line plus the two
        // spaces build puts in front of instructions.
        const int text = metrics.horizontalAdvance(QString(listingColumns, QLatin1Char('0')));
        listing->setMinimumWidth(marginWidth + text + 6 * metrics.averageCharWidth()
                                 + listing->verticalScrollBar()->sizeHint().width() + 2 * listing->frameWidth());
    }
    // Two filters are needed because key presses arrive at the table itself while wheel events
    // arrive at its viewport. eventFilter tells them apart by the watched object.
    listing->installEventFilter(this);
    listing->viewport()->installEventFilter(this);
    listing->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *runTo = new QAction(tr("Exécuter jusqu'ici"), listing);
    listing->addAction(runTo);
    connect(runTo, &QAction::triggered, this, &ListingPanel::runToSelected);
    connect(listing, &QTableWidget::cellClicked, this, &ListingPanel::clicked);

    address = new QLineEdit;
    address->setObjectName(QStringLiteral("listingAddress"));
    address->setPlaceholderText(tr("adresse ou symbole"));
    // The lambdas write this->context because the constructor's parameter has the same name and is
    // not captured. A typed address becomes the first line of the listing, without the context
    // showAddress adds, and an unknown one leaves the listing as it was.
    connect(address, &QLineEdit::returnPressed, this, [this] {
        uint16_t at = 0;
        if (this->context.parseAddress(address->text(), &at))
            build(at);
        else
            this->context.showStatus(tr("Adresse inconnue : %1").arg(address->text()), true);
    });
    auto *up = new QPushButton(QStringLiteral("▲"));
    auto *down = new QPushButton(QStringLiteral("▼"));
    auto *followPcButton = new QPushButton(QStringLiteral("PC"));
    for (QPushButton *b : {up, down, followPcButton})
        b->setFixedWidth(34);
    // A quarter of the listing, 40 / 4 = 10 instructions, so thirty of the old ones normally stay
    // after a step.
    connect(up, &QPushButton::clicked, this, [this] { scroll(-listingLength / 4); });
    connect(down, &QPushButton::clicked, this, [this] { scroll(listingLength / 4); });
    connect(followPcButton, &QPushButton::clicked, this, [this] { showAddress(this->context.board.cpu.pc()); });
    auto *runToButton = new QPushButton(tr("Exécuter jusqu'ici"));
    runToButton->setObjectName(QStringLiteral("pushButtonRunTo"));
    connect(runToButton, &QPushButton::clicked, this, &ListingPanel::runToSelected);
    auto *stepOut = new QPushButton(tr("Step Out (Maj+F11)"));
    stepOut->setObjectName(QStringLiteral("pushButtonStepOut"));
    connect(stepOut, &QPushButton::clicked, this, [this] { this->context.session.stepOut(); });

    auto *bar = new QHBoxLayout;
    bar->addWidget(address);
    bar->addWidget(up);
    bar->addWidget(down);
    bar->addWidget(followPcButton);
    auto *commands = new QHBoxLayout;
    commands->addWidget(stepOut);
    commands->addWidget(runToButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(listing);
    layout->addLayout(commands);
}

// Decodes anew on each call, so changed memory, symbols, PC or breakpoints all show afterwards.
// The scroll position and the selection are left to the caller.
void ListingPanel::build(uint16_t from)
{
    top = from;
    // The names are handed over before each decoding, which is what lets rebuild show new symbols
    // just by building from top again.
    disassembly.setSymbols(context.nameOf);
    disassembly.build(context.board.bus, from, listingLength, context.board.cpu.pc(), &context.session.breakpoints);
    const auto &rows = disassembly.rows();
    // The count varies with the number of labels. It must be set before the loop, since cell needs
    // its row to exist.
    listing->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ListingRow &row = rows[size_t(i)];
        QTableWidgetItem *text = cell(listing, i, 1);
        const QString shown = QString::fromStdString(row.text);
        text->setText(row.kind == ListingRow::Label ? shown : QStringLiteral("  ") + shown);
        // Items are reused from one build to the next, so the font is set for both kinds of row.
        // Otherwise an instruction landing on a former label row would stay bold.
        QFont font = listing->font();
        font.setBold(row.kind == ListingRow::Label);
        text->setFont(font);
    }
    refreshMarks();
}

void ListingPanel::showAddress(uint16_t at)
{
    // Instructions differ in length, so the start cannot be found by subtracting a fixed number of
    // bytes. topBefore works it out from memory.
    build(disassembly.topBefore(context.board.bus, at, linesAbove));
    listing->horizontalScrollBar()->setValue(0);
    // Labels above the address push its line down by a varying number of rows, so the row is
    // searched for rather than computed. If no instruction starts exactly at the address, the
    // table is not scrolled vertically.
    for (size_t i = 0; i < disassembly.rows().size(); ++i)
        if (disassembly.rows()[i].kind == ListingRow::Instruction && disassembly.rows()[i].address == at) {
            showRow(int(i), true);
            break;
        }
}

void ListingPanel::followPc()
{
    if (pcRow() < 0) {
        showAddress(context.board.cpu.pc());
    } else {
        // The start stays the same, but the lines are decoded again because the program may have
        // changed memory while it ran, and the highlight has to move.
        build(top);
        // The PC's row is looked up again, as the new decoding can shift it. Should it no longer
        // be there, pcRow gives -1 and showRow does nothing.
        showRow(pcRow(), false);
    }
    listing->horizontalScrollBar()->setValue(0);
}

// Searches the rows of the last build for the current PC, and gives -1 when no listed instruction
// starts there, even if the PC falls inside one.
int ListingPanel::pcRow() const
{
    const auto &rows = disassembly.rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == ListingRow::Instruction && rows[i].address == context.board.cpu.pc())
            return int(i);
    return -1;
}

// A selected label counts as no selection, so the PC is returned for it too.
uint16_t ListingPanel::selectedOrPc() const
{
    const int row = listing->currentRow();
    const auto &rows = disassembly.rows();
    if (row >= 0 && size_t(row) < rows.size() && rows[size_t(row)].kind == ListingRow::Instruction)
        return rows[size_t(row)].address;
    return context.board.cpu.pc();
}

void ListingPanel::showRow(int row, bool centred)
{
    if (row < 0 || row >= listing->rowCount())
        return;
    listing->scrollToItem(cell(listing, row, 1),
                          centred ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
}

// Moves the start by a signed number of instructions. Forward, it steps over them one at a time
// with nextAddress; backward, topBefore finds the start. For example, -3 asks for the address
// three instructions before top.
void ListingPanel::scroll(int instructions)
{
    uint16_t from = top;
    if (instructions < 0) {
        from = disassembly.topBefore(context.board.bus, top, -instructions);
    } else {
        for (int i = 0; i < instructions; ++i)
            from = disassembly.nextAddress(context.board.bus, from);
    }
    // Read before build, which may remove rows and so change the current cell.
    const bool selected = listing->currentRow() >= 0;
    build(from);
    // Scrolled past an end, the view stays at that end: the new lines come
    // in there and the ones already seen move along by as many.
    QScrollBar *bar = listing->verticalScrollBar();
    const bool up = instructions < 0;
    bar->setValue(up ? bar->minimum() : bar->maximum());
    // The current cell goes to the end being scrolled past, so the next press of the same arrow
    // key meets the condition in eventFilter again and the listing keeps moving.
    if (selected)
        listing->setCurrentCell(up ? 0 : listing->rowCount() - 1, 1);
}

// Returning true keeps the event from the table, which would otherwise act on it after the listing
// has already moved.
bool ListingPanel::eventFilter(QObject *watched, QEvent *event)
{
    QScrollBar *bar = listing->verticalScrollBar();
    if (watched == listing->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Within the forty lines the table scrolls itself; past its ends
        // the listing moves on.
        if (delta > 0 && bar->value() == bar->minimum()) {
            scroll(-wheelInstructions);
            return true;
        }
        if (delta < 0 && bar->value() == bar->maximum()) {
            scroll(wheelInstructions);
            return true;
        }
        return false;
    }
    if (watched == listing && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = listing->currentRow();
        const int last = listing->rowCount() - 1;
        // The number of whole rows in view: 360 pixels at 18 per row give 20. The minimum of one
        // keeps a page key moving the listing even when the table is very low.
        const int page = std::max(1, listing->viewport()->height() / listing->verticalHeader()->defaultSectionSize());
        // Arrow keys are judged by the current row, page keys by the scroll bar. Without a current
        // cell the row is -1, so Up scrolls the listing at once.
        if ((key == Qt::Key_Up && row <= 0) || (key == Qt::Key_PageUp && bar->value() == bar->minimum())) {
            scroll(key == Qt::Key_Up ? -1 : -page);
            return true;
        }
        if ((key == Qt::Key_Down && row >= last) || (key == Qt::Key_PageDown && bar->value() == bar->maximum())) {
            scroll(key == Qt::Key_Down ? 1 : page);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// Updates marks and highlight without decoding again, which is enough when only breakpoints or the
// PC have changed. Label rows get neither.
void ListingPanel::refreshMarks()
{
    const auto &rows = disassembly.rows();
    const uint16_t pc = context.board.cpu.pc();
    const CBreakpoints &breakpoints = context.session.breakpoints;
    for (int i = 0; i < int(rows.size()) && i < listing->rowCount(); ++i) {
        const ListingRow &row = rows[size_t(i)];
        const bool instruction = row.kind == ListingRow::Instruction;
        const bool next = instruction && row.address == pc;
        const bool breakpoint = instruction && breakpoints.contains(row.address);
        QTableWidgetItem *mark = cell(listing, i, 0);
        mark->setText(breakpoint ? QString(breakpointMark) : QString());
        mark->setForeground(QBrush(breakpoints.isEnabledAt(row.address) ? Qt::red : Qt::gray));
        // The empty brush removes the highlight from the row where the PC was before.
        cell(listing, i, 1)->setBackground(next ? QBrush(nextColour) : QBrush());
    }
}

// Only the margin column of an instruction row toggles a breakpoint. Clicks elsewhere just select.
void ListingPanel::clicked(int row, int column)
{
    const auto &rows = disassembly.rows();
    if (column != 0 || row < 0 || size_t(row) >= rows.size() || rows[size_t(row)].kind != ListingRow::Instruction)
        return;
    context.toggleBreakpoint(rows[size_t(row)].address);
}

// Works from the current row, whatever its kind, using the address stored in it. Without a
// selection nothing runs.
void ListingPanel::runToSelected()
{
    const int row = listing->currentRow();
    const auto &rows = disassembly.rows();
    if (row < 0 || size_t(row) >= rows.size())
        return;
    context.session.runTo(rows[size_t(row)].address);
    context.showStatus(tr("Exécution jusqu'à %1").arg(hex(rows[size_t(row)].address, 4)), false);
}
