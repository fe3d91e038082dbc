// The window's language.
//
// The texts in the code are the board's own: French, with the few English
// texts the board has always shown ("ROM Loaded", "Critical Error"...). They
// are the source language of Qt's translation system, and what a user who
// never chose a language sees. Two translations are built into the
// application: English, every text; French, the English texts in French for
// users who want the whole window in French. "Système" follows the system's
// language: French or English when it is one of those, the texts as written
// otherwise.
//
// The choice is kept in the settings and applies at the next start, when
// every window is built in the new language: a text computed once (a
// message, a table header) would otherwise stay in the old one.
#pragma once

#include <QLocale>
#include <QString>

#include <string>

class QCoreApplication;

namespace language {

enum class Choice {
    AsWritten, // no choice made: the texts as written
    French,
    English,
    System,
};

// The settings' word for a choice ("fr", "en", "system"; empty for AsWritten),
// and back; an unknown word gives AsWritten.
QString settingsWord(Choice choice);
Choice fromSettingsWord(const QString &word);

// The translation a choice comes to: "fr", "en", or empty for none.
QString translationFor(Choice choice, const QLocale &system = QLocale::system());

// Installs the translation of `choice` on the application (the window's own
// texts and Qt's standard buttons and dialogs), replacing one installed
// before. Returns the translation installed ("en", "fr" or empty).
QString install(Choice choice);

// The language the window speaks now: "en" or "fr". Numbers in texts follow
// it (1 234 / 1,234).
QString current();
QLocale currentLocale();
// True when the window speaks English: the core's texts that come in both
// languages (a key script's error, a refused file's reason) are then taken
// in English.
bool english();

// A reason the file readers wrote in French, in the window's language.
QString readerText(const std::string &french);

} // namespace language
