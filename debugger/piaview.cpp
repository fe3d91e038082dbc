/*
 * Formats the fields of the chip as lines of text for the debugger, keeping no state of its own.
 */
#include "piaview.h"
#include "hexnumber.h"

#include "segmentfont.h"
#include "mc6821.h"


namespace {
std::string hex2(unsigned value) { return hexnumber::byte(uint8_t(value)); }
}

std::string piaViewText(const CMC6821 &pia)
{
    std::string text;
    // "out" masks the output register with the direction register, so input lines show as 0: OR F5
    // with DDR 0F gives 05.
    text += "Port A  OR " + hex2(pia.ora) + "  DDR " + hex2(pia.ddra) + "  CR " + hex2(pia.cra) + "  out "
            + hex2(pia.ora & pia.ddra) + "\n";
    text += "Port B  OR " + hex2(pia.orb) + "  DDR " + hex2(pia.ddrb) + "  CR " + hex2(pia.crb) + "  out "
            + hex2(pia.orb & pia.ddrb) + "  in " + hex2(pia.inputB) + "\n";
    // The low four bits of port B select a keypad row or a digit; digits are numbered from 1 in
    // the text.
    const unsigned select = pia.orb & 0x0F;
    text += "Select  " + std::to_string(select);
    if (select < CMC6821::keyRowCount)
        text += " (keypad row " + std::to_string(select) + ")\n";
    else if (select < CMC6821::firstDigitSelect + CMC6821::digitCount)
        text += " (digit " + std::to_string(select - CMC6821::firstDigitSelect + 1) + ")\n";
    else
        text += " (nothing)\n";
    text += "Keypad ";
    // keyRow holds a pressed key as 1, so it is inverted: 01 shows as FE. The cast drops the upper
    // bits that ~ sets after promotion to int.
    for (int r = 0; r < CMC6821::keyRowCount; ++r)
        text += " row" + std::to_string(r) + " " + hex2(uint8_t(~pia.keyRow[r]));
    text += "\nDigits ";
    for (int d = 0; d < CMC6821::digitCount; ++d)
        text += " " + hex2(pia.digit[d]) + " '" + shapeCharacter(pia.digit[d]) + "'";
    text += '\n';
    return text;
}
