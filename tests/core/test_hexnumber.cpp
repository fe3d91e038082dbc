// The one rule for typed hexadecimal numbers, and the one way they are written.
#include "hexnumber.h"

#include <gtest/gtest.h>

namespace {

// The value counts only when valid is true. Refused rows carry a 0 there that the test never
// compares.
struct TypedCase
{
    const char *text;
    bool valid;
    uint32_t value;
};

class TypedHex : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedHex, FollowsTheOneRule)
{
    const TypedCase c = GetParam();
    // A marker that no row parses to. If a refused text still wrote to the output, the marker
    // would be gone and the second check would fail.
    uint32_t value = 0xDEAD;
    EXPECT_EQ(hexnumber::parse(c.text, 0xFFFFFFFF, &value), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(value, c.valid ? c.value : 0xDEAD) << '"' << c.text << '"';
    EXPECT_EQ(hexnumber::isWellFormed(c.text), c.valid) << '"' << c.text << '"';
}

// Blanks around the number are dropped and one prefix is accepted, $ or 0x in either case, but
// digits must follow it directly. So " $e01a " gives 0xE01A, while "$ 1F" and "$0x1F" are refused.
INSTANTIATE_TEST_SUITE_P(HexNumber, TypedHex, testing::Values(
    TypedCase{"100", true, 0x100}, TypedCase{"7f0", true, 0x7F0}, TypedCase{"E000", true, 0xE000},
    TypedCase{"0", true, 0}, TypedCase{"00000010", true, 0x10}, TypedCase{"$1F", true, 0x1F},
    TypedCase{" 1F", true, 0x1F}, TypedCase{"1F\t ", true, 0x1F}, TypedCase{" $e01a ", true, 0xE01A},
    TypedCase{"", false, 0}, TypedCase{"   ", false, 0}, TypedCase{"$", false, 0}, TypedCase{"$$1", false, 0},
    TypedCase{"g1", false, 0}, TypedCase{"-1", false, 0}, TypedCase{"+1F", false, 0},
    TypedCase{"0x1F", true, 0x1F}, TypedCase{" 0X0100 ", true, 0x100}, TypedCase{"0x", false, 0},
    TypedCase{"$0x1F", false, 0}, TypedCase{"0x$1F", false, 0}, TypedCase{"0x 1F", false, 0},
    TypedCase{"x1F", false, 0}, TypedCase{"1 0", false, 0}, TypedCase{"$ 1F", false, 0},
    TypedCase{"1F$", false, 0}));

TEST(HexNumber, TheValueMustFitTheField)
{
    uint16_t address = 0x1234;
    EXPECT_TRUE(hexnumber::parseAddress("FFFF", &address));
    EXPECT_EQ(address, 0xFFFF);
    EXPECT_TRUE(hexnumber::parseAddress("0000FFFF", &address)) << "leading zeros are allowed";
    // 0x10000 is one more than sixteen bits hold. Cut to the field's width it would become 0, so
    // it must be refused, not shortened.
    EXPECT_FALSE(hexnumber::parseAddress("10000", &address));
    EXPECT_EQ(address, 0xFFFF) << "a refused text leaves the value";
    uint8_t byte = 0;
    EXPECT_TRUE(hexnumber::parseByte("$ff", &byte));
    EXPECT_EQ(byte, 0xFF);
    EXPECT_FALSE(hexnumber::parseByte("100", &byte));
    uint32_t wide = 0;
    EXPECT_FALSE(hexnumber::parse("FFFFFFFFF", 0xFFFFFFFF, &wide)) << "more than 32 bits";
    // The leading 1 is pushed out of even a 64-bit accumulator, which would leave 0, a value
    // within the limit. The range therefore has to be checked while digits are added, not only at
    // the end.
    EXPECT_FALSE(hexnumber::parse("1000000000000000000000000", 0xFFFFFFFF, &wide)) << "no overflow into range";
}

TEST(HexNumber, WrittenUpperCaseZeroPadded)
{
    EXPECT_EQ(hexnumber::byte(0x0A), "0A");
    EXPECT_EQ(hexnumber::word(0xBEEF), "BEEF");
    EXPECT_EQ(hexnumber::word(0x7), "0007");
    // The value needs five digits. The width of 4 keeps the lowest four, so the leading 1 is
    // dropped.
    EXPECT_EQ(hexnumber::format(0x12345, 4), "2345") << "only the digits asked for";
}

} // namespace
