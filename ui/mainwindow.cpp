#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QMessageBox>
#include <QStatusBar>

#include <cstdlib>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    romPath = QStringLiteral(":/Data/TARRAROM2716.BIN");
    buildMachine();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::buildMachine()
{
    board.createChips();
    statusBar()->showMessage(QStringLiteral("ROM Loaded"));
    if (!board.loadRom(romPath)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Critical Error"), QStringLiteral("Error loading ROM !"),
                        QMessageBox::Ok);
        box.exec();
        std::exit(1);
    }
    board.finishAssembly();
}
