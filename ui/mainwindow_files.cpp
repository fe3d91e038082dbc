// MainWindow's file commands: ROM images, memory ranges and whole-RAM images.
#include "mainwindow.h"

void MainWindow::on_actionCharger_ROM_triggered() {}
void MainWindow::on_actionCharger_fichier_binaire_triggered() {}
void MainWindow::on_actionSauver_fivhier_binaire_triggered() {}
void MainWindow::on_actionOuvrir_triggered() {}
void MainWindow::on_actionSauvegarder_triggered() {}
