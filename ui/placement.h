// Where the main window goes on the primary screen: a quarter of the spare
// width from the left, centred vertically. Integer division truncates toward
// zero, so on a screen narrower than the window x is negative.
#pragma once

#include <QPoint>
#include <QSize>

inline QPoint mainWindowPlacement(QSize screen, QSize window)
{
    return QPoint((screen.width() - window.width()) / 4, (screen.height() - window.height()) / 2);
}
