// WatchPanel: watchpoints, a first address (or symbol), an optional last
// one and the kind of access; the processor stops after the instruction
// that touched the range.
#pragma once

#include "panelkit.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QTableWidget;

class WatchPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit WatchPanel(PanelContext &context);

    QTableWidget *table() const { return list; }
    void refresh();

private:
    void addTyped();

    PanelContext &context;
    QTableWidget *list;
    QLineEdit *first;
    QLineEdit *last;
    QComboBox *kind;
    unsigned revision = ~0u;
    bool filling = false;
};
