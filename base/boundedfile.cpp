/*
 * Loads a file in blocks of at most 64 KiB into a string or a byte vector, and gives up at a size
 * limit, at a byte foreign to text or at a deadline. Both read overloads share the template
 * readInto, which opens and inspects the file, then loops over wait, read, scan and append. The
 * content ends up empty on every failure. The result travels as an Outcome whose status tells
 * which failure details are filled, and the describe functions turn that value into English or
 * French.
 */
#include "boundedfile.h"
#include "hexnumber.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boundedfile {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

bool isTextByte(unsigned char c)
{
    // The unsigned type matters: as a signed char, 0xE9 would be negative and fail this test. DEL
    // (0x7F) passes too.
    if (c >= 0x20)
        return true;
    switch (c) {
    case '\t': case '\n': case '\v': case '\f': case '\r':
    case 0x1A:  // the old end-of-file mark some editors still append
    case 0x1B:  // escape, in text coloured for a terminal
        return true;
    default:
        return false;
    }
}

// Checks `bytes` (the block just read, starting at `start` in the file) and
// keeps the line count going across blocks.
bool scanText(const char *bytes, std::size_t count, std::uint64_t start, std::uint64_t &line, Outcome &outcome)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
        } else if (!isTextByte(c)) {
            outcome.status = Status::NotText;
            // `i` counts within the block: index 10 of a block starting at 65536 is offset 65546
            // in the file.
            outcome.offset = start + i;
            outcome.line = line;
            outcome.byte = c;
            return false;
        }
    }
    return true;
}

// Owns the descriptor, so that each early return of readInto closes it. Copying is deleted because
// two owners would close the same number twice, and the second close could hit a descriptor reused
// in between. A failed open is held as a negative number and not closed.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    const int fd;
};

// Waits until the pipe or terminal has something (or its end) to read.
bool waitReadable(int fd, const Options &options)
{
    for (;;) {
        // Recomputed on each round, so a wait cut short by a signal does not push the deadline
        // back.
        const auto left = options.deadline - std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        // The cast drops fractions: less than one millisecond left already counts as expired.
        if (ms <= 0)
            return false;
        pollfd one{fd, POLLIN, 0};
        // poll takes an int, so one wait is capped at 1,000,000 ms. A deadline an hour away
        // (3,600,000 ms) takes four rounds.
        const int ready = ::poll(&one, 1, int(std::min<long long>(ms, 1000 * 1000)));
        // A hang-up or an error also makes poll return a positive count; the read that follows
        // then tells which it was.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true;  // let the read report the fault
    }
}

// Buffer is std::string or a vector of bytes: both offer the clear, reserve, size and insert used
// here.
template <typename Buffer>
Outcome readInto(const std::string &path, Buffer &content, const Options &options)
{
    content.clear();
    Outcome outcome;
    outcome.limit = options.limit;
    if (path.empty()) {
        outcome.status = Status::OpenFailed;
        outcome.systemError = ENOENT;
        return outcome;
    }
    // Opened without waiting: a named pipe with no writer would otherwise
    // hold the open for ever. The reads then wait as usual (or until the
    // deadline).
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd < 0) {
        outcome.status = Status::OpenFailed;
        outcome.systemError = errno;
        return outcome;
    }
    // Only the non-blocking bit is taken off. Left on, a pipe whose writer is slow would make read
    // fail with EAGAIN, which the loop reports as ReadFailed.
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        outcome.status = Status::ReadFailed;
        outcome.systemError = errno;
        return outcome;
    }
    // Opening a folder read-only succeeds, so it has to be recognised here.
    if (S_ISDIR(info.st_mode)) {
        outcome.status = Status::IsFolder;
        return outcome;
    }
    // A regular file's size is a good first answer; the reads below still
    // decide, since a file may grow while it is read and the kernel's files
    // report a size of 0.
    const bool regular = S_ISREG(info.st_mode);
    if (regular)
        outcome.reportedSize = std::uint64_t(info.st_size);
    if (regular && !options.firstBytesOnly && std::uint64_t(info.st_size) > options.limit) {
        outcome.status = Status::TooLarge;
        outcome.size = std::uint64_t(info.st_size);
        return outcome;
    }
    // Capped by the limit, because with `firstBytesOnly` a file far larger than the limit gets
    // this far.
    if (regular)
        content.reserve(std::size_t(std::min<std::uint64_t>(std::uint64_t(info.st_size), options.limit)));

    std::uint64_t line = 1;
    char block[blockSize];
    for (;;) {
        if (!regular && options.hasDeadline && !waitReadable(file.fd, options)) {
            content.clear();
            outcome.status = Status::TimedOut;
            return outcome;
        }
        // Never more than one byte past the limit: that byte is enough to
        // know the file is too large.
        if (options.firstBytesOnly && content.size() == options.limit)
            break;
        // With a limit of 100 and 60 bytes held, room is 41, or 40 with `firstBytesOnly`. It
        // cannot be 0 here: the checks before and after the read leave the loop first. A read of 0
        // bytes would pass for the end of the file.
        const std::size_t room = options.limit + (options.firstBytesOnly ? 0 : 1) - content.size();
        const ssize_t got = ::read(file.fd, block, std::min(room, blockSize));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            content.clear();
            outcome.status = Status::ReadFailed;
            outcome.systemError = errno;
            return outcome;
        }
        if (got == 0)
            break;
        // Must run before the insert: content.size() is then still the file offset of this block.
        // It also comes before the size test, so a bad byte in the last block gives NotText rather
        // than TooLarge.
        if (options.text && !scanText(block, std::size_t(got), content.size(), line, outcome)) {
            content.clear();
            return outcome;
        }
        content.insert(content.end(), block, block + got);
        if (content.size() > options.limit) {
            content.clear();
            outcome.status = Status::TooLarge;
            // The size from fstat may be stale or 0, yet limit + 1 bytes were really read. With a
            // limit of 100 and a reported size of 0, this gives 101. For a pipe or a device, 0
            // means unknown.
            outcome.size = regular ? std::max<std::uint64_t>(std::uint64_t(info.st_size), options.limit + 1) : 0;
            return outcome;
        }
    }
    return outcome;
}

// 12345678 -> "12,345,678" (English) or "12 345 678" with no-break spaces.
std::string grouped(std::uint64_t value, const char *separator)
{
    std::string digits = std::to_string(value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: for 1234567, before
        // indexes 1 and 4. The test on `i` keeps 123456 from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// Two bytes in UTF-8, hence separators passed as strings and not as single characters.
const char *const noBreakSpace = "\xc2\xa0";

std::string limitText(std::size_t limit, const char *mebi, const char *kibi, const char *bytes, const char *separator)
{
    // The largest unit that divides the limit exactly wins: 1572864 is over 1 MiB but no multiple
    // of it, so it becomes 1536 KiB, and 1500 stays in bytes. The lower bounds keep 0, which
    // divides evenly, in bytes.
    if (limit >= (std::size_t(1) << 20) && limit % (std::size_t(1) << 20) == 0)
        return std::to_string(limit >> 20) + mebi;
    if (limit >= 1024 && limit % 1024 == 0)
        return std::to_string(limit >> 10) + kibi;
    return grouped(limit, separator) + bytes;
}

std::string frenchSystemText(int error)
{
    switch (error) {
    case ENOENT: return "fichier introuvable";
    case EACCES: case EPERM: return "accès refusé";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG: return "nom trop long";
    case ELOOP: return "trop de liens symboliques";
    case EIO: return "erreur d'entrée-sortie";
    case ENXIO: case ENODEV: return "périphérique absent";
    case EMFILE: case ENFILE: return "trop de fichiers ouverts";
    default: return std::string("erreur du système (") + std::strerror(error) + ")";
    }
}

} // namespace

Outcome read(const std::string &path, std::string &content, const Options &options)
{
    return readInto(path, content, options);
}

Outcome read(const std::string &path, std::vector<std::uint8_t> &content, const Options &options)
{
    return readInto(path, content, options);
}

Outcome checkText(std::string_view bytes)
{
    Outcome outcome;
    std::uint64_t line = 1;
    // The returned bool can be dropped: `outcome` starts as Ok and is changed only when a bad byte
    // is found.
    scanText(bytes.data(), bytes.size(), 0, line, outcome);
    return outcome;
}

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    // Takes off one mark at most. The view still points into the caller's bytes, which must
    // outlive it.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.remove_prefix(3);
    return bytes;
}

std::string limitEnglish(std::size_t limit)
{
    return limitText(limit, " MiB", " KiB", " bytes", ",");
}

std::string limitFrench(std::size_t limit)
{
    return limitText(limit, "\xc2\xa0Mio", "\xc2\xa0Kio", "\xc2\xa0octets", noBreakSpace);
}

std::string describeEnglish(const Outcome &outcome)
{
    switch (outcome.status) {
    case Status::Ok:
        return "read";
    case Status::OpenFailed:
        return std::strerror(outcome.systemError);
    case Status::IsFolder:
        return "it is a folder";
    case Status::TooLarge:
        // A size of 0 means unknown, so the message then gives only the limit.
        if (outcome.size > 0)
            return "file too large (" + grouped(outcome.size, ",") + " bytes; " + limitEnglish(outcome.limit)
                   + " at most)";
        return "file too large (more than " + limitEnglish(outcome.limit) + ")";
    case Status::ReadFailed:
        return std::string("read error: ") + std::strerror(outcome.systemError);
    case Status::NotText:
        if (outcome.byte == 0)
            return "not a text file: NUL byte at line " + std::to_string(outcome.line);
        return "not a text file: control byte 0x" + hexnumber::byte(outcome.byte) + " at line "
               + std::to_string(outcome.line);
    case Status::TimedOut:
        return "still waiting for data at the time limit";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new status lacks its text.
    return "unknown error";
}

std::string describeFrench(const Outcome &outcome)
{
    switch (outcome.status) {
    case Status::Ok:
        return "lu";
    case Status::OpenFailed:
        return frenchSystemText(outcome.systemError);
    case Status::IsFolder:
        return "c'est un dossier";
    case Status::TooLarge:
        if (outcome.size > 0)
            return "fichier trop grand (" + grouped(outcome.size, noBreakSpace) + "\xc2\xa0octets ; "
                   + limitFrench(outcome.limit) + " au plus)";
        return "fichier trop grand (plus de " + limitFrench(outcome.limit) + ")";
    case Status::ReadFailed:
        return "erreur de lecture : " + frenchSystemText(outcome.systemError);
    case Status::NotText:
        if (outcome.byte == 0)
            return "pas un fichier texte : octet nul à la ligne " + std::to_string(outcome.line);
        return "pas un fichier texte : octet de contrôle " + hexnumber::byte(outcome.byte) + " à la ligne "
               + std::to_string(outcome.line);
    case Status::TimedOut:
        return "toujours en attente de données à la limite de temps";
    }
    return "erreur inconnue";
}

} // namespace boundedfile
