/*
 * Shows the processor's registers in editable fields, with the flags and the cycle counts below.
 * One index ties everything together: fields, registerList and debuggerOrder must keep the same
 * order, or an edit would reach another register than the one labelled. refresh copies the
 * machine's values into the fields, and edited sends a typed value to the controller and then
 * shows what the register really holds.
 */
#include "registerpanel.h"

#include "board.h"
#include "debugsession.h"
#include "machinecontroller.h"
#include "messagetext.h"
#include "registerlist.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using panelkit::hex;
using panelkit::setTextIfChanged;

RegisterPanel::RegisterPanel(PanelContext &context) : QGroupBox(tr("Registres")), context(context)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < registerCount; ++i) {
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("panelReg%1").arg(QLatin1String(registerList[i].name)));
        field->setFont(fixed);
        field->setMaxLength(registerList[i].digits);
        field->setFixedWidth(52);
        connect(field, &QLineEdit::editingFinished, this, [this, i] { edited(i); });
        fields[i] = field;
        grid->addWidget(new QLabel(QLatin1String(registerList[i].name)), i / 3, (i % 3) * 2);
        grid->addWidget(field, i / 3, (i % 3) * 2 + 1);
    }
    flags = new QLabel;
    flags->setObjectName(QStringLiteral("panelFlags"));
    flags->setFont(fixed);
    cycles = new QLabel;
    cycles->setObjectName(QStringLiteral("panelCycles"));
    cycles->setMinimumHeight(2 * cycles->fontMetrics().lineSpacing() + 2); // its two lines
    grid->addWidget(flags, 3, 0, 1, 6);
    grid->addWidget(cycles, 4, 0, 1, 6);
}

void RegisterPanel::refresh(bool stopped)
{
    const CMC6809Registers &r = *context.board.cpu.registers();
    for (int i = 0; i < registerCount; ++i) {
        QLineEdit *field = fields[i];
        // True when the field's state is the wrong one: read-only while stopped, or editable while
        // running.
        if (field->isReadOnly() == stopped)
            field->setReadOnly(!stopped);
        // While stopped, the field with the focus may hold a half-typed value and is left alone.
        // While running nothing can be typed, so it is updated like the others.
        if (!field->hasFocus() || !stopped)
            setTextIfChanged(field, hex(registerList[i].get(r), registerList[i].digits));
    }
    setTextIfChanged(flags, QStringLiteral("CC  %1").arg(QString::fromStdString(ccFlagText(r.CC))));
    setTextIfChanged(cycles, tr("Cycles : %1 depuis l'arrêt,\n%2 depuis le reset")
                                 .arg(messagetext::groupedNumber(context.session.cyclesSinceStop()),
                                      messagetext::groupedNumber(context.session.cyclesSinceReset())));
}

// The controller decides whether the register may change (only while the
// debugger holds the processor) and whether the value fits it.
void RegisterPanel::edited(int index)
{
    QLineEdit *field = fields[index];
    const registers6809::Register which = debuggerOrder[index];
    bool ok = false;
    const uint value = field->text().trimmed().toUInt(&ok, 16);
    // Text that is not hexadecimal, an empty field included, is treated like a value that is too
    // large and gets the same message.
    const CMachineController::RegisterEdit result =
        ok ? context.controller.setRegister(which, value) : CMachineController::RegisterEdit::TooLarge;
    // Leaving a field also ends its editing, even while the processor runs, so this case passes
    // without a message.
    if (result == CMachineController::RegisterEdit::NotStopped)
        return;
    if (result == CMachineController::RegisterEdit::Refused)
        context.showStatus(tr("Modification annulée : la suite enregistrée de l'historique est gardée"), false);
    else if (result != CMachineController::RegisterEdit::Done)
        context.showStatus(tr("Valeur refusée pour %1 : %2").arg(QLatin1String(registerList[index].name),
                                                                            field->text()),
                           true);
    // Replaces the typed text with the register's actual value, whether the edit was accepted or
    // refused. It comes after the messages, which still quote the typed text.
    field->setText(hex(registerList[index].get(context.controller.registers()), registerList[index].digits));
    // A new PC moves the listing to it.
    if (which == registers6809::Register::PC && result == CMachineController::RegisterEdit::Done && pcEdited)
        pcEdited();
}
