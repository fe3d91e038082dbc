// MainWindow's cassette commands: playing a tape file into the board, and the
// question that saves a finished recording. The tape itself (recording,
// playback, the file's text) is the board's CCassette, driven by the
// controller.
#include "language.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "lastfolder.h"
#include "memoryimage.h"
#include "boundedfile.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStatusBar>

namespace {
QString tapeFilter() { return MainWindow::tr("Fichiers (*.txt)"); }
QString playFilter() { return MainWindow::tr("Fichiers (*.txt);;Tous les fichiers (*)"); }
QString saveTitle() { return MainWindow::tr("Save to Tape"); }
QString playTitle() { return MainWindow::tr("Load Tape File"); }
}

// The tape runs in emulated time from now on, whether or not the monitor is
// reading, so the user starts the monitor's load command first.
void MainWindow::on_actionLancer_Tape_triggered()
{
    const QString fileName = lastfolder::openFileName(this, playTitle(), playFilter());
    if (fileName.isEmpty())
        return;
    // A tape is text, read within the size limit of every input file.
    boundedfile::Options options;
    options.text = true;
    std::string content;
    const boundedfile::Outcome outcome = boundedfile::read(fileName.toStdString(), content, options);
    if (!outcome.ok()) {
        QMessageBox::warning(this, playTitle(),
                             tr("Tape not loaded !\n") + QFileInfo(fileName).fileName()
                                 + tr(" : ") + QString::fromStdString(language::english() ? boundedfile::describeEnglish(outcome)
                                                                                 : boundedfile::describeFrench(outcome)));
        return;
    }
    // Text mode dropped the carriage returns of a tape written on Windows.
    content.erase(std::remove(content.begin(), content.end(), '\r'), content.end());
    controller.playTape(content);
    statusBar()->showMessage(tr("Playing Tape ") + QFileInfo(fileName).fileName());
    showTapeState();
}

void MainWindow::on_actionArreter_Tape_triggered()
{
    if (!controller.tapePlaying())
        return;
    controller.stopTape();
    statusBar()->showMessage(tr("Tape stopped"));
    showTapeState();
}

// The end of a tape is worth telling: the user waits for it. A tape stopped
// by the user is not an end.
void MainWindow::tapeEnded()
{
    statusBar()->showMessage(tr("End of Tape"));
}

void MainWindow::showTapeState()
{
    ui->actionArreter_Tape->setEnabled(controller.tapePlaying());
}

// Asked from inside a tick, so the machine and the tape's time stand still
// until it is answered. A recording is ended by a saved file or by an
// explicit refusal; a file that could not be written keeps it, and the
// question comes again at the next check, so another file can be chosen.
void MainWindow::tapeSavePrompt()
{
    QMessageBox question(QMessageBox::Question, tr(" Save to Tape"),
                         tr("Do you want to save the Tape ?"), QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes) {
        QString fileName = lastfolder::saveFileName(this, tr("Save the Tape "), tapeFilter());
        // A name typed without an extension gets the tape's own.
        if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
            fileName += QStringLiteral(".txt");
        if (!fileName.isEmpty()) {
            QString reason;
            const QString name = QFileInfo(fileName).fileName();
            if (!writeTapeFile(fileName, &reason)) {
                QMessageBox::warning(this, saveTitle(),
                                     tr("Tape not saved !\n") + name + tr(" : ") + reason);
                return;
            }
            QMessageBox::information(this, saveTitle(),
                                     tr("Tape Saved !\n%1 bytes written to %2")
                                         .arg(QLocale(QLocale::English).toString(qlonglong(board.cassette.text().size())))
                                         .arg(name));
            controller.endRecording();
            return;
        }
    }
    QMessageBox::information(this, saveTitle(), tr("Saving Cancelled !"));
    controller.endRecording();
}

// Written to a temporary file and renamed over the target only once all of
// it is on disk: a full disk or a vanished directory leaves any earlier file
// of that name intact and reports failure.
bool MainWindow::writeTapeFile(const QString &fileName, QString *reason)
{
    const std::string text = board.cassette.text();
    memoryimage::Report report;
    if (memoryimage::saveBytes(fileName.toStdString(), text.data(), text.size(), &report) != memoryimage::Status::Ok) {
        *reason = language::readerText(report.reason);
        return false;
    }
    return true;
}
