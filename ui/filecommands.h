// The file commands of the main window's menus, written as plain functions
// over the RAM chip's byte array so they can be driven (dialogs answered)
// without a running machine. Each one asks its questions, does its work and
// shows its message; the window's slots only hand over the RAM.
//
// All addresses are offsets into the 2 KB array: the commands bypass the
// bus and so ignore the RAM's mirror images.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QWidget;

namespace filecommands {

// "Charger fichier binaire": a file loaded into RAM at a typed address.
void loadRange(QWidget *parent, uint8_t *ram);

// "Sauver fivhier binaire": a typed address range (two bytes at least) saved.
void saveRange(QWidget *parent, const uint8_t *ram);

// "Ouvrir": a file loaded into RAM from address 0.
void openRam(QWidget *parent, uint8_t *ram);

// "Sauvegarder": the whole RAM saved.
void saveRam(QWidget *parent, const uint8_t *ram);

// "Charger ROM": asks for an image and reads it into `image`. Returns the
// chosen path when the image could be read, an empty string when the dialog
// was cancelled or (after the critical box) when the file could not be read;
// the running machine must then be kept as it is.
QString chooseRom(QWidget *parent, QByteArray *image);

// Reads the image at `path` into `image`; when it cannot be read, shows the
// critical box "Error loading ROM !" and returns false.
bool readRom(const QString &path, QByteArray *image);

}
