// Raw memory images: moving bytes between the RAM chip's array and host files,
// and reading ROM images.
//
// The file commands work on the RAM's own bytes (its storage()), not through
// the bus, so addresses here are offsets 0x000-0x7FF into the 2 KB array.
// Nothing is half-done: a load copies into RAM only once every byte it
// needs has been read, and a save writes to a temporary file beside the
// target and renames it over the target only when every byte was written,
// so a failed save never leaves a truncated file that looks complete.
//
// Files are read through the one bounded reader, and only as far as their
// bytes are used. Plain C++; the reasons are in French, for the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBoard;

namespace memoryimage {

enum class Status { Ok, OpenFailed, ShortRead, WriteFailed };

// What a load or a save found, for the message that tells the user.
struct Report
{
    int64_t fileSize = 0; // a load: the file's length in bytes
    int copied = 0;       // bytes moved between the file and the RAM
    std::string reason;   // a failure: why, in the user's words (UTF-8)
};

// Copies the file's first bytes into ram[address...], at most up to the
// end of the RAM. `copied` (optional) receives how many bytes were copied.
Status loadIntoRam(const std::string &path, uint8_t *ram, uint32_t address, int *copied = nullptr,
                   Report *report = nullptr);

// Writes ram[start..end] (inclusive) to the file.
Status saveFromRam(const std::string &path, const uint8_t *ram, uint32_t start, uint32_t end,
                   Report *report = nullptr);

// Writes `size` bytes to the file the same way: all of them or, on any
// failure, none and the file as it was. The one way every face saves a
// file (memory, programs, tapes).
Status saveBytes(const std::string &path, const void *data, std::size_t size, Report *report = nullptr);

// Reads a ROM image file once: its first 2048 bytes (fewer for a shorter
// file; only those are read, so a huge file chosen by mistake is not pulled
// into memory whole) into `image`, and logs the file's size. False when the
// file cannot be opened or read (a file of the kernel's that opens but
// refuses every read included): a half image is never run. `reason`
// (optional) receives why; showing it to the user is the caller's business.
bool readRomImage(const std::string &path, std::vector<uint8_t> *image, std::string *reason = nullptr);

// The board's three assembly steps with the image read from a file first;
// false, with the machine left as it was, when the image cannot be read.
bool assembleBoard(CBoard &board, const std::string &romPath);

// The system's reason for a failed open, read or write (its errno; 0 when
// it gave none), in French: the usual cases in the user's words ("fichier
// introuvable", "permission refusée", "c'est un dossier", "disque plein"),
// any other as the system words it.
std::string reasonText(const std::string &path, int systemError);

}
