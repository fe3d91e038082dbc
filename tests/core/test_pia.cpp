// The 6821 as wired on the board: register map, keypad rows, digit latches,
// control registers and the control-line interrupt logic.
#include "mc6821.h"

#include <gtest/gtest.h>

namespace {

class Pia : public ::testing::Test
{
protected:
    Pia() : pia(0xA004)
    {
        pia.setMask(0xE007);
        pia.reset();
    }
    CMC6821 pia;
};

TEST_F(Pia, ResetLeavesDirectionRegistersSelectedAndNoInterrupt)
{
    pia.ddra = 0x55;
    pia.reset();
    EXPECT_EQ(pia.read(0xA004), 0x00);
    EXPECT_FALSE(pia.interruptRequest());
    EXPECT_EQ(pia.storage(), &pia.ora);
}

TEST_F(Pia, RegisterMapAndMirrors)
{
    pia.write(0xA006, 0x04); // CRA: data
    pia.write(0xB007, 0x04); // CRB through a mirror
    EXPECT_EQ(pia.cra, 0x04);
    EXPECT_EQ(pia.crb, 0x04);
    EXPECT_TRUE(pia.isSelected(0xA00C));
    EXPECT_TRUE(pia.isSelected(0xBFFF));
    EXPECT_FALSE(pia.isSelected(0xA000));
    EXPECT_FALSE(pia.isSelected(0xC004));
    pia.ddrb = 0xFF;
    pia.write(0xA00D, 0x33); // port B through 0xA00D
    EXPECT_EQ(pia.orb, 0x33);
}

TEST_F(Pia, KeypadRowReadsOnceAsActiveLow)
{
    pia.cra = 0x04;
    pia.orb = 0x02;
    pia.keyRow[2] = 0x20;
    pia.ora = 0xAA;
    pia.ddra = 0x0F;
    pia.inputA = 0x33; // none of these reach the port while a row is selected
    EXPECT_EQ(pia.read(0xA004), 0xDF);
    EXPECT_EQ(pia.keyRow[2], 0);
    EXPECT_EQ(pia.read(0xA004), 0xFF);
}

TEST_F(Pia, PortAMixesOutputsAndInputsWhenNoRowSelected)
{
    pia.cra = 0x04;
    pia.orb = 0x0A; // select 10: neither a row nor a digit
    pia.ora = 0xF0;
    pia.ddra = 0x3C;
    pia.inputA = 0x0F;
    EXPECT_EQ(pia.read(0xA004), (0xF0 & 0x3C) | (0x0F & ~0x3C));
}

struct LatchCase
{
    uint8_t orb;
    int digitIndex; // -1: no latch changes
};

class PiaDigitLatch : public ::testing::TestWithParam<LatchCase> {};

TEST_P(PiaDigitLatch, PortAWriteLatchesSelectedDigitOnly)
{
    CMC6821 pia(0xA004);
    pia.setMask(0xE007);
    pia.reset();
    pia.ddra = 0x7F;
    pia.cra = 0x04;
    pia.orb = GetParam().orb;
    pia.write(0xA004, 0x81);
    EXPECT_EQ(pia.ora, 0x81);
    EXPECT_EQ(pia.outA, 0x01);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pia.digit[i], i == GetParam().digitIndex ? 0x01 : 0x00) << "digit " << i;
    EXPECT_EQ(pia.digitWritten, GetParam().digitIndex < 0 ? 0 : 1 << GetParam().digitIndex);
    pia.reset();
    EXPECT_EQ(pia.digitWritten, 0);
}

INSTANTIATE_TEST_SUITE_P(Selects, PiaDigitLatch, ::testing::Values(
    LatchCase{0x04, 0}, LatchCase{0x05, 1}, LatchCase{0x09, 5},
    LatchCase{0x45, 1},   // cassette output high: still digit 5
    LatchCase{0xC8, 4},   // bits 4-7 play no part
    LatchCase{0x03, -1}, LatchCase{0x00, -1}, LatchCase{0x0A, -1}, LatchCase{0x0F, -1}));

TEST_F(Pia, ControlFlagsAreNotWritable)
{
    pia.write(0xA006, 0xFF);
    EXPECT_EQ(pia.cra, 0x3F);
    pia.cra = 0xC4;
    pia.write(0xA006, 0x00);
    EXPECT_EQ(pia.cra, 0xC0);
}

TEST_F(Pia, LineTwoOutputFromControlWrites)
{
    struct { uint8_t value; uint8_t expected; } steps[] = {{0x38, 1}, {0x30, 0}, {0x38, 1}, {0x20, 1}, {0x04, 1}};
    for (const auto &step : steps) {
        pia.write(0xA007, step.value);
        EXPECT_EQ(pia.cb2Out, step.expected) << std::hex << int(step.value);
    }
    pia.write(0xA007, 0x3C); // direct mode, bit 3 set: high
    EXPECT_EQ(pia.cb2Output(), 1);
    pia.write(0xA007, 0x24); // handshake mode: low whatever was latched
    EXPECT_EQ(pia.cb2Output(), 0);
}

TEST_F(Pia, PortBReadMixesInputsAndOutputSkipsThem)
{
    pia.ddrb = 0x7F;
    pia.crb = 0x04;
    pia.orb = 0x04;
    pia.inputB = 0x84;
    EXPECT_EQ(pia.read(0xA005), 0x84);
    EXPECT_EQ(pia.outputB(), 0x04);
    EXPECT_EQ(pia.outB, 0x04);
}

TEST_F(Pia, PortBWriteInHandshakeModePullsCB2Low)
{
    pia.write(0xA007, 0x38); // CB2 high
    pia.write(0xA007, 0x24); // handshake output, data selected
    pia.cb2Out = 1;
    pia.ddrb = 0xFF;
    pia.write(0xA005, 0x12);
    EXPECT_EQ(pia.cb2Out, 0);
    EXPECT_EQ(pia.outB, 0x12);
}

TEST_F(Pia, CA1RisingEdgeRaisesInterruptUntilDataRead)
{
    pia.cra = 0x07; // rising CA1, enabled, data selected
    pia.setCA1(0);
    EXPECT_FALSE(pia.interruptRequest());
    pia.setCA1(1);
    EXPECT_TRUE(pia.cra & 0x80);
    EXPECT_TRUE(pia.interruptRequest());
    pia.read(0xA004);
    EXPECT_FALSE(pia.cra & 0x80);
    EXPECT_FALSE(pia.interruptRequest());
    pia.setCA1(1); // still high: no edge
    EXPECT_FALSE(pia.interruptRequest());
}

TEST_F(Pia, ControlReadHasNoSideEffect)
{
    pia.cra = 0x07;
    pia.setCA1(0);
    pia.setCA1(1);
    EXPECT_EQ(pia.read(0xA006), 0x87);
    EXPECT_TRUE(pia.interruptRequest());
}

TEST_F(Pia, CB2FallingEdgeFlagsPortBOnly)
{
    pia.crb = 0x04; // falling edge, interrupt disabled
    pia.setCB2(1);
    pia.setCB2(0);
    EXPECT_EQ(pia.crb, 0x44);
    EXPECT_EQ(pia.cra, 0x00);
    EXPECT_FALSE(pia.interruptRequest()) << "bit 3 clear: the flag does not reach IRQB";
    pia.crb = 0x4C;
    pia.setCB2(0);
    EXPECT_TRUE(pia.interruptRequest());
}

TEST_F(Pia, CA1EdgeRestoresHandshakeOutput)
{
    pia.cra = 0x20 | 0x02; // CA2 output handshake, rising CA1
    pia.ca2Out = 0;
    pia.setCA1(1);
    EXPECT_EQ(pia.ca2Out, 1);
    EXPECT_FALSE(pia.interruptRequest()) << "CA1 interrupt not enabled";
}

} // namespace
