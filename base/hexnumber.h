// Hexadecimal numbers as users type them and as every view writes them.
//
// The one rule for typed numbers, in every field, file command and tool
// option that takes an address or a byte: one or more hexadecimal digits,
// either case, optionally after one "$" (the assembler's own prefix, as the
// listing shows addresses) or one "0x" (as C and most tools write them; the
// assembler takes both); blanks before and after are ignored. Nothing else:
// no sign, no blank inside, no prefix without digits. The value must fit the field
// (FFFF for an address, FF for a byte); leading zeros are allowed.
//
// Written numbers are upper case, zero-padded to the width of the value:
// two digits for a byte, four for an address.
//
// Plain C++, so the machine's services, the tools and the windows share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hexnumber {

// The value of one hexadecimal digit, either case; -1 for any other character.
int digitValue(char c);

// Whether `text` follows the rule, whatever its value.
bool isWellFormed(std::string_view text);

// Reads `text` by the rule above; false (and *value untouched) when it does
// not follow it or the value exceeds `limit`.
bool parse(std::string_view text, uint32_t limit, uint32_t *value);

// An address (0000-FFFF) or a byte (00-FF) by the same rule.
bool parseAddress(std::string_view text, uint16_t *address);
bool parseByte(std::string_view text, uint8_t *byte);

// An address as the tools take it: a number by the rule above, or else the
// name of a symbol (a letter, "_" or "." first, then letters, digits, "_",
// "." or "$"), left to the caller to look up. A word that reads as a number
// is the number: "ADD" is 0ADD, whatever symbols there are. Blanks around
// are ignored. Returns false when the text is neither (a number over FFFF,
// a stray character, nothing).
enum class AddressWord { Number, Name };
bool parseAddressOrName(std::string_view text, uint16_t *address, std::string *name, AddressWord *kind);

// `value` in upper-case hexadecimal, zero-padded to `digits`.
std::string format(uint32_t value, int digits);
// The same `digits` characters written at `out` (no terminating NUL), for a
// caller that builds a line without a string per number; returns the end.
char *write(char *out, uint32_t value, int digits);
// `value` with as many digits as it needs, at least `digits`: an address
// read from a file that may run past 16 bits ("12345").
std::string formatAtLeast(uint32_t value, int digits);
inline std::string byte(uint8_t value) { return format(value, 2); }
inline std::string word(uint16_t value) { return format(value, 4); }

} // namespace hexnumber
