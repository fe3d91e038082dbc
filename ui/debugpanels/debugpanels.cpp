#include "debugpanels.h"

#include "board.h"
#include "debugsession.h"
#include "machinecontroller.h"
#include "piaview.h"
#include "placement.h"
#include "registerlist.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int refreshInterval = 100; // ms between redraws while running
constexpr int defaultPanelWidth = 660;
constexpr int shortestListRows = 4; // breakpoints, watchpoints
constexpr int piaLines = 9;
constexpr int marginWidth = 18;     // the listing's breakpoint column
constexpr int wheelInstructions = 3; // per notch, past either end of the listing
const QColor nextColour(255, 236, 150);
const QColor changedColour(200, 40, 40);
const QChar breakpointMark(0x25CF); // a filled circle

QString hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Only a change is written: setText repaints (and, for a label, lays its
// panel out again) even when the text is the same.
template <class Widget>
void setTextIfChanged(Widget *widget, const QString &text)
{
    if (widget->text() != text)
        widget->setText(text);
}

QTableWidget *newTable(int columns, const QStringList &headers)
{
    auto *table = new QTableWidget(0, columns);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(18);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    // A list shows a few rows whatever the room: the window grows downwards
    // with the panels to give them that (setPanelsShown).
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height()
                            + shortestListRows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth());
    return table;
}

QTableWidgetItem *cell(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    return item;
}

}

DebugPanels::DebugPanels(QWidget *window, CMachineController &controller)
    : QWidget(window), controller(controller), board(controller.board), session(controller.debugSession()),
      timer(new QTimer(this))
{
    setObjectName(QStringLiteral("debugPanels"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    // The show/hide button sits on the form, in the free corner under the
    // stack labels.
    toggle = new QPushButton(QStringLiteral("Panneaux"), window);
    toggle->setObjectName(QStringLiteral("pushButtonPanels"));
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setGeometry(30, 533, 100, 24);
    connect(toggle, &QPushButton::toggled, this, &DebugPanels::setPanelsShown);

    // Listing.
    listing = newTable(2, {QString(), QStringLiteral("Listing")});
    listing->setObjectName(QStringLiteral("listingTable"));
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
        const int text = metrics.horizontalAdvance(QString(listingColumns, QLatin1Char('0')));
        listing->setMinimumWidth(marginWidth + text + 3 * metrics.averageCharWidth()
                                 + listing->verticalScrollBar()->sizeHint().width() + 2 * listing->frameWidth());
    }
    listing->installEventFilter(this);
    listing->viewport()->installEventFilter(this);
    listing->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *runTo = new QAction(QStringLiteral("Exécuter jusqu'ici"), listing);
    listing->addAction(runTo);
    connect(runTo, &QAction::triggered, this, &DebugPanels::runToSelected);
    connect(listing, &QTableWidget::cellClicked, this, &DebugPanels::listingClicked);

    listingAddress = new QLineEdit;
    listingAddress->setObjectName(QStringLiteral("listingAddress"));
    listingAddress->setPlaceholderText(QStringLiteral("adresse ou symbole"));
    connect(listingAddress, &QLineEdit::returnPressed, this, [this] {
        uint16_t address = 0;
        if (parseAddress(listingAddress->text(), &address))
            buildListing(address);
        else
            showStatus(QStringLiteral("Adresse inconnue : %1").arg(listingAddress->text()), true);
    });
    auto *up = new QPushButton(QStringLiteral("▲"));
    auto *down = new QPushButton(QStringLiteral("▼"));
    auto *followPc = new QPushButton(QStringLiteral("PC"));
    for (QPushButton *b : {up, down, followPc})
        b->setFixedWidth(34);
    connect(up, &QPushButton::clicked, this,
            [this] { buildListing(disassembly.topBefore(this->board.bus, listingTop, listingLength / 4)); });
    connect(down, &QPushButton::clicked, this, [this] {
        uint16_t top = listingTop;
        for (int i = 0; i < listingLength / 4; ++i)
            top = disassembly.nextAddress(this->board.bus, top);
        buildListing(top);
    });
    connect(followPc, &QPushButton::clicked, this,
            [this] { buildListing(disassembly.topBefore(this->board.bus, this->board.cpu.pc(), 8)); });
    auto *runToButton = new QPushButton(QStringLiteral("Exécuter jusqu'ici"));
    runToButton->setObjectName(QStringLiteral("pushButtonRunTo"));
    connect(runToButton, &QPushButton::clicked, this, &DebugPanels::runToSelected);
    auto *stepOut = new QPushButton(QStringLiteral("Step Out"));
    stepOut->setObjectName(QStringLiteral("pushButtonStepOut"));
    connect(stepOut, &QPushButton::clicked, this, [this] { this->session.stepOut(); });

    auto *listingBar = new QHBoxLayout;
    listingBar->addWidget(listingAddress);
    listingBar->addWidget(up);
    listingBar->addWidget(down);
    listingBar->addWidget(followPc);
    auto *commandBar = new QHBoxLayout;
    commandBar->addWidget(stepOut);
    commandBar->addWidget(runToButton);
    auto *listingBox = new QGroupBox(QStringLiteral("Désassemblage"));
    auto *listingLayout = new QVBoxLayout(listingBox);
    listingLayout->addLayout(listingBar);
    listingLayout->addWidget(listing);
    listingLayout->addLayout(commandBar);

    // Registers.
    auto *registerBox = new QGroupBox(QStringLiteral("Registres"));
    auto *registerGrid = new QGridLayout(registerBox);
    for (int i = 0; i < registerCount; ++i) {
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("panelReg%1").arg(QLatin1String(registerList[i].name)));
        field->setFont(fixed);
        field->setMaxLength(registerList[i].digits);
        field->setFixedWidth(52);
        connect(field, &QLineEdit::editingFinished, this, [this, i] { registerEdited(i); });
        registerFields[i] = field;
        registerGrid->addWidget(new QLabel(QLatin1String(registerList[i].name)), i / 3, (i % 3) * 2);
        registerGrid->addWidget(field, i / 3, (i % 3) * 2 + 1);
    }
    flags = new QLabel;
    flags->setObjectName(QStringLiteral("panelFlags"));
    flags->setFont(fixed);
    cycles = new QLabel;
    cycles->setObjectName(QStringLiteral("panelCycles"));
    cycles->setMinimumHeight(2 * cycles->fontMetrics().lineSpacing() + 2); // its two lines
    registerGrid->addWidget(flags, 3, 0, 1, 6);
    registerGrid->addWidget(cycles, 4, 0, 1, 6);

    // Breakpoints.
    breakpointTable = newTable(4, {QStringLiteral("On"), QStringLiteral("Adresse"), QStringLiteral("Symbole"),
                                   QStringLiteral("Passages")});
    breakpointTable->setObjectName(QStringLiteral("breakpointTable"));
    breakpointAddress = new QLineEdit;
    breakpointAddress->setObjectName(QStringLiteral("breakpointAddress"));
    breakpointAddress->setPlaceholderText(QStringLiteral("adresse ou symbole"));
    connect(breakpointAddress, &QLineEdit::returnPressed, this, &DebugPanels::addBreakpoint);
    auto *removeBreakpoint = new QPushButton(QStringLiteral("Supprimer"));
    connect(removeBreakpoint, &QPushButton::clicked, this, [this] {
        const int row = breakpointTable->currentRow();
        if (row >= 0 && size_t(row) < this->session.breakpoints.list().size())
            this->session.breakpoints.remove(this->session.breakpoints.list()[size_t(row)].address);
        refresh();
    });
    connect(breakpointTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (filling || item->column() != 0)
            return;
        const auto &list = this->session.breakpoints.list();
        if (size_t(item->row()) < list.size())
            this->session.breakpoints.setEnabled(list[size_t(item->row())].address, item->checkState() == Qt::Checked);
        refresh();
    });
    auto *breakpointBox = new QGroupBox(QStringLiteral("Points d'arrêt"));
    auto *breakpointLayout = new QGridLayout(breakpointBox);
    breakpointLayout->addWidget(breakpointTable, 0, 0, 1, 2);
    breakpointLayout->addWidget(breakpointAddress, 1, 0);
    breakpointLayout->addWidget(removeBreakpoint, 1, 1);

    // Watchpoints.
    watchTable = newTable(4, {QStringLiteral("On"), QStringLiteral("Plage"), QStringLiteral("Accès"),
                              QStringLiteral("Arrêts")});
    watchTable->setObjectName(QStringLiteral("watchTable"));
    watchFirst = new QLineEdit;
    watchFirst->setObjectName(QStringLiteral("watchFirst"));
    watchFirst->setPlaceholderText(QStringLiteral("de"));
    watchLast = new QLineEdit;
    watchLast->setObjectName(QStringLiteral("watchLast"));
    watchLast->setPlaceholderText(QStringLiteral("à (option)"));
    watchKind = new QComboBox;
    watchKind->setObjectName(QStringLiteral("watchKind"));
    watchKind->addItem(QStringLiteral("écriture"), int(WatchKind::Write));
    watchKind->addItem(QStringLiteral("lecture"), int(WatchKind::Read));
    watchKind->addItem(QStringLiteral("les deux"), int(WatchKind::Access));
    auto *addWatch = new QPushButton(QStringLiteral("Ajouter"));
    addWatch->setObjectName(QStringLiteral("pushButtonAddWatch"));
    connect(addWatch, &QPushButton::clicked, this, &DebugPanels::addWatchpoint);
    connect(watchFirst, &QLineEdit::returnPressed, this, &DebugPanels::addWatchpoint);
    auto *removeWatch = new QPushButton(QStringLiteral("Supprimer"));
    connect(removeWatch, &QPushButton::clicked, this, [this] {
        this->session.watchpoints.remove(watchTable->currentRow());
        refresh();
    });
    connect(watchTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (filling || item->column() != 0)
            return;
        this->session.watchpoints.setEnabled(item->row(), item->checkState() == Qt::Checked);
        refresh();
    });
    auto *watchBox = new QGroupBox(QStringLiteral("Surveillance mémoire"));
    auto *watchLayout = new QGridLayout(watchBox);
    // Two rows of entry: the panel stays narrow beside the listing.
    watchLayout->addWidget(watchTable, 0, 0, 1, 3);
    watchLayout->addWidget(watchFirst, 1, 0);
    watchLayout->addWidget(watchLast, 1, 1);
    watchLayout->addWidget(watchKind, 1, 2);
    watchLayout->addWidget(addWatch, 2, 1);
    watchLayout->addWidget(removeWatch, 2, 2);

    // PIA.
    piaText = new QPlainTextEdit;
    piaText->setObjectName(QStringLiteral("piaText"));
    piaText->setReadOnly(true);
    piaText->setFont(fixed);
    piaText->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *piaBox = new QGroupBox(QStringLiteral("PIA"));
    piaText->setMinimumHeight(piaLines * piaText->fontMetrics().lineSpacing() + 2 * piaText->frameWidth()
                              + int(2 * piaText->document()->documentMargin()));
    auto *piaLayout = new QVBoxLayout(piaBox);
    piaLayout->addWidget(piaText);

    // Memory.
    memory = new QTableWidget(8, CMemoryView::bytesPerRow + 2);
    memory->setObjectName(QStringLiteral("memoryTable"));
    memory->setFont(fixed);
    memory->horizontalHeader()->hide();
    memory->verticalHeader()->hide();
    memory->verticalHeader()->setDefaultSectionSize(18);
    memory->horizontalHeader()->setMinimumSectionSize(10);
    memory->setColumnWidth(0, 44);
    for (int c = 1; c <= CMemoryView::bytesPerRow; ++c)
        memory->setColumnWidth(c, 24);
    memory->horizontalHeader()->setStretchLastSection(true);
    memory->setWordWrap(false);
    memory->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    memoryView.setRowCount(memory->rowCount());
    // Exactly its rows: any height beyond them would stay empty, and the
    // listing and the small panels above have a use for it.
    memory->setFixedHeight(memory->rowCount() * memory->verticalHeader()->defaultSectionSize()
                           + 2 * memory->frameWidth());
    connect(memory, &QTableWidget::cellChanged, this, &DebugPanels::memoryEdited);
    memoryAddress = new QLineEdit;
    memoryAddress->setObjectName(QStringLiteral("memoryAddress"));
    memoryAddress->setPlaceholderText(QStringLiteral("adresse ou symbole"));
    connect(memoryAddress, &QLineEdit::returnPressed, this, [this] {
        uint16_t address = 0;
        if (!parseAddress(memoryAddress->text(), &address)) {
            showStatus(QStringLiteral("Adresse inconnue : %1").arg(memoryAddress->text()), true);
            return;
        }
        memoryFollow->setCurrentIndex(0);
        memoryView.showAddress(address);
        refreshMemory();
    });
    memoryFollow = new QComboBox;
    memoryFollow->setObjectName(QStringLiteral("memoryFollow"));
    memoryFollow->addItems({QStringLiteral("Adresse"), QStringLiteral("PC"), QStringLiteral("S"), QStringLiteral("U"),
                            QStringLiteral("X"), QStringLiteral("Y")});
    connect(memoryFollow, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        memoryView.follow(CMemoryView::Follow(index));
        refreshMemory();
    });
    auto *memoryBox = new QGroupBox(QStringLiteral("Mémoire"));
    auto *memoryLayout = new QGridLayout(memoryBox);
    memoryLayout->addWidget(new QLabel(QStringLiteral("Voir")), 0, 0);
    memoryLayout->addWidget(memoryAddress, 0, 1);
    memoryLayout->addWidget(new QLabel(QStringLiteral("Suivre")), 0, 2);
    memoryLayout->addWidget(memoryFollow, 0, 3);
    memoryLayout->addWidget(memory, 1, 0, 1, 4);

    status = new QLabel;
    status->setObjectName(QStringLiteral("panelStatus"));
    status->setWordWrap(true);

    // Layout: listing on the left, the small panels on the right, the
    // memory and the stop reason underneath. The small panels together are
    // taller than the listing: where the desktop is too short for them all
    // (1000 pixels is), they scroll as one column rather than being laid
    // over each other.
    smallPanels = new QWidget;
    auto *right = new QVBoxLayout(smallPanels);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(registerBox);
    right->addWidget(breakpointBox);
    right->addWidget(watchBox);
    right->addWidget(piaBox);
    smallPanelsArea = new QScrollArea;
    smallPanelsArea->setObjectName(QStringLiteral("smallPanelsArea"));
    smallPanelsArea->setFrameShape(QFrame::NoFrame);
    smallPanelsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    smallPanelsArea->setWidgetResizable(true);
    smallPanelsArea->setWidget(smallPanels);
    // As wide as the panels need with the scroll bar beside them.
    smallPanelsArea->setMinimumWidth(smallPanels->minimumSizeHint().width()
                                     + smallPanelsArea->verticalScrollBar()->sizeHint().width());
    // The listing takes the room its lines need; the small panels share
    // what is left.
    top = new QHBoxLayout;
    top->addWidget(listingBox, 0);
    top->addWidget(smallPanelsArea, 1);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(4, 4, 4, 4);
    whole->addWidget(status);
    whole->addLayout(top, 1);
    // The memory box keeps the height of its rows; the rest goes above.
    memoryBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    whole->addWidget(memoryBox, 0);

    // Beside the form on a 1600-pixel desktop: the listing keeps its width,
    // the small panels beside it share the rest.
    width = std::max(defaultPanelWidth, minimumSizeHint().width());

    connect(timer, &QTimer::timeout, this, &DebugPanels::refresh);
    timer->start(refreshInterval);
}

void DebugPanels::setSymbols(SymbolLookup names, std::function<bool(const QString &, uint16_t *)> addresses)
{
    nameOf = std::move(names);
    addressOf = std::move(addresses);
    disassembly.setSymbols(nameOf);
    buildListing(listingTop);
}

void DebugPanels::setPanelsShown(bool shown)
{
    if (toggle->isChecked() != shown)
        toggle->setChecked(shown);
    setVisible(shown);
    QWidget *window = parentWidget();
    // The lists, the PIA and the memory rows need more height than the form
    // has: with the panels the window grows downwards (the form keeps its
    // place at the top), as far as the desktop allows.
    int height = formSize.height();
    const QRect screen = window->screen() ? window->screen()->availableGeometry() : QRect();
    if (shown) {
        height = std::max(height, wholeHeight());
        const QMargins decorations = decorationsAround(window->frameGeometry(), window->geometry());
        if (screen.isValid())
            height = heightOnDesktop(screen, decorations.top() + decorations.bottom(), height, formSize.height());
    }
    setGeometry(formSize.width(), 0, width, height);
    window->resize(formSize.width() + (shown ? width : 0), height);
    if (shown && window->isVisible() && screen.isValid()) {
        // The window opens near the desktop's bottom right corner: grown to
        // the right and downwards it would leave the panels off the screen.
        const QPoint corner = keptOnDesktop(screen, window->frameGeometry());
        if (corner != window->pos())
            window->move(corner);
    }
    if (shown)
        refresh();
}

int DebugPanels::wholeHeight() const
{
    // The panels' least height with the small panels' column at its full
    // height instead of the scroll area's own least height.
    const int column = smallPanels->minimumSizeHint().height();
    const int topNow = top->minimumSize().height();
    const int topWhole = std::max(topNow, column);
    return minimumSizeHint().height() - topNow + topWhole;
}

bool DebugPanels::parseAddress(const QString &text, uint16_t *address) const
{
    const QString trimmed = text.trimmed();
    if (addressOf && addressOf(trimmed, address))
        return true;
    bool ok = false;
    const uint value = trimmed.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return false;
    *address = uint16_t(value);
    return true;
}

void DebugPanels::showStatus(const QString &text, bool error)
{
    // A style sheet set again re-styles the label and lays the panels out
    // anew, even when it is the same: only a change is applied.
    if (error != statusIsError) {
        statusIsError = error;
        status->setStyleSheet(error ? QStringLiteral("color: #B00000") : QString());
    }
    setTextIfChanged(status, text);
}

// ---- Listing ----------------------------------------------------------------

void DebugPanels::buildListing(uint16_t top)
{
    listingTop = top;
    disassembly.build(board.bus, top, listingLength, board.cpu.pc(), &session.breakpoints);
    const auto &rows = disassembly.rows();
    listing->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ListingRow &row = rows[size_t(i)];
        QTableWidgetItem *text = cell(listing, i, 1);
        text->setText(row.kind == ListingRow::Label ? row.text : QStringLiteral("  ") + row.text);
        QFont font = listing->font();
        font.setBold(row.kind == ListingRow::Label);
        text->setFont(font);
    }
    refreshListingMarks();
}

int DebugPanels::nextRow() const
{
    const auto &rows = disassembly.rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == ListingRow::Instruction && rows[i].address == board.cpu.pc())
            return int(i);
    return -1;
}

void DebugPanels::showListingRow(int row, bool centred)
{
    if (row < 0 || row >= listing->rowCount())
        return;
    listing->scrollToItem(cell(listing, row, 1),
                          centred ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
}

void DebugPanels::scrollListing(int instructions)
{
    uint16_t top = listingTop;
    if (instructions < 0) {
        top = disassembly.topBefore(board.bus, listingTop, -instructions);
    } else {
        for (int i = 0; i < instructions; ++i)
            top = disassembly.nextAddress(board.bus, top);
    }
    const bool selected = listing->currentRow() >= 0;
    buildListing(top);
    // Scrolled past an end, the view stays at that end: the new lines come
    // in there and the ones already seen move along by as many.
    QScrollBar *bar = listing->verticalScrollBar();
    const bool up = instructions < 0;
    bar->setValue(up ? bar->minimum() : bar->maximum());
    if (selected)
        listing->setCurrentCell(up ? 0 : listing->rowCount() - 1, 1);
}

bool DebugPanels::eventFilter(QObject *watched, QEvent *event)
{
    QScrollBar *bar = listing->verticalScrollBar();
    if (watched == listing->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Within the forty lines the table scrolls itself; past its ends
        // the listing moves on.
        if (delta > 0 && bar->value() == bar->minimum()) {
            scrollListing(-wheelInstructions);
            return true;
        }
        if (delta < 0 && bar->value() == bar->maximum()) {
            scrollListing(wheelInstructions);
            return true;
        }
        return false;
    }
    if (watched == listing && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = listing->currentRow();
        const int last = listing->rowCount() - 1;
        const int page = std::max(1, listing->viewport()->height() / listing->verticalHeader()->defaultSectionSize());
        if ((key == Qt::Key_Up && row <= 0) || (key == Qt::Key_PageUp && bar->value() == bar->minimum())) {
            scrollListing(key == Qt::Key_Up ? -1 : -page);
            return true;
        }
        if ((key == Qt::Key_Down && row >= last) || (key == Qt::Key_PageDown && bar->value() == bar->maximum())) {
            scrollListing(key == Qt::Key_Down ? 1 : page);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DebugPanels::refreshListingMarks()
{
    const auto &rows = disassembly.rows();
    const uint16_t pc = board.cpu.pc();
    for (int i = 0; i < int(rows.size()) && i < listing->rowCount(); ++i) {
        const ListingRow &row = rows[size_t(i)];
        const bool instruction = row.kind == ListingRow::Instruction;
        const bool next = instruction && row.address == pc;
        const bool breakpoint = instruction && session.breakpoints.contains(row.address);
        QTableWidgetItem *mark = cell(listing, i, 0);
        mark->setText(breakpoint ? QString(breakpointMark) : QString());
        mark->setForeground(QBrush(session.breakpoints.isEnabledAt(row.address) ? Qt::red : Qt::gray));
        cell(listing, i, 1)->setBackground(next ? QBrush(nextColour) : QBrush());
    }
}

void DebugPanels::listingClicked(int row, int column)
{
    const auto &rows = disassembly.rows();
    if (column != 0 || row < 0 || size_t(row) >= rows.size() || rows[size_t(row)].kind != ListingRow::Instruction)
        return;
    session.breakpoints.toggle(rows[size_t(row)].address);
    refresh();
}

void DebugPanels::runToSelected()
{
    const int row = listing->currentRow();
    const auto &rows = disassembly.rows();
    if (row < 0 || size_t(row) >= rows.size())
        return;
    session.runTo(rows[size_t(row)].address);
    showStatus(QStringLiteral("Exécution jusqu'à %1").arg(hex(rows[size_t(row)].address, 4)), false);
}

// ---- Lists ------------------------------------------------------------------

void DebugPanels::addBreakpoint()
{
    uint16_t address = 0;
    if (!parseAddress(breakpointAddress->text(), &address)) {
        showStatus(QStringLiteral("Adresse inconnue : %1").arg(breakpointAddress->text()), true);
        return;
    }
    session.breakpoints.add(address);
    breakpointAddress->clear();
    refresh();
}

void DebugPanels::addWatchpoint()
{
    uint16_t first = 0;
    uint16_t last = 0;
    if (!parseAddress(watchFirst->text(), &first)) {
        showStatus(QStringLiteral("Adresse inconnue : %1").arg(watchFirst->text()), true);
        return;
    }
    last = first;
    if (!watchLast->text().trimmed().isEmpty() && !parseAddress(watchLast->text(), &last)) {
        showStatus(QStringLiteral("Adresse inconnue : %1").arg(watchLast->text()), true);
        return;
    }
    session.watchpoints.add(first, last, WatchKind(watchKind->currentData().toInt()));
    watchFirst->clear();
    watchLast->clear();
    refresh();
}

void DebugPanels::refreshBreakpoints()
{
    if (breakpointRevision == session.breakpoints.revision)
        return;
    breakpointRevision = session.breakpoints.revision;
    filling = true;
    const auto &list = session.breakpoints.list();
    breakpointTable->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        const CBreakpoint &b = list[size_t(i)];
        cell(breakpointTable, i, 0)->setCheckState(b.enabled ? Qt::Checked : Qt::Unchecked);
        cell(breakpointTable, i, 1)->setText(hex(b.address, 4));
        cell(breakpointTable, i, 2)->setText(nameOf ? nameOf(b.address) : QString());
        cell(breakpointTable, i, 3)->setText(QString::number(b.hits));
    }
    filling = false;
    refreshListingMarks();
}

void DebugPanels::refreshWatchpoints()
{
    if (watchRevision == session.watchpoints.revision)
        return;
    watchRevision = session.watchpoints.revision;
    filling = true;
    static const char *const kinds[] = {"", "lecture", "écriture", "les deux"};
    const auto &list = session.watchpoints.list();
    watchTable->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        const CWatchpoint &w = list[size_t(i)];
        cell(watchTable, i, 0)->setCheckState(w.enabled ? Qt::Checked : Qt::Unchecked);
        QString range = hex(w.first, 4);
        if (w.last != w.first)
            range += QLatin1Char('-') + hex(w.last, 4);
        if (nameOf && !nameOf(w.first).isEmpty())
            range += QStringLiteral(" (%1)").arg(nameOf(w.first));
        cell(watchTable, i, 1)->setText(range);
        cell(watchTable, i, 2)->setText(QString::fromUtf8(kinds[int(w.kind)]));
        cell(watchTable, i, 3)->setText(QString::number(w.hits));
    }
    filling = false;
}

// ---- Registers and memory -----------------------------------------------------

void DebugPanels::refreshRegisters(bool stopped)
{
    const CMC6809Registers &r = *board.cpu.registers();
    for (int i = 0; i < registerCount; ++i) {
        QLineEdit *field = registerFields[i];
        if (field->isReadOnly() == stopped)
            field->setReadOnly(!stopped);
        if (!field->hasFocus() || !stopped)
            setTextIfChanged(field, hex(registerList[i].get(r), registerList[i].digits));
    }
    setTextIfChanged(flags, QStringLiteral("CC  %1").arg(ccFlagText(r.CC)));
    setTextIfChanged(cycles, QStringLiteral("Cycles : %1 depuis l'arrêt,\n%2 depuis le reset")
                                 .arg(session.cyclesSinceStop())
                                 .arg(session.cyclesSinceReset()));
}

// The controller decides whether the register may change (only while the
// debugger holds the processor) and whether the value fits it.
void DebugPanels::registerEdited(int index)
{
    QLineEdit *field = registerFields[index];
    const registers6809::Register which = debuggerOrder[index];
    const uint16_t before = board.cpu.pc();
    bool ok = false;
    const uint value = field->text().trimmed().toUInt(&ok, 16);
    const CMachineController::RegisterEdit result =
        ok ? controller.setRegister(which, value) : CMachineController::RegisterEdit::TooLarge;
    if (result == CMachineController::RegisterEdit::NotStopped)
        return;
    if (result != CMachineController::RegisterEdit::Done)
        showStatus(QStringLiteral("Valeur refusée pour %1 : %2").arg(QLatin1String(registerList[index].name),
                                                                     field->text()),
                   true);
    field->setText(hex(registerList[index].get(*board.cpu.registers()), registerList[index].digits));
    // A new PC moves the listing to it.
    if (board.cpu.pc() != before)
        buildListing(disassembly.topBefore(board.bus, board.cpu.pc(), 8));
}

void DebugPanels::refreshMemory()
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && memory->viewport()->isAncestorOf(focus))
        return; // leave the cell being typed alone
    memoryView.refresh(board.bus, *board.cpu.registers());
    filling = true;
    for (int row = 0; row < memoryView.rowCount(); ++row) {
        QTableWidgetItem *address = cell(memory, row, 0);
        setTextIfChanged(address, hex(memoryView.addressAt(row, 0), 4));
        // setFlags tells the view even when the flags stay the same.
        if (address->flags() != Qt::ItemIsEnabled)
            address->setFlags(Qt::ItemIsEnabled);
        QString characters;
        for (int column = 0; column < CMemoryView::bytesPerRow; ++column) {
            const uint8_t b = memoryView.byteAt(row, column);
            QTableWidgetItem *item = cell(memory, row, column + 1);
            setTextIfChanged(item, hex(b, 2));
            item->setForeground(memoryView.changed(row, column) ? QBrush(changedColour) : QBrush());
            characters += QLatin1Char(b >= 0x20 && b < 0x7F ? char(b) : '.');
        }
        QTableWidgetItem *chars = cell(memory, row, CMemoryView::bytesPerRow + 1);
        setTextIfChanged(chars, characters);
        if (chars->flags() != Qt::ItemIsEnabled)
            chars->setFlags(Qt::ItemIsEnabled);
    }
    filling = false;
}

void DebugPanels::memoryEdited(int row, int column)
{
    if (filling || column < 1 || column > CMemoryView::bytesPerRow)
        return;
    const uint16_t address = memoryView.addressAt(row, column - 1);
    bool ok = false;
    const uint value = memory->item(row, column)->text().trimmed().toUInt(&ok, 16);
    if (!ok || value > 0xFF)
        showStatus(QStringLiteral("Valeur refusée : %1").arg(memory->item(row, column)->text()), true);
    else if (!CMemoryView::write(board.bus, address, uint8_t(value)))
        showStatus(QStringLiteral("Écriture refusée à %1 (ROM ou rien à cette adresse)").arg(hex(address, 4)), true);
    else {
        controller.noteUserInput();
        showStatus(QStringLiteral("%1 = %2").arg(hex(address, 4), hex(value, 2)), false);
    }
    refreshMemory();
}

// ---- Refresh ------------------------------------------------------------------

void DebugPanels::refresh()
{
    if (!isVisible() || !window()->isVisible())
        return;
    const bool stopped = controller.isStopped();
    // A stop is new when the machine moved since the last one drawn.
    const bool newStop = stopped && (!wasStopped || stopCycles != board.totalCycles);
    wasStopped = stopped;
    if (newStop) {
        stopCycles = board.totalCycles;
        const QString reason = session.stopText();
        showStatus(reason.isEmpty() ? QStringLiteral("Arrêté à %1").arg(hex(board.cpu.pc(), 4)) : reason,
                   false);
        // Follow the PC: keep the listing where it is when the PC is on it,
        // scrolled so that its line shows.
        bool onScreen = false;
        const auto &rows = disassembly.rows();
        for (const ListingRow &row : rows)
            onScreen = onScreen || (row.kind == ListingRow::Instruction && row.address == board.cpu.pc());
        buildListing(onScreen ? listingTop : disassembly.topBefore(board.bus, board.cpu.pc(), 8));
        showListingRow(nextRow(), !onScreen);
    } else if (!stopped && !session.isRunning()) {
        showStatus(QStringLiteral("En cours"), false);
    }
    refreshRegisters(stopped);
    refreshBreakpoints();
    refreshWatchpoints();
    refreshMemory();
    if (newStop)
        memoryView.markStop(board.bus);
    const QString pia = piaViewText(*board.pia);
    if (pia != lastPiaText) {
        lastPiaText = pia;
        piaText->setPlainText(pia);
    }
}
