/*
 * Checks solution files against one exercise and reports the outcome as text, CSV or JSON, with an
 * exit status that scripts can test. The arguments are parsed first, then the exercise is read,
 * and a failure in either ends the run before a solution is loaded. Worker threads then fill one
 * result per solution, in the order the files were given. The formatting functions only build
 * strings from those results, and output starts once all the workers have finished.
 */
#include "checkcommand.h"

#include "exercisecheck.h"
#include "exercisefile.h"
#include "solutionfile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace exercise {

const char *const checkUsage =
    "usage: tarrarun --check EXERCISE.toml SOLUTION... [--csv[=FILE]] [--json[=FILE]] [-j N]\n"
    "  SOLUTION: FILE.asm (assembled), FILE.s19 or FILE.hex (with FILE.sym for labels), FILE.bin@ADDR\n"
    "  --csv[=FILE]   the summary table as CSV, on standard output or in FILE\n"
    "  --json[=FILE]  every case's result as JSON, on standard output or in FILE\n"
    "  -j N           check N solutions at a time\n"
    "Exit status: 0 every case passed, 1 some case failed, 2 bad arguments or exercise file.\n";

namespace {

constexpr int exitPassed = 0;
constexpr int exitFailed = 1;
constexpr int exitRefused = 2;

struct CheckOptions
{
    std::string exercisePath;
    std::vector<std::string> solutions;
    bool csv = false;
    std::string csvPath; // empty: standard output
    bool json = false;
    std::string jsonPath;
    int jobs = 1;
};

// At most four digits reach stoi, so it cannot overflow. "0" and "257" are converted and then
// refused by the range test, which means *jobs may change even when the result is false.
bool parseJobs(const std::string &text, int *jobs)
{
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    *jobs = std::stoi(text);
    return *jobs >= 1 && *jobs <= 256;
}

bool parseArguments(const std::vector<std::string> &arguments, CheckOptions *options, std::string *error,
                    bool *help)
{
    // Help is looked for before anything is parsed, so it wins over mistakes elsewhere on the
    // line. The options are then left unfilled, and the caller must test *help before using them.
    if (std::find_if(arguments.begin(), arguments.end(),
                     [](const std::string &argument) { return argument == "-h" || argument == "--help"; })
        != arguments.end()) {
        *help = true;
        return true;
    }
    bool seenCheck = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--check") {
            if (seenCheck) {
                *error = "--check is given twice";
                return false;
            }
            seenCheck = true;
            if (i + 1 >= arguments.size()) {
                *error = "--check needs an exercise file";
                return false;
            }
            // The increment consumes the path, so the next turn does not take it for a solution.
            options->exercisePath = arguments[++i];
        } else if (argument == "--csv" || argument.rfind("--csv=", 0) == 0) {
            options->csv = true;
            // "--csv=" is six characters long: "--csv=a.csv" gives "a.csv", while "--csv" and a
            // bare "--csv=" both leave the path empty.
            options->csvPath = argument.size() > 6 ? argument.substr(6) : std::string();
        } else if (argument == "--json" || argument.rfind("--json=", 0) == 0) {
            options->json = true;
            options->jsonPath = argument.size() > 7 ? argument.substr(7) : std::string();
        } else if (argument == "-j" || argument == "--jobs") {
            // `argument` still refers to the option itself after the increment, so the message
            // names "-j" or "--jobs" and not the rejected number. An option in last place fails
            // the first test, before the index moves.
            if (i + 1 >= arguments.size() || !parseJobs(arguments[++i], &options->jobs)) {
                *error = argument + " needs a number of solutions from 1 to 256";
                return false;
            }
        } else if (argument.rfind("-j", 0) == 0 && argument.size() > 2 && argument[2] != '-') {
            // The attached form: "-j8" passes "8" on.
            if (!parseJobs(argument.substr(2), &options->jobs)) {
                *error = "-j needs a number of solutions from 1 to 256";
                return false;
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            *error = "unknown option with --check: " + argument;
            return false;
        } else
            options->solutions.push_back(argument);
    }
    if (!seenCheck) {
        *error = "--check EXERCISE.toml is missing";
        return false;
    }
    if (options->solutions.empty()) {
        *error = "--check needs at least one solution file after the exercise";
        return false;
    }
    // Two formats on one stream could not be told apart by a reader. A file for either of them is
    // enough.
    if (options->csv && options->json && options->csvPath.empty() && options->jsonPath.empty()) {
        *error = "--csv and --json cannot both write to standard output; give one a file (--csv=FILE)";
        return false;
    }
    return true;
}

std::string jsonString(const std::string &text)
{
    std::string quoted = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (c < 0x20) {
                // The escape takes six characters and a terminating zero, so eight bytes are
                // enough.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                quoted += escape;
            } else
                quoted += char(c);
        }
    }
    return quoted + "\"";
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string &text)
{
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    // Inner quotes are doubled: the field 5" disk becomes "5"" disk".
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string caseLines(const SolutionResult &result)
{
    std::string text;
    for (const CaseResult &entry : result.cases) {
        text += result.file + ": " + (entry.passed ? "passed" : "FAILED") + "  " + entry.name;
        if (!entry.passed && !entry.reasonEnglish.empty())
            text += " : " + entry.reasonEnglish;
        text += "\n";
    }
    return text;
}

std::string summaryTable(const std::vector<SolutionResult> &results)
{
    // Starting from the heading's own width keeps the subtraction in `row` from wrapping below
    // zero when every file name is shorter than "solution".
    size_t width = std::string("solution").size();
    for (const SolutionResult &result : results)
        width = std::max(width, result.file.size());
    // The file column is padded to the widest name plus two spaces. The cases column is filled to
    // eight characters, so "3/5" gets five spaces; a text of eight or more still gets one, which
    // keeps the columns apart.
    auto row = [width](const std::string &file, const std::string &cases, const std::string &points) {
        std::string line = file + std::string(width - file.size() + 2, ' ');
        line += cases + std::string(cases.size() < 8 ? 8 - cases.size() : 1, ' ');
        return line + points + "\n";
    };
    std::string text = row("solution", "cases", "points");
    for (const SolutionResult &result : results)
        text += row(result.file, std::to_string(result.passedCount()) + "/" + std::to_string(result.cases.size()),
                    std::to_string(result.points()) + "/" + std::to_string(result.maxPoints()));
    return text;
}

std::string csvTable(const std::vector<SolutionResult> &results)
{
    std::string text = "solution,cases passed,cases,points,max points\n";
    // Only the file name goes through csvField(): the other columns are plain integers, which need
    // no quoting.
    for (const SolutionResult &result : results)
        text += csvField(result.file) + "," + std::to_string(result.passedCount()) + "," +
                std::to_string(result.cases.size()) + "," + std::to_string(result.points()) + "," +
                std::to_string(result.maxPoints()) + "\n";
    return text;
}

std::string jsonResults(const std::vector<SolutionResult> &results)
{
    std::string text = "{\"solutions\": [";
    for (size_t s = 0; s < results.size(); ++s) {
        const SolutionResult &result = results[s];
        // The separator precedes each element but the first, so no comma trails. The std::string
        // in the middle is needed because two character pointers cannot be added.
        text += (s ? ", " : "") + std::string("{\"file\": ") + jsonString(result.file) +
                ", \"points\": " + std::to_string(result.points()) +
                ", \"max_points\": " + std::to_string(result.maxPoints()) + ", \"cases\": [";
        for (size_t c = 0; c < result.cases.size(); ++c) {
            const CaseResult &entry = result.cases[c];
            // A hidden case keeps its name and is flagged; if it failed its run, its reason is
            // already the neutral text set by failed().
            text += (c ? ", " : "") + std::string("{\"name\": ") + jsonString(entry.name) +
                    ", \"passed\": " + (entry.passed ? "true" : "false") +
                    ", \"hidden\": " + (entry.hidden ? "true" : "false") +
                    ", \"points\": " + std::to_string(entry.points) + ", \"reason\": " + jsonString(entry.reasonEnglish) +
                    "}";
        }
        text += "]}";
    }
    return text + "]}\n";
}

// To standard output when `path` is empty; false with the reason otherwise.
bool writeOut(const std::string &path, const std::string &text, std::ostream &out, std::string *error)
{
    if (path.empty()) {
        out << text;
        return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, because buffered data may only be written now and a full disk would
    // show only here. A file that could not be opened also fails this test.
    file.close();
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

// Each worker takes the next free index and writes only that slot. The vector has its full size
// from the start, so no slot moves while threads write, and the results keep the order of `files`
// whichever solution finishes first.
std::vector<SolutionResult> checkAll(const Exercise &exercise, const std::vector<std::string> &files, int jobs)
{
    std::vector<SolutionResult> results(files.size());
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (size_t i = next++; i < files.size(); i = next++)
            results[i] = check(exercise, loadSolution(files[i]));
    };
    // The calling thread counts as one worker: 4 jobs and 2 files give two threads, of which one
    // is created in the pool.
    const int threads = int(std::min<size_t>(size_t(jobs), files.size()));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so all must be joined before it
    // returns.
    for (std::thread &thread : pool)
        thread.join();
    return results;
}

}

int runCheckCommand(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    CheckOptions options;
    std::string error;
    bool help = false;
    if (!parseArguments(arguments, &options, &error, &help)) {
        err << "tarrarun: " << error << "\n" << checkUsage;
        return exitRefused;
    }
    if (help) {
        out << checkUsage;
        return exitPassed;
    }
    Exercise exercise;
    ReadError fault;
    if (!readFile(options.exercisePath, &exercise, &fault)) {
        // The line and the key are printed only when the fault has them, as in "tarrarun:
        // ex.toml:12: key: message".
        err << "tarrarun: " << options.exercisePath << (fault.line > 0 ? ":" + std::to_string(fault.line) : "")
            << ": " << (fault.key.empty() ? "" : fault.key + ": ") << fault.message << "\n";
        return exitRefused;
    }

    const std::vector<SolutionResult> results = checkAll(exercise, options.solutions, options.jobs);

    // The readable report is dropped when CSV or JSON takes standard output, so that stream holds
    // one format. With --csv=FILE it is still printed.
    const bool textOnStdout = !(options.csv && options.csvPath.empty()) && !(options.json && options.jsonPath.empty());
    if (textOnStdout) {
        out << exercise.title << "\n";
        for (const SolutionResult &result : results)
            out << caseLines(result);
        out << "\n" << summaryTable(results);
    }
    // A failed write gives status 2 even when every case passed, and a failure here also skips the
    // JSON.
    if (options.csv && !writeOut(options.csvPath, csvTable(results), out, &error)) {
        err << "tarrarun: " << error << "\n";
        return exitRefused;
    }
    if (options.json && !writeOut(options.jsonPath, jsonResults(results), out, &error)) {
        err << "tarrarun: " << error << "\n";
        return exitRefused;
    }
    const bool all = std::all_of(results.begin(), results.end(),
                                 [](const SolutionResult &result) { return result.allPassed(); });
    return all ? exitPassed : exitFailed;
}

}
