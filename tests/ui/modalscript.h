// Answers the modal dialogs that a command opens, one step per dialog, in the
// order they appear, and records what each dialog showed. Start it before the
// call that opens the first dialog; it polls QApplication::activeModalWidget()
// from the dialogs' own event loops.
//
// A dialog that appears when no step is left is recorded and rejected, so a
// test fails on the unexpected dialog instead of hanging.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

struct SeenDialog
{
    QString className;
    QString title;
    QString text; // message boxes only
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool hasParent = false;
    bool expected = true;
};

class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *dialog)>;

    ModalScript();

    ModalScript &then(Step step);
    // Message box: press this button.
    ModalScript &press(QMessageBox::StandardButton button);
    // File dialog: type this name and accept.
    ModalScript &chooseFile(const QString &fileName);
    // File dialog: cancel.
    ModalScript &cancelFile();

    const QVector<SeenDialog> &seen() const { return dialogs; }
    int pending() const { return steps.size() - next; }

private:
    void poll();

    QTimer timer;
    QVector<Step> steps;
    int next = 0;
    QVector<SeenDialog> dialogs;
};
