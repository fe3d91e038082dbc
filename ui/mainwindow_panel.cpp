// The front panel as the board shows it: the display's true segments.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "segmentdisplay.h"

void MainWindow::setUpPanel()
{
    // testLcdNumber keeps its text (the information line and the tests read
    // it) but can only draw the characters of its font; the segments a
    // program writes are drawn over it.
    segmentDisplay = new SegmentDisplay;
    segmentDisplay->setObjectName(QStringLiteral("segmentDisplay"));
    segmentDisplay->cover(ui->testLcdNumber);
}
