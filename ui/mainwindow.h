// MainWindow: the board's front panel and the owner of the machine.
#pragma once

#include "board.h"
#include "debug.h"

#include <QMainWindow>

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void buildMachine();

    CBoard board;
    Debug debug;
    QString romPath;

    // debugger state
    bool debugStopped = false;
    int debugExecute();

private slots:
    void on_actionDebug_triggered();

private:
    Ui::MainWindow *ui;
};
