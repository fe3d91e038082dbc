// A long, unattended session on the real main window: random keypad clicks,
// resets, NMIs and "Nouveau", the debugger opened and closed with every view
// on, tapes recorded from the monitor and played back. It fails when the
// application stops answering, when the debug log holds a line the machine
// does not write, or when the resident memory grows.
//
//   tarra_soak [emulated-minutes [seed]]      (default 30 minutes, seed 1)
//
// The window's own timer paces the machine at its real speed; to cover half
// an hour of emulated time in far less, the soak calls the tick directly, as
// fast as the host allows, and lets the event loop run between ticks so that
// clicks, dialogs and the debugger behave as they do for a user.
#include "mainwindow.h"
#include "qtdebuglog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

// Every line the machine itself writes to the debug log; anything else is
// reported.
const QRegularExpression expectedLine(QStringLiteral(
    "^(\\d+"                                          // the ROM image's size
    "|Component [0-9a-f]+ found at location 0x[0-9a-f]+"
    "|Number of components : [0-9a-f]{4}"
    "|Init Adresse: [0-9a-f]{4} Code: [0-9a-f]{2}\\n?"
    "|Unsupported/Illegal OpState [0-9A-F]+ at (0x)?[0-9A-F]+"
    "|Write tentative at address Ox[0-9a-f]{4} where no component is !"
    "|End of Tape"
    "|Windows Detected)$"));

// What the offscreen platform and Qt itself say (windows they cannot size,
// a missing runtime folder): not the application's lines.
const QRegularExpression platformNote(
    QStringLiteral("^(This plugin does not support |QStandardPaths: XDG_RUNTIME_DIR not set)"));

QStringList unexpectedLines;
long long logLines = 0;

void logHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    ++logLines;
    if (type != QtFatalMsg && platformNote.match(message).hasMatch())
        return;
    if (type == QtFatalMsg || !expectedLine.match(message).hasMatch()) {
        if (unexpectedLines.size() < 50)
            unexpectedLines << message;
        if (type == QtFatalMsg)
            std::abort();
    }
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Answers whatever modal dialog is up, as a hurried user would: tapes are
// saved (mostly) into the soak's folder and played from there, message boxes
// are acknowledged.
class Answerer : public QObject
{
public:
    Answerer(std::mt19937 &random, const QString &folder) : random(random), folder(folder)
    {
        connect(&timer, &QTimer::timeout, this, &Answerer::poll);
        timer.start(2);
    }

    int answered = 0;
    int tapeFiles = 0;
    QString lastTape;

private:
    void poll()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == last)
            return;
        last = dialog;
        ++answered;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            QAbstractButton *button = box->button(QMessageBox::Yes);
            if (!button || random() % 8 == 0)
                button = box->button(QMessageBox::No);
            if (!button)
                button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
        } else if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            QString name;
            if (files->acceptMode() == QFileDialog::AcceptSave) {
                name = folder + QStringLiteral("/tape%1.txt").arg(++tapeFiles % 4);
                lastTape = name;
            } else {
                name = lastTape;
            }
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (edit && !name.isEmpty() && random() % 10 != 0) {
                edit->setText(name);
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            } else {
                QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            }
        } else if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            input->setTextValue(QString::number(random() % 0x800, 16));
            QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        }
    }

    std::mt19937 &random;
    QString folder;
    QPointer<QWidget> last;
    QTimer timer;
};

template <class T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "soak: no widget named %s\n", name);
        std::exit(2);
    }
    return found;
}

const char *const keypadNames[] = {
    "pushButton_X", "pushButton_P", "pushButton_L", "pushButton_Of", "pushButton_C", "pushButton_Go",
    "pushButton_R", "pushButton_BpT", "pushButton_B", "pushButton_C_2", "pushButton_D", "pushButton_E",
    "pushButton_F", "pushButton_M", "pushButton_Blanck", "pushButton_6", "pushButton_7", "pushButton_18",
    "pushButton_19", "pushButton_A", "pushButton_dec", "pushButton_0", "pushButton_1", "pushButton_2",
    "pushButton_3", "pushButton_4", "pushButton_5", "pushButton_inc"};

// Keys that save RAM 0100-011F to tape with the monitor: P, start, inc, end, P.
const char *const saveSequence[] = {
    "pushButton_P", "pushButton_0", "pushButton_1", "pushButton_0", "pushButton_0", "pushButton_inc",
    "pushButton_0", "pushButton_1", "pushButton_1", "pushButton_F", "pushButton_P"};

}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(logHandler);
    QApplication app(argc, argv);
    qtdebuglog::install();
    // A private, empty settings folder: the user's own settings (a kept speed)
    // must neither shape the measurement nor be overwritten.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

    const double minutes = argc > 1 ? std::atof(argv[1]) : 30.0;
    const unsigned seed = argc > 2 ? unsigned(std::atol(argv[2])) : 1u;
    const int64_t targetCycles = int64_t(minutes * 60.0 * 1e6);
    std::mt19937 random(seed);

    QTemporaryDir folder;
    Answerer answerer(random, folder.path());

    MainWindow window;
    window.show();

    // The watchdog: the main thread bumps the heartbeat between ticks; a
    // minute without one means the application stopped answering.
    std::atomic<long> heartbeat{0};
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        long seen = -1;
        int quietSeconds = 0;
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long now = heartbeat.load();
            quietSeconds = now == seen ? quietSeconds + 1 : 0;
            seen = now;
            if (quietSeconds >= 60) {
                std::fprintf(stderr, "soak: the application stopped answering\n");
                std::_Exit(3);
            }
        }
    });

    QAction *nouveau = child<QAction>(&window, "actionNouveau");
    QAction *debugAction = child<QAction>(&window, "actionDebug");
    QAction *tapeAction = child<QAction>(&window, "actionLancer_Tape");
    QPushButton *rst = child<QPushButton>(&window, "pushButton_Rst");
    QPushButton *nmi = child<QPushButton>(&window, "pushButton_NMI");
    Debug &debug = window.debug;
    const char *const views[] = {"checkBoxDesass", "checkBoxReg", "checkBoxStackS", "checkBoxStackU", "checkBoxTrace"};
    const char *const modes[] = {"ButtonRun", "ButtonStep", "ButtonSkipSP", "ButtonRun"};

    QElapsedTimer clock;
    clock.start();
    long startResident = -1;
    long peakResident = 0;
    std::vector<long> residentSamples; // one a tenth of the run, to see whether growth levels off
    int64_t nextSample = targetCycles / 10;
    long ticks = 0;
    int scripted = -1; // position in the save sequence, -1 when not saving
    long counts[8] = {};

    while (window.board.totalCycles < targetCycles) {
        window.update();
        ++ticks;
        heartbeat = ticks;
        if (ticks % 4 == 0)
            app.processEvents();
        if (ticks == 20000)
            startResident = residentKilobytes(); // after the first allocations have settled
        if (ticks % 5000 == 0)
            peakResident = std::max(peakResident, residentKilobytes());
        if (window.board.totalCycles >= nextSample) {
            residentSamples.push_back(residentKilobytes());
            nextSample += targetCycles / 10;
        }
        if (ticks % 25 != 0)
            continue;

        // Every 100 ms of emulated time, one thing a user might do.
        if (scripted >= 0) {
            child<QPushButton>(&window, saveSequence[scripted])->click();
            scripted = scripted + 1 < int(std::size(saveSequence)) ? scripted + 1 : -1;
            continue;
        }
        const unsigned dice = random() % 1000;
        if (dice < 700) {
            child<QPushButton>(&window, keypadNames[random() % std::size(keypadNames)])->click();
            ++counts[0];
        } else if (dice < 760) {
            rst->click();
            ++counts[1];
        } else if (dice < 820) {
            nmi->click();
            ++counts[2];
        } else if (dice < 840) {
            nouveau->trigger();
            ++counts[3];
        } else if (dice < 880) {
            if (debug.isVisible()) {
                debug.close();
            } else {
                debugAction->trigger();
                for (const char *view : views)
                    child<QCheckBox>(&debug, view)->setChecked(true);
            }
            ++counts[4];
        } else if (dice < 940) {
            if (debug.isVisible()) {
                child<QRadioButton>(&debug, modes[random() % std::size(modes)])->setChecked(true);
                child<QPushButton>(&debug, "pushButtonStart")->click();
                if (random() % 4 == 0)
                    child<QPushButton>(&debug, "displayTracePB")->click();
                if (random() % 4 == 0)
                    child<QPushButton>(&debug, "PBDispMem")->click();
            }
        } else if (dice < 970) {
            rst->click(); // a cold start first, so the keys reach the sign-on
            scripted = 0;
            ++counts[5];
        } else if (!answerer.lastTape.isEmpty() && QFile::exists(answerer.lastTape)) {
            tapeAction->trigger();
            child<QPushButton>(&window, "pushButton_L")->click();
            ++counts[6];
        }
    }
    app.processEvents();
    const long endResident = residentKilobytes();
    finished = true;
    watchdog.join();

    std::printf("soak: %.1f emulated minutes in %.1f s, %ld ticks, seed %u\n",
                double(window.board.totalCycles) / 60e6, clock.elapsed() / 1000.0, ticks, seed);
    std::printf("soak: %ld key clicks, %ld Rst, %ld NMI, %ld Nouveau, %ld debugger toggles, %ld tape saves started,"
                " %d tape files chosen, %ld tapes played, %d dialogs answered, %lld log lines\n",
                counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], answerer.tapeFiles, counts[6], answerer.answered,
                logLines);
    std::printf("soak: resident memory %ld kB after warm-up, %ld kB at the end, %ld kB at the peak\n",
                startResident, endResident, peakResident);
    QStringList samples;
    for (long kilobytes : residentSamples)
        samples << QString::number(kilobytes);
    std::printf("soak: resident memory each tenth of the run (kB): %s\n", qPrintable(samples.join(' ')));
    // The fifth sample is taken as the run reaches its half.
    const long halfwayResident = residentSamples.size() >= 5 ? residentSamples[4] : -1;

    bool ok = true;
    if (!unexpectedLines.isEmpty()) {
        ok = false;
        for (const QString &line : unexpectedLines)
            std::printf("soak: unexpected log line: %s\n", qPrintable(line));
    }
    // The first half fills what is bounded (trace text, dump text, Qt's
    // caches for dialogs and fonts); the second half must then stay flat,
    // give or take the allocator. A leak grows in both halves alike.
    if (startResident > 0 && endResident - startResident > 16 * 1024) {
        ok = false;
        std::printf("soak: resident memory grew by %ld kB\n", endResident - startResident);
    }
    if (halfwayResident > 0 && endResident - halfwayResident > 4 * 1024) {
        ok = false;
        std::printf("soak: resident memory grew by %ld kB in the second half\n", endResident - halfwayResident);
    }
    std::printf("soak: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
