#include "memoryimage.h"

#include "ram6116.h"
#include "rom2716.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace memoryimage {

bool parseHexAddress(const QString &text, uint32_t *value)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hexDigit)
            return false;
    }
    bool ok = false;
    const qulonglong parsed = text.toULongLong(&ok, 16);
    if (!ok || parsed > 0xFFFFFFFFull)
        return false;
    *value = uint32_t(parsed);
    return true;
}

namespace {
constexpr int ramSize = CRAM6116::memorySize;

// Reads exactly `wanted` bytes unless the file ends or fails first.
QByteArray readUpTo(QFile &file, qint64 wanted)
{
    QByteArray data;
    data.reserve(int(wanted));
    while (data.size() < wanted) {
        const QByteArray chunk = file.read(wanted - data.size());
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    return data;
}
}

Status loadIntoRam(const QString &path, uint8_t *ram, uint32_t address, int *copied)
{
    if (copied)
        *copied = 0;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Status::OpenFailed;
    const qint64 room = address < uint32_t(ramSize) ? ramSize - qint64(address) : 0;
    const qint64 wanted = std::max<qint64>(0, std::min<qint64>(file.size(), room));
    const QByteArray data = readUpTo(file, wanted);
    if (data.size() < wanted)
        return Status::ShortRead;
    if (wanted > 0)
        std::memcpy(ram + address, data.constData(), size_t(wanted));
    if (copied)
        *copied = int(wanted);
    return Status::Ok;
}

Status saveFromRam(const QString &path, const uint8_t *ram, uint32_t start, uint32_t end)
{
    if (path.isEmpty() || end < start || end >= uint32_t(ramSize))
        return Status::OpenFailed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::OpenFailed;
    const qint64 length = qint64(end - start) + 1;
    if (file.write(reinterpret_cast<const char *>(ram + start), length) != length) {
        file.cancelWriting();
        return Status::WriteFailed;
    }
    return file.commit() ? Status::Ok : Status::WriteFailed;
}

bool readRomImage(const QString &path, QByteArray *image)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    qDebug("%lld", static_cast<long long>(fileSize));
    const qint64 wanted = std::min<qint64>(fileSize, CROM2716::imageSize);
    *image = readUpTo(file, wanted);
    return image->size() == wanted;
}

}
