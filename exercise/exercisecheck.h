// Checking a program against an exercise: every case run from the same
// fresh machine, its end detected, its expectations compared, and a reason
// a student understands (in French, the language of the course) for each
// case that fails.
//
// A case, step by step (CCaseBoard does the machine's part):
//   1. the board reset with the RAM holding `ram_fill`, the monitor's cold
//      start run until it waits for a key;
//   2. the program's bytes, then the case's `memory` lines, written;
//   3. the monitor's saved registers set: PC to `start`, the case's
//      `registers`; with end = "rts" a return address pushed below S;
//   4. Cnt pressed: the monitor starts the program as it would for a
//      student; the cycles are counted from the program's first instruction;
//   5. the run ends by the exercise's `end`: the program's SWI (the
//      registers are those of the program, taken before the SWI), its
//      return, the arrival at an address, or `max_cycles` for "limit".
//      Reaching `max_cycles` otherwise, an illegal instruction, or (with
//      "rts" or an address) a SWI fail the case;
//   6. expected memory, registers and display compared.
//
// Plain C++: programs come in as bytes, results go out as values and texts.
#pragma once

#include "exercisefile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CCaseBoard;

namespace exercise {

struct ProgramBlock
{
    uint16_t address = 0;
    std::vector<uint8_t> bytes;
};

// A program ready to be put in memory.
struct Program
{
    std::vector<ProgramBlock> blocks;
    bool hasStart = false;
    uint16_t start = 0;
    std::map<std::string, uint16_t> symbols; // its labels, for `start`, `end` and memory lines
};

// A student's file: the program, or why there is none (in French: "ne
// s'assemble pas : ligne 8 : ..."), which then fails every case.
struct Solution
{
    std::string file;
    bool ready = false;
    std::string problem;        // in French, for the window
    std::string problemEnglish; // the same in English, for the tools
    Program program;
};

struct CaseResult
{
    std::string name;
    bool passed = false;
    bool hidden = false;
    int points = 0;    // earned
    int maxPoints = 0; // the case's points
    // Why it failed, in French and in English; for a hidden case only
    // that it failed.
    std::string reason;
    std::string reasonEnglish;
};

struct SolutionResult
{
    std::string file;
    std::vector<CaseResult> cases;
    int passedCount() const;
    int points() const;
    int maxPoints() const;
    bool allPassed() const { return passedCount() == int(cases.size()); }
};

// The reason of a hidden case that failed: nothing that gives its values.
extern const char *const hiddenFailure;
extern const char *const hiddenFailureEnglish;

// A reason in the window's French and the tools' English.
struct Words
{
    std::string french;
    std::string english;
};

// Steps 1 to 4 on `machine`: the case set up and the program started, the
// processor before its first instruction at `start`. False with the reason
// when the case cannot be set up. The window uses it to show a case in the
// debugger, on its own board.
bool setUpCase(const Exercise &exercise, const Case &entry, const Program &program, CCaseBoard &machine,
               Words *why);

// Runs one case on a program that is there.
CaseResult runCase(const Exercise &exercise, const Case &entry, const Program &program);

// Every case of the exercise on the solution (each fails with the
// solution's problem when it has no program).
SolutionResult check(const Exercise &exercise, const Solution &solution);

}
