// Keypad clicks and PC keys reaching the PIA's row bytes; NMI and Rst.
#include "windowfixture.h"

#include "frontpanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <map>

namespace {

QPushButton *button(MainWindow &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
}

struct KeyRow
{
    int key;
    const char *button;
    const char *tooltipName;
};

const KeyRow keyRows[] = {
    {Qt::Key_0, "pushButton_0", "0"},       {Qt::Key_1, "pushButton_1", "1"},
    {Qt::Key_2, "pushButton_2", "2"},       {Qt::Key_3, "pushButton_3", "3"},
    {Qt::Key_4, "pushButton_4", "4"},       {Qt::Key_5, "pushButton_5", "5"},
    {Qt::Key_6, "pushButton_6", "6"},       {Qt::Key_7, "pushButton_7", "7"},
    {Qt::Key_8, "pushButton_18", "8"},      {Qt::Key_9, "pushButton_19", "9"},
    {Qt::Key_A, "pushButton_A", "A"},       {Qt::Key_B, "pushButton_B", "B"},
    {Qt::Key_C, "pushButton_C_2", "C"},     {Qt::Key_D, "pushButton_D", "D"},
    {Qt::Key_E, "pushButton_E", "E"},       {Qt::Key_F, "pushButton_F", "F"},
    {Qt::Key_M, "pushButton_M", "M"},       {Qt::Key_R, "pushButton_R", "R"},
    {Qt::Key_G, "pushButton_Go", "G"},      {Qt::Key_N, "pushButton_C", "N"},
    {Qt::Key_T, "pushButton_BpT", "T"},     {Qt::Key_O, "pushButton_Of", "O"},
    {Qt::Key_P, "pushButton_P", "P"},       {Qt::Key_L, "pushButton_L", "L"},
    {Qt::Key_X, "pushButton_X", "X"},       {Qt::Key_Space, "pushButton_Blanck", "Space"},
    {Qt::Key_Plus, "pushButton_inc", "+"},  {Qt::Key_Up, "pushButton_inc", "Up"},
    {Qt::Key_Return, "pushButton_inc", "Return"}, {Qt::Key_Enter, "pushButton_inc", "Enter"},
    {Qt::Key_Minus, "pushButton_dec", "-"}, {Qt::Key_Down, "pushButton_dec", "Down"},
    {Qt::Key_Escape, "pushButton_NMI", "Esc"}, {Qt::Key_F12, "pushButton_Rst", "F12"},
};

// Counts the clicks of every push button of the window.
class ClickCounter
{
public:
    explicit ClickCounter(MainWindow &window)
    {
        for (QPushButton *b : window.findChildren<QPushButton *>())
            QObject::connect(b, &QPushButton::clicked, &context, [this, b] { ++counts[b->objectName()]; });
    }
    int total() const
    {
        int sum = 0;
        for (const auto &entry : counts)
            sum += entry.second;
        return sum;
    }
    int of(const char *name) const
    {
        const auto it = counts.find(QLatin1String(name));
        return it == counts.end() ? 0 : it->second;
    }

private:
    QObject context; // its destruction ends the counting
    std::map<QString, int> counts;
};

} // namespace

class Keypad : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    uint8_t *rows() { return board().pia->keyRow; }
};

TEST_F(Keypad, EveryClickSetsItsRowByteOnly)
{
    for (const KeypadKey &key : keypadKeys) {
        SCOPED_TRACE(key.objectName);
        std::fill(rows(), rows() + 4, 0);
        QTest::mouseClick(button(*window, key.objectName), Qt::LeftButton);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(rows()[row], row == key.row ? key.bit : 0) << "row " << row;
    }
}

// Clicks faster than the machine reads them wait their turn, in order: none
// replaces another, the same key twice included. Each goes into the PIA once
// the one before has been read (the PIA clears a row as it is read).
TEST_F(Keypad, ClicksWaitTheirTurnNoneIsLost)
{
    button(*window, "pushButton_5")->click();
    button(*window, "pushButton_inc")->click();
    button(*window, "pushButton_5")->click();
    button(*window, "pushButton_6")->click();
    const struct
    {
        int row;
        uint8_t bit;
    } order[] = {{0, 0x02}, {0, 0x01}, {0, 0x02}, {1, 0x20}};
    for (const auto &expected : order) {
        EXPECT_EQ(rows()[expected.row], expected.bit);
        EXPECT_EQ(rows()[1 - expected.row], 0);
        rows()[expected.row] = 0; // the machine reads it
        tick();
    }
    EXPECT_EQ(rows()[0], 0);
    EXPECT_EQ(rows()[1], 0);
}

TEST_F(Keypad, ClickedKeyIsReadOnceThroughThePia)
{
    // Select keypad row 0 on port B, then read port A twice, as the monitor's
    // scan does: the key shows as a 0 bit once, then the row reads empty.
    CBus &bus = board().bus;
    bus.writeByte(0xA007, 0x00); // CRB: DDRB
    bus.writeByte(0xA005, 0xFF); // all outputs
    bus.writeByte(0xA007, 0x04); // CRB: data
    bus.writeByte(0xA005, 0x00); // row 0
    bus.writeByte(0xA006, 0x04); // CRA: data
    button(*window, "pushButton_3")->click();
    EXPECT_EQ(bus.readByte(0xA004) & 0x7F, 0x7F & ~0x08);
    EXPECT_EQ(bus.readByte(0xA004) & 0x7F, 0x7F);
}

TEST_F(Keypad, EveryKeyClicksExactlyItsButton)
{
    for (const KeyRow &row : keyRows) {
        SCOPED_TRACE(row.tooltipName);
        ClickCounter clicks(*window);
        sendKey(window.get(), row.key);
        EXPECT_EQ(clicks.of(row.button), 1);
        EXPECT_EQ(clicks.total(), 1);
    }
}

TEST_F(Keypad, KeysReachTheSameRowBytesAsClicks)
{
    for (const KeyRow &row : keyRows) {
        const KeypadKey *key = findKeypadKey(row.button);
        if (!key)
            continue; // NMI and Rst: not keypad keys
        SCOPED_TRACE(row.tooltipName);
        std::fill(rows(), rows() + 4, 0);
        sendKey(window.get(), row.key);
        EXPECT_EQ(rows()[key->row], key->bit);
    }
}

TEST_F(Keypad, FocusedButtonIsNotClickedByAKey)
{
    // Space and Return would click a focused push button; they must press
    // only the keys they name.
    QPushButton *five = button(*window, "pushButton_5");
    five->setFocus();
    ClickCounter clicks(*window);
    QTest::keyClick(five, Qt::Key_Space);
    QTest::keyClick(five, Qt::Key_Return);
    EXPECT_EQ(clicks.of("pushButton_Blanck"), 1);
    EXPECT_EQ(clicks.of("pushButton_inc"), 1);
    EXPECT_EQ(clicks.of("pushButton_5"), 0);
    EXPECT_EQ(rows()[1], 0x40); // the blank key, then "inc" waits its turn, not "5"
    EXPECT_EQ(rows()[0], 0);
    EXPECT_TRUE(window->controller.keyWaiting(0, 0x01));
    EXPECT_FALSE(window->controller.keyWaiting(0, 0x02));
}

TEST_F(Keypad, ButtonsDoNotTakeTheFocus)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
}

TEST_F(Keypad, ModifiedAndRepeatedKeysPressNothing)
{
    ClickCounter clicks(*window);
    sendKey(window.get(), Qt::Key_M, Qt::ControlModifier);
    sendKey(window.get(), Qt::Key_5, Qt::AltModifier);
    sendKey(window.get(), Qt::Key_5, Qt::NoModifier, true);
    sendKey(window.get(), Qt::Key_Z);
    EXPECT_EQ(clicks.total(), 0);
    EXPECT_EQ(rows()[0], 0);
    EXPECT_EQ(rows()[2], 0);
    // Shift is how some keyboards type "+"; the keypad's digits carry the
    // keypad modifier.
    sendKey(window.get(), Qt::Key_Plus, Qt::ShiftModifier);
    sendKey(window.get(), Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(clicks.of("pushButton_inc"), 1);
    EXPECT_EQ(clicks.of("pushButton_7"), 1);
}

TEST_F(Keypad, TooltipsNameTheKeys)
{
    std::map<QString, QStringList> expected;
    for (const KeyRow &row : keyRows)
        expected[QLatin1String(row.button)] << QLatin1String(row.tooltipName);
    for (const auto &[name, keys] : expected)
        EXPECT_EQ(window->findChild<QPushButton *>(name)->toolTip(),
                  QStringLiteral("Keyboard: ") + keys.join(QStringLiteral(", ")))
            << name.toStdString();
    EXPECT_EQ(expected.size(), 30u); // the 28 keys, NMI and Rst
}

TEST_F(Keypad, RstRestartsTheMonitorAndKeepsRamAndPendingKey)
{
    button(*window, "pushButton_4")->click();
    board().bus.writeByte(0x0123, 0x5A);
    board().cpu.registers()->PC = 0x0200;
    QTest::mouseClick(button(*window, "pushButton_Rst"), Qt::LeftButton);
    EXPECT_EQ(board().cpu.pc(), loopAddress);
    EXPECT_EQ(board().bus.readByte(0x0123), 0x5A);
    EXPECT_EQ(rows()[0], 0x04);
}

TEST_F(Keypad, NouveauZeroesRamAndRestartsKeepingThePia)
{
    button(*window, "pushButton_4")->click();
    for (int address = 0; address < 0x800; ++address)
        board().bus.writeByte(uint16_t(address), uint8_t(address * 7 + 1));
    board().pia->digit[2] = 0x81;
    board().cpu.registers()->PC = 0x0200;
    form().actionNouveau->trigger();
    for (int address = 0; address < 0x2000; ++address)
        ASSERT_EQ(board().bus.readByte(uint16_t(address)), 0) << address;
    EXPECT_EQ(board().cpu.pc(), loopAddress);
    EXPECT_EQ(rows()[0], 0x04);
    EXPECT_EQ(board().pia->digit[2], 0x81);
}

// A key waiting to be read shows its button pressed; the button comes up once
// the machine has read it.
TEST_F(Keypad, ButtonStaysDownWhileItsKeyWaits)
{
    CBus &bus = board().bus;
    bus.writeByte(0xA007, 0x00); // CRB: DDRB
    bus.writeByte(0xA005, 0xFF);
    bus.writeByte(0xA007, 0x04);
    bus.writeByte(0xA006, 0x04); // CRA: data
    const auto scanRow = [&](uint8_t row) {
        bus.writeByte(0xA005, row); // the row selected and read, as a scan does
        bus.readByte(0xA004);
    };
    QPushButton *five = button(*window, "pushButton_5");
    QPushButton *six = button(*window, "pushButton_6");
    QPushButton *inc = button(*window, "pushButton_inc");

    QTest::mouseClick(five, Qt::LeftButton);
    sendKey(window.get(), Qt::Key_6);
    EXPECT_TRUE(five->isDown());
    EXPECT_TRUE(six->isDown());
    EXPECT_FALSE(inc->isDown());
    tick(); // the loop program reads no key: both stay down
    EXPECT_TRUE(five->isDown());
    EXPECT_TRUE(six->isDown());

    inc->click(); // waits behind "5" and "6"
    EXPECT_TRUE(five->isDown());
    EXPECT_TRUE(inc->isDown());

    scanRow(0);
    EXPECT_TRUE(five->isDown()); // shown as read at the end of the tick
    tick();
    EXPECT_FALSE(five->isDown());
    EXPECT_TRUE(six->isDown());
    EXPECT_TRUE(inc->isDown());

    scanRow(1);
    tick();
    EXPECT_FALSE(six->isDown());
    EXPECT_TRUE(inc->isDown());
    scanRow(0);
    tick();
    EXPECT_FALSE(inc->isDown());
}

// A button the mouse holds is left as the mouse has it: forcing it up under
// the mouse would make the release lose the click.
TEST_F(Keypad, ButtonHeldByTheMouseKeepsItsClick)
{
    QPushButton *five = button(*window, "pushButton_5");
    five->click();
    QTest::mousePress(five, Qt::LeftButton);
    rows()[0] = 0; // the machine reads the first press meanwhile
    tick();
    EXPECT_TRUE(five->isDown());
    QTest::mouseRelease(five, Qt::LeftButton);
    EXPECT_EQ(rows()[0], 0x02);
    EXPECT_TRUE(five->isDown());
}

// The menus used from the keyboard, as the README teaches (Alt+F, then a
// letter or Escape), give the keyboard back to the keypad once they close.
// The events go where the application would send a typed key: the open
// menu, else the widget with the focus, else the window.
class KeysAfterMenus : public Keypad
{
protected:
    void SetUp() override
    {
        Keypad::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QWidget *keyboardTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget *focus = QApplication::focusWidget())
            return focus;
        return window.get();
    }

    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyboardTarget(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
};

struct MenuRoute
{
    const char *name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
};

TEST_F(KeysAfterMenus, TypedKeysReachTheKeypadAfterAMenuCloses)
{
    const MenuRoute routes[] = {
        {"Alt+F then N (Nouveau)", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_N, Qt::NoModifier}}},
        {"Alt+F then Escape", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_Escape, Qt::NoModifier}}},
        {"Alt+O then Escape", {{Qt::Key_O, Qt::AltModifier}, {Qt::Key_Escape, Qt::NoModifier}}},
        {"Alt+E, Right to Outils, Escape",
         {{Qt::Key_E, Qt::AltModifier}, {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}}},
    };
    // F, E and O are menu mnemonics as well as keypad keys.
    const std::pair<int, const char *> keys[] = {
        {Qt::Key_F, "pushButton_F"}, {Qt::Key_E, "pushButton_E"}, {Qt::Key_O, "pushButton_Of"},
        {Qt::Key_3, "pushButton_3"}};
    for (const MenuRoute &route : routes) {
        SCOPED_TRACE(route.name);
        bool opened = false;
        for (const auto &[key, modifiers] : route.keys) {
            type(key, modifiers);
            opened = opened || QApplication::activePopupWidget() != nullptr;
        }
        // The route did open a menu, and it is closed now.
        EXPECT_TRUE(opened);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        for (const auto &[key, name] : keys) {
            SCOPED_TRACE(name);
            const KeypadKey *keypadKey = findKeypadKey(name);
            std::fill(rows(), rows() + 4, 0);
            type(key);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the key opened a menu";
            EXPECT_EQ(rows()[keypadKey->row], keypadKey->bit);
        }
        // Escape is NMI again, not the menu bar's.
        ClickCounter clicks(*window);
        type(Qt::Key_Escape);
        EXPECT_EQ(clicks.of("pushButton_NMI"), 1);
    }
}

TEST_F(KeysAfterMenus, KeyThatPressesNothingIsRefusedVisibly)
{
    auto *label = window->findChild<QLabel *>(QStringLiteral("labelRefusedKey"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    type(Qt::Key_Z);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->text().contains(QStringLiteral("« z »"), Qt::CaseInsensitive)) << label->text().toStdString();
    // A key that does press something says nothing.
    label->hide();
    type(Qt::Key_5);
    EXPECT_FALSE(label->isVisible());
}
