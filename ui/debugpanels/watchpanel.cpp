/*
 * Lists the session's watchpoints and lets the user add, remove, enable and disable them. The
 * table is only a copy: each action changes session.watchpoints and then calls refreshAll. Row i
 * stands for entry i of the watchpoint list, so rows must keep that order. refresh fills the table
 * when the list's revision has moved, with filling set so that its own writes are not taken for
 * clicks on the check boxes.
 */
#include "watchpanel.h"

#include "debugsession.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using panelkit::cell;
using panelkit::hex;

WatchPanel::WatchPanel(PanelContext &context) : QGroupBox(tr("Surveillance mémoire")), context(context)
{
    list = panelkit::newTable({tr("On"), tr("Plage"), tr("Accès"),
                               tr("Arrêts")},
                              1);
    list->setObjectName(QStringLiteral("watchTable"));
    first = new QLineEdit;
    first->setObjectName(QStringLiteral("watchFirst"));
    first->setPlaceholderText(tr("de"));
    last = new QLineEdit;
    last->setObjectName(QStringLiteral("watchLast"));
    last->setPlaceholderText(tr("à (option)"));
    kind = new QComboBox;
    kind->setObjectName(QStringLiteral("watchKind"));
    // Each entry carries its WatchKind as data, so the order shown here is free to differ from
    // that of the enum.
    kind->addItem(tr("écriture"), int(WatchKind::Write));
    kind->addItem(tr("lecture"), int(WatchKind::Read));
    kind->addItem(tr("les deux"), int(WatchKind::Access));
    auto *add = new QPushButton(tr("Ajouter"));
    add->setObjectName(QStringLiteral("pushButtonAddWatch"));
    connect(add, &QPushButton::clicked, this, &WatchPanel::addTyped);
    connect(first, &QLineEdit::returnPressed, this, &WatchPanel::addTyped);
    auto *remove = new QPushButton(tr("Supprimer"));
    connect(remove, &QPushButton::clicked, this, [this] {
        this->context.session.watchpoints.remove(list->currentRow());
        this->context.refreshAll();
    });
    connect(list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged reports changes to other columns too, and those made by refresh. Only a
        // check box changed by the user may reach the session.
        if (filling || item->column() != 0)
            return;
        this->context.session.watchpoints.setEnabled(item->row(), item->checkState() == Qt::Checked);
        this->context.refreshAll();
    });
    // A watchpoint's own menu: where its bytes were last written.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QTableWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int row = list->indexAt(at).row();
        const auto &entries = this->context.session.watchpoints.list();
        if (row < 0 || row >= int(entries.size()))
            return;
        // Copied rather than kept as a reference, because the menu runs its own event loop, during
        // which the list could change.
        const uint16_t from = entries[size_t(row)].first, to = entries[size_t(row)].last;
        QMenu menu;
        QAction *lastWrite = menu.addAction(tr("Dernière écriture"));
        lastWrite->setObjectName(QStringLiteral("actionLastWrite"));
        lastWrite->setEnabled(bool(this->context.lastWrite));
        connect(lastWrite, &QAction::triggered, this, [this, from, to] { this->context.lastWrite(from, to); });
        menu.exec(list->viewport()->mapToGlobal(at));
    });
    // Two rows of entry: the panel stays narrow beside the listing.
    auto *layout = new QGridLayout(this);
    layout->addWidget(list, 0, 0, 1, 3);
    layout->addWidget(first, 1, 0);
    layout->addWidget(last, 1, 1);
    layout->addWidget(kind, 1, 2);
    layout->addWidget(add, 2, 1);
    layout->addWidget(remove, 2, 2);
}

// Both addresses are read before anything is added, so a mistake leaves the list unchanged and the
// typed text in place to be corrected.
void WatchPanel::addTyped()
{
    uint16_t from = 0;
    if (!context.parseAddress(first->text(), &from)) {
        context.showStatus(tr("Adresse inconnue : %1").arg(first->text()), true);
        return;
    }
    // An empty second field means a single byte: typing only 0100 watches from 0100 to 0100.
    uint16_t to = from;
    if (!last->text().trimmed().isEmpty() && !context.parseAddress(last->text(), &to)) {
        context.showStatus(tr("Adresse inconnue : %1").arg(last->text()), true);
        return;
    }
    context.session.watchpoints.add(from, to, WatchKind(kind->currentData().toInt()));
    first->clear();
    last->clear();
    context.refreshAll();
}

void WatchPanel::refresh()
{
    const CWatchpoints &watchpoints = context.session.watchpoints;
    // Nothing is redrawn while the revision is the same, so a change to the list has to move it in
    // order to appear here.
    if (revision == watchpoints.revision)
        return;
    revision = watchpoints.revision;
    filling = true;
    // Indexed by the numeric value of WatchKind: 1 is read, 2 write and 3 both. The texts are only
    // marked for translation here; tr translates them when a row is filled.
    static const char *const kinds[] = {"", QT_TR_NOOP("lecture"), QT_TR_NOOP("écriture"), QT_TR_NOOP("les deux")};
    const auto &entries = watchpoints.list();
    list->setRowCount(int(entries.size()));
    for (int i = 0; i < int(entries.size()); ++i) {
        const CWatchpoint &w = entries[size_t(i)];
        cell(list, i, 0)->setCheckState(w.enabled ? Qt::Checked : Qt::Unchecked);
        QString range = hex(w.first, 4);
        // A range shows both ends, as in 0100-01FF, and a single byte just 0100. The name added
        // after it is that of the first address.
        if (w.last != w.first)
            range += QLatin1Char('-') + hex(w.last, 4);
        const QString name = context.nameAt(w.first);
        if (!name.isEmpty())
            range += QStringLiteral(" (%1)").arg(name);
        cell(list, i, 1)->setText(range);
        // The tooltip repeats the text because a long name may not fit in the column, which only
        // gets the width the others leave.
        cell(list, i, 1)->setToolTip(range);
        cell(list, i, 2)->setText(tr(kinds[int(w.kind)]));
        cell(list, i, 3)->setText(QString::number(w.hits));
    }
    filling = false;
}
