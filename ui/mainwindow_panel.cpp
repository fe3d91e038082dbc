// The front panel as the board shows it: the display's true segments, the
// keys that wait to be read, the speed menu, and the settings kept between
// runs.
#include "mainwindow.h"
#include "placement.h"
#include "ui_mainwindow.h"

#include "frontpanel.h"
#include "language.h"
#include "lastfolder.h"
#include "panelsettings.h"
#include "segmentdisplay.h"
#include "sourcewindow.h"

#include <QActionGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>


namespace {

// The debugger's view boxes and show/hide buttons are kept between runs; its
// radio buttons choose how the processor runs and start from the form's own choice.
bool isKeptDebugButton(const QAbstractButton *button)
{
    return button->isCheckable() && !button->objectName().isEmpty() && !qobject_cast<const QRadioButton *>(button);
}

// One name of a register-name label: where it starts in the text and how
// long it is.
struct NameRun
{
    int start;
    int length;
};

QVector<NameRun> namesIn(const QString &text)
{
    QVector<NameRun> names;
    for (int i = 0; i < text.size();) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        names.append({i, end - i});
        i = end;
    }
    return names;
}

// Puts each name of `label` centred under its key. The names are spaced by
// blanks, and a blank is as wide as the font makes it: the form was drawn for
// one font, and in another the names drift off their keys or past the label's
// end. So the blank's width (the font's word spacing) and the label's left
// edge are chosen, by least squares over the names, to bring every name's
// centre to its key's; the label is then as wide and tall as its text.
void alignNamesUnder(QLabel *label, const QVector<QWidget *> &keys)
{
    const QString text = label->text();
    const QVector<NameRun> names = namesIn(text);
    Q_ASSERT(names.size() == keys.size());
    QFont font = label->font();
    font.setWordSpacing(0);
    const QFontMetricsF metrics(font);
    // How much a unit of word spacing moves each name: measured, since the
    // text engine decides which blanks take it.
    QFont unitSpaced = font;
    constexpr double unit = 4;
    unitSpaced.setWordSpacing(unit);
    const QFontMetricsF unitMetrics(unitSpaced);
    // Name i's centre sits at left + a + b * spacing; its key's centre at k.
    double sumA = 0, sumB = 0, sumK = 0, sumBB = 0, sumAB = 0, sumBK = 0;
    const int n = names.size();
    for (int i = 0; i < n; ++i) {
        const NameRun &name = names[i];
        const double a = metrics.horizontalAdvance(text.left(name.start))
                         + metrics.horizontalAdvance(text.mid(name.start, name.length)) / 2;
        const QString before = text.left(name.start);
        const double b = (unitMetrics.horizontalAdvance(before) - metrics.horizontalAdvance(before)) / unit;
        const QWidget *key = keys[i];
        const double k = key->mapTo(label->parentWidget(), QPoint(0, 0)).x() + key->width() / 2.0;
        sumA += a;
        sumB += b;
        sumK += k;
        sumBB += b * b;
        sumAB += a * b;
        sumBK += b * k;
    }
    // Minimise the sum over the names of (left + a + b s - k)^2.
    const double variance = n * sumBB - sumB * sumB;
    const double spacing = variance > 0 ? (n * (sumBK - sumAB) - sumB * (sumK - sumA)) / variance : 0;
    const double left = (sumK - sumA - spacing * sumB) / n;
    font.setWordSpacing(spacing);
    label->setFont(font);
    const QFontMetricsF spaced(font);
    // Narrowed blanks may measure less than nothing: leading ones would then
    // draw the first name left of the label's edge, where it is cut off. The
    // label starts that much further left and indents its text back.
    const double lead = spaced.horizontalAdvance(text.left(names.first().start));
    const int indent = lead < 0 ? int(std::ceil(-lead)) : 0;
    label->setIndent(indent);
    const QRectF need = spaced.boundingRect(QRectF(0, 0, 1e6, 1e6), int(label->alignment()), text);
    label->setGeometry(int(std::floor(left)) - indent, label->y(), indent + int(std::ceil(need.width())) + 2,
                       std::max(label->height(), int(std::ceil(need.height())) + 2));
}

} // namespace

namespace {

// The file the settings are read from and written to: the user's settings
// file, or, when that file was refused and could not be moved aside, a
// private one that lasts the session (nothing is ever read from a refused
// file).
QString &settingsInUse()
{
    static QString path;
    return path;
}

// A refusal not told yet: the file is screened before the window exists
// (for the language), and the window tells it.
std::optional<SettingsRefusal> &refusedSettings()
{
    static std::optional<SettingsRefusal> refusal;
    return refusal;
}

} // namespace

QString MainWindow::settingsPath()
{
    // QSettings tells where the user's settings are only through an object,
    // and an object reads its files as it is made. A format of our own with
    // another extension shares the INI format's folders (and follows
    // QSettings::setPath) but names files that do not exist, so asking costs
    // no read.
    static const QSettings::Format probe = QSettings::registerFormat(
        QStringLiteral("tarraprobe"), [](QIODevice &, QSettings::SettingsMap &) { return true; },
        [](QIODevice &, const QSettings::SettingsMap &) { return false; });
    const QSettings where(probe, QSettings::UserScope, QStringLiteral("Tarrabox"), QStringLiteral("tarrabox"));
    QString path = where.fileName();
    path.chop(int(qstrlen("tarraprobe")));
    return path + QStringLiteral("ini");
}

std::unique_ptr<QSettings> MainWindow::openSettings()
{
    // The INI format on every system, so a damaged file is always the same
    // kind of damage to the reader.
    const QString &path = settingsInUse();
    return std::make_unique<QSettings>(path.isEmpty() ? settingsPath() : path, QSettings::IniFormat);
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
    setUpLanguageMenu();
    debug.installEventFilter(this);
    alignRegisterNames();
    keepContentsVisible();
}

// The register names the board prints under its keypad: CC, A, B, DP, X and
// Y under the keys 0 to 5, and U and PC above X and Y, under the keys 4 and 5.
void MainWindow::alignRegisterNames()
{
    // The keys' places come from the keypad's grid.
    ui->gridLayout->activate();
    const auto key = [this](const char *name) { return static_cast<QWidget *>(findChild<QPushButton *>(QLatin1String(name))); };
    alignNamesUnder(ui->labelRegister1, {key("pushButton_0"), key("pushButton_1"), key("pushButton_2"),
                                         key("pushButton_3"), key("pushButton_4"), key("pushButton_5")});
    alignNamesUnder(ui->labelRegister1_2, {key("pushButton_4"), key("pushButton_5")});
    // The upper line must not run into the lower one.
    const int overlap = ui->labelRegister1_2->geometry().bottom() + 1 - ui->labelRegister1->y();
    if (overlap > 0)
        ui->labelRegister1->move(ui->labelRegister1->x(), ui->labelRegister1->y() + overlap);
}

// Every widget of the panel sits at a fixed place; a window made smaller
// than the panel would cut them off. The central widget's minimum size (and
// through the main window's layout, the window's) is therefore the extent of
// every widget it holds, shown or not, with the panel's own margin.
void MainWindow::keepContentsVisible()
{
    QRect extent;
    for (QWidget *child : ui->centralwidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        extent |= child->geometry();
    constexpr int margin = 8;
    ui->centralwidget->setMinimumSize(extent.right() + 1 + margin, extent.bottom() + 1 + margin);
}

void MainWindow::showPendingKeys()
{
    for (int i = 0; i < 28; ++i) {
        const KeypadKey &key = keypadKeys[i];
        const bool pending = controller.keyWaiting(key.row, key.bit) || (board.pia->keyRow[key.row] & key.bit);
        QPushButton *button = keypadButtons[i];
        if (button->isDown() != pending && button != mouseHeldButton)
            button->setDown(pending);
    }
}

// --- Speed ------------------------------------------------------------------

void MainWindow::setUpSpeedMenu()
{
    speedMenu = new QMenu(tr("&Vitesse"), this);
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
    addChoice(CRunLoop::maximumSpeed, tr("&Maximum"), tr("Maximum"));
    // Right after Debug, with the other commands that change how the machine
    // runs.
    const QList<QAction *> tools = ui->menuOutils->actions();
    const int debugIndex = tools.indexOf(ui->actionDebug);
    ui->menuOutils->insertMenu(tools.value(debugIndex + 1), speedMenu);
}

void MainWindow::setUpLanguageMenu()
{
    // Named in both languages, so a user who reads only one finds it.
    languageMenu = menuBar()->addMenu(QStringLiteral("&Langue / Language"));
    languageMenu->setObjectName(QStringLiteral("menuLangue"));
    auto *group = new QActionGroup(languageMenu);
    const struct
    {
        language::Choice choice;
        QString text;
    } choices[] = {
        // Each language under its own name, whatever the window speaks.
        {language::Choice::French, QStringLiteral("&Français")},
        {language::Choice::English, QStringLiteral("&English")},
        {language::Choice::System, tr("&Système")},
    };
    for (const auto &entry : choices) {
        QAction *action = languageMenu->addAction(entry.text);
        const QString word = language::settingsWord(entry.choice);
        action->setObjectName(QStringLiteral("actionLangue_") + word);
        action->setData(word);
        action->setCheckable(true);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, word] { chooseLanguage(word); });
    }
}

void MainWindow::showLanguageChoice()
{
    for (QAction *action : languageMenu->actions())
        action->setChecked(action->data().toString() == kept.language);
}

void MainWindow::chooseLanguage(const QString &word)
{
    if (word == kept.language)
        return;
    kept.language = word;
    showLanguageChoice();
    saveSettings();
    // Told in both languages: the window still speaks the old one.
    QMessageBox::information(this, QStringLiteral("Langue / Language"),
                             QStringLiteral("La langue choisie s'appliquera au prochain démarrage.\n"
                                            "The language chosen applies from the next start."));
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
    screenSettings();
    tellRefusedSettings();
    const std::unique_ptr<QSettings> settings = openSettings();
    kept = PanelSettings::read(*settings);
    if (kept.informationShown)
        on_actionOn_triggered();
    else if (kept.registerNamesShown)
        on_actionOn_2_triggered();
    setSpeed(kept.speed);
    showLanguageChoice();
    controller.setHistoryLimit(size_t(kept.historyMegabytes) << 20);
    lastfolder::restore(kept.lastFolder);
    debugGeometry = kept.debugWindowGeometry;
    for (const auto &panel : kept.debugPanels)
        if (QAbstractButton *button = debug.findChild<QAbstractButton *>(panel.first))
            if (isKeptDebugButton(button))
                button->setChecked(panel.second);
}

void MainWindow::screenSettings()
{
    static QTemporaryDir sessionOnly;
    const QString path = settingsPath();
    settingsInUse().clear();
    std::optional<SettingsRefusal> refusal = screenSettingsFile(path);
    if (!refusal)
        return;
    if (refusal->keptAs.isEmpty())
        settingsInUse() = sessionOnly.filePath(QStringLiteral("tarrabox.ini"));
    refusedSettings() = std::move(refusal);
}

QString MainWindow::keptLanguage()
{
    screenSettings();
    return PanelSettings::read(*openSettings()).language;
}

void MainWindow::tellRefusedSettings()
{
    if (!refusedSettings())
        return;
    const SettingsRefusal refusal = *refusedSettings();
    refusedSettings().reset();
    const QString reason = QString::fromStdString(language::english() ? boundedfile::describeEnglish(refusal.outcome)
                                                                       : boundedfile::describeFrench(refusal.outcome));
    QString text = tr("Les réglages enregistrés n'ont pas été lus : %1.").arg(reason) + QLatin1Char('\n');
    if (!refusal.keptAs.isEmpty())
        text += tr("Le fichier est conservé sous le nom %1 ; la fenêtre repart des réglages par défaut.")
                    .arg(QDir::toNativeSeparators(refusal.keptAs));
    else
        text += tr("Le fichier %1 n'a pas pu être mis de côté ; les réglages de cette séance ne seront pas "
                   "enregistrés.")
                    .arg(QDir::toNativeSeparators(settingsPath()));
    // Told once the window is up, above it.
    QTimer::singleShot(0, this, [this, text] { QMessageBox::warning(this, tr("Réglages"), text); });
}

QRect MainWindow::availableDesktop(const QWidget *window)
{
    QScreen *screen = window->isVisible() ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {

// A place kept from a larger screen is brought onto the one in use.
void keepOnItsScreen(QWidget *window, const QMargins &decorations)
{
    const QRect inside = keptWithinDesktop(MainWindow::availableDesktop(window), window->geometry(), decorations);
    if (inside != window->geometry())
        window->setGeometry(inside);
}

}

// The debugger goes back where the user last had it, once it has been
// anywhere; until then the Debug command places it itself.
bool MainWindow::restoreDebugPlacement()
{
    if (debugGeometry.isEmpty() || !debug.restoreGeometry(debugGeometry))
        return false;
    QMargins decorations = decorationsAround(frameGeometry(), geometry());
    if (decorations.isNull())
        decorations = QMargins(1, 24, 1, 1);
    keepOnItsScreen(&debug, decorations);
    return true;
}

bool MainWindow::restorePlacement()
{
    if (kept.mainWindowGeometry.isEmpty() || !restoreGeometry(kept.mainWindowGeometry))
        return false;
    // Not framed yet: the usual title bar and borders stand in.
    keepOnItsScreen(this, QMargins(1, 24, 1, 1));
    return true;
}

void MainWindow::saveSettings()
{
    PanelSettings values;
    values.mainWindowGeometry = saveGeometry();
    values.debugWindowGeometry = debug.isVisible() ? debug.saveGeometry() : debugGeometry;
    values.informationShown = infoShown;
    values.registerNamesShown = !ui->labelRegister1->isHidden();
    values.speed = runLoop.speed;
    values.language = kept.language;
    values.lastFolder = lastfolder::remembered();
    values.historyMegabytes = kept.historyMegabytes;
    for (QAbstractButton *button : debug.findChildren<QAbstractButton *>())
        if (isKeptDebugButton(button))
            values.debugPanels[button->objectName()] = button->isChecked();
    const std::unique_ptr<QSettings> settings = openSettings();
    values.write(*settings);
    saveSourceFiles();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An edited source is never lost without a question.
    if (sourceEditor && !sourceEditor->maySafelyClose()) {
        event->ignore();
        return;
    }
    saveSettings();
    debug.close();
    if (sourceEditor)
        sourceEditor->close();
    QMainWindow::closeEvent(event);
}
