#include "memoryimage.h"

#include "board.h"
#include "ram6116.h"
#include "rom2716.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace memoryimage {

QString reasonText(const QString &path, const QString &systemText)
{
    if (path.isEmpty())
        return QStringLiteral("aucun fichier choisi");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    // The system's own words for the common errors, as Qt reports them.
    struct Known
    {
        int code;
        const char *text;
    };
    static const Known known[] = {
        {ENOENT, "fichier introuvable"}, {EACCES, "permission refusée"}, {EPERM, "permission refusée"},
        {EISDIR, "c'est un dossier"},    {ENOSPC, "disque plein"},       {EROFS, "disque en lecture seule"},
    };
    // A refusal the system names is the reason even for a file that does
    // not exist yet: a save into a folder the user may not write to.
    for (const Known &k : known)
        if (k.code != ENOENT && systemText == qt_error_string(k.code))
            return QString::fromUtf8(k.text);
    // A missing file may be a missing folder on the way to it.
    if (!info.exists())
        return info.dir().exists() ? QStringLiteral("fichier introuvable") : QStringLiteral("dossier introuvable");
    if (systemText == qt_error_string(ENOENT))
        return QStringLiteral("fichier introuvable");
    return systemText.isEmpty() ? QStringLiteral("erreur inconnue") : systemText;
}

namespace {
constexpr int ramSize = CRAM6116::memorySize;

// Reads exactly `wanted` bytes unless the file ends or fails first. A read
// that fails (rather than meeting the end) sets `failed`.
QByteArray readUpTo(QFile &file, qint64 wanted, bool *failed = nullptr)
{
    QByteArray data(int(wanted), Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = file.read(data.data() + got, wanted - got);
        if (n < 0 && failed)
            *failed = true;
        if (n <= 0)
            break;
        got += n;
    }
    data.truncate(int(got));
    return data;
}

void setReason(Report *report, const QString &path, const QString &systemText)
{
    if (report)
        report->reason = reasonText(path, systemText);
}
}

Status loadIntoRam(const QString &path, uint8_t *ram, uint32_t address, int *copied, Report *report)
{
    if (copied)
        *copied = 0;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        setReason(report, path, file.errorString());
        return Status::OpenFailed;
    }
    // The size is only a hint: some files (the kernel's) report 0 and still
    // hold bytes, others open and then refuse every read. Read as much as
    // fits and judge by what the reads did.
    const qint64 room = address < uint32_t(ramSize) ? ramSize - qint64(address) : 0;
    bool failed = false;
    const QByteArray data = readUpTo(file, room, &failed);
    const qint64 wanted = data.size();
    const qint64 fileSize = std::max<qint64>(file.size(), wanted);
    if (report)
        report->fileSize = fileSize;
    if (failed || (wanted < room && wanted < file.size())) {
        setReason(report, path, failed ? file.errorString() : QStringLiteral("fichier raccourci pendant la lecture"));
        return Status::ShortRead;
    }
    if (wanted > 0)
        std::memcpy(ram + address, data.constData(), size_t(wanted));
    if (copied)
        *copied = int(wanted);
    if (report)
        report->copied = int(wanted);
    return Status::Ok;
}

Status saveFromRam(const QString &path, const uint8_t *ram, uint32_t start, uint32_t end, Report *report)
{
    if (path.isEmpty() || end < start || end >= uint32_t(ramSize)) {
        setReason(report, path, QString());
        return Status::OpenFailed;
    }
    if (QFileInfo(path).isDir()) {
        setReason(report, path, QString());
        return Status::OpenFailed;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setReason(report, path, file.errorString());
        return Status::OpenFailed;
    }
    const qint64 length = qint64(end - start) + 1;
    if (file.write(reinterpret_cast<const char *>(ram + start), length) != length) {
        setReason(report, path, file.errorString());
        file.cancelWriting();
        return Status::WriteFailed;
    }
    if (!file.commit()) {
        setReason(report, path, file.errorString());
        return Status::WriteFailed;
    }
    if (report)
        report->copied = int(length);
    return Status::Ok;
}

bool readRomImage(const QString &path, QByteArray *image, QString *reason)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = reasonText(path, file.errorString());
        return false;
    }
    qDebug("%lld", static_cast<long long>(file.size()));
    // The size is not trusted: some files (the kernel's) report 0 and still
    // hold bytes, others open and then refuse every read. Read up to a whole
    // image and judge by what the reads did.
    bool failed = false;
    *image = readUpTo(file, CROM2716::imageSize, &failed);
    if (failed && reason)
        *reason = reasonText(path, file.errorString());
    return !failed;
}

bool assembleBoard(CBoard &board, const QString &romPath)
{
    QByteArray image;
    if (!readRomImage(romPath, &image))
        return false;
    board.createChips();
    board.loadRom(reinterpret_cast<const uint8_t *>(image.constData()), int(image.size()));
    board.finishAssembly();
    return true;
}

}
