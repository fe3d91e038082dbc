// Settings kept between runs: the reader on good, damaged and foreign files,
// and the window writing them when it closes and reading them when it starts.
// Every test binary has a private settings folder (the shared test main), so
// the user's own settings are never touched.
#include "windowfixture.h"

#include "dialogscript.h"

#include "lastfolder.h"
#include "panelsettings.h"
#include "runloop.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bytes of a literal, embedded zeros included.
template <size_t n>
QByteArray bytes(const char (&literal)[n])
{
    return QByteArray(literal, int(n - 1));
}

// A settings file written with exactly these bytes.
class SettingsFile
{
public:
    explicit SettingsFile(const QByteArray &bytes = QByteArray())
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString path() const { return folder.filePath(QStringLiteral("tarrabox.conf")); }
    PanelSettings read() const
    {
        QSettings settings(path(), QSettings::IniFormat);
        return PanelSettings::read(settings);
    }

private:
    QTemporaryDir folder;
};

PanelSettings everythingSet()
{
    PanelSettings values;
    values.mainWindowGeometry = QByteArray("\x01\xD9\xD0\xCB\x00\x03geometry", 14);
    values.debugWindowGeometry = QByteArray(300, '\xAB');
    values.lastFolder = QDir::tempPath() + QStringLiteral("/dossier é");
    values.registerNamesShown = true;
    values.speed = CRunLoop::maximumSpeed;
    values.debugPanels = {{QStringLiteral("checkBoxReg"), true}, {QStringLiteral("checkBoxTrace"), false}};
    return values;
}

TEST(PanelSettingsFile, RoundTrip)
{
    PanelSettings information;
    information.informationShown = true;
    information.speed = 500;
    for (const PanelSettings &values : {PanelSettings(), everythingSet(), information}) {
        SettingsFile file;
        {
            QSettings settings(file.path(), QSettings::IniFormat);
            values.write(settings);
        }
        EXPECT_TRUE(file.read() == values);
    }
}

// A file that is not ours, or is damaged, gives the first-run values; within
// a file of ours, each value that is not exactly what we write gives its own
// default and leaves the others.
struct DamageRow
{
    const char *name;
    QByteArray text;
    bool informationShown;
    int speed;
};

const DamageRow damageRows[] = {
    {"empty", "", false, 100},
    {"binary", bytes("\x00\xFF\x1B[panel]\x00version=1\ninformation=true\n"), false, 100},
    {"no version", "[panel]\ninformation=true\nspeed=200\n", false, 100},
    {"a later version", "[panel]\nversion=2\ninformation=true\nspeed=200\n", false, 100},
    {"another program", "[General]\nfoo=bar\n[window]\ngeometry=1\n", false, 100},
    {"good", "[panel]\nversion=1\ninformation=true\nspeed=200\n", true, 200},
    {"maximum", "[panel]\nversion=1\nspeed=max\n", false, CRunLoop::maximumSpeed},
    {"speed not offered", "[panel]\nversion=1\ninformation=true\nspeed=300\n", true, 100},
    {"speed as maximum's number", "[panel]\nversion=1\nspeed=0\n", false, 100},
    {"speed not a number", "[panel]\nversion=1\nspeed=fast\n", false, 100},
    {"flag not a flag", "[panel]\nversion=1\ninformation=1\nspeed=1000\n", false, 1000},
    {"both label groups", "[panel]\nversion=1\ninformation=true\nregisterNames=true\n", false, 100},
    {"list for a flag", "[panel]\nversion=1\ninformation=true, false\nspeed=500\n", false, 500},
    {"unterminated section", "[panel\nversion=1\ninformation=true\n", false, 100},
};

TEST(PanelSettingsFile, DamagedOrForeignFilesGiveDefaults)
{
    for (const DamageRow &row : damageRows) {
        SCOPED_TRACE(row.name);
        const SettingsFile file(row.text);
        const PanelSettings values = file.read();
        EXPECT_EQ(values.informationShown, row.informationShown);
        EXPECT_FALSE(values.registerNamesShown);
        EXPECT_EQ(values.speed, row.speed);
        EXPECT_TRUE(values.mainWindowGeometry.isEmpty());
        EXPECT_TRUE(values.lastFolder.isEmpty());
        EXPECT_TRUE(values.debugPanels.empty());
    }
}

TEST(PanelSettingsFile, ValuesOfTheWrongKindOrSizeAreDropped)
{
    QByteArray text = "[panel]\nversion=1\n"
                      "mainWindow=not a byte array\n"
                      "debugWindow=@ByteArray(" + QByteArray(5000, 'x') + ")\n"
                      "lastFolder=relative/folder\n"
                      "[debugger]\n"
                      "panels\\checkBoxReg=true\n"
                      "panels\\checkBoxTrace=maybe\n"
                      "panels\\not%20a%20name=true\n";
    const PanelSettings values = SettingsFile(text).read();
    EXPECT_TRUE(values.mainWindowGeometry.isEmpty());
    EXPECT_TRUE(values.debugWindowGeometry.isEmpty());
    EXPECT_TRUE(values.lastFolder.isEmpty());
    const std::map<QString, bool> panels = {{QStringLiteral("checkBoxReg"), true}};
    EXPECT_EQ(values.debugPanels, panels);
}

// --- The window -------------------------------------------------------------

class WindowSettings : public WindowTest
{
protected:
    void SetUp() override
    {
        MainWindow::openSettings()->clear();
        lastfolder::restore(QString()); // as a new process starts
        WindowTest::SetUp();
    }
    void TearDown() override { MainWindow::openSettings()->clear(); }

    // Closes the window as the user does and starts a new one.
    void restart()
    {
        window->close();
        window = std::make_unique<MainWindow>();
        window->timer->stop();
    }

    QAction *speedAction(const char *name) { return window->findChild<QAction *>(QLatin1String(name)); }
};

TEST_F(WindowSettings, FirstRunLooksAsTheBoardStarts)
{
    EXPECT_FALSE(window->restorePlacement());
    EXPECT_FALSE(window->infoShown);
    EXPECT_TRUE(form().labelRegister1->isHidden());
    EXPECT_EQ(window->runLoop.speed, 100);
    EXPECT_EQ(window->runLoop.cycleBudget, 100); // the start-up budget, untouched
    EXPECT_TRUE(speedAction("actionVitesse_1MHz")->isChecked());
}

TEST_F(WindowSettings, ChoicesComeBackAfterARestart)
{
    window->show();
    // A place on this (800x600) screen, which therefore comes back as it was.
    window->move(51, 37);
    form().actionOn_2->trigger(); // Marquage Reg
    speedAction("actionVitesse_10MHz")->trigger();
    window->debug.findChild<QCheckBox *>(QStringLiteral("checkBoxReg"))->setChecked(true);
    auto *panels = window->debug.findChild<QPushButton *>(QStringLiteral("pushButtonPanels"));
    ASSERT_NE(panels, nullptr);
    const bool panelsShown = panels->isChecked();
    panels->setChecked(!panelsShown);
    const QRect placed = window->geometry();
    restart();

    EXPECT_TRUE(window->restorePlacement());
    EXPECT_EQ(window->geometry(), placed);
    EXPECT_FALSE(window->infoShown);
    EXPECT_FALSE(form().labelRegister1->isHidden());
    EXPECT_EQ(window->runLoop.speed, 1000);
    EXPECT_EQ(window->runLoop.cycleBudget, 4000);
    EXPECT_TRUE(speedAction("actionVitesse_10MHz")->isChecked());
    EXPECT_FALSE(speedAction("actionVitesse_1MHz")->isChecked());
    EXPECT_TRUE(window->debug.findChild<QCheckBox *>(QStringLiteral("checkBoxReg"))->isChecked());
    EXPECT_EQ(window->debug.findChild<QPushButton *>(QStringLiteral("pushButtonPanels"))->isChecked(), !panelsShown);

    form().actionOn->trigger(); // Informations replaces Marquage Reg
    speedAction("actionVitesse_Maximum")->trigger();
    restart();
    EXPECT_TRUE(window->infoShown);
    EXPECT_FALSE(form().labelLoopTime->isHidden());
    EXPECT_TRUE(form().labelRegister1->isHidden());
    EXPECT_EQ(window->runLoop.speed, CRunLoop::maximumSpeed);
}

// The file dialogs start where the user last chose a file, in the next run
// too; the first run starts in the home folder, and so does a run whose kept
// folder has gone away since.
// Places kept on a larger screen (here, past the 800x600 offscreen one) come
// back whole on the screen in use.
TEST_F(WindowSettings, PlacesFromALargerScreenComeBackOnThisOne)
{
    window->show();
    window->setGeometry(1500, 900, 760, 540);
    form().actionDebug->trigger();
    window->debug.setGeometry(1200, 700, 1500, 1000);
    restart();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(window->restorePlacement());
    EXPECT_TRUE(screen.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();
    window->show();
    form().actionDebug->trigger();
    EXPECT_TRUE(screen.contains(window->debug.geometry()))
        << window->debug.geometry().x() << "," << window->debug.geometry().y() << " "
        << window->debug.width() << "x" << window->debug.height();
}

TEST_F(WindowSettings, LastFolderComesBackAfterARestart)
{
    EXPECT_EQ(lastfolder::directory(), QDir::homePath());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    lastfolder::remember(folder.filePath(QStringLiteral("programme.s19")));
    window->close();
    lastfolder::restore(QString()); // a new process: only the settings know it
    window = std::make_unique<MainWindow>();
    window->timer->stop();
    EXPECT_EQ(lastfolder::directory(), QDir(folder.path()).absolutePath());

    const QString gone = folder.path();
    folder.remove();
    restart();
    EXPECT_EQ(lastfolder::remembered(), QDir(gone).absolutePath());
    EXPECT_EQ(lastfolder::directory(), QDir::homePath());
}

// A damaged file neither stops the window nor changes how it starts. One that
// is not text, or is over the input limit, is not even read: the user is
// told why, its bytes are kept aside, and the next start is a clean one.
TEST_F(WindowSettings, DamagedFileIsIgnoredAndAFileOutOfBoundsIsKeptAside)
{
    struct Row
    {
        const char *name;
        QByteArray content;
        const char *reason; // empty: read, and ignored where it is damaged
    } rows[] = {
        {"damaged text", "[panel]\nversion=1\nmainWindow=@ByteArray(\x01\x02garbage)\nspeed=\xFF\xFE\n[", ""},
        {"NUL bytes", bytes("[panel]\nversion=1\ninformation=true\n\x00\x00["), "octet nul"},
        {"over the limit", "[panel]\nversion=1\ninformation=true\n" + QByteArray(9 << 20, ';') + "\n",
         "trop grand"},
    };
    const QString path = MainWindow::settingsPath();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        window.reset(); // destroyed without closing: it writes nothing
        QDir().mkpath(QFileInfo(path).absolutePath());
        for (const QString &aside : {path + QStringLiteral(".refused"), path + QStringLiteral(".refused.2")})
            QFile::remove(aside);
        QFile(path + QStringLiteral(".refused")).open(QIODevice::WriteOnly); // an earlier one, kept too
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.content);
        file.close();

        DialogScript script;
        if (*row.reason)
            script.message();
        window = std::make_unique<MainWindow>();
        QTRY_VERIFY(script.done());
        EXPECT_FALSE(window->restorePlacement());
        EXPECT_EQ(window->runLoop.speed, 100);
        EXPECT_FALSE(window->infoShown);
        if (!*row.reason) {
            EXPECT_TRUE(script.seen().isEmpty());
            continue;
        }
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, QStringLiteral("Réglages"));
        EXPECT_TRUE(script.seen()[0].text.contains(QLatin1String(row.reason))) << script.seen()[0].text.toStdString();
        EXPECT_TRUE(script.seen()[0].text.contains(path + QStringLiteral(".refused.2")));
        EXPECT_FALSE(QFile::exists(path));
        QFile kept(path + QStringLiteral(".refused.2"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), row.content);
        EXPECT_EQ(QFileInfo(path + QStringLiteral(".refused")).size(), 0);
    }
}

TEST_F(WindowSettings, SpeedMenuSetsTheRunLoopAtOnce)
{
    struct Row
    {
        const char *action;
        int speed;
        int budget;
    } rows[] = {
        {"actionVitesse_2MHz", 200, 800},
        {"actionVitesse_5MHz", 500, 2000},
        {"actionVitesse_10MHz", 1000, 4000},
        {"actionVitesse_Maximum", CRunLoop::maximumSpeed, 400},
        {"actionVitesse_1MHz", 100, 400},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.action);
        speedAction(row.action)->trigger();
        EXPECT_EQ(window->runLoop.speed, row.speed);
        EXPECT_EQ(window->runLoop.cycleBudget, row.budget);
        for (QAction *action : window->speedMenu->actions())
            EXPECT_EQ(action->isChecked(), action == speedAction(row.action)) << action->objectName().toStdString();
    }
}

} // namespace
