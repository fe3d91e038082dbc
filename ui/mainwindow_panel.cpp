// The front panel as the board shows it: the display's true segments and
// the keys that wait to be read.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "frontpanel.h"
#include "segmentdisplay.h"

#include <QPushButton>

void MainWindow::setUpPanel()
{
    // testLcdNumber keeps its text (the information line and the tests read
    // it) but can only draw the characters of its font; the segments a
    // program writes are drawn over it.
    segmentDisplay = new SegmentDisplay;
    segmentDisplay->setObjectName(QStringLiteral("segmentDisplay"));
    segmentDisplay->cover(ui->testLcdNumber);

    for (int i = 0; i < 28; ++i)
        keypadButtons[i] = findChild<QPushButton *>(QLatin1String(keypadKeys[i].objectName));
}

void MainWindow::showPendingKeys()
{
    for (int i = 0; i < 28; ++i) {
        const KeypadKey &key = keypadKeys[i];
        const bool pending = board.pia->keyRow[key.row] & key.bit;
        QPushButton *button = keypadButtons[i];
        if (button->isDown() != pending && button != mouseHeldButton)
            button->setDown(pending);
    }
}
