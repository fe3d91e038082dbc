// Building well-formed records in tests, so that a table of cases states
// only what matters to it (the checksums are computed, not copied).
#pragma once

#include <QByteArray>

#include <string>

namespace records {

// "S<type><count><body><checksum>" for a body given in hex digits
// (address then data).
inline std::string s(char type, const std::string &bodyHex)
{
    const QByteArray body = QByteArray::fromHex(QByteArray::fromStdString(bodyHex));
    unsigned sum = unsigned(body.size() + 1);
    for (char c : body)
        sum += uint8_t(c);
    QByteArray line = "S";
    line += type;
    line += QByteArray(1, char(body.size() + 1)).toHex().toUpper();
    line += body.toHex().toUpper();
    line += QByteArray(1, char(~sum & 0xFF)).toHex().toUpper();
    return line.toStdString() + "\n";
}

// ":<length><address><type><data><checksum>"
inline std::string hex(unsigned type, unsigned address, const std::string &dataHex)
{
    const QByteArray data = QByteArray::fromHex(QByteArray::fromStdString(dataHex));
    QByteArray bytes;
    bytes += char(data.size());
    bytes += char(address >> 8);
    bytes += char(address);
    bytes += char(type);
    bytes += data;
    unsigned sum = 0;
    for (char c : bytes)
        sum += uint8_t(c);
    bytes += char((0x100 - (sum & 0xFF)) & 0xFF);
    return ":" + bytes.toHex().toUpper().toStdString() + "\n";
}

}
