// RegisterPanel: A B CC DP X Y U S PC, editable while the processor is
// stopped (a value that does not fit is refused and the status line says
// so), CC also as flag letters, and the cycles since the processor last
// left a stop and since the last reset.
#pragma once

#include "panelkit.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QLineEdit;

class RegisterPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit RegisterPanel(PanelContext &context);

    void refresh(bool stopped);
    // After an edit of PC.
    std::function<void()> pcEdited;

private:
    void edited(int index);

    PanelContext &context;
    QLineEdit *fields[9];
    QLabel *flags;
    QLabel *cycles;
};
