// The window in English: every text a user meets, in both windows, the
// source window and the messages, is English once the English translation is
// installed; the choice is kept in the settings; numbers follow the language.
// French is found by its accents and by a small dictionary of the words the
// French texts are made of.
#include "dialogscript.h"
#include "language.h"
#include "mainwindow.h"
#include "messagetext.h"
#include "sourcewindow.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Texts that stay as they are in every language: the language menu, named
// in both, and each language under its own name.
bool bilingual(QString text)
{
    text.remove(QLatin1Char('&'));
    return text == QLatin1String("Langue / Language") || text == QStringLiteral("Français");
}

// The French words of the window's texts that English never uses.
const QRegularExpression frenchWord(
    QStringLiteral("[àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ«»]|\\b(le|la|les|des|du|une|et|ou|est|pas|sur|dans|avec|pour|aucun|aucune|"
                   "adresse|fichiers?|charger|sauver|ouvrir|enregistrer|programmes?|touches?|octets?|"
                   "rechercher|remplacer|registres|panneaux|commandes|vitesse|outils|affichage|"
                   "supprimer|ajouter|suivre|voir|symboles?|plage|arrêts?|passages|erreur|ligne|"
                   "nouveau|quitter|lancer|frappe|coller|taper|recharger|assembler|annuler|suivant|"
                   "précédent|marquage|propos|fenêtre|réglages|langue|surveillance|dessas)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// Every text the user can read on `root` and below: titles, labels, buttons,
// menus and their actions, tool tips, place-holders, table headers, tabs.
QStringList textsUnder(QWidget *root)
{
    QStringList texts{root->windowTitle(), root->toolTip()};
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        texts << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            texts << box->title();
        if (auto *dock = qobject_cast<QDockWidget *>(widget))
            texts << dock->windowTitle();
        if (auto *menu = qobject_cast<QMenu *>(widget))
            texts << menu->title();
        if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        if (auto *table = qobject_cast<QTableWidget *>(widget))
            for (int i = 0; i < table->columnCount(); ++i)
                if (QTableWidgetItem *header = table->horizontalHeaderItem(i))
                    texts << header->text();
    }
    for (QAction *action : root->findChildren<QAction *>())
        texts << action->text() << action->toolTip() << action->statusTip();
    texts.removeAll(QString());
    return texts;
}

void expectEnglish(const QStringList &texts, const char *where)
{
    for (const QString &text : texts) {
        if (!bilingual(text)) {
            EXPECT_FALSE(frenchWord.match(text).hasMatch()) << where << ": \"" << text.toStdString() << "\"";
        }
    }
}

class English : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(language::install(language::Choice::English), QStringLiteral("en"));
        window = std::make_unique<MainWindow>();
        window->timer->stop();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        language::install(language::Choice::AsWritten);
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(English, EveryWindowSpeaksEnglish)
{
    expectEnglish(textsUnder(window.get()), "front panel");
    EXPECT_EQ(window->ui->menuFichier->title(), QStringLiteral("&File"));

    window->ui->actionDebug->trigger();
    auto *panels = window->debug.findChild<QAbstractButton *>(QStringLiteral("pushButtonPanels"));
    ASSERT_NE(panels, nullptr);
    panels->setChecked(true);
    expectEnglish(textsUnder(&window->debug), "debugger");

    SourceWindow *source = window->sourceWindow();
    source->newSource();
    expectEnglish(textsUnder(source), "source window");
    // The new source's own comment too.
    EXPECT_FALSE(frenchWord.match(SourceWindow::templateText()).hasMatch())
        << SourceWindow::templateText().toStdString();
}

// What the file readers say reaches an English window in English: a program
// refused, with its line and reason, or taken, with its summary.
TEST_F(English, RefusedFilesAreExplainedInEnglish)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Row
    {
        const char *name;
        QByteArray content;
        QString says;
    };
    const Row rows[] = {
        {"bad.hex", ":03010000862A3F0D\n:0200000155AAEA\n:00000001FF\n",
         QStringLiteral("line 2: checksum FE expected, EA read")},
        {"words.s19", "hello\n", QStringLiteral("line 1: neither S-records nor Intel HEX")},
        {"big.s19", QByteArray(9 << 20, 'S'), QStringLiteral("file too large (9,437,184 bytes; 8 MiB at most)")},
        // And a program taken: its summary.
        {"good.s19", "S1060100862A3F09\nS9030100FB\n", QStringLiteral("0100-0102: 3 bytes\nTotal: 3 bytes\nStart: 0100")},
    };
    for (const Row &row : rows) {
        const QString path = folder.filePath(QString::fromUtf8(row.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.content);
        }
        DialogScript script;
        script.file(path).message();
        window->actionChargerProgramme->trigger();
        ASSERT_EQ(script.seen().size(), 2) << row.name;
        const QString text = script.seen()[1].text;
        EXPECT_TRUE(text.contains(row.says)) << text.toStdString();
        expectEnglish({text}, row.name);
    }
}

// The texts no walk of the windows meets (messages, questions, status lines)
// are all in the English translation, finished and free of French.
TEST(EnglishTranslation, EveryTextIsTranslated)
{
    QFile file(QStringLiteral(TARRA_TRANSLATIONS_DIR "/tarrabox_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString english = xml.readElementText();
            EXPECT_FALSE(unfinished) << source.toStdString();
            EXPECT_FALSE(english.isEmpty()) << source.toStdString();
            if (!bilingual(english)) {
                EXPECT_FALSE(frenchWord.match(english).hasMatch())
                    << source.toStdString() << " -> " << english.toStdString();
            }
            // The same place-holders, so no value is lost in translation.
            for (int n = 1; n <= 9; ++n) {
                const QString mark = QLatin1Char('%') + QString::number(n);
                EXPECT_EQ(source.contains(mark), english.contains(mark)) << source.toStdString();
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 0);
}

TEST(EnglishTranslation, NumbersFollowTheLanguage)
{
    EXPECT_EQ(messagetext::groupedNumber(1048448), QStringLiteral("1 048 448"));
    language::install(language::Choice::English);
    EXPECT_EQ(messagetext::groupedNumber(1048448), QStringLiteral("1,048,448"));
    EXPECT_EQ(QCoreApplication::translate("FileCommands", "%1 octets chargés en %2").arg(QStringLiteral("7"), QStringLiteral("0200–0206")),
              QStringLiteral("7 bytes loaded at 0200–0206"));
    language::install(language::Choice::AsWritten);
    EXPECT_EQ(QCoreApplication::translate("FileCommands", "%1 octets chargés en %2").arg(QStringLiteral("7"), QStringLiteral("0200–0206")),
              QStringLiteral("7 octets chargés en 0200–0206"));
}

TEST(LanguageChoice, WordsAndSystemLanguage)
{
    struct Row
    {
        language::Choice choice;
        QLocale system;
        const char *translation;
    } rows[] = {
        {language::Choice::AsWritten, QLocale(QLocale::English), ""},
        {language::Choice::French, QLocale(QLocale::English), "fr"},
        {language::Choice::English, QLocale(QLocale::French), "en"},
        {language::Choice::System, QLocale(QLocale::French, QLocale::Canada), "fr"},
        {language::Choice::System, QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
        {language::Choice::System, QLocale(QLocale::German), ""},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(language::translationFor(row.choice, row.system), QLatin1String(row.translation));
        EXPECT_EQ(language::fromSettingsWord(language::settingsWord(row.choice)), row.choice);
    }
    EXPECT_EQ(language::fromSettingsWord(QStringLiteral("klingon")), language::Choice::AsWritten);
}

// The French translation puts the texts written in English into French.
TEST(FrenchTranslation, EnglishTextsBecomeFrench)
{
    language::install(language::Choice::French);
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Do you want to save the Tape ?"),
              QStringLiteral("Voulez-vous enregistrer la bande ?"));
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Charger programme"), QStringLiteral("Charger programme"));
    language::install(language::Choice::AsWritten);
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Do you want to save the Tape ?"),
              QStringLiteral("Do you want to save the Tape ?"));
}

} // namespace
