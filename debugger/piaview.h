// The PIA as the debugger shows it: both ports' registers, the keypad rows
// as a port A read would return them (a pressed key a 0 bit), and the six
// digit latches with the character each one shows. Built from the chip's
// fields, never through a read: looking must not consume a key.
#pragma once

#include <string>

class CMC6821;

std::string piaViewText(const CMC6821 &pia);
