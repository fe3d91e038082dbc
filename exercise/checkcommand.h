// tarrarun --check EXERCISE.toml SOLUTION...: every case of an exercise on
// each solution, one line per case and a summary table, or the table as CSV
// and the results as JSON for a gradebook.
//
//   --csv[=FILE]   the summary table as CSV (on standard output, or FILE)
//   --json[=FILE]  {"solutions": [{"file", "points", "max_points", "cases":
//                  [{"name", "passed", "hidden", "points", "reason"}]}]}
//   -j N           N solutions at a time (default 1)
//
// Exit status: 0 every case of every solution passed, 1 some case failed,
// 2 bad arguments or a bad exercise file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace exercise {

// `arguments` are those after the program's name, --check among them.
int runCheckCommand(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

// The usage text of the check mode.
extern const char *const checkUsage;

}
