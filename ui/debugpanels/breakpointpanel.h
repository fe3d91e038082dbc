// BreakpointPanel: every breakpoint with its symbol and how many times it
// was reached; an address or a symbol typed and Return adds one, unticking
// disables it, "Supprimer" deletes the selected one. A breakpoint set on an
// address that a label names follows that label when the program is
// reloaded (followLabels).
#pragma once

#include "panelkit.h"

#include <QGroupBox>
#include <QString>

#include <cstdint>
#include <map>

class QLineEdit;
class QTableWidget;

class BreakpointPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit BreakpointPanel(PanelContext &context);

    QTableWidget *table() const { return list; }
    void refresh();
    void toggle(uint16_t address);
    // The symbols were read again: labelled breakpoints follow their labels;
    // the status line says which moved and which lost their label.
    void symbolsChanged();

private:
    void addTyped();
    void remember(uint16_t address, const QString &label);

    PanelContext &context;
    QTableWidget *list;
    QLineEdit *address;
    unsigned revision = ~0u;
    bool filling = false;
    // The label each breakpoint was set on, by address.
    std::map<uint16_t, QString> labels;
};
