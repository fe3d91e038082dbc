/*
 * Scripted answers to modal dialogs, driven by a short timer that also fires inside a dialog's own
 * event loop. The builder methods only queue steps, each a dialog kind plus a closure. When poll()
 * finds a modal widget not yet marked, it marks and records it, then runs the next step's closure
 * if the kind fits, or rejects the dialog. Scripts share one list of live instances, and only its
 * last entry polls.
 */
#include "dialogscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Marks a dialog once it has been answered: the poll keeps finding it active
// until its event loop has processed the answer.
const char *answeredProperty = "dialogScriptAnswered";

// The scripts alive, oldest first.
QVector<DialogScript *> &liveScripts()
{
    static QVector<DialogScript *> scripts;
    return scripts;
}

// Queued, so the dialog closes after poll() has returned; calling by name lets a plain QWidget
// pointer serve for any class with a reject slot.
void rejectLater(QWidget *dialog)
{
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
}

} // namespace

DialogScript::DialogScript()
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &DialogScript::poll);
    timer.start();
    liveScripts().append(this);
}

// Removal hands the answering back to the script started before this one, if any.
DialogScript::~DialogScript() { liveScripts().removeOne(this); }

DialogScript &DialogScript::add(Kind kind, Action action)
{
    steps.append({kind, std::move(action)});
    return *this;
}

DialogScript &DialogScript::file(const QString &path)
{
    return add(Kind::File, [path](QWidget *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        // Invoked by name because QFileDialog::accept() is protected.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

DialogScript &DialogScript::cancelFile() { return add(Kind::File, rejectLater); }

DialogScript &DialogScript::text(const QString &value)
{
    return add(Kind::Input, [value](QWidget *dialog) {
        // The cast holds because poll() runs an Input step only on a QInputDialog.
        static_cast<QInputDialog *>(dialog)->setTextValue(value);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

DialogScript &DialogScript::cancelText() { return add(Kind::Input, rejectLater); }

DialogScript &DialogScript::message(QMessageBox::StandardButton button)
{
    return add(Kind::Message, [button](QWidget *dialog) {
        auto *box = static_cast<QMessageBox *>(dialog);
        QAbstractButton *target = box->defaultButton();
        if (button != QMessageBox::NoButton)
            target = box->button(button);
        // Reached when the box lacks the requested button or has no default: message(Yes) on a box
        // with only OK clicks OK.
        if (!target && !box->buttons().isEmpty())
            target = box->buttons().first();
        if (target)
            QMetaObject::invokeMethod(target, "click", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
    });
}

DialogScript &DialogScript::press(QMessageBox::StandardButton button)
{
    // Unlike message(), the click's handlers run before poll() returns, and a missing button
    // rejects the box instead of falling back to another.
    return add(Kind::Message, [button](QWidget *dialog) {
        auto *box = static_cast<QMessageBox *>(dialog);
        if (QAbstractButton *target = box->button(button))
            target->click();
        else
            rejectLater(box);
    });
}

// The action must see to closing the dialog itself, since poll() skips it once marked.
DialogScript &DialogScript::then(Action action) { return add(Kind::Any, std::move(action)); }

// Unexpected boxes are left out, because poll() prefixes their kind.
QStringList DialogScript::messages() const
{
    QStringList list;
    for (const SeenDialog &s : dialogs)
        if (s.kind == QLatin1String("message"))
            list << s.title + QLatin1String(" | ") + s.text;
    return list;
}

void DialogScript::poll()
{
    if (liveScripts().isEmpty() || liveScripts().last() != this)
        return;
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->property(answeredProperty).toBool())
        return;
    // Marked before the action runs, as an action that spins an event loop lets poll() re-enter.
    dialog->setProperty(answeredProperty, true);

    auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
    auto *inputDialog = qobject_cast<QInputDialog *>(dialog);
    auto *messageBox = qobject_cast<QMessageBox *>(dialog);

    SeenDialog seen;
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    seen.hasParent = dialog->parentWidget() != nullptr;
    Kind kind = Kind::Any;
    seen.kind = QStringLiteral("other");
    if (fileDialog) {
        kind = Kind::File;
        seen.kind = QStringLiteral("file");
        seen.text = fileDialog->nameFilters().join(QStringLiteral(";;"));
        seen.directory = fileDialog->directory().absolutePath();
    } else if (inputDialog) {
        kind = Kind::Input;
        seen.kind = QStringLiteral("input");
        seen.text = inputDialog->labelText();
    } else if (messageBox) {
        kind = Kind::Message;
        seen.kind = QStringLiteral("message");
        seen.text = messageBox->text();
        seen.icon = messageBox->icon();
        seen.buttons = messageBox->standardButtons();
        if (messageBox->defaultButton())
            seen.defaultButton = messageBox->standardButton(messageBox->defaultButton());
    }

    // A mismatch does not use up the step: with a file step next, a message box is rejected and
    // the file step keeps waiting.
    seen.expected = next < steps.size() && (steps[next].kind == Kind::Any || steps[next].kind == kind);
    if (!seen.expected)
        seen.kind = QStringLiteral("unexpected ") + seen.kind;
    dialogs.append(seen);

    // The index advances before the action's body runs, so a dialog opened from within it meets
    // the following step.
    if (seen.expected)
        steps[next++].action(dialog);
    else
        rejectLater(dialog);
}
