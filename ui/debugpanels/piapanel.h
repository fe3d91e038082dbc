// PiaPanel: both ports' output, direction and control registers, the keypad
// rows as a port A read would see them and the six digit latches. Looking
// never consumes a key.
#pragma once

#include <QGroupBox>
#include <QString>

class CMC6821;
class QPlainTextEdit;

class PiaPanel : public QGroupBox
{
    Q_OBJECT

public:
    PiaPanel();
    void refresh(CMC6821 &pia);

private:
    QPlainTextEdit *text;
    QString shown;
};
