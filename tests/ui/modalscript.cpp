/*
 * A 5 ms timer looks for the active modal widget, records it once and runs the next queued step on
 * it. The builder methods only append closures, so no dialog is touched until a poll finds it.
 * Polls need a running event loop, which a dialog's own loop supplies while the caller is blocked.
 */
#include "modalscript.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char *answeredProperty = "modalScriptAnswered";
}

ModalScript::ModalScript()
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalScript::poll);
    timer.start();
}

ModalScript &ModalScript::then(Step step)
{
    steps.append(std::move(step));
    return *this;
}

ModalScript &ModalScript::press(QMessageBox::StandardButton button)
{
    return then([button](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // A box lacking that button, or another kind of dialog, is rejected, so the blocked caller
        // still gets control back.
        if (box && box->button(button))
            box->button(button)->click();
        else if (auto *other = qobject_cast<QDialog *>(dialog))
            other->reject();
    });
}

ModalScript &ModalScript::chooseFile(const QString &fileName)
{
    return then([fileName](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        auto *edit = files ? files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            if (auto *other = qobject_cast<QDialog *>(dialog))
                other->reject();
            return;
        }
        edit->setText(fileName);
        // Queued, so the dialog closes from the event loop after poll has returned, not within the
        // step.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    });
}

ModalScript &ModalScript::cancelFile()
{
    return then([](QWidget *dialog) {
        if (auto *other = qobject_cast<QDialog *>(dialog))
            QMetaObject::invokeMethod(other, "reject", Qt::QueuedConnection);
    });
}

void ModalScript::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->property(answeredProperty).toBool())
        return;
    // The mark stays with the dialog object, so later ticks skip it while it is still open.
    dialog->setProperty(answeredProperty, true);

    SeenDialog seen;
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    seen.hasParent = dialog->parentWidget() != nullptr;
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
    }
    // With two steps queued, the third dialog finds next at 2 and is unexpected.
    seen.expected = next < steps.size();
    dialogs.append(seen);

    if (seen.expected) {
        steps[next++](dialog);
    } else if (auto *other = qobject_cast<QDialog *>(dialog)) {
        QMetaObject::invokeMethod(other, "reject", Qt::QueuedConnection);
    }
}
