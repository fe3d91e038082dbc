#include "rom2716.h"

#include <QFile>

#include <algorithm>
#include <cstring>

CROM2716::CROM2716(uint16_t base) : CComponent(base, imageSize)
{
    std::memset(image, 0xFF, sizeof image);
}

bool CROM2716::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 2048 bytes matter; reading just those keeps a huge file
    // chosen by mistake from being pulled into memory whole.
    const qint64 fileSize = file.size();
    qDebug("%lld", static_cast<long long>(fileSize));
    const QByteArray content = file.read(imageSize);
    // A read that stopped short, or failed outright (a file that opens but
    // refuses to be read reports a size of 0): do not run half an image.
    if (content.size() < std::min<qint64>(fileSize, imageSize) || file.error() != QFileDevice::NoError)
        return false;
    loadImage(reinterpret_cast<const uint8_t *>(content.constData()), content.size());
    return true;
}

void CROM2716::loadImage(const uint8_t *data, int length)
{
    const int n = std::clamp(length, 0, imageSize);
    if (n > 0)
        std::memcpy(image, data, size_t(n));
}
