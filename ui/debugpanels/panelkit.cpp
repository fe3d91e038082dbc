/*
 * Holds what the panels have in common: reading a typed address, and creating tables and their
 * cells. The panels fill their tables through cell, which creates an item the first time it is
 * needed and returns the same one later.
 */
#include "panelkit.h"

#include "hexnumber.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

bool PanelContext::parseAddress(const QString &text, uint16_t *address) const
{
    const QString trimmed = text.trimmed();
    // Symbols come first, so a symbol whose name is also a hexadecimal number, such as ADD, wins
    // over the number.
    if (addressOf && addressOf(trimmed, address))
        return true;
    return hexnumber::parseAddress(trimmed.toStdString(), address);
}

namespace panelkit {

QTableWidget *newTable(const QStringList &headers, int stretched, int rows)
{
    auto *table = new QTableWidget(0, headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(false);
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    for (int column = 0; column < headers.size(); ++column)
        header->setSectionResizeMode(column, column == stretched ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    // The style may keep rows taller than asked for the font.
    table->setMinimumHeight(header->sizeHint().height() + rows * table->verticalHeader()->defaultSectionSize()
                            + 2 * table->frameWidth());
    return table;
}

// The row and column must already exist in the table. The table owns the item, so callers must not
// delete it.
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
