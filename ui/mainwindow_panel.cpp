// The front panel as the board shows it: the display's true segments, the
// keys that wait to be read, the speed menu, and the settings kept between
// runs.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "frontpanel.h"
#include "lastfolder.h"
#include "panelsettings.h"
#include "segmentdisplay.h"

#include <QActionGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QSettings>


namespace {

// The debugger's view boxes and show/hide buttons are kept between runs; its
// radio buttons choose how the processor runs and start from the form's own choice.
bool isKeptDebugButton(const QAbstractButton *button)
{
    return button->isCheckable() && !button->objectName().isEmpty() && !qobject_cast<const QRadioButton *>(button);
}

} // namespace

std::unique_ptr<QSettings> MainWindow::openSettings()
{
    // The INI format on every system, so a damaged file is always the same
    // kind of damage to the reader.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarrabox"),
                                       QStringLiteral("tarrabox"));
}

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

    setUpSpeedMenu();
    debug.installEventFilter(this);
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

// --- Speed ------------------------------------------------------------------

void MainWindow::setUpSpeedMenu()
{
    speedMenu = new QMenu(QStringLiteral("&Vitesse"), this);
    speedMenu->setObjectName(QStringLiteral("menuVitesse"));
    auto *group = new QActionGroup(speedMenu);
    const auto addChoice = [&](int factor, const QString &text, const QString &name) {
        QAction *action = speedMenu->addAction(text);
        action->setObjectName(QStringLiteral("actionVitesse_") + name);
        action->setCheckable(true);
        action->setChecked(factor == runLoop.speed);
        action->setData(factor);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, factor] { setSpeed(factor); });
    };
    // A factor of 100 is the board's 1 MHz.
    for (int factor : CRunLoop::speedChoices) {
        const QString megahertz = QString::number(factor / 100);
        // The mnemonic: the last digit, which tells 1 and 10 apart.
        QString text = megahertz + QStringLiteral(" MHz");
        text.insert(megahertz.size() - 1, QLatin1Char('&'));
        addChoice(factor, text, megahertz + QStringLiteral("MHz"));
    }
    addChoice(CRunLoop::maximumSpeed, QStringLiteral("&Maximum"), QStringLiteral("Maximum"));
    // Right after Debug, with the other commands that change how the machine
    // runs.
    const QList<QAction *> tools = ui->menuOutils->actions();
    const int debugIndex = tools.indexOf(ui->actionDebug);
    ui->menuOutils->insertMenu(tools.value(debugIndex + 1), speedMenu);
}

void MainWindow::setSpeed(int factor)
{
    if (!CRunLoop::isSpeedChoice(factor))
        return;
    runLoop.setSpeed(factor);
    for (QAction *action : speedMenu->actions())
        action->setChecked(action->data().toInt() == factor);
}

// --- Settings kept between runs ---------------------------------------------

void MainWindow::restoreSettings()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    kept = PanelSettings::read(*settings);
    if (kept.informationShown)
        on_actionOn_triggered();
    else if (kept.registerNamesShown)
        on_actionOn_2_triggered();
    setSpeed(kept.speed);
    lastfolder::restore(kept.lastFolder);
    debugGeometry = kept.debugWindowGeometry;
    for (const auto &panel : kept.debugPanels)
        if (QAbstractButton *button = debug.findChild<QAbstractButton *>(panel.first))
            if (isKeptDebugButton(button))
                button->setChecked(panel.second);
}

// The debugger goes back where the user last had it, once it has been
// anywhere; until then the Debug command places it itself.
void MainWindow::restoreDebugPlacement()
{
    if (!debugGeometry.isEmpty())
        debug.restoreGeometry(debugGeometry);
}

bool MainWindow::restorePlacement()
{
    return !kept.mainWindowGeometry.isEmpty() && restoreGeometry(kept.mainWindowGeometry);
}

void MainWindow::saveSettings()
{
    PanelSettings values;
    values.mainWindowGeometry = saveGeometry();
    values.debugWindowGeometry = debug.isVisible() ? debug.saveGeometry() : debugGeometry;
    values.informationShown = infoShown;
    values.registerNamesShown = !ui->labelRegister1->isHidden();
    values.speed = runLoop.speed;
    values.lastFolder = lastfolder::remembered();
    for (QAbstractButton *button : debug.findChildren<QAbstractButton *>())
        if (isKeptDebugButton(button))
            values.debugPanels[button->objectName()] = button->isChecked();
    const std::unique_ptr<QSettings> settings = openSettings();
    values.write(*settings);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();
    debug.close();
    QMainWindow::closeEvent(event);
}
