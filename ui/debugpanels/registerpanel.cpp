#include "registerpanel.h"

#include "board.h"
#include "debugsession.h"
#include "messagetext.h"
#include "registerlist.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using panelkit::hex;
using panelkit::setTextIfChanged;

RegisterPanel::RegisterPanel(PanelContext &context) : QGroupBox(QStringLiteral("Registres")), context(context)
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
        if (field->isReadOnly() == stopped)
            field->setReadOnly(!stopped);
        if (!field->hasFocus() || !stopped)
            setTextIfChanged(field, hex(registerList[i].get(r), registerList[i].digits));
    }
    setTextIfChanged(flags, QStringLiteral("CC  %1").arg(ccFlagText(r.CC)));
    setTextIfChanged(cycles, QStringLiteral("Cycles : %1 depuis l'arrêt,\n%2 depuis le reset")
                                 .arg(messagetext::groupedNumber(context.session.cyclesSinceStop()),
                                      messagetext::groupedNumber(context.session.cyclesSinceReset())));
}

void RegisterPanel::edited(int index)
{
    if (!context.isStopped())
        return;
    QLineEdit *field = fields[index];
    CMC6809Registers &r = *context.board.cpu.registers();
    if (!setRegisterFromText(r, index, field->text()))
        context.showStatus(QStringLiteral("Valeur refusée pour %1 : %2").arg(QLatin1String(registerList[index].name),
                                                                            field->text()),
                           true);
    field->setText(hex(registerList[index].get(r), registerList[index].digits));
    if (QLatin1String(registerList[index].name) == QLatin1String("PC") && pcEdited)
        pcEdited();
}
