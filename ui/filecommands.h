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

// Asks for a hexadecimal address in first..last with a one-line input
// dialog. False when the dialog was cancelled (silently), or, after a
// warning titled `title` that says why and gives the valid range, when the
// text was empty (unless `emptyCancels`), not hexadecimal or out of range.
bool askAddressIn(QWidget *parent, const QString &title, const QString &label, uint32_t first, uint32_t last,
                  uint32_t *value, bool emptyCancels = false, const QString &initial = QString());

// "Charger ROM": asks for an image and reads it, once, into `image`
// (optional). Returns the chosen path when the image could be read (and, for
// one shorter than 2048 bytes, the user confirmed it), an empty string when
// the dialog was cancelled, the file could not be read (after the critical
// box) or the user declined the short image; the running machine must then
// be kept as it is.
QString chooseRom(QWidget *parent, QByteArray *image = nullptr);

// Reads the image at `path` into `image` (optional); when it cannot be
// read, shows the critical box "Error loading ROM !" with the reason and
// returns false.
bool romImageReadable(const QString &path, QByteArray *image = nullptr);

// Reads a ROM image as the machine's reader does (its first 2048 bytes, its
// size logged), from a file or from the application's resources (":/..."),
// where the built-in image is; false with the reason (optional) when it
// cannot be read. No box: the caller decides what to show.
bool readRomImage(const QString &path, QByteArray *image, QString *reason = nullptr);

}
