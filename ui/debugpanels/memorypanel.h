// MemoryPanel: sixteen bytes and their characters per row, with four-digit
// addresses, at a typed address or symbol or following PC, S, U, X or Y.
// Bytes changed since the last stop are red; a double click edits a byte.
#pragma once

#include "memoryview.h"
#include "panelkit.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QTableWidget;

class MemoryPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit MemoryPanel(PanelContext &context);

    QTableWidget *table() const { return memory; }
    void refresh();
    void markStop();

private:
    void edited(int row, int column);
    void contextMenu(const QPoint &at);

    PanelContext &context;
    CMemoryView view;
    QTableWidget *memory;
    QLineEdit *address;
    QComboBox *follow;
    bool filling = false;
};
