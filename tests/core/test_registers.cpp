// The register description every part reads: checked against the 6809's own
// postbyte encodings, so a slip in the one table shows here rather than as a
// wrong TFR, a wrong listing and a wrong assembly all agreeing with each other.
#include "registers6809.h"
#include "traceline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using registers6809::Register;

// TFR/EXG postbyte nibbles: 0-5 the 16-bit registers, 8-11 the 8-bit ones,
// the rest undefined.
TEST(RegisterDescription, TransferCodes)
{
    const char *const names[16] = {"D", "X", "Y", "U", "S", "PC", nullptr, nullptr,
                                   "A", "B", "CC", "DP", nullptr, nullptr, nullptr, nullptr};
    for (int code = 0; code < 16; ++code) {
        SCOPED_TRACE(code);
        const registers6809::Description *r = registers6809::fromTransferCode(code);
        if (!names[code]) {
            EXPECT_EQ(r, nullptr);
            EXPECT_FALSE(registers6809::transfersWord(code)) << "an undefined code moves one byte";
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->name, names[code]);
        EXPECT_EQ(r->bits, code < 8 ? 16 : 8);
        EXPECT_EQ(registers6809::transfersWord(code), code < 8);
        EXPECT_EQ(r->hexDigits(), code < 8 ? 4 : 2);
        EXPECT_EQ(registers6809::fromName(r->name), r);
    }
    EXPECT_EQ(registers6809::fromName("PCR"), nullptr);
    EXPECT_EQ(registers6809::fromName("x"), nullptr) << "names are matched in upper case";
}

// PSH/PUL postbytes, from bit 0 up: CC A B DP X Y, the other stack's
// pointer, PC. D is A and B together.
TEST(RegisterDescription, StackLists)
{
    const struct
    {
        bool userStack;
        const char *names; // bit 0 first
    } stacks[] = {{false, "CC A B DP X Y U PC"}, {true, "CC A B DP X Y S PC"}};
    for (const auto &stack : stacks) {
        std::string names;
        for (int bit = 0; bit < 8; ++bit) {
            const Register r = registers6809::stackListRegister(bit, stack.userStack);
            names += std::string(bit ? " " : "") + registers6809::describe(r).name;
            EXPECT_EQ(registers6809::describe(r).stackBits, 1 << bit) << names;
            EXPECT_NE(r, registers6809::stackPointer(stack.userStack)) << "a list never names its own pointer";
        }
        EXPECT_EQ(names, stack.names);
    }
    EXPECT_EQ(registers6809::describe(Register::D).stackBits,
              registers6809::describe(Register::A).stackBits | registers6809::describe(Register::B).stackBits);
}

// Values read and written by register, and written out at each register's
// width: D is A high and B low, an 8-bit register keeps the low byte.
TEST(RegisterDescription, ValuesAndTheirText)
{
    DebugRegisters r;
    registers6809::setIn(r, Register::D, 0x12AB);
    EXPECT_EQ(r.A, 0x12);
    EXPECT_EQ(r.B, 0xAB);
    registers6809::setIn(r, Register::DP, 0x1FE);
    registers6809::setIn(r, Register::X, 0x0C);
    registers6809::setIn(r, Register::PC, 0xE000);
    EXPECT_EQ(registers6809::valueIn(r, Register::D), 0x12ABu);
    EXPECT_EQ(registers6809::valueIn(r, Register::DP), 0xFEu);

    constexpr Register order[] = {Register::PC, Register::A, Register::DP, Register::X, Register::D};
    char text[64];
    *registers6809::writeAssignments(text, r, order, ", ") = '\0';
    EXPECT_STREQ(text, "PC=E000, A=12, DP=FE, X=000C, D=12AB");
}

}
