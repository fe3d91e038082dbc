// Debug: the debugger window.
#pragma once

#include <QDialog>

class CBus;

namespace Ui {
class Debug;
}

class Debug : public QDialog
{
    Q_OBJECT

public:
    explicit Debug(QWidget *parent = nullptr);
    ~Debug() override;

    void setBus(CBus *newBus) { bus = newBus; }

    CBus *bus = nullptr;

private:
    Ui::Debug *ui;
};
