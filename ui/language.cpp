/*
 * Turns a language choice into installed Qt translators and answers which language is in use. A
 * choice is first resolved to "fr", "en" or nothing, then install() loads the matching translators
 * and records the name. The other queries, and the wording of the file readers' reasons, depend on
 * that recorded name, so they follow what was really loaded rather than what was asked for.
 */
#include "language.h"

#include "englishtext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

QString &installedName()
{
    static QString name;
    return name;
}

} // namespace

namespace language {

QString settingsWord(Choice choice)
{
    switch (choice) {
    case Choice::French:
        return QStringLiteral("fr");
    case Choice::English:
        return QStringLiteral("en");
    case Choice::System:
        return QStringLiteral("system");
    case Choice::AsWritten:
        break;
    }
    return QString();
}

Choice fromSettingsWord(const QString &word)
{
    // AsWritten is left out because its word is empty: an empty setting reaches the final return
    // like an unknown word.
    for (Choice choice : {Choice::French, Choice::English, Choice::System})
        if (word == settingsWord(choice))
            return choice;
    return Choice::AsWritten;
}

QString translationFor(Choice choice, const QLocale &system)
{
    if (choice == Choice::System) {
        if (system.language() == QLocale::French)
            return settingsWord(Choice::French);
        if (system.language() == QLocale::English)
            return settingsWord(Choice::English);
        return QString();
    }
    // The translations are named by the settings' words.
    return choice == Choice::AsWritten ? QString() : settingsWord(choice);
}

QString install(Choice choice)
{
    // The translators live as long as the application; one installed before
    // is removed first, so the last choice wins.
    static std::unique_ptr<QTranslator> own;
    static std::unique_ptr<QTranslator> qt;
    // Both old translators go before anything new is tried, so a failed load leaves the texts as
    // written, not the previous language.
    for (std::unique_ptr<QTranslator> *translator : {&own, &qt}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    // Cleared here so that the early returns below report no translation.
    installedName().clear();

    const QString name = translationFor(choice);
    if (name.isEmpty())
        return QString();
    own = std::make_unique<QTranslator>();
    if (!own->load(QStringLiteral(":/translations/tarrabox_") + name)) {
        own.reset();
        return QString();
    }
    QCoreApplication::installTranslator(own.get());
    // Set only once the load has succeeded.
    installedName() = name;
    // Qt's own texts (Yes, No, Cancel, the file dialog) in the same language
    // when the system has them; English is Qt's source language.
    if (name != QLatin1String("en")) {
        qt = std::make_unique<QTranslator>();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
        // Missing Qt texts are no failure: the window's own translation stays installed.
        if (qt->load(QStringLiteral("qtbase_") + name, folder))
            QCoreApplication::installTranslator(qt.get());
        else
            qt.reset();
    }
    return name;
}

QString current()
{
    // No translation and "fr" both count as French; only "en" differs.
    return installedName() == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("fr");
}

bool english()
{
    return installedName() == QLatin1String("en");
}

QLocale currentLocale()
{
    return current() == QLatin1String("en") ? QLocale(QLocale::English, QLocale::UnitedStates)
                                             : QLocale(QLocale::French, QLocale::France);
}

QString readerText(const std::string &french)
{
    return QString::fromStdString(english() ? englishtext::inEnglish(french) : french);
}

} // namespace language
