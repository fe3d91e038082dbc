// Typing by paste on the window with the built-in monitor: a pasted listing
// ends in RAM, a script error is reported before any key, Escape or a click
// stops the rest, and a key file types the same way.
#include "dialogscript.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Typing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->timer->stop();
        tick(40); // the monitor signs on
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            window->update();
    }

    // Ticks until the typing is over; false if it never ends.
    bool typeToTheEnd()
    {
        for (int i = 0; i < 20000 && window->isTyping(); ++i)
            tick();
        return !window->isTyping();
    }

    uint8_t peek(uint16_t address) { return window->board.bus.readByte(address); }

    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        window->pasteKeysAction->trigger();
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(Typing, PastedListingEndsInRam)
{
    EXPECT_EQ(QString(window->pasteKeysAction->text()).remove(QLatin1Char('&')), QStringLiteral("Coller comme touches"));
    EXPECT_EQ(window->pasteKeysAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    // As copied from an assembler listing in a text editor, Windows line ends
    // and all; the second line carries on where the first stopped.
    paste(QStringLiteral("0100: 86 2A C6 05\r\n0104: 3F 12\r\n\r\n0140: FF\r\n"));
    ASSERT_TRUE(window->isTyping());
    EXPECT_FALSE(window->typingLabel->isHidden());
    EXPECT_TRUE(window->typingLabel->text().startsWith(QStringLiteral("Frappe : 0 / ")));
    ASSERT_TRUE(typeToTheEnd());
    const uint8_t expected[] = {0x86, 0x2A, 0xC6, 0x05, 0x3F, 0x12};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(peek(uint16_t(0x0100 + i)), expected[i]) << "at " << 0x0100 + i;
    EXPECT_EQ(peek(0x0106), 0x00);
    EXPECT_EQ(peek(0x0140), 0xFF);
    EXPECT_EQ(window->typingLabel->text(), QStringLiteral("Frappe terminée"));
}

TEST_F(Typing, ScriptErrorIsReportedWithItsLineAndNothingIsTyped)
{
    DialogScript dialogs;
    dialogs.message();
    paste(QStringLiteral("# program\nMem 0200\n86 2A inc\nfrobnicate\n"));
    ASSERT_EQ(dialogs.seen().size(), 1);
    EXPECT_EQ(dialogs.seen()[0].title, QStringLiteral("Coller comme touches"));
    // A French first line, and the detail in French under it.
    EXPECT_EQ(dialogs.seen()[0].text,
              QStringLiteral("Rien n'a été tapé : le texte a une erreur.\n"
                             "ligne 4 : « frobnicate » : ni un nom de touche, ni des chiffres hexadécimaux, ni wait:N"));
    EXPECT_FALSE(window->isTyping());
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(window->board.pia->keyRow[row], 0) << "row " << row;
    tick(200);
    EXPECT_EQ(peek(0x0200), 0x00);
}

// Escape, or a click on a front-panel key, stops what is left; what was
// typed stays typed, and Escape does not reach the processor as NMI.
class TypingCancel : public Typing, public ::testing::WithParamInterface<bool> {};

TEST_P(TypingCancel, StopsTheRestMidway)
{
    const bool byEscape = GetParam();
    paste(QStringLiteral("0300: 11 22 33 44 55 66 77 88 99 AA BB CC DD EE\n"));
    while (window->isTyping() && peek(0x0302) != 0x33)
        tick();
    ASSERT_TRUE(window->isTyping());
    if (byEscape) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
    } else {
        window->findChild<QPushButton *>(QStringLiteral("pushButton_Blanck"))->click();
    }
    EXPECT_FALSE(window->isTyping());
    EXPECT_TRUE(window->typingLabel->text().startsWith(QStringLiteral("Frappe annulée")));
    tick(400);
    EXPECT_EQ(peek(0x0300), 0x11);
    EXPECT_EQ(peek(0x0305), 0x00) << "nothing typed after the stop";
    EXPECT_EQ(peek(0x030D), 0x00);
    // Still in the memory function: an NMI would have gone back to the sign-on.
    EXPECT_NE(window->displayedText(), QStringLiteral("6809 uP"));
    EXPECT_TRUE(window->displayedText().startsWith(QStringLiteral("030"))) << window->displayedText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, TypingCancel, ::testing::Values(true, false));

TEST_F(Typing, KeyFileIsTypedLikeAPaste)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("program.keys"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# the monitor's own keys, then a listing line\nMem 0 4 0 0 7 E inc\n0401: 01 02\n");
    file.close();
    DialogScript dialogs;
    dialogs.file(path);
    window->typeFileAction->trigger();
    ASSERT_TRUE(window->isTyping());
    ASSERT_TRUE(typeToTheEnd());
    EXPECT_EQ(peek(0x0400), 0x7E);
    EXPECT_EQ(peek(0x0401), 0x01);
    EXPECT_EQ(peek(0x0402), 0x02);
}

// tarrasm's own listing, offered by the key-file dialog as *.lst, is typed
// as its addresses and bytes.
TEST_F(Typing, TarrasmListingFileIsTyped)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prog.lst"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("    1  0100                   ORG $0100\n"
               "    2  0100  86 2A           start LDA #$2A\n"
               "    3  0102  3F               SWI\n"
               "    4  0103  01 02 03 04 05   FCB 1,2,3,4,5,6\n"
               "       0108  06\n");
    file.close();
    DialogScript dialogs;
    dialogs.file(path);
    window->typeFileAction->trigger();
    ASSERT_TRUE(window->isTyping());
    ASSERT_TRUE(typeToTheEnd());
    const uint8_t expected[] = {0x86, 0x2A, 0x3F, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(peek(uint16_t(0x0100 + i)), expected[i]) << "at " << 0x0100 + i;
}

// A key file that cannot be typed is refused with the system's reason, under
// the warning icon, and nothing is typed.
TEST_F(Typing, KeyFileThatCannotBeReadIsRefusedWithItsReason)
{
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large.keys"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(8 * 1024 * 1024 + 1));  // sparse: refused from its size
    }
    const QString nul = folder.filePath(QStringLiteral("nul.keys"));
    {
        QFile file(nul);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("0100: 86 2A\n\0Go 0100 Go\n", 25));
    }
    struct Row
    {
        QString path;
        QString reason;
    } const rows[] = {
        {folder.filePath(QStringLiteral("absent.keys")), QStringLiteral("fichier introuvable")},
        {folder.path(), QStringLiteral("c'est un dossier")},
        {large, QStringLiteral("fichier trop grand (8\u00a0388\u00a0609\u00a0octets ; 8\u00a0Mio au plus)")},
        {nul, QStringLiteral("pas un fichier texte : octet nul à la ligne 2")},
        {QStringLiteral("/dev/zero"), QStringLiteral("pas un fichier texte : octet nul à la ligne 1")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        DialogScript dialogs;
        dialogs.message();
        EXPECT_FALSE(window->typeKeyFile(row.path));
        EXPECT_FALSE(window->isTyping());
        ASSERT_EQ(dialogs.seen().size(), 1);
        const SeenDialog &box = dialogs.seen()[0];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_TRUE(box.text.contains(row.reason)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("Rien n'a été tapé"))) << box.text.toStdString();
    }
}

} // namespace
