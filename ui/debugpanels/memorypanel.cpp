/*
 * Shows a block of memory as hexadecimal bytes with their characters, and writes edited bytes back
 * to the machine. CMemoryView holds the position, the bytes and which of them changed; refresh has
 * it read the bus and the registers, then copies the result into the table. An edit travels the
 * other way, from cellChanged through edited to the controller, and ends in another refresh. The
 * filling flag separates the two directions: while refresh writes cells, edited ignores the
 * signals this causes.
 */
#include "memorypanel.h"

#include "hexnumber.h"

#include "board.h"
#include "machinecontroller.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

using panelkit::cell;
using panelkit::hex;
using panelkit::setTextIfChanged;

namespace {
const QColor changedColour(200, 40, 40);
}

MemoryPanel::MemoryPanel(PanelContext &context) : QGroupBox(tr("Mémoire")), context(context)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Column 0 holds the address, the bytes start at column 1 and the last column holds the
    // characters. Byte n of a row is therefore in column n + 1, a shift that refresh, edited and
    // contextMenu all apply.
    memory = new QTableWidget(8, CMemoryView::bytesPerRow + 2);
    memory->setObjectName(QStringLiteral("memoryTable"));
    memory->setFont(fixed);
    memory->horizontalHeader()->hide();
    memory->verticalHeader()->hide();
    memory->verticalHeader()->setDefaultSectionSize(panelkit::rowHeight);
    memory->horizontalHeader()->setMinimumSectionSize(10);
    memory->setColumnWidth(0, 44);
    for (int c = 1; c <= CMemoryView::bytesPerRow; ++c)
        memory->setColumnWidth(c, 24);
    memory->horizontalHeader()->setStretchLastSection(true);
    memory->setWordWrap(false);
    memory->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // The view must have as many rows as the table, because refresh loops over the view's rows and
    // writes to the table's.
    view.setRowCount(memory->rowCount());
    // Exactly its rows: any height beyond them would stay empty.
    memory->setFixedHeight(memory->rowCount() * memory->verticalHeader()->defaultSectionSize()
                           + 2 * memory->frameWidth());
    connect(memory, &QTableWidget::cellChanged, this, &MemoryPanel::edited);
    memory->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memory, &QTableWidget::customContextMenuRequested, this, &MemoryPanel::contextMenu);
    address = new QLineEdit;
    address->setObjectName(QStringLiteral("memoryAddress"));
    address->setPlaceholderText(tr("adresse ou symbole"));
    connect(address, &QLineEdit::returnPressed, this, [this] {
        uint16_t at = 0;
        if (!this->context.parseAddress(address->text(), &at)) {
            this->context.showStatus(tr("Adresse inconnue : %1").arg(address->text()), true);
            return;
        }
        // Done before showAddress, because a change of index runs the handler below, which sets
        // the follow mode and refreshes. The typed address has to be applied last.
        follow->setCurrentIndex(0);
        view.showAddress(at);
        refresh();
    });
    follow = new QComboBox;
    follow->setObjectName(QStringLiteral("memoryFollow"));
    follow->addItems({tr("Adresse"), tr("PC"), tr("S"), tr("U"),
                      QStringLiteral("X"), QStringLiteral("Y")});
    connect(follow, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The index is cast straight to the enum, so the order of the combo box entries must match
        // that of CMemoryView::Follow.
        view.follow(CMemoryView::Follow(index));
        refresh();
    });
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Voir")), 0, 0);
    layout->addWidget(address, 0, 1);
    layout->addWidget(new QLabel(tr("Suivre")), 0, 2);
    layout->addWidget(follow, 0, 3);
    layout->addWidget(memory, 1, 0, 1, 4);
    // The box keeps the height of its rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void MemoryPanel::refresh()
{
    // A cell editor is a child of the viewport, so focus inside it means that a byte is being
    // typed.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && memory->viewport()->isAncestorOf(focus))
        return; // leave the cell being typed alone
    view.refresh(context.board.bus, *context.board.cpu.registers());
    filling = true;
    for (int row = 0; row < view.rowCount(); ++row) {
        QTableWidgetItem *at = cell(memory, row, 0);
        setTextIfChanged(at, hex(view.addressAt(row, 0), 4));
        // setFlags tells the view even when the flags stay the same.
        if (at->flags() != Qt::ItemIsEnabled)
            at->setFlags(Qt::ItemIsEnabled);
        QString characters;
        for (int column = 0; column < CMemoryView::bytesPerRow; ++column) {
            const uint8_t b = view.byteAt(row, column);
            QTableWidgetItem *item = cell(memory, row, column + 1);
            setTextIfChanged(item, hex(b, 2));
            // The empty brush returns a byte to the normal colour once it no longer counts as
            // changed.
            item->setForeground(view.changed(row, column) ? QBrush(changedColour) : QBrush());
            // Printable ASCII is shown as it is and the rest as a dot: 0x41 gives A, 0x0D gives a
            // dot.
            characters += QLatin1Char(b >= 0x20 && b < 0x7F ? char(b) : '.');
        }
        QTableWidgetItem *chars = cell(memory, row, CMemoryView::bytesPerRow + 1);
        setTextIfChanged(chars, characters);
        if (chars->flags() != Qt::ItemIsEnabled)
            chars->setFlags(Qt::ItemIsEnabled);
    }
    filling = false;
}

// A byte's own menu: where it was last written.
void MemoryPanel::contextMenu(const QPoint &at)
{
    const QModelIndex index = memory->indexAt(at);
    // Only byte columns have a menu. A click on the address, on the characters or outside the
    // cells gives none.
    if (!index.isValid() || index.column() < 1 || index.column() > CMemoryView::bytesPerRow)
        return;
    const uint16_t address = view.addressAt(index.row(), index.column() - 1);
    QMenu menu;
    QString where = hex(address, 4);
    const QString name = context.nameAt(address);
    if (!name.isEmpty())
        where += QStringLiteral(" (%1)").arg(name);
    QAction *lastWrite = menu.addAction(tr("Dernière écriture en %1").arg(where));
    lastWrite->setObjectName(QStringLiteral("actionLastWrite"));
    // Without a lastWrite function the entry is shown greyed out, so the empty function is never
    // called.
    lastWrite->setEnabled(bool(context.lastWrite));
    connect(lastWrite, &QAction::triggered, this, [this, address] { context.lastWrite(address, address); });
    // The requested position is relative to the viewport, not to the whole table, hence the
    // mapping through the viewport.
    menu.exec(memory->viewport()->mapToGlobal(at));
}

// Hands the view the current memory as a stop. The table is not redrawn here, so the colours
// follow at the next refresh.
void MemoryPanel::markStop()
{
    view.markStop(context.board.bus);
}

// Tries the steps in order and reports the first that fails: reading the text as a byte, the
// controller's consent, then the value found in memory afterwards. A byte typed in column 4 goes
// to byte 3 of its row.
void MemoryPanel::edited(int row, int column)
{
    if (filling || column < 1 || column > CMemoryView::bytesPerRow)
        return;
    const uint16_t at = view.addressAt(row, column - 1);
    uint8_t value = 0;
    if (!hexnumber::parseByte(memory->item(row, column)->text().toStdString(), &value))
        context.showStatus(tr("Valeur refusée : %1").arg(memory->item(row, column)->text()), true);
    else if (!context.controller.writeByte(at, value))
        context.showStatus(tr("Modification annulée : la suite enregistrée de l'historique est gardée"), false);
    else if (context.board.bus.peekByte(at) != value)
        context.showStatus(tr("Écriture refusée à %1 (ROM ou rien à cette adresse)").arg(hex(at, 4)), true);
    else {
        context.showStatus(QStringLiteral("%1 = %2").arg(hex(at, 4), hex(value, 2)), false);
    }
    refresh();
}
