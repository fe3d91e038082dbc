#include "dialogscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

DialogScript::DialogScript()
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &DialogScript::poll);
    timer.start();
}

DialogScript::~DialogScript() = default;

DialogScript &DialogScript::file(const QString &path)
{
    steps.append({Kind::File, true, path, QMessageBox::NoButton});
    return *this;
}

DialogScript &DialogScript::cancelFile()
{
    steps.append({Kind::File, false, QString(), QMessageBox::NoButton});
    return *this;
}

DialogScript &DialogScript::text(const QString &value)
{
    steps.append({Kind::Input, true, value, QMessageBox::NoButton});
    return *this;
}

DialogScript &DialogScript::cancelText()
{
    steps.append({Kind::Input, false, QString(), QMessageBox::NoButton});
    return *this;
}

DialogScript &DialogScript::message(QMessageBox::StandardButton button)
{
    steps.append({Kind::Message, true, QString(), button});
    return *this;
}

QStringList DialogScript::messages() const
{
    QStringList list;
    for (const Seen &s : seenDialogs)
        if (s.kind == QLatin1String("message"))
            list << s.title + QLatin1String(" | ") + s.text;
    return list;
}

void DialogScript::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == lastAnswered)
        return;
    lastAnswered = dialog;

    auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
    auto *inputDialog = qobject_cast<QInputDialog *>(dialog);
    auto *messageBox = qobject_cast<QMessageBox *>(dialog);

    Seen seen;
    seen.title = dialog->windowTitle();
    if (fileDialog) {
        seen.kind = QStringLiteral("file");
        seen.text = fileDialog->nameFilters().join(QStringLiteral(";;"));
        seen.directory = fileDialog->directory().absolutePath();
    } else if (inputDialog) {
        seen.kind = QStringLiteral("input");
        seen.text = inputDialog->labelText();
    } else if (messageBox) {
        seen.kind = QStringLiteral("message");
        seen.text = messageBox->text();
    }

    const bool expected = next < steps.size()
        && ((fileDialog && steps[next].kind == Kind::File) || (inputDialog && steps[next].kind == Kind::Input)
            || (messageBox && steps[next].kind == Kind::Message));
    if (!expected) {
        seen.kind = QStringLiteral("unexpected ") + seen.kind;
        seenDialogs.append(seen);
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        return;
    }
    seenDialogs.append(seen);
    const Step step = steps[next++];

    if (fileDialog && step.accept) {
        if (auto *edit = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(step.value);
        QMetaObject::invokeMethod(fileDialog, "accept", Qt::QueuedConnection);
    } else if (inputDialog && step.accept) {
        inputDialog->setTextValue(step.value);
        QMetaObject::invokeMethod(inputDialog, "accept", Qt::QueuedConnection);
    } else if (messageBox) {
        QAbstractButton *button = messageBox->defaultButton();
        if (step.button != QMessageBox::NoButton)
            button = messageBox->button(step.button);
        if (!button && !messageBox->buttons().isEmpty())
            button = messageBox->buttons().first();
        if (button)
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(messageBox, "accept", Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }
}
