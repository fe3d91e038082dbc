// The tarrasm command line: options, reading the source, reporting errors as
// "file:line: error: message" and writing the outputs only when the whole
// assembly succeeded. Kept out of main() so tests can run it in-process.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Runs tarrasm with the arguments after the program name; returns the exit
// status (0 success, 1 any error). Help goes to `out`, errors to `err`.
int runTarrasm(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

// Parses a command-line number. Addresses and bytes are hexadecimal with or
// without a $ or 0x prefix (`hexadecimalDefault`); counts are decimal unless
// prefixed.
bool parseCommandLineNumber(const std::string &text, bool hexadecimalDefault, uint32_t &value);
