// Every text of the front panel, the debugger and the About box is fully
// visible in the fonts in use. ctest runs this at QT_SCALE_FACTOR 1, 1.25
// and 1.5, each in a process of its own (the factor is read once, when the
// application starts), with the texts as written and, given --language=en,
// in English.
#include "debugpanels.h"
#include "dialogscript.h"
#include "language.h"
#include "mainwindow.h"
#include "placement.h"
#include "ui_mainwindow.h"

#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStringList>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class LanguageEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QCoreApplication::arguments().contains(QStringLiteral("--language=en"))) {
            ASSERT_EQ(language::install(language::Choice::English), QStringLiteral("en"));
        }
    }
};
::testing::Environment *const languageEnvironment = ::testing::AddGlobalTestEnvironment(new LanguageEnvironment);

// What a line edit must show at its widest: a 16-bit address.
const QString widestEntry = QStringLiteral("FFFF");

// The room the widget's text has, and what the text needs, in its font.
struct Fit
{
    QSize room;
    QSize need;
};

Fit labelFit(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // An indent takes its room from the side the text is aligned to.
    if (label->indent() > 0)
        room.setWidth(room.width() - label->indent());
    QSize need;
    // A label that wraps its words breaks its lines to its width: what it
    // needs is then the height of the wrapped text, and the width of its
    // longest word, which no wrapping can break.
    const int width = label->wordWrap() ? room.width() : 100000;
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(width);
        need = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    } else {
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        need = metrics.boundingRect(QRect(0, 0, width, 100000), flags, label->text()).size();
    }
    return {room.size(), need};
}

Fit pushButtonFit(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    return {contents.size(), QSize(metrics.horizontalAdvance(button->text()), metrics.height())};
}

// A radio button or a check box: its indicator, the spacing and the text.
Fit indicatorButtonFit(const QAbstractButton *button)
{
    return {button->size(), button->sizeHint()};
}

Fit lineEditFit(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    contents = contents.marginsRemoved(edit->textMargins());
    // The line edit keeps two pixels on either side of its text and one
    // above and below.
    contents.adjust(2, 1, -2, -1);
    const QFontMetrics metrics(edit->font());
    return {contents.size(), QSize(metrics.horizontalAdvance(widestEntry), metrics.height())};
}

// Every label, button, radio button, check box and line edit under `root`,
// with its text (or, for a line edit, the widest entry) and whether it fits.
void expectEveryTextFits(QWidget *root)
{
    int checked = 0;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        Fit fit;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty())
                continue;
            fit = labelFit(label);
            text = label->text();
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            fit = pushButtonFit(button);
            text = button->text();
        } else if (qobject_cast<QRadioButton *>(widget) || qobject_cast<QCheckBox *>(widget)) {
            fit = indicatorButtonFit(static_cast<QAbstractButton *>(widget));
            text = static_cast<QAbstractButton *>(widget)->text();
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            fit = lineEditFit(edit);
            text = widestEntry;
        } else {
            continue;
        }
        ++checked;
        EXPECT_LE(fit.need.width(), fit.room.width())
            << widget->objectName().toStdString() << " \"" << text.toStdString() << "\" font "
            << widget->font().family().toStdString() << " " << widget->font().pointSizeF();
        EXPECT_LE(fit.need.height(), fit.room.height())
            << widget->objectName().toStdString() << " \"" << text.toStdString() << "\" font "
            << widget->font().family().toStdString() << " " << widget->font().pointSizeF();
    }
    // The walk found the forms' widgets at all.
    EXPECT_GT(checked, 0);
}

class Fits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->timer->stop();
        window->show();
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(Fits, FrontPanel)
{
    SCOPED_TRACE(qgetenv("QT_SCALE_FACTOR").toStdString());
    // Both label groups that share a place, each in turn.
    window->ui->actionOn_2->trigger();
    expectEveryTextFits(window->centralWidget());
    window->ui->actionOn->trigger();
    window->ui->labelLoopTime->setText(MainWindow::frequencyText(12345));
    window->ui->labelRom->setText(QStringLiteral("Reading Tape 100%"));
    window->ui->labelDisbuff->setText(QStringLiteral("BUFFER : $FF $FF $FF $FF   $FF $FF KEY : $FF / $FF"));
    expectEveryTextFits(window->centralWidget());
}

// The register names the board prints under its keypad: each name centred
// within its key's width, whatever the blanks of the font measure.
TEST_F(Fits, RegisterNamesUnderTheirKeys)
{
    SCOPED_TRACE(qgetenv("QT_SCALE_FACTOR").toStdString());
    window->ui->actionOn_2->trigger();
    struct Line
    {
        QLabel *label;
        std::vector<const char *> keys;
    };
    const Line lines[] = {
        {window->ui->labelRegister1,
         {"pushButton_0", "pushButton_1", "pushButton_2", "pushButton_3", "pushButton_4", "pushButton_5"}},
        {window->ui->labelRegister1_2, {"pushButton_4", "pushButton_5"}},
    };
    QWidget *panel = window->centralWidget();
    for (const Line &line : lines) {
        const QString text = line.label->text();
        const QFontMetricsF metrics(line.label->font());
        const QStringList names = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(names.size(), int(line.keys.size())) << text.toStdString();
        int from = 0;
        for (int i = 0; i < names.size(); ++i) {
            const int at = text.indexOf(names[i], from);
            from = at + names[i].size();
            const double left = line.label->mapTo(panel, line.label->contentsRect().topLeft()).x()
                                + std::max(line.label->indent(), 0) + metrics.horizontalAdvance(text.left(at));
            // The name is drawn inside the label, not cut off at its left edge.
            EXPECT_GE(left, line.label->x() + line.label->contentsRect().left()) << names[i].toStdString();
            const double centre = left + metrics.horizontalAdvance(names[i]) / 2;
            const auto *key = window->findChild<QPushButton *>(QLatin1String(line.keys[i]));
            const QRect keyRect(key->mapTo(panel, QPoint(0, 0)), key->size());
            EXPECT_GT(centre, keyRect.left()) << names[i].toStdString() << " under " << line.keys[i];
            EXPECT_LT(centre, keyRect.right()) << names[i].toStdString() << " under " << line.keys[i];
            // Below the keypad, not over its last row.
            EXPECT_GE(line.label->mapTo(panel, QPoint(0, 0)).y(), keyRect.bottom() - 2);
        }
    }
    // U and PC stand above X and Y, on a line of their own.
    EXPECT_LE(window->ui->labelRegister1_2->geometry().bottom(), window->ui->labelRegister1->geometry().top());
}

// A window made smaller than the front panel keeps every widget of it in
// view: the window does not get smaller than the panel.
TEST_F(Fits, ShrunkWindowCutsNothingOff)
{
    SCOPED_TRACE(qgetenv("QT_SCALE_FACTOR").toStdString());
    window->resize(200, 150);
    QCoreApplication::processEvents();
    QWidget *panel = window->centralWidget();
    EXPECT_GE(window->width(), panel->width());
    for (QWidget *child : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(panel->rect().contains(child->geometry()))
            << child->objectName().toStdString() << " outside the " << panel->width() << "x" << panel->height()
            << " panel";
    }
}

TEST_F(Fits, Debugger)
{
    SCOPED_TRACE(qgetenv("QT_SCALE_FACTOR").toStdString());
    window->ui->actionDebug->trigger();
    expectEveryTextFits(&window->debug);
    window->debug.close();
}

// Both windows on the screens students have: a 1366 x 768 laptop at scale
// 1, a 1600 x 1000 screen at scale 1 and at 1.5 (1.25 too, for the scale
// between). Each screen is taken in Qt's own pixels at this process's scale;
// the windows are framed as openbox frames them. The main window goes where
// start-up puts it, the debugger where the Debug command puts it, with and
// without its panels. Each window is then whole on the screen, neither
// covers the other, and every view can be brought into sight: a page larger
// than its window scrolls, and a page behind another has its tab.
TEST_F(Fits, BothWindowsFitCommonScreens)
{
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    SCOPED_TRACE(scale);
    const QMargins decorations(1, 22, 1, 5);
    struct Screen
    {
        const char *name;
        QSize pixels;
        std::vector<double> scales;
    };
    const Screen screens[] = {{"1366x768", {1366, 768}, {1.0}}, {"1600x1000", {1600, 1000}, {1.0, 1.25, 1.5}}};
    const char *const views[] = {"debugScreen", "dumpText", "PBDispMem", "debugText", "pushButtonPanels",
                                 "listingTable", "breakpointTable", "watchTable", "memoryTable", "piaText",
                                 "panelRegPC", "pushButtonStepOut"};
    window->ui->actionDebug->trigger();
    for (const Screen &screen : screens) {
        if (std::find(screen.scales.begin(), screen.scales.end(), scale) == screen.scales.end())
            continue;
        SCOPED_TRACE(screen.name);
        const QRect desktop(QPoint(0, 0), QSize(int(screen.pixels.width() / scale), int(screen.pixels.height() / scale)));
        const QRect mainFrame(mainWindowPlacement(desktop.size(), window->size()), window->size().grownBy(decorations));
        EXPECT_TRUE(desktop.contains(mainFrame)) << "main window " << mainFrame.width() << "x" << mainFrame.height();
        for (bool panels : {false, true}) {
            SCOPED_TRACE(panels ? "with the panels" : "without the panels");
            window->debugPanels->setPanelsShown(panels);
            const DebuggerPlacement place = debuggerPlacement(desktop, mainFrame, window->debug.preferredSize(),
                                                              MainWindow::leastDebuggerWidth, decorations);
            window->debug.resize(place.size);
            QCoreApplication::processEvents();
            EXPECT_EQ(window->debug.size(), place.size) << "the window cannot be made that small";
            const QRect debuggerFrame(place.debugger, window->debug.size().grownBy(decorations));
            const QRect movedMain(place.mainWindow, mainFrame.size());
            EXPECT_TRUE(desktop.contains(debuggerFrame));
            EXPECT_TRUE(desktop.contains(movedMain));
            EXPECT_FALSE(debuggerFrame.intersects(movedMain)) << "the debugger covers the front panel";
            // Every page scrolls as far as it reaches past its window.
            for (QScrollArea *area : window->debug.findChildren<QScrollArea *>()) {
                if (!area->isVisible() || !area->widget())
                    continue;
                const QSize page = area->widget()->size();
                const QSize room = area->viewport()->size();
                EXPECT_GE(area->horizontalScrollBar()->maximum(), page.width() - room.width())
                    << area->objectName().toStdString();
                EXPECT_GE(area->verticalScrollBar()->maximum(), page.height() - room.height())
                    << area->objectName().toStdString();
            }
            // Every view is on a page that is shown or has its tab.
            for (const char *name : views) {
                QWidget *view = window->debug.findChild<QWidget *>(QLatin1String(name));
                ASSERT_NE(view, nullptr) << name;
                if (!panels && view->window() == &window->debug && window->debugPanels->isAncestorOf(view))
                    continue;
                QDockWidget *dock = nullptr;
                for (QWidget *up = view; up && !dock; up = up->parentWidget())
                    dock = qobject_cast<QDockWidget *>(up);
                ASSERT_NE(dock, nullptr) << name;
                EXPECT_FALSE(dock->isHidden()) << name;
                const bool inFront = dock->isVisible() && !dock->visibleRegion().isEmpty();
                bool tabbed = false;
                for (QTabBar *tabs : window->debug.findChildren<QTabBar *>())
                    for (int i = 0; i < tabs->count(); ++i)
                        tabbed = tabbed || (tabs->isVisible() && tabs->tabText(i) == dock->windowTitle());
                EXPECT_TRUE(inFront || tabbed) << name << " on a page that cannot be reached";
            }
        }
    }
    window->debugPanels->setPanelsShown(false);
    window->debug.close();
}

TEST_F(Fits, AboutBox)
{
    SCOPED_TRACE(qgetenv("QT_SCALE_FACTOR").toStdString());
    DialogScript script;
    script.then([](QWidget *box) {
        expectEveryTextFits(box);
        static_cast<QMessageBox *>(box)->accept();
    });
    window->ui->actionA_propos->trigger();
    EXPECT_TRUE(script.done());
}

}
