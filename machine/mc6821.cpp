/*
 * Models a two-port parallel interface and the board wiring behind it. Processor accesses enter
 * through read and write, where control bit 2 chooses between data and direction; level changes
 * enter through four setters that share one set of edge logic. The low bits last written to port B
 * decide whether a port A access touches a keypad row, a digit latch or the plain port. peek
 * follows read's choices without its side effects, so the two must change together.
 */
#include "mc6821.h"

namespace {
constexpr uint8_t dataSelect = 0x04;   // control bit 2: offset 0/1 reach the data register
constexpr uint8_t flagsMask = 0xC0;    // control bits 6 and 7: read-only interrupt flags
constexpr uint8_t flagLineOne = 0x80;
constexpr uint8_t flagLineTwo = 0x40;
constexpr uint8_t selectMask = 0x0F;   // port B bits 0-3: keypad row or display digit
}

CMC6821::CMC6821(uint16_t base) : CComponent(base, 4) {}

void CMC6821::reset()
{
    signalsMayChange();
    for (uint8_t &row : keyRow)
        row = 0;
    for (uint8_t &latch : digit)
        latch = 0;
    digitWritten = 0;
    ora = ddra = cra = 0;
    orb = ddrb = crb = 0;
    inputA = inputB = 0;
    // With the stored levels at 0, a first high level counts as a rising edge, but a first low
    // level is no falling edge.
    ca1 = ca2 = cb1 = cb2 = 0;
    ca2Out = cb2Out = 0;
    irqA = irqB = 0;
}

uint8_t CMC6821::read(uint16_t address)
{
    signalsMayChange(); // a data read clears the interrupt flags
    switch (offsetOf(address)) {
    case 0: {
        if (!(cra & dataSelect))
            return ddra;
        cra &= uint8_t(~flagsMask);
        irqA = 0;
        // The latch itself selects the row, whatever ddrb holds. With orb = $02 and keyRow[2] =
        // $05 this read returns $FA, and a second read with no new press returns $FF.
        const unsigned select = orb & selectMask;
        if (select < keyRowCount) {
            // The keypad matrix drives the port: a pressed key pulls its
            // column low. Reading consumes the row.
            const uint8_t row = keyRow[select];
            keyRow[select] = 0;
            ++keypadReads;
            return uint8_t(~row);
        }
        // ddra picks the source of each bit: ora = $A5, ddra = $F0 and inputA = $3C give $A0 | $0C
        // = $AC.
        return uint8_t((ora & ddra) | (inputA & ~ddra));
    }
    case 1:
        if (!(crb & dataSelect))
            return ddrb;
        crb &= uint8_t(~flagsMask);
        irqB = 0;
        return uint8_t((orb & ddrb) | (inputB & ~ddrb));
    case 2:
        return cra;
    default:
        return crb;
    }
}

uint8_t CMC6821::peek(uint16_t address)
{
    switch (offsetOf(address)) {
    case 0: {
        if (!(cra & dataSelect))
            return ddra;
        const unsigned select = orb & selectMask;
        if (select < keyRowCount)
            return uint8_t(~keyRow[select]);
        return uint8_t((ora & ddra) | (inputA & ~ddra));
    }
    case 1:
        return (crb & dataSelect) ? uint8_t((orb & ddrb) | (inputB & ~ddrb)) : ddrb;
    case 2:
        return cra;
    default:
        return crb;
    }
}

void CMC6821::write(uint16_t address, uint8_t value)
{
    signalsMayChange();
    switch (offsetOf(address)) {
    case 0: {
        if (!(cra & dataSelect)) {
            ddra = value;
            return;
        }
        ora = value;
        outA = uint8_t(value & ddra);
        // Port B must select the digit before this write, as a later change of selection latches
        // nothing. Select 5 stores into digit[1] and sets bit 1 of digitWritten.
        const unsigned select = orb & selectMask;
        if (select >= firstDigitSelect && select < firstDigitSelect + digitCount) {
            digit[select - firstDigitSelect] = outA;
            digitWritten = uint8_t(digitWritten | (1u << (select - firstDigitSelect)));
        }
        return;
    }
    case 1:
        if (!(crb & dataSelect)) {
            ddrb = value;
            return;
        }
        orb = value;
        outB = uint8_t(value & ddrb);
        if ((crb & 0x30) == 0x20) // CB2 output, handshake: a port B write pulls it low
            cb2Out = 0;
        return;
    case 2:
        writeControl(cra, ca2Out, value);
        return;
    default:
        writeControl(crb, cb2Out, value);
        return;
    }
}

void CMC6821::writeControl(uint8_t &control, uint8_t &lineTwoOut, uint8_t value)
{
    // A control write keeps the flags as they are: control $80 with value $7C becomes $BC.
    control = uint8_t((control & flagsMask) | (value & 0x3F));
    if ((value & 0x38) == 0x30)
        lineTwoOut = 0;
    else if ((value & 0x38) == 0x38)
        lineTwoOut = 1;
}

uint8_t CMC6821::lineTwoOutput(uint8_t control, uint8_t lineTwoOut)
{
    if ((control & 0x30) == 0x20) // output in handshake mode
        return 0;
    return lineTwoOut;
}

// A repeated level is no edge: stored 1 with level 1 gives false for either direction.
bool CMC6821::isActiveEdge(bool risingEdge, uint8_t stored, uint8_t level)
{
    if (risingEdge)
        return level != 0 && stored != 1;
    return level == 0 && stored == 1;
}

void CMC6821::lineOne(uint8_t &control, uint8_t &stored, uint8_t &lineTwoOut, uint8_t &irq, uint8_t level)
{
    if (isActiveEdge(control & 0x02, stored, level)) {
        control |= flagLineOne;
        if ((control & 0x38) == 0x20) // handshake output restored by line 1
            lineTwoOut = 1;
    }
    if (control & 0x01)
        irq = (control & flagLineOne) ? 1 : 0;
    // Stored last, because the edge test above compares against the previous level.
    stored = level;
}

void CMC6821::lineTwo(uint8_t &control, uint8_t &stored, uint8_t &irq, uint8_t level)
{
    if (isActiveEdge(control & 0x10, stored, level))
        control |= flagLineTwo;
    if (control & 0x08)
        irq = (control & flagLineTwo) ? 1 : 0;
    stored = level;
}

void CMC6821::setCA1(uint8_t level)
{
    signalsMayChange();
    lineOne(cra, ca1, ca2Out, irqA, level);
}
void CMC6821::setCB1(uint8_t level)
{
    signalsMayChange();
    lineOne(crb, cb1, cb2Out, irqB, level);
}
void CMC6821::setCA2(uint8_t level)
{
    signalsMayChange();
    lineTwo(cra, ca2, irqA, level);
}
void CMC6821::setCB2(uint8_t level)
{
    signalsMayChange();
    lineTwo(crb, cb2, irqB, level);
}
