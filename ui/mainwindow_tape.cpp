// MainWindow's cassette commands: playing a tape file into the board, and the
// question that saves a finished recording. The tape itself (recording,
// playback, the file's text) is the board's CCassette.
#include "mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>

namespace {
const QString tapeFilter = QStringLiteral("Fichiers (*.txt)");
const QString saveTitle = QStringLiteral("Save to Tape");
}

// The tape runs in emulated time from now on, whether or not the monitor is
// reading, so the user starts the monitor's load command first.
void MainWindow::on_actionLancer_Tape_triggered()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, QStringLiteral("Load Tape File"), QDir::homePath(), tapeFilter);
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    board.cassette.startPlaying(file.readAll());
}

// Asked from inside a tick, so the machine and the tape's time stand still
// until it is answered. A recording is ended by a saved file or by an
// explicit refusal; a file that could not be written keeps it, and the
// question comes again at the next check, so another file can be chosen.
void MainWindow::tapeSavePrompt()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral(" Save to Tape"),
                         QStringLiteral("Do you want to save the Tape ?"), QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes) {
        const QString fileName =
            QFileDialog::getSaveFileName(this, QStringLiteral("Save the Tape "), QDir::homePath(), tapeFilter);
        if (!fileName.isEmpty()) {
            if (!writeTapeFile(fileName)) {
                QMessageBox::warning(this, saveTitle, QStringLiteral("Tape not saved !"));
                return;
            }
            QMessageBox::information(this, saveTitle, QStringLiteral("Tape Saved !"));
            board.cassette.endRecording();
            return;
        }
    }
    QMessageBox::information(this, saveTitle, QStringLiteral("Saving Cancelled !"));
    board.cassette.endRecording();
}

// Written to a temporary file and renamed over the target only once all of
// it is on disk: a full disk or a vanished directory leaves any earlier file
// of that name intact and reports failure.
bool MainWindow::writeTapeFile(const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray text = board.cassette.text();
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}
