// The settings reader on any file content: it never fails, gives only values
// the panel can use, and what it gives is written and read back unchanged.
#include "fuzzsupport.h"
#include "panelsettings.h"
#include "runloop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString nextPath()
{
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *application = new QCoreApplication(argc, argv);
    static QTemporaryDir *folder = new QTemporaryDir;
    static int count = 0;
    (void)application;
    // A new name each time: the settings library caches a file it has parsed
    // by name, and would not see a rewrite within the same second.
    return folder->filePath(QStringLiteral("settings%1.conf").arg(++count));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const QString path = nextPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // The window screens the file before reading it: a refused file is
    // moved aside whole. The reader below still gets the bytes, wherever
    // they are, so it is fuzzed on binary input too.
    QString readFrom = path;
    if (const std::optional<SettingsRefusal> refusal = screenSettingsFile(path)) {
        if (refusal->keptAs.isEmpty() || QFile::exists(path) || QFileInfo(refusal->keptAs).size() != qint64(size))
            std::abort();
        readFrom = refusal->keptAs;
    }
    PanelSettings values;
    {
        QSettings settings(readFrom, QSettings::IniFormat);
        values = PanelSettings::read(settings);
    }
    QFile::remove(readFrom);

    if (!CRunLoop::isSpeedChoice(values.speed))
        std::abort();
    if (values.informationShown && values.registerNamesShown)
        std::abort();
    if (values.mainWindowGeometry.size() > PanelSettings::largestGeometry ||
        values.debugWindowGeometry.size() > PanelSettings::largestGeometry ||
        values.lastFolder.size() > PanelSettings::longestPath ||
        int(values.debugPanels.size()) > PanelSettings::mostPanels || values.historyMegabytes < 1 ||
        values.historyMegabytes > PanelSettings::largestHistoryMegabytes)
        std::abort();

    const QString copy = nextPath();
    {
        QSettings settings(copy, QSettings::IniFormat);
        values.write(settings);
    }
    QSettings settings(copy, QSettings::IniFormat);
    if (!(PanelSettings::read(settings) == values))
        std::abort();
    QFile::remove(copy);
    return 0;
}
