#include "memoryimage.h"

#include "board.h"
#include "boundedfile.h"
#include "debuglog.h"
#include "ram6116.h"
#include "rom2716.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace memoryimage {

namespace {

bool isFolder(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The folder part of the path ("." for a bare name).
std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}

std::string reasonText(const std::string &path, int systemError)
{
    if (path.empty())
        return "aucun fichier choisi";
    if (isFolder(path))
        return "c'est un dossier";
    // The system's own words for the common errors.
    struct Known
    {
        int code;
        const char *text;
    };
    static const Known known[] = {
        {EACCES, "permission refusée"}, {EPERM, "permission refusée"}, {EISDIR, "c'est un dossier"},
        {ENOSPC, "disque plein"},       {EROFS, "disque en lecture seule"},
    };
    // A refusal the system names is the reason even for a file that does
    // not exist yet: a save into a folder the user may not write to.
    for (const Known &k : known)
        if (systemError == k.code)
            return k.text;
    // A missing file may be a missing folder on the way to it.
    if (!exists(path))
        return isFolder(folderOf(path)) ? "fichier introuvable" : "dossier introuvable";
    if (systemError == ENOENT)
        return "fichier introuvable";
    return systemError == 0 ? "erreur inconnue" : std::strerror(systemError);
}

namespace {
constexpr int ramSize = CRAM6116::memorySize;

// The file's first `limit` bytes through the one bounded reader.
boundedfile::Outcome readFirstBytes(const std::string &path, size_t limit, std::vector<uint8_t> *bytes)
{
    boundedfile::Options options;
    options.limit = limit;
    options.firstBytesOnly = true;
    return boundedfile::read(path, *bytes, options);
}

// The errno behind a failed read; a folder reads as EISDIR.
int systemErrorOf(const boundedfile::Outcome &outcome)
{
    return outcome.status == boundedfile::Status::IsFolder ? EISDIR : outcome.systemError;
}

void setReason(Report *report, const std::string &path, int systemError)
{
    if (report)
        report->reason = reasonText(path, systemError);
}

void setReason(Report *report, const std::string &reason)
{
    if (report)
        report->reason = reason;
}

// A name for the temporary file beside `target`, unused so far.
std::string temporaryBeside(const std::string &target, int attempt)
{
    static std::atomic<unsigned> counter{0};
    return target + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++) + "."
           + std::to_string(attempt);
}

// Where the bytes really go: the target of a symbolic link, so that saving
// through a link replaces the file it names, not the link.
std::string finalPath(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool writeAll(int fd, const uint8_t *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}
}

Status loadIntoRam(const std::string &path, uint8_t *ram, uint32_t address, int *copied, Report *report)
{
    if (copied)
        *copied = 0;
    // The size is only a hint: some files (the kernel's) report 0 and still
    // hold bytes, others open and then refuse every read. Read as much as
    // fits and judge by what the reads did.
    const size_t room = address < uint32_t(ramSize) ? size_t(ramSize - address) : 0;
    std::vector<uint8_t> data;
    const boundedfile::Outcome outcome = readFirstBytes(path, room, &data);
    switch (outcome.status) {
    case boundedfile::Status::Ok:
        break;
    case boundedfile::Status::ReadFailed:
        setReason(report, path, outcome.systemError);
        return Status::ShortRead;
    default:
        setReason(report, path, systemErrorOf(outcome));
        return Status::OpenFailed;
    }
    const size_t wanted = data.size();
    if (report)
        report->fileSize = int64_t(std::max<uint64_t>(outcome.reportedSize, wanted));
    if (wanted < room && wanted < outcome.reportedSize) {
        setReason(report, "fichier raccourci pendant la lecture");
        return Status::ShortRead;
    }
    if (wanted > 0)
        std::memcpy(ram + address, data.data(), wanted);
    if (copied)
        *copied = int(wanted);
    if (report)
        report->copied = int(wanted);
    return Status::Ok;
}

Status saveBytes(const std::string &path, const void *data, size_t size, Report *report)
{
    if (path.empty() || isFolder(path)) {
        setReason(report, path, 0);
        return Status::OpenFailed;
    }
    const std::string target = finalPath(path);
    struct stat existing;
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryBeside(target, attempt);
        // 0666 less the umask, as any new file; a replaced file keeps its
        // own permissions below.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setReason(report, path, errno);
        return Status::OpenFailed;
    }
    if (replacing)
        (void)::fchmod(fd, existing.st_mode & 07777);
    const bool written = writeAll(fd, static_cast<const uint8_t *>(data), size) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        setReason(report, path, !written ? writeError : closeError);
        return Status::WriteFailed;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        setReason(report, path, renameError);
        return Status::WriteFailed;
    }
    if (report)
        report->copied = int(std::min<size_t>(size, INT_MAX));
    return Status::Ok;
}

Status saveFromRam(const std::string &path, const uint8_t *ram, uint32_t start, uint32_t end, Report *report)
{
    if (path.empty() || end < start || end >= uint32_t(ramSize)) {
        setReason(report, path, 0);
        return Status::OpenFailed;
    }
    return saveBytes(path, ram + start, size_t(end - start) + 1, report);
}

bool readRomImage(const std::string &path, std::vector<uint8_t> *image, std::string *reason)
{
    // The size is not trusted: some files (the kernel's) report 0 and still
    // hold bytes, others open and then refuse every read. Read up to a whole
    // image and judge by what the reads did.
    const boundedfile::Outcome outcome = readFirstBytes(path, CROM2716::imageSize, image);
    const bool opened = outcome.ok() || outcome.status == boundedfile::Status::ReadFailed;
    if (opened)
        debuglog::write("%lld", static_cast<long long>(outcome.reportedSize));
    if (!outcome.ok() && reason)
        *reason = reasonText(path, systemErrorOf(outcome));
    return outcome.ok();
}

bool assembleBoard(CBoard &board, const std::string &romPath)
{
    std::vector<uint8_t> image;
    if (!readRomImage(romPath, &image))
        return false;
    board.createChips();
    board.loadRom(image.data(), int(image.size()));
    board.finishAssembly();
    return true;
}

}
