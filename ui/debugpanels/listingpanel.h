// ListingPanel: forty instructions of the program, with its labels, the
// next instruction highlighted and a margin of breakpoints (a click sets or
// removes one; grey when disabled). The field above takes an address or a
// symbol; the mouse wheel, the arrow and page keys scroll within the forty
// lines and, at either end, move on through memory, so any part of memory
// can be reached without the buttons. "Exécuter jusqu'ici" (the button, or a
// right click) runs to the selected line; "Step Out" to the caller.
#pragma once

#include "panelkit.h"

#include <QGroupBox>

#include <cstdint>

class QLineEdit;
class QTableWidget;

class ListingPanel : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int listingLength = 40;
    // Characters of the widest listing line the panel makes room for: the
    // address, five bytes, the mnemonic and a long operand
    // ("FFFF  10 AE 9F FF FF     LDY   [$FFFF]" is 38).
    static constexpr int listingColumns = 40;

    explicit ListingPanel(PanelContext &context);

    QTableWidget *table() const { return listing; }

    // The forty instructions from `top`.
    void build(uint16_t top);
    // A few lines of context above `address`, its line in view.
    void showAddress(uint16_t address);
    // After a stop: the listing follows the PC. It stays where it is when
    // the PC is on it, scrolled so that its line shows; the view goes back
    // to its left edge, where the breakpoint margin and the addresses are.
    void followPc();
    void refreshMarks();
    // The symbols changed: the same addresses, with the new names.
    void rebuild() { build(top); }
    // The address of the selected instruction, or of the PC without one.
    uint16_t selectedOrPc() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scroll(int instructions);
    void showRow(int row, bool centred);
    int pcRow() const;
    void clicked(int row, int column);
    void runToSelected();

    PanelContext &context;
    CListing disassembly;
    uint16_t top = 0;
    QTableWidget *listing;
    QLineEdit *address;
};
