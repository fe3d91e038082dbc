// Pieces of the windows' French messages that several commands share.
#pragma once

#include "hexnumber.h"
#include "language.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace messagetext {

// The context of these texts in the translations.
class MessageText
{
    Q_DECLARE_TR_FUNCTIONS(MessageText)
};

// "2048", "32 768", "1 048 576": numbers of five digits or more have their
// thousands grouped, by a blank as French writes them or by a comma in
// English ("32,768"); shorter ones read well as they are (a RAM of 2048
// bytes, an address count).
inline QString groupedNumber(qint64 value)
{
    const QChar separator = language::current() == QLatin1String("en") ? QLatin1Char(',') : QLatin1Char(' ');
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() > 4)
        for (int i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, separator);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// `value` as hexnumber writes it, `digits` wide (eight at most). The
// registers and fields are refreshed after every step: no std::string on
// the way.
inline QString hex(uint32_t value, int digits)
{
    char text[8];
    return QString::fromLatin1(text, int(hexnumber::write(text, value, digits < 8 ? digits : 8) - text));
}

inline QString hex4(uint32_t value)
{
    return hex(value & 0xFFFF, 4);
}

// "Adresse invalide !" with, on a second line, why and the range the field
// takes.
inline QString noAddressTyped(uint32_t first, uint32_t last)
{
    return MessageText::tr("Adresse invalide !\nAucune adresse n'a été tapée ; adresses valides : de %1 à %2.")
        .arg(hex4(first), hex4(last));
}

// `value` as typed (upper case), or as four digits when it fits in them.
inline QString addressOutOfRange(const QString &value, uint32_t first, uint32_t last)
{
    return MessageText::tr("Adresse invalide !\n%1 est hors de la plage permise : de %2 à %3.")
        .arg(value, hex4(first), hex4(last));
}

inline QString notHexadecimal(const QString &typed, uint32_t first, uint32_t last)
{
    return MessageText::tr("Adresse invalide !\n« %1 » n'est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; "
                          "adresses valides : de %2 à %3.")
        .arg(typed, hex4(first), hex4(last));
}

}
