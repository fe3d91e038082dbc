/*
 * Converts a QSettings store to a PanelSettings value and back, and moves a settings file that
 * fails its bounded read out of the way. The helpers take a raw QVariant and give a checked value
 * or a fallback, so read() judges keys one by one and one bad entry costs only itself. write()
 * stores flags and numbers in the exact spellings those helpers accept, so both sides must change
 * together. screenSettingsFile() works on the path alone and has to run before a QSettings loads
 * that file.
 */
#include "panelsettings.h"

#include "boundedfile.h"
#include "runloop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const QString versionKey = QStringLiteral("panel/version");
const QString mainGeometryKey = QStringLiteral("panel/mainWindow");
const QString debugGeometryKey = QStringLiteral("panel/debugWindow");
const QString lastFolderKey = QStringLiteral("panel/lastFolder");
const QString informationKey = QStringLiteral("panel/information");
const QString registerNamesKey = QStringLiteral("panel/registerNames");
const QString speedKey = QStringLiteral("panel/speed");
const QString languageKey = QStringLiteral("panel/language");
const QString panelsGroup = QStringLiteral("debugger/panels");
// Sits beside the panels group, not inside it, so read() doesn't meet it among the view boxes and
// write() overwrites it instead of removing it first.
const QString historyKey = QStringLiteral("debugger/historyMegabytes");
const QString maximumText = QStringLiteral("max");

// Everything but the geometries is written as text, which is how the INI
// format hands any value back; a flag is exactly "true" or "false".
std::optional<bool> parseFlag(const QVariant &value)
{
    // The type is checked before toString() because a missing key gives an invalid variant and an
    // unquoted comma in an INI value gives a string list. No value is kept distinct from false,
    // which lets read() skip a bad view box entry instead of recording it as unticked.
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QByteArray readGeometry(const QVariant &value)
{
    if (value.userType() != QMetaType::QByteArray)
        return QByteArray();
    const QByteArray bytes = value.toByteArray();
    // Exactly 1024 bytes still passes; a longer array is dropped whole, since a truncated geometry
    // would be useless.
    return bytes.size() <= PanelSettings::largestGeometry ? bytes : QByteArray();
}

QString readFolder(const QVariant &value)
{
    if (value.userType() != QMetaType::QString)
        return QString();
    const QString path = value.toString();
    // Only the form of the path is checked, not whether the folder still exists, so the caller can
    // get one that has since been deleted.
    if (path.size() > PanelSettings::longestPath || path.contains(QChar(0)) || !QDir::isAbsolutePath(path))
        return QString();
    return path;
}

int readSpeed(const QVariant &value, int fallback)
{
    if (value.userType() != QMetaType::QString)
        return fallback;
    const QString text = value.toString();
    if (text == maximumText)
        return CRunLoop::maximumSpeed;
    bool ok = false;
    const int factor = text.toInt(&ok);
    // The maximum is accepted only as the word "max": its numeric value is refused here even if
    // isSpeedChoice() allows it.
    return ok && factor != CRunLoop::maximumSpeed && CRunLoop::isSpeedChoice(factor) ? factor : fallback;
}

// A whole number of megabytes, in decimal digits only, within the bounds.
int readHistoryMegabytes(const QVariant &value, int fallback)
{
    if (value.userType() != QMetaType::QString)
        return fallback;
    const QString text = value.toString();
    // Four digits at most means toInt() cannot overflow or fail. "0064" reads as 64, while "0" and
    // "5000" get through here and fail the range test below.
    if (text.isEmpty() || text.size() > 4
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return fallback;
    const int megabytes = text.toInt();
    return megabytes >= 1 && megabytes <= PanelSettings::largestHistoryMegabytes ? megabytes : fallback;
}

// Object names as uic writes them.
bool isObjectName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    });
}

bool isLanguageWord(const QString &word)
{
    return word == QLatin1String("fr") || word == QLatin1String("en") || word == QLatin1String("system");
}

} // namespace

PanelSettings PanelSettings::read(QSettings &settings)
{
    PanelSettings values;
    if (settings.status() != QSettings::NoError)
        return values;
    // Compared as text, so a missing version reads as an empty string and "01" doesn't match "1";
    // either way the defaults are returned.
    if (settings.value(versionKey).toString() != QString::number(formatVersion))
        return values;

    values.mainWindowGeometry = readGeometry(settings.value(mainGeometryKey));
    values.debugWindowGeometry = readGeometry(settings.value(debugGeometryKey));
    values.lastFolder = readFolder(settings.value(lastFolderKey));
    values.informationShown = parseFlag(settings.value(informationKey)).value_or(false);
    values.registerNamesShown = parseFlag(settings.value(registerNamesKey)).value_or(false);
    // The two label groups share their place; a file claiming both is not
    // one we wrote.
    if (values.informationShown && values.registerNamesShown)
        values.informationShown = values.registerNamesShown = false;
    values.speed = readSpeed(settings.value(speedKey), values.speed);
    const QVariant language = settings.value(languageKey);
    if (language.userType() == QMetaType::QString && isLanguageWord(language.toString()))
        values.language = language.toString();
    values.historyMegabytes = readHistoryMegabytes(settings.value(historyKey), values.historyMegabytes);

    settings.beginGroup(panelsGroup);
    const QStringList names = settings.childKeys();
    for (const QString &name : names) {
        // Counts the entries kept, so refused names don't use up the 64 places.
        if (int(values.debugPanels.size()) >= mostPanels)
            break;
        const std::optional<bool> ticked = parseFlag(settings.value(name));
        // `ticked` is tested for holding a value, not for being true: an unticked box is recorded
        // as false, which differs from a box absent from the map.
        if (isObjectName(name) && ticked)
            values.debugPanels[name] = *ticked;
    }
    settings.endGroup();
    return values;
}

void PanelSettings::write(QSettings &settings) const
{
    // Removing both groups first clears keys that are not written again below, such as an emptied
    // geometry or a view box no longer in the map.
    settings.remove(QStringLiteral("panel"));
    settings.remove(panelsGroup);
    settings.setValue(versionKey, QString::number(formatVersion));
    if (!mainWindowGeometry.isEmpty())
        settings.setValue(mainGeometryKey, mainWindowGeometry);
    if (!debugWindowGeometry.isEmpty())
        settings.setValue(debugGeometryKey, debugWindowGeometry);
    if (!lastFolder.isEmpty())
        settings.setValue(lastFolderKey, lastFolder);
    settings.setValue(informationKey, flagText(informationShown));
    settings.setValue(registerNamesKey, flagText(registerNamesShown));
    settings.setValue(speedKey, speed == CRunLoop::maximumSpeed ? maximumText : QString::number(speed));
    if (language.isEmpty())
        settings.remove(languageKey);
    else
        settings.setValue(languageKey, language);
    settings.setValue(historyKey, QString::number(historyMegabytes));
    settings.beginGroup(panelsGroup);
    for (const auto &panel : debugPanels)
        settings.setValue(panel.first, flagText(panel.second));
    settings.endGroup();
}

bool PanelSettings::operator==(const PanelSettings &other) const
{
    // A new field has to be added here too, or two settings differing only in it compare equal.
    return mainWindowGeometry == other.mainWindowGeometry && debugWindowGeometry == other.debugWindowGeometry &&
           lastFolder == other.lastFolder && informationShown == other.informationShown &&
           registerNamesShown == other.registerNamesShown && speed == other.speed &&
           debugPanels == other.debugPanels && language == other.language &&
           historyMegabytes == other.historyMegabytes;
}

std::optional<SettingsRefusal> screenSettingsFile(const QString &path)
{
    boundedfile::Options options;
    options.text = true;
    // A pipe put in the file's place would hold the start of the window
    // for ever.
    options.hasDeadline = true;
    // The steady clock keeps the two seconds right even if the system time is changed meanwhile.
    options.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::string content;
    const boundedfile::Outcome outcome = boundedfile::read(QFile::encodeName(path).toStdString(), content, options);
    // The content is discarded, only the outcome counts; no value means the caller can go on to
    // load the file.
    if (outcome.ok() || outcome.status == boundedfile::Status::OpenFailed)
        return std::nullopt;

    SettingsRefusal refusal;
    refusal.outcome = outcome;
    // Tries ".refused", then ".refused.2" to ".refused.9", stopping at the first move that works.
    // If none does, the refusal is still returned with keptAs empty and the file stays in place.
    for (int attempt = 1; attempt <= 9 && refusal.keptAs.isEmpty(); ++attempt) {
        const QString aside = path + QStringLiteral(".refused")
                              + (attempt == 1 ? QString() : QStringLiteral(".%1").arg(attempt));
        // rename(2) itself: QFile::rename falls back to copying the
        // content, which is the very read being refused.
        const QFileInfo there(aside);
        // exists() follows links and is false for a dangling one, hence the separate link test:
        // POSIX rename would silently replace whatever has that name.
        if (!there.exists() && !there.isSymLink()
            && std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
            refusal.keptAs = aside;
    }
    return refusal;
}
