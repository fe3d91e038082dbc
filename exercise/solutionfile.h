// A student's file as an exercise solution: assembly source (.asm, .s,
// assembled in-process by the project's assembler), S-records or Intel HEX
// (told by their content, with the .sym file beside them for labels when
// there is one), or raw binary written FILE@ADDR.
//
// What goes wrong is the solution's problem, in French for the student:
// "ne s'assemble pas : ligne 8 : ...", a loader's fault, bytes outside
// the RAM.
#pragma once

#include "exercisecheck.h"

#include <string>

namespace exercise {

// A solution file larger than this is refused before it is read.
constexpr std::size_t maxSolutionSize = 1024 * 1024;

Solution loadSolution(const std::string &argument);

// The assembler's result for a source text as a program (used for .asm
// files and by tests that write their solutions inline). `name` is the
// file name the messages give.
Solution assembleSolution(const std::string &name, const std::string &source);

}
