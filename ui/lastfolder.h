// The folder the application's file dialogs open in: the one the user chose
// a file in last (in this run, or kept from the previous one), the home
// folder the first time (and whenever that folder has gone away since). Every file dialog of the
// application goes through here, so that they all agree.
#pragma once

#include <QString>

class QWidget;

namespace lastfolder {

// Where the next file dialog starts.
QString directory();

// Remembers the folder of a file the user chose; an empty path (a cancelled
// dialog) changes nothing.
void remember(const QString &chosenPath);

// The folder remembered so far, to keep it for the next run (empty: none),
// and the one kept from the previous run, put back at start-up. A kept
// folder that has gone away is kept too: directory() falls back to the home
// folder while it is missing.
QString remembered();
void restore(const QString &folder);

// QFileDialog::getOpenFileName and getSaveFileName starting in directory(),
// remembering the folder of the file chosen.
QString openFileName(QWidget *parent, const QString &caption, const QString &filter);
QString saveFileName(QWidget *parent, const QString &caption, const QString &filter);

}
