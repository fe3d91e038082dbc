// Tarrabox 6809 emulator: start-up.
#include "commandline.h"
#include "language.h"
#include "mainwindow.h"
#include "placement.h"
#include "qtdebuglog.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The machine's diagnostics go to Qt's debug log.
    qtdebuglog::install();

    // A refused command line ends here, before anything is shown.
    QStringList arguments = QApplication::arguments();
    const QString program = QFileInfo(arguments.takeFirst()).fileName();
    const StartupArguments startup = parseStartupArguments(arguments);
    if (!startup.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(program), qPrintable(startup.error),
                     qPrintable(startupUsage(program)));
        return 2;
    }

    // The language chosen in the settings, before anything is shown.
    language::install(language::fromSettingsWord(MainWindow::keptLanguage()));

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Tarrabox.ico")));

    QPixmap picture(QStringLiteral(":/Data/Image_Tarrabox_VRK.png"));
    QSplashScreen splash(picture);
    splash.show();
    application.processEvents();
    splash.setStyleSheet(QStringLiteral("color:white"));
    splash.showMessage(QCoreApplication::translate("main", "Chargement ..."), Qt::AlignLeft, Qt::black);

    // The splash stays up for two seconds while nothing else runs.
    QThread::msleep(2000);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    MainWindow window;
    // Where the user left it last time; the first time, the board's place.
    if (!window.restorePlacement())
        window.move(mainWindowPlacement(screen.size(), window.size()));
    window.show();
    splash.finish(&window);

    // Files named on the command line (the desktop's "open with") open once
    // the event loop runs, in the order given, each as a drop opens it: the
    // window is up, so their questions and messages have a parent.
    if (!startup.files.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, files = startup.files] {
            for (const QString &file : files)
                window.openPath(file);
        });
    }

    return application.exec();
}
