// Answers the modal dialogs that the code under test opens, in order, the way
// a user would: a file name typed into a file dialog, a text into an input
// dialog, a button of a message box. Each dialog met is recorded (its kind,
// title and text), so a test checks what the user was shown.
//
// A dialog that arrives after the script has run out is recorded as
// unexpected and closed, so a wrong path fails the test instead of hanging it.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class DialogScript : public QObject
{
public:
    struct Seen
    {
        QString kind;  // "file", "input", "message" or "unexpected"
        QString title; // window title
        QString text;  // input label, message text; a file dialog's name filters joined with ";;"
        QString directory; // a file dialog's starting directory
    };

    DialogScript();
    ~DialogScript() override;

    DialogScript &file(const QString &path);
    DialogScript &cancelFile();
    DialogScript &text(const QString &value);
    DialogScript &cancelText();
    DialogScript &message(QMessageBox::StandardButton button = QMessageBox::NoButton);

    const QList<Seen> &seen() const { return seenDialogs; }
    bool done() const { return next >= steps.size(); }

    // The titles and texts of the message boxes met, in order.
    QStringList messages() const;

private:
    enum class Kind { File, Input, Message };
    struct Step
    {
        Kind kind;
        bool accept;
        QString value;
        QMessageBox::StandardButton button;
    };

    void poll();

    QList<Step> steps;
    int next = 0;
    QList<Seen> seenDialogs;
    QPointer<QWidget> lastAnswered;
    QTimer timer;
};
