// The front panel as the board shows it: the display's true segments, the
// keys that wait to be read, the speed menu, and the settings kept between
// runs.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "frontpanel.h"
#include "panelsettings.h"
#include "segmentdisplay.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

namespace {

struct SpeedItem
{
    int factor;
    const char *objectName;
    const char *text;
};

const SpeedItem speedItems[] = {
    {100, "actionVitesse_1MHz", "1 MHz"},
    {200, "actionVitesse_2MHz", "2 MHz"},
    {500, "actionVitesse_5MHz", "5 MHz"},
    {1000, "actionVitesse_10MHz", "10 MHz"},
    {PanelSettings::maximumSpeed, "actionVitesse_Maximum", "Maximum"},
};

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
    speedMenu = new QMenu(QStringLiteral("Vitesse"), this);
    speedMenu->setObjectName(QStringLiteral("menuVitesse"));
    auto *group = new QActionGroup(speedMenu);
    for (const SpeedItem &item : speedItems) {
        QAction *action = speedMenu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QLatin1String(item.objectName));
        action->setCheckable(true);
        action->setChecked(item.factor == speed);
        action->setData(item.factor);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, factor = item.factor] { setSpeed(factor); });
    }
    // Right after Debug, with the other commands that change how the machine
    // runs.
    const QList<QAction *> tools = ui->menuOutils->actions();
    const int debugIndex = tools.indexOf(ui->actionDebug);
    ui->menuOutils->insertMenu(tools.value(debugIndex + 1), speedMenu);
}

void MainWindow::applySpeed(int factor)
{
    // The board's own speed leaves the start-up budget alone.
    if (factor == speed)
        return;
    speed = factor;
    // At once, not at the next budget tick, so the choice is felt at once.
    cycleBudget = debugVisible ? (speed * 4) / 10 : speed * 4;
}

void MainWindow::setSpeed(int factor)
{
    if (!PanelSettings::isSpeed(factor))
        return;
    applySpeed(factor);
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
    debugGeometry = kept.debugWindowGeometry;
    for (const auto &panel : kept.debugPanels)
        if (auto *box = debug.findChild<QCheckBox *>(panel.first))
            box->setChecked(panel.second);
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
    values.speed = speed;
    for (QCheckBox *box : debug.findChildren<QCheckBox *>())
        if (!box->objectName().isEmpty())
            values.debugPanels[box->objectName()] = box->isChecked();
    const std::unique_ptr<QSettings> settings = openSettings();
    values.write(*settings);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QMainWindow::closeEvent(event);
}
