#include "piaview.h"

#include "segmentfont.h"
#include "mc6821.h"

namespace {
QString hex2(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}
}

QString piaViewText(const CMC6821 &pia)
{
    QString text;
    text += QStringLiteral("Port A  OR %1  DDR %2  CR %3  out %4\n")
                .arg(hex2(pia.ora), hex2(pia.ddra), hex2(pia.cra), hex2(pia.ora & pia.ddra));
    text += QStringLiteral("Port B  OR %1  DDR %2  CR %3  out %4  in %5\n")
                .arg(hex2(pia.orb), hex2(pia.ddrb), hex2(pia.crb), hex2(pia.orb & pia.ddrb), hex2(pia.inputB));
    const unsigned select = pia.orb & 0x0F;
    text += QStringLiteral("Select  %1").arg(select);
    if (select < CMC6821::keyRowCount)
        text += QStringLiteral(" (keypad row %1)\n").arg(select);
    else if (select < CMC6821::firstDigitSelect + CMC6821::digitCount)
        text += QStringLiteral(" (digit %1)\n").arg(select - CMC6821::firstDigitSelect + 1);
    else
        text += QStringLiteral(" (nothing)\n");
    text += QStringLiteral("Keypad ");
    for (int r = 0; r < CMC6821::keyRowCount; ++r)
        text += QStringLiteral(" row%1 %2").arg(r).arg(hex2(uint8_t(~pia.keyRow[r])));
    text += QStringLiteral("\nDigits ");
    for (int d = 0; d < CMC6821::digitCount; ++d)
        text += QStringLiteral(" %1 '%2'").arg(hex2(pia.digit[d])).arg(QLatin1Char(shapeCharacter(pia.digit[d])));
    text += QLatin1Char('\n');
    return text;
}
