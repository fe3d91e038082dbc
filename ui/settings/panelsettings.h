// PanelSettings: what the front panel keeps between runs, and its reading and
// writing through QSettings.
//
// Kept: the two windows' geometries, the folder the file dialogs last used,
// the Informations and Marquage Reg choices, the speed, the debugger's view
// boxes (by object name), the memory its history may take and the language.
// Nothing else is read back.
//
// The file is the user's: it may be damaged, hand-edited, written by a later
// version or by another program. Reading never fails: a file the settings
// library cannot parse, or one without our format version, gives the
// defaults (the first-run state); each value is checked on its own, and one
// that is not exactly what we write gives that value's default. Sizes are
// bounded, so a huge file cannot make the panel keep huge values.
//
// Before the settings library sees the file, `screenFile` passes it through
// the one size limit and text rule of every file read from outside: the
// library reads a whole file, whatever it is (gigabytes, a device of zeros, a
// pipe that never ends).
#pragma once

#include "boundedfile.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

class QSettings;

struct PanelSettings
{
    static constexpr int formatVersion = 1;
    static constexpr int largestGeometry = 1024; // bytes of a saved window geometry
    static constexpr int longestPath = 4096;
    static constexpr int mostPanels = 64;
    static constexpr int defaultHistoryMegabytes = 64;
    static constexpr int largestHistoryMegabytes = 4096;

    QByteArray mainWindowGeometry;  // QWidget::saveGeometry, empty: none saved
    QByteArray debugWindowGeometry;
    QString lastFolder;             // empty: none saved
    bool informationShown = false;  // Informations -> On
    bool registerNamesShown = false; // Marquage Reg -> On
    int speed = 100;                // a CRunLoop speed choice, or CRunLoop::maximumSpeed
    std::map<QString, bool> debugPanels; // view box object name -> ticked
    int historyMegabytes = defaultHistoryMegabytes; // the debugger's history, 1 to largestHistoryMegabytes
    QString language;               // "fr", "en", "system"; empty: the texts as written

    // The settings as stored, or the defaults for whatever is missing or not
    // valid.
    static PanelSettings read(QSettings &settings);
    // Replaces what read() reads.
    void write(QSettings &settings) const;

    bool operator==(const PanelSettings &other) const;
};

// A settings file refused before anything read it.
struct SettingsRefusal
{
    boundedfile::Outcome outcome; // why: boundedfile::describeFrench / describeEnglish
    QString keptAs;  // where its bytes were moved to; empty if they could not be moved
};

// Checks the settings file at `path` within bounds. A file that fails is
// renamed aside (`path` + ".refused", or ".refused.2"... so an earlier one is
// not overwritten): the user's bytes are kept, and the next start begins
// from the first-run values instead of meeting the same file again. A file
// that does not exist, or that the system will not open, is left to the
// settings library, which gives the defaults.
std::optional<SettingsRefusal> screenSettingsFile(const QString &path);
