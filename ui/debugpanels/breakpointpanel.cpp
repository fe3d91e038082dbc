/*
 * Shows the session's breakpoints as a table and turns what the user types, ticks or deletes into
 * calls on the session, which owns the list. The panel itself keeps only `labels`, and each
 * command that adds or removes an address updates that map along with the session. Commands end in
 * context.refreshAll, which leads back to refresh() here; that redraws when the list's revision
 * differs from the one last drawn. After a reload, symbolsChanged lets followLabels move the
 * breakpoints and reports the result.
 */
#include "breakpointpanel.h"

#include "breakpointlabels.h"
#include "debugsession.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

using panelkit::cell;
using panelkit::hex;

BreakpointPanel::BreakpointPanel(PanelContext &context)
    : QGroupBox(tr("Points d'arrêt")), context(context)
{
    list = panelkit::newTable({tr("On"), tr("Adresse"), tr("Symbole"),
                               tr("Passages")},
                              2);
    list->setObjectName(QStringLiteral("breakpointTable"));
    address = new QLineEdit;
    address->setObjectName(QStringLiteral("breakpointAddress"));
    address->setPlaceholderText(tr("adresse ou symbole"));
    connect(address, &QLineEdit::returnPressed, this, &BreakpointPanel::addTyped);
    auto *remove = new QPushButton(tr("Supprimer"));
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = list->currentRow();
        const auto &entries = this->context.session.breakpoints.list();
        // Row i of the table is entry i of the session's list, because refresh() fills it in that
        // order; currentRow() is -1 when no row is current.
        if (row >= 0 && size_t(row) < entries.size()) {
            // The address is copied out first: it is still needed for `labels` once the entry is
            // gone.
            const uint16_t at = entries[size_t(row)].address;
            this->context.session.breakpoints.remove(at);
            labels.erase(at);
        }
        this->context.refreshAll();
    });
    connect(list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged also fires for the cells refresh() writes; without `filling`, each redraw
        // would be taken for a user's edit. Only column 0 holds a tick box.
        if (filling || item->column() != 0)
            return;
        const auto &entries = this->context.session.breakpoints.list();
        if (size_t(item->row()) < entries.size())
            this->context.session.breakpoints.setEnabled(entries[size_t(item->row())].address,
                                                         item->checkState() == Qt::Checked);
        this->context.refreshAll();
    });
    // The layout belongs to the panel, and adding the widgets to it makes them the panel's
    // children, so they are deleted with it.
    auto *layout = new QGridLayout(this);
    layout->addWidget(list, 0, 0, 1, 2);
    layout->addWidget(address, 1, 0);
    layout->addWidget(remove, 1, 1);
}

// A breakpoint set by a label's name, or on the address a label names,
// belongs to that label.
void BreakpointPanel::remember(uint16_t at, const QString &label)
{
    if (!label.isEmpty())
        labels[at] = label;
    else if (context.addressOf) {
        // The name must resolve back to this very address. A name that resolves elsewhere would
        // pull the breakpoint away at the next reload, so any older label is dropped instead.
        const QString name = context.nameAt(at);
        uint16_t named = 0;
        if (!name.isEmpty() && context.addressOf(name, &named) && named == at)
            labels[at] = name;
        else
            labels.erase(at);
    }
}

void BreakpointPanel::addTyped()
{
    uint16_t at = 0;
    const QString text = address->text().trimmed();
    // Text that cannot be read stays in the field, so that it can be corrected.
    if (!context.parseAddress(text, &at)) {
        context.showStatus(tr("Adresse inconnue : %1").arg(address->text()), true);
        return;
    }
    uint16_t named = 0;
    // Asked apart from parseAddress, which gives the address but not whether the text was a
    // symbol. A typed symbol is kept as the label even if nameAt would give another name for the
    // same address.
    const bool byName = context.addressOf && context.addressOf(text, &named);
    context.session.breakpoints.add(at);
    remember(at, byName ? text : QString());
    address->clear();
    context.refreshAll();
}

void BreakpointPanel::toggle(uint16_t at)
{
    if (context.session.breakpoints.toggle(at))
        remember(at, QString());
    else
        labels.erase(at);
    context.refreshAll();
}

void BreakpointPanel::symbolsChanged()
{
    // Turns the bool and out-parameter of addressOf into an optional for followLabels. Without an
    // addressOf, no label is found.
    const auto lookup = [this](const QString &label) -> std::optional<uint16_t> {
        uint16_t at = 0;
        if (context.addressOf && context.addressOf(label, &at))
            return at;
        return std::nullopt;
    };
    const std::vector<BreakpointMove> moves = followLabels(context.session.breakpoints, labels, lookup);
    QStringList said;
    bool lost = false;
    for (const BreakpointMove &move : moves) {
        if (move.labelFound) {
            said << tr("point d'arrêt %1 déplacé de %2 à %3").arg(move.label, hex(move.from, 4), hex(move.to, 4));
        } else {
            // One lost label is enough to show the whole message as an error, even if other
            // breakpoints moved.
            lost = true;
            said << tr("étiquette %1 disparue : point d'arrêt laissé en %2").arg(move.label, hex(move.from, 4));
        }
    }
    if (!said.isEmpty())
        context.showStatus(tr("Symboles relus : ") + said.join(tr(" ; ")), lost);
    // The names may have changed while the breakpoints did not, so the revision alone would not
    // bring a redraw.
    revision = ~0u;
    context.refreshAll();
}

void BreakpointPanel::refresh()
{
    const CBreakpoints &breakpoints = context.session.breakpoints;
    if (revision == breakpoints.revision)
        return;
    revision = breakpoints.revision;
    filling = true;
    const auto &entries = breakpoints.list();
    list->setRowCount(int(entries.size()));
    for (int i = 0; i < int(entries.size()); ++i) {
        const CBreakpoint &b = entries[size_t(i)];
        cell(list, i, 0)->setCheckState(b.enabled ? Qt::Checked : Qt::Unchecked);
        cell(list, i, 1)->setText(hex(b.address, 4));
        // The label it follows; one that is gone is shown as such.
        QString symbol = context.nameAt(b.address);
        const auto label = labels.find(b.address);
        if (label != labels.end() && symbol != label->second) {
            // Only whether the label still resolves matters here, not where to. A label that does
            // resolve leaves the name from nameAt in place.
            uint16_t at = 0;
            if (!context.addressOf || !context.addressOf(label->second, &at))
                symbol = tr("(%1 disparue)").arg(label->second);
        }
        cell(list, i, 2)->setText(symbol);
        cell(list, i, 2)->setToolTip(symbol);
        cell(list, i, 3)->setText(QString::number(b.hits));
    }
    filling = false;
}
