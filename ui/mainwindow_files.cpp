// MainWindow's file commands: ROM images, memory ranges and whole-RAM images.
// The dialogs and messages live in filecommands; the window hands over the
// RAM chip's bytes, which the commands change between two ticks while the
// machine keeps running.
#include "filecommands.h"
#include "mainwindow.h"

void MainWindow::on_actionCharger_ROM_triggered()
{
    if (!controller.mayTakeInput())
        return;
    QByteArray image;
    const QString path = filecommands::chooseRom(this, &image);
    if (path.isEmpty())
        return; // cancelled, or unreadable: the running machine stays
    romPath = path;
    buildMachine(image);
}

void MainWindow::on_actionCharger_fichier_binaire_triggered()
{
    if (!controller.mayTakeInput())
        return;
    filecommands::loadRange(this, controller.ram());
    controller.ramChanged();
}

void MainWindow::on_actionSauver_fivhier_binaire_triggered()
{
    filecommands::saveRange(this, controller.ram());
}

void MainWindow::on_actionOuvrir_triggered()
{
    if (!controller.mayTakeInput())
        return;
    filecommands::openRam(this, controller.ram());
    controller.ramChanged();
}

void MainWindow::on_actionSauvegarder_triggered()
{
    filecommands::saveRam(this, controller.ram());
}
