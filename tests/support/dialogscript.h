// Answers the modal dialogs that the code under test opens, in order, the way
// a user would: a file name typed into a file dialog, a text into an input
// dialog, a button of a message box, or any action a test writes itself.
// Each dialog met is recorded (its class, title, text, and for a message box
// its icon, buttons and default), so a test checks what the user was shown.
// Start it before the call that opens the first dialog; it polls
// QApplication::activeModalWidget() from the dialogs' own event loops.
//
// A dialog that arrives after the script has run out, or that is not of the
// kind the next step is for, is recorded as unexpected and rejected, so a
// wrong path fails the test instead of hanging it. Of several scripts alive
// at once, the one started last answers.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>

struct SeenDialog
{
    QString kind;      // "file", "input", "message" or "other"; "unexpected ..." when not answered
    QString className; // the dialog's class, "QFileDialog" for instance
    QString title;     // window title
    QString text;      // input label, message text; a file dialog's name filters joined with ";;"
    QString directory; // a file dialog's starting directory
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool hasParent = false;
    bool expected = true;
};

class DialogScript : public QObject
{
public:
    using Action = std::function<void(QWidget *dialog)>;

    DialogScript();
    ~DialogScript() override;

    // File dialog: type this name and accept, or cancel.
    DialogScript &file(const QString &path);
    DialogScript &cancelFile();
    // Input dialog: type this text and accept, or cancel.
    DialogScript &text(const QString &value);
    DialogScript &cancelText();
    // Message box: click this button (later, from the event loop); with no
    // button, the default one.
    DialogScript &message(QMessageBox::StandardButton button = QMessageBox::NoButton);
    // Message box: click this button at once.
    DialogScript &press(QMessageBox::StandardButton button);
    // Whatever dialog comes next.
    DialogScript &then(Action action);

    const QVector<SeenDialog> &seen() const { return dialogs; }
    bool done() const { return next >= steps.size(); }
    int pending() const { return steps.size() - next; }

    // "title | text" of the message boxes met, in order.
    QStringList messages() const;

private:
    enum class Kind { File, Input, Message, Any };
    struct Step
    {
        Kind kind;
        Action action;
    };

    DialogScript &add(Kind kind, Action action);
    void poll();

    QTimer timer;
    QVector<Step> steps;
    int next = 0;
    QVector<SeenDialog> dialogs;
};
