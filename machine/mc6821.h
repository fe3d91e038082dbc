// CMC6821: the board's peripheral interface adapter (a Motorola 6821).
//
// Registers, by offset from the chip's base (the board's wiring, not the
// datasheet's order): 0 port A data or DDRA, 1 port B data or DDRB, 2 CRA,
// 3 CRB. Bit 2 of a control register selects data (1) or direction (0) for
// its port. Bits 6 and 7 of a control register are the interrupt flags of
// control lines 2 and 1: only the line logic sets them and only a data read
// clears them.
//
// The passive parts of the board's wiring live here too:
//  - port B bits 0-3 select a keypad row (0-3) or a display digit (4-9);
//  - with a row selected, a port A data read returns that keypad row, a
//    pressed key as a 0 bit, and clears the row: a click is read exactly once;
//  - a port A data write while a digit is selected is latched for that digit,
//    so the display can be redrawn from six latches at any time;
//  - port B bit 6 is the cassette output, bit 7 the cassette input.
//
// Reset state: every register, latch, line level and flag 0 (both ports
// inputs, offsets 0 and 1 reaching the direction registers). outA and outB
// are left alone: nothing reads them before outputA/outputB or a data write
// sets them. The control lines are not wired on the board, so no interrupt
// is ever raised there, but their edge and flag logic is modelled.
#pragma once

#include "component.h"

#include <cstdint>

class CMC6821 : public CComponent
{
public:
    static constexpr int keyRowCount = 4;
    static constexpr int digitCount = 6;
    static constexpr int firstDigitSelect = 4;

    explicit CMC6821(uint16_t base);

    void reset();

    bool isSelected(uint16_t address) const override { return inWindow(address); }
    // A data read has side effects: it consumes a keypad row and clears the
    // port's interrupt flags.
    uint8_t read(uint16_t address) override;
    // The same value with no key consumed and no flag cleared.
    uint8_t peek(uint16_t address) override;
    void write(uint16_t address, uint8_t value) override;
    bool interruptRequest() const override { return irqA != 0 || irqB != 0; }
    uint8_t *storage() override { return &ora; }

    uint8_t outputA() { return outA = uint8_t(ora & ddra); }
    uint8_t outputB() { return outB = uint8_t(orb & ddrb); }
    void setInputA(uint8_t value) { inputA = value; }
    void setInputB(uint8_t value) { inputB = value; }

    void setCA1(uint8_t level);
    void setCA2(uint8_t level);
    void setCB1(uint8_t level);
    void setCB2(uint8_t level);
    uint8_t ca2Output() const { return lineTwoOutput(cra, ca2Out); }
    uint8_t cb2Output() const { return lineTwoOutput(crb, cb2Out); }

    uint8_t keyRow[keyRowCount] = {};
    uint8_t digit[digitCount] = {};
    // Bit i set once digit i has been latched since reset: a digit the
    // program never wrote stays dark on the board, whatever its latch holds.
    uint8_t digitWritten = 0;
    // Port A data reads made with a keypad row selected, pressed key or not:
    // how a key script sees that the machine is looking at its keypad.
    uint64_t keypadReads = 0;

    // The register block; storage() points at its first byte.
    uint8_t ora = 0;
    uint8_t ddra = 0;
    uint8_t cra = 0;
    uint8_t orb = 0;
    uint8_t ddrb = 0;
    uint8_t crb = 0;
    uint8_t inputA = 0;
    uint8_t inputB = 0;
    uint8_t outA = 0;
    uint8_t outB = 0;
    uint8_t ca1 = 0;
    uint8_t ca2 = 0;
    uint8_t cb1 = 0;
    uint8_t cb2 = 0;
    uint8_t ca2Out = 0;
    uint8_t cb2Out = 0;
    uint8_t irqA = 0;
    uint8_t irqB = 0;

    // The board's count from which it looks at the chip's outputs and
    // interrupt request again; every access and line change pulls it down
    // so the look comes after the current instruction. Null for none.
    int64_t *signalHorizon = nullptr;

private:
    void signalsMayChange()
    {
        if (signalHorizon)
            *signalHorizon = INT64_MIN;
    }
    static bool isActiveEdge(bool risingEdge, uint8_t stored, uint8_t level);
    static void lineOne(uint8_t &control, uint8_t &stored, uint8_t &lineTwoOut, uint8_t &irq, uint8_t level);
    static void lineTwo(uint8_t &control, uint8_t &stored, uint8_t &irq, uint8_t level);
    static void writeControl(uint8_t &control, uint8_t &lineTwoOut, uint8_t value);
    static uint8_t lineTwoOutput(uint8_t control, uint8_t lineTwoOut);
};
