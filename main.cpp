// Tarrabox 6809 emulator: start-up.
#include "commandline.h"
#include "mainwindow.h"
#include "placement.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    // A refused command line ends here, before anything is shown.
    QStringList arguments = QApplication::arguments();
    const QString program = QFileInfo(arguments.takeFirst()).fileName();
    StartupArguments startup = parseStartupArguments(arguments);
    if (startup.error.isEmpty() && !startup.files.isEmpty())
        startup.error = QStringLiteral("opening files is not available yet");
    if (!startup.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(program), qPrintable(startup.error),
                     qPrintable(startupUsage(program)));
        return 2;
    }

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
    // Where the user left it last time; the first time, the board's place.
    if (!window.restorePlacement())
        window.move(mainWindowPlacement(screen.size(), QSize(699, 478)));
    window.show();
    splash.finish(&window);

    return application.exec();
}
