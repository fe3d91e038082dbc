// Raw memory images: moving bytes between the RAM chip's array and host files,
// and reading ROM images.
//
// The file commands work on the RAM's own bytes (its storage()), not through
// the bus, so addresses here are offsets 0x000-0x7FF into the 2 KB array.
// Nothing is half-done: a load copies into RAM only once every byte it
// needs has been read, and a save writes to a temporary file beside the
// target and renames it over the target only when every byte was written,
// so a failed save never leaves a truncated file that looks complete.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class CBoard;

namespace memoryimage {

enum class Status { Ok, OpenFailed, ShortRead, WriteFailed };

// What a load or a save found, for the message that tells the user.
struct Report
{
    qint64 fileSize = 0; // a load: the file's length in bytes
    int copied = 0;      // bytes moved between the file and the RAM
    QString reason;      // a failure: why, in the user's words
};

// Copies the file's first bytes into ram[address...], at most up to the
// end of the RAM. `copied` (optional) receives how many bytes were copied.
Status loadIntoRam(const QString &path, uint8_t *ram, uint32_t address, int *copied = nullptr,
                   Report *report = nullptr);

// Writes ram[start..end] (inclusive) to the file.
Status saveFromRam(const QString &path, const uint8_t *ram, uint32_t start, uint32_t end,
                   Report *report = nullptr);

// Reads a ROM image file or resource (":/..." paths work too) once: its
// first 2048 bytes (fewer for a shorter file; only those are read, so a huge
// file chosen by mistake is not pulled into memory whole) into `image`, and
// logs the file's size. False when the file cannot be opened or read (a file
// of the kernel's that opens but refuses every read included): a half image
// is never run. `reason` (optional) receives why; showing it to the user is
// the caller's business.
bool readRomImage(const QString &path, QByteArray *image, QString *reason = nullptr);

// The board's three assembly steps with the image read from a file or
// resource first; false, with the machine left as it was, when the image
// cannot be read.
bool assembleBoard(CBoard &board, const QString &romPath);

// The system's reason for a failed open, read or write, in French: the
// usual cases in the user's words ("fichier introuvable", "permission
// refusée", "c'est un dossier", "disque plein"), any other as the system
// words it.
QString reasonText(const QString &path, const QString &systemText);

}
