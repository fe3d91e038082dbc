// Tarrabox 6809 emulator: start-up.
#include "mainwindow.h"
#include "placement.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QThread>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Tarrabox.ico")));

    QPixmap picture(QStringLiteral(":/Data/Image_Tarrabox_VRK.png"));
    QSplashScreen splash(picture);
    splash.show();
    application.processEvents();
    splash.setStyleSheet(QStringLiteral("color:white"));
    splash.showMessage(QStringLiteral("Chargement ..."), Qt::AlignLeft, Qt::black);

    // The splash stays up for two seconds while nothing else runs.
    QThread::msleep(2000);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    MainWindow window;
    window.move(mainWindowPlacement(screen.size(), QSize(699, 478)));
    window.show();
    splash.finish(&window);

    return application.exec();
}
