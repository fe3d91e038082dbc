// The front panel's form: object names, kinds, geometry, fonts, texts, the
// keypad grid, the menus and the state a fresh window starts in.
#include "windowfixture.h"

#include "frontpanel.h"
#include "logcapture.h"

#include <QAction>
#include <QGridLayout>
#include <QImage>
#include <QKeySequence>
#include <QLCDNumber>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>

namespace {

// One key of a sequence with its modifiers, as one number under either Qt.
int combinedKey(const QKeySequence &sequence, int index)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Under Qt 6 the subscript yields a QKeyCombination; toCombined() folds it into the int with
    // key and modifier bits that Qt 5 returns directly. The index must stay below the sequence's
    // count().
    return sequence[uint(index)].toCombined();
#else
    return sequence[uint(index)];
#endif
}

// What one widget placed directly on the central widget must look like. Null and -1 entries switch
// single checks off, so a row fixes only what the form itself decides.
struct WidgetRow
{
    const char *name;
    const char *className;
    QRect geometry; // null: placed when the window is built (the register names go under their keys)
    const char *family; // nullptr: not fixed
    int pointSize;      // -1: not fixed
    // Compared only when pointSize is set; in a row with -1 this flag and the next one check
    // nothing.
    bool bold;
    bool italic;
    const char *text; // nullptr: the widget has no text
};

// A row that gives a text must name a QLabel or a QPushButton, the two classes the test can read a
// text from. The runs of blanks in the register labels are part of the comparison, so respacing a
// label in the form means respacing it here too.
const WidgetRow widgetRows[] = {
    {"testLcdNumber", "QLCDNumber", {40, 10, 291, 71}, nullptr, -1, false, false, nullptr},
    {"label", "QLabel", {345, 18, 340, 50}, "American Typewriter", 26, true, true, "TARRABOX 09"},
    {"gridLayoutWidget", "QWidget", {40, 90, 517, 292}, nullptr, 27, true, false, nullptr},
    {"pushButton_NMI", "QPushButton", {600, 240, 65, 65}, nullptr, 20, true, false, "NMI"},
    {"pushButton_Rst", "QPushButton", {600, 310, 65, 65}, nullptr, 20, true, false, "Rst"},
    {"labelLoopTime", "QLabel", {40, 388, 461, 22}, "Menlo", -1, false, false, ""},
    {"labelRom", "QLabel", {40, 410, 461, 22}, "Menlo", -1, false, false, ""},
    {"labelDisbuff", "QLabel", {40, 432, 461, 22}, "Menlo", -1, false, false, ""},
    {"labelRegister1", "QLabel", {}, nullptr, 11, true, false,
     "  CC              A                 B              DP              X              Y       "},
    {"labelRegister1_2", "QLabel", {}, nullptr, 11, true, false, " U            PC"},
    {"label_version", "QLabel", {510, 432, 110, 22}, nullptr, -1, false, false, "Version V0"},
};

// The keypad as the window lays it out: grid row 0 is matrix row 3.
struct KeypadRow
{
    // The object name finds both the button in the window and its entry in the wiring table. It
    // need not match the face of the key: pushButton_C shows "Cnt", while the letter C is on
    // pushButton_C_2.
    const char *name;
    const char *text;
    int gridRow;
    int gridColumn;
    int pointSize;
    // When false, the button must keep Qt's default, QWIDGETSIZE_MAX, meaning no limit was set.
    // The minimum is 65 x 65 either way.
    bool maximum; // maximum size 65 x 65
};

// One row for each cell of the 4 by 7 grid. As the cells differ and the layout must hold exactly
// 28 items, a match of all rows leaves no place for an extra item.
const KeypadRow keypadRows[] = {
    {"pushButton_X", "X", 0, 0, 27, true},      {"pushButton_P", "P", 0, 1, 27, true},
    {"pushButton_L", "L", 0, 2, 27, true},      {"pushButton_Of", "Ofs", 0, 3, 22, true},
    {"pushButton_C", "Cnt", 0, 4, 22, true},    {"pushButton_Go", "Go", 0, 5, 24, true},
    {"pushButton_R", "Reg", 0, 6, 20, true},    {"pushButton_BpT", "Bpt", 1, 0, 20, true},
    {"pushButton_B", "B", 1, 1, 27, false},     {"pushButton_C_2", "C", 1, 2, 27, false},
    {"pushButton_D", "D", 1, 3, 27, false},     {"pushButton_E", "E", 1, 4, 27, false},
    {"pushButton_F", "F", 1, 5, 27, false},     {"pushButton_M", "Mem", 1, 6, 16, true},
    {"pushButton_Blanck", "", 2, 0, 27, false}, {"pushButton_6", "6", 2, 1, 27, false},
    {"pushButton_7", "7", 2, 2, 27, false},     {"pushButton_18", "8", 2, 3, 27, false},
    {"pushButton_19", "9", 2, 4, 27, false},    {"pushButton_A", "A", 2, 5, 27, false},
    {"pushButton_dec", "dec", 2, 6, 22, true},  {"pushButton_0", "0", 3, 0, 27, false},
    {"pushButton_1", "1", 3, 1, 27, false},     {"pushButton_2", "2", 3, 2, 27, false},
    {"pushButton_3", "3", 3, 3, 27, false},     {"pushButton_4", "4", 3, 4, 27, false},
    {"pushButton_5", "5", 3, 5, 27, false},     {"pushButton_inc", "inc", 3, 6, 22, true},
};

// Menu contents: action object names, texts (with their mnemonics) and
// shortcuts in order; "-" a separator, "menu..." a submenu by object name.
struct MenuItem
{
    // The name selects the kind of check: "-" first, then the prefix "menu", then an ordinary
    // action. An action's object name must therefore not begin with "menu", or it would be checked
    // as a submenu.
    const char *name;
    const char *text;
    // Rows that omit the shortcut are not exempt: the default is compared like a written one.
    const char *shortcut = "";
};

struct MenuRow
{
    // Searched for by object name at any depth below the window, so a submenu gets a row of its
    // own beside the line in its parent menu.
    const char *menu;
    const char *title;
    std::vector<MenuItem> items;
};

// The position in each list is part of the check, and so is its length: an action added to one of
// these menus needs a row at the same place. The language menu has no row; its entries are covered
// by the mnemonic test alone.
const MenuRow menuRows[] = {
    {"menuFichier", "&Fichier",
     {{"actionNouveau", "&Nouveau", "Ctrl+N"},
      {"actionOuvrir", "&Ouvrir", "Ctrl+O"},
      {"actionSauvegarder", "&Sauvegarder", "Ctrl+S"},
      {"-", ""},
      {"actionNouveau_source", "Nouveau sour&ce", "Ctrl+Shift+N"},
      {"actionOuvrir_source", "Ouvrir so&urce...", "Ctrl+Shift+O"},
      {"-", ""},
      {"actionQuitter", "&Quitter", "Ctrl+Q"}}},
    {"menuEdition", "&Edition",
     {{"actionCharger_fichier_binaire", "&Charger fichier binaire"},
      {"actionSauver_fivhier_binaire", "&Sauver fivhier binaire"},
      {"-", ""},
      {"actionCharger_programme", "Charger &programme (S19, HEX, BIN)...", "Ctrl+P"},
      {"actionRecharger_programme", "&Recharger le programme", "Ctrl+Shift+P"},
      {"actionSauver_programme", "Sauver pro&gramme..."},
      {"actionCharger_symboles", "Charger s&ymboles..."},
      {"-", ""},
      {"actionColler_comme_touches", "Co&ller comme touches", "Ctrl+V"},
      {"actionTaper_fichier_touches", "&Taper un fichier de touches..."}}},
    {"menuOutils", "&Outils",
     {{"actionCharger_ROM", "Charger &ROM", "Ctrl+R"},
      {"actionLancer_Tape", "&Lancer Tape", "Ctrl+T"},
      {"actionArreter_Tape", "Arrê&ter Tape"},
      {"actionDebug", "&Debug", "Ctrl+D"},
      {"menuVitesse", "&Vitesse"},
      {"-", ""},
      {"actionVerifier_exercice", "Vérifier un e&xercice..."},
      {"actionA_propos", "A &propos"},
      {"menuInformations", "&Informations"},
      {"menuMarquage_Reg", "&Marquage Reg"}}},
    {"menuVitesse", "&Vitesse",
     {{"actionVitesse_1MHz", "&1 MHz"}, {"actionVitesse_2MHz", "&2 MHz"}, {"actionVitesse_5MHz", "&5 MHz"},
      {"actionVitesse_10MHz", "1&0 MHz"}, {"actionVitesse_Maximum", "&Maximum"}}},
    {"menuInformations", "&Informations", {{"actionOn", "O&n"}, {"actionOff", "O&ff"}}},
    {"menuMarquage_Reg", "&Marquage Reg", {{"actionOn_2", "O&n"}, {"actionOff_2", "O&ff"}}},
};

// The letter after the one '&' of a menu text, lower case; 0 when the text
// has no mnemonic or more than one.
QChar mnemonicOf(const QString &text)
{
    // For "Charger &programme" the ampersand is at index 8 and the result is 'p'; for "1&0 MHz" it
    // is at index 1 and the result is '0'.
    const int at = text.indexOf(QLatin1Char('&'));
    // No ampersand, one at the very end, or a second one anywhere all give the null character.
    // Qt's escaped "&&" counts as two here, so a text with a literal ampersand is reported as
    // having no mnemonic.
    if (at < 0 || at + 1 >= text.size() || text.indexOf(QLatin1Char('&'), at + 1) >= 0)
        return QChar();
    // Qt matches mnemonics without regard to case, so 'S' and 's' must count as the same letter
    // when duplicates are sought.
    return text.at(at + 1).toLower();
}

} // namespace

using Form = WindowTest;

TEST_F(Form, WindowAndDisplaySettings)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window->size(), QSize(699, 510));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TarraBox 6809"));
    // A window's style sheet also applies to its children, so this black reaches every text
    // without a colour of its own. The display below overrides it with red, and the menus need a
    // check of their own for disabled items.
    EXPECT_EQ(window->styleSheet(), QStringLiteral("color: rgb(0, 0, 0);"));
    EXPECT_FALSE(window->autoFillBackground());
    EXPECT_EQ(form().centralwidget->objectName(), QStringLiteral("centralwidget"));
    EXPECT_TRUE(form().centralwidget->styleSheet().isEmpty());
    EXPECT_EQ(form().menubar->geometry(), QRect(0, 0, 699, 21));
    EXPECT_EQ(form().statusbar->objectName(), QStringLiteral("statusbar"));
    EXPECT_EQ(form().statusbar->currentMessage(), QStringLiteral("ROM Loaded"));

    QLCDNumber *display = form().testLcdNumber;
    EXPECT_EQ(display->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(display->lineWidth(), 4);
    EXPECT_EQ(display->midLineWidth(), 0);
    EXPECT_FALSE(display->smallDecimalPoint());
    EXPECT_EQ(display->digitCount(), 7);
    EXPECT_EQ(display->segmentStyle(), QLCDNumber::Filled);
    EXPECT_FALSE(display->font().kerning());
    EXPECT_EQ(display->styleSheet(), QStringLiteral("color: red"));
}

TEST_F(Form, WidgetsAtTheirPlacesWithTheirFontsAndTexts)
{
    for (const WidgetRow &row : widgetRows) {
        SCOPED_TRACE(row.name);
        QWidget *widget = window->findChild<QWidget *>(QLatin1String(row.name));
        // ASSERT leaves the whole test, not just this row: the lines below dereference the
        // pointer, and the rows after a missing widget are not checked.
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        // Geometry is relative to the parent, so the expected rectangles mean the right place only
        // if the parent is the central widget.
        EXPECT_EQ(widget->parentWidget(), form().centralwidget);
        if (!row.geometry.isNull()) {
            EXPECT_EQ(widget->geometry(), row.geometry);
        }
        if (row.family) {
            EXPECT_EQ(widget->font().family(), QLatin1String(row.family));
        }
        if (row.pointSize > 0) {
            EXPECT_EQ(widget->font().pointSize(), row.pointSize);
            EXPECT_EQ(widget->font().bold(), row.bold);
            EXPECT_EQ(widget->font().italic(), row.italic);
        }
        if (row.text) {
            auto *label = qobject_cast<QLabel *>(widget);
            const QString text = label ? label->text() : qobject_cast<QPushButton *>(widget)->text();
            EXPECT_EQ(text, QString::fromUtf8(row.text));
        }
    }
    EXPECT_EQ(form().gridLayoutWidget->minimumSize(), QSize(65, 65));
    EXPECT_EQ(form().gridLayout->contentsMargins(), QMargins(0, 0, 0, 0));
}

TEST_F(Form, KeypadGridMatchesTheBoardsMatrix)
{
    ASSERT_EQ(form().gridLayout->count(), 28);
    for (const KeypadRow &row : keypadRows) {
        SCOPED_TRACE(row.name);
        auto *button = window->findChild<QPushButton *>(QLatin1String(row.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1String(row.text));

        // For a button that is not in the layout indexOf() gives -1 and getItemPosition() leaves
        // its outputs alone, so the -1 start values make the comparisons fail cleanly. The spans
        // are fetched because the call requires them, but are not compared.
        int gridRow = -1, gridColumn = -1, rowSpan = 0, columnSpan = 0;
        form().gridLayout->getItemPosition(form().gridLayout->indexOf(button), &gridRow, &gridColumn, &rowSpan,
                                           &columnSpan);
        EXPECT_EQ(gridRow, row.gridRow);
        EXPECT_EQ(gridColumn, row.gridColumn);

        EXPECT_EQ(button->font().pointSize(), row.pointSize);
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(button->minimumSize(), QSize(65, 65));
        EXPECT_EQ(button->maximumSize(), row.maximum ? QSize(65, 65) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        EXPECT_FALSE(button->isFlat());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_TRUE(button->isDefault());

        // The wiring table the slots use puts the key where the grid shows it.
        const KeypadKey *key = findKeypadKey(row.name);
        ASSERT_NE(key, nullptr);
        // Grid rows count down from the top and matrix rows up from the bottom: "6" in grid row 2
        // is in matrix row 1, and "0" in grid row 3 is in matrix row 0.
        EXPECT_EQ(key->row, 3 - row.gridRow);
        // The leftmost column is bit 6 and each step right halves the value: column 0 gives 0x40,
        // column 1 gives 0x20 and column 6, as for "inc", gives 0x01.
        EXPECT_EQ(key->bit, 0x40 >> row.gridColumn);
        EXPECT_STREQ(key->text, row.text);
    }
    // These two keys stand outside the grid and have no keypadRows entry, so their size limits and
    // button flags are checked here.
    for (const char *name : {"pushButton_NMI", "pushButton_Rst"}) {
        SCOPED_TRACE(name);
        auto *button = window->findChild<QPushButton *>(QLatin1String(name));
        EXPECT_EQ(button->maximumSize(), QSize(65, 65));
        EXPECT_EQ(button->minimumSize(), QSize(65, 65));
        EXPECT_FALSE(button->autoDefault());
        EXPECT_TRUE(button->isDefault());
        EXPECT_FALSE(button->isFlat());
    }
}

TEST_F(Form, MenusInOrder)
{
    const QList<QAction *> bar = form().menubar->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->menu(), form().menuFichier);
    EXPECT_EQ(bar[1]->menu(), form().menuEdition);
    EXPECT_EQ(bar[2]->menu(), form().menuOutils);
    // The language last, named in both languages.
    ASSERT_NE(bar[3]->menu(), nullptr);
    EXPECT_EQ(bar[3]->menu()->objectName(), QStringLiteral("menuLangue"));
    EXPECT_EQ(bar[3]->text(), QStringLiteral("&Langue / Language"));

    for (const MenuRow &row : menuRows) {
        SCOPED_TRACE(row.menu);
        auto *menu = window->findChild<QMenu *>(QLatin1String(row.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(row.title));
        const QList<QAction *> actions = menu->actions();
        // Must stop the test on a mismatch, because the loop uses the same index for the actions
        // and the expected items.
        ASSERT_EQ(actions.size(), int(row.items.size()));
        for (int i = 0; i < actions.size(); ++i) {
            const MenuItem &item = row.items[size_t(i)];
            SCOPED_TRACE(item.name);
            if (QLatin1String(item.name) == QLatin1String("-")) {
                EXPECT_TRUE(actions[i]->isSeparator());
            } else if (QLatin1String(item.name).startsWith(QLatin1String("menu"))) {
                // The text of a submenu's entry is not compared here; it is covered as the title
                // in the submenu's own row.
                ASSERT_NE(actions[i]->menu(), nullptr);
                EXPECT_EQ(actions[i]->menu()->objectName(), QLatin1String(item.name));
            } else {
                EXPECT_EQ(actions[i]->objectName(), QLatin1String(item.name));
                EXPECT_EQ(actions[i]->text(), QString::fromUtf8(item.text));
                EXPECT_EQ(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
            }
        }
    }
}

// Every menu of the bar and every item in them (whoever added it) can be
// reached from the keyboard: one mnemonic each, none twice in one menu; and
// no shortcut is a bare key, which belongs to the keypad.
TEST_F(Form, EveryMenuItemHasItsOwnMnemonicAndNoShortcutTakesABareKey)
{
    QList<QMenu *> menus;
    QSet<QChar> barLetters;
    for (QAction *action : form().menubar->actions()) {
        const QChar letter = mnemonicOf(action->text());
        EXPECT_FALSE(letter.isNull()) << action->text().toStdString();
        EXPECT_FALSE(barLetters.contains(letter)) << action->text().toStdString();
        barLetters.insert(letter);
        menus << action->menu();
    }
    // The list grows while it is walked: submenus found below are appended and size() is read
    // again on each pass, so nested menus are visited too. An index is used because appending can
    // invalidate the iterators of a range-based loop.
    for (int m = 0; m < menus.size(); ++m) {
        // Fresh for each menu, since a letter need be unique only among entries open together: 's'
        // serves both "&Sauvegarder" and "&Sauver fivhier binaire" in different menus.
        QSet<QChar> letters;
        for (QAction *action : menus[m]->actions()) {
            if (action->isSeparator())
                continue;
            SCOPED_TRACE(action->text().toStdString());
            const QChar letter = mnemonicOf(action->text());
            EXPECT_FALSE(letter.isNull());
            EXPECT_FALSE(letters.contains(letter));
            letters.insert(letter);
            if (action->menu())
                menus << action->menu();
            // Alternative shortcuts and each key of a multi-key sequence are included. Shift is
            // left out of the mask on purpose: Ctrl+Shift+N passes through its Ctrl bit, while
            // Shift+N alone would fail as a bare key.
            for (const QKeySequence &sequence : action->shortcuts())
                for (int k = 0; k < sequence.count(); ++k)
                    EXPECT_NE(combinedKey(sequence, k) & int(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), 0);
        }
    }
}

TEST_F(Form, FreshWindowHidesBothLabelGroups)
{
    EXPECT_FALSE(window->infoShown);
    // isHidden() tells whether the label itself is hidden. A check with isVisible() would also
    // report false for a label that is merely inside a window not on screen.
    for (QLabel *label : {form().labelLoopTime, form().labelRom, form().labelDisbuff}) {
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    }
    EXPECT_TRUE(form().labelRegister1->isHidden());
    EXPECT_TRUE(form().labelRegister1_2->isHidden());
    EXPECT_FALSE(form().testLcdNumber->isHidden());
    EXPECT_FALSE(form().label_version->isHidden());
}

TEST(FormStart, RunLoopAndTapeStartIdle)
{
    // Must exist before the window, since the messages checked below are written while the window
    // is being constructed.
    LogCapture log;
    MainWindow window;
    EXPECT_TRUE(window.timer->isActive());
    // In milliseconds. The timer is active, yet the cycle count below is still zero: ticks are
    // delivered by the event loop, which this test does not run.
    EXPECT_EQ(window.timer->interval(), 4);
    EXPECT_EQ(window.timer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(window.runLoop.speed, 100);
    EXPECT_EQ(window.runLoop.cycleBudget, 100);
    EXPECT_EQ(window.runLoop.phase, 0);
    EXPECT_EQ(window.board.totalCycles, 0);
    EXPECT_FALSE(window.runLoop.debugVisible);
    EXPECT_FALSE(window.debug.isVisible());
    EXPECT_FALSE(window.board.cassette.recording);
    EXPECT_FALSE(window.board.cassette.playing);
    EXPECT_TRUE(window.board.cassette.text().empty());
    // The leading ":/" makes this a path into the application's Qt resources, not a file on disk.
    EXPECT_EQ(window.romPath, QStringLiteral(":/Data/TARRAROM2716.BIN"));
    // The debugger window, created first, then the assembly: the ROM's
    // size, the three chips found, the count, the reset.
    ASSERT_GE(log.lines().size(), 6);
    EXPECT_EQ(log.lines()[0], QStringLiteral("Windows Detected"));
    EXPECT_EQ(log.lines()[1], QStringLiteral("2048"));
    // The next two entries are not compared one by one, but the count expected at index 5 fixes
    // how many lines lie between.
    EXPECT_EQ(log.lines()[2], QStringLiteral("Component 2 found at location 0x0"));
    EXPECT_EQ(log.lines()[5], QStringLiteral("Number of components : 0003"));
    // The reset took the vector the built-in image holds.
    EXPECT_EQ(window.board.cpu.pc(), window.board.bus.readWord(0xFFFE));
}

namespace {

// The darkest grey level of the pixels of a menu item as the menu draws it.
int darkestLevel(QMenu *menu, QAction *action)
{
    // grab() renders the menu itself, so windows lying over it on the screen do not affect the
    // pixels.
    const QImage image = menu->grab().toImage();
    // Clipping keeps image.pixel() within its valid range. If nothing of the item is left, the
    // loops do not run and the result is 255.
    const QRect item = menu->actionGeometry(action).intersected(image.rect());
    // The minimum is sought because text covers few pixels: an average would mostly measure the
    // background, while the darkest pixel comes close to the colour the text is drawn in.
    int darkest = 255;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

// The window paints its texts black; a menu item that cannot be used must
// still look unavailable ("Arrêter Tape" while no tape plays).
TEST_F(Form, DisabledMenuItemsLookDisabled)
{
    QMenu *menu = form().menuOutils;
    // Opening the menu gives it its layout, which the item rectangles depend on. popup() returns
    // at once, where exec() would wait for a choice.
    menu->popup(QPoint(0, 0));
    // Both states are preconditions: the grey levels say something about disabled items only if
    // one entry is disabled and the other enabled.
    ASSERT_FALSE(form().actionArreter_Tape->isEnabled());
    ASSERT_TRUE(form().actionLancer_Tape->isEnabled());
    // On the scale from 0, black, to 255, white, the gap between 60 and 90 separates the two
    // cases. If the window's black also reached disabled entries, both would measure near 0 and
    // the second check would fail.
    EXPECT_LT(darkestLevel(menu, form().actionLancer_Tape), 60); // black text
    EXPECT_GT(darkestLevel(menu, form().actionArreter_Tape), 90); // grey text
    menu->hide();
}

