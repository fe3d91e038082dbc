/*
 * Turns a command line into an assembly run and its output files. Arguments become an Options
 * record, SourceReader loads the sources and later serves each INCLUDE from the same size budget,
 * and CAssembler returns one result from which the image and the requested text outputs are
 * rendered in memory. Nothing is written until the assembly has no errors and the output paths
 * have been checked against the inputs and each other. Writing then has two stages: every output
 * is first prepared as a PendingFile, then temporaries are renamed and in-place targets and
 * standard output are filled. The order of these stages matters, because the later ones cannot be
 * undone.
 */
#include "cli.h"

#include "assembler.h"
#include "boundedfile.h"
#include "expression.h"
#include "output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Printed as it stands for --help. It is not derived from parseArguments, so an option added or
// changed there has to be changed here by hand.
const char helpText[] =
    "Usage: tarrasm [options] SOURCE...\n"
    "Assembles 6809 source (Motorola syntax) into a raw binary image.\n"
    "Several sources are assembled as one program, in the order given.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE    binary image to write (default: the first SOURCE\n"
    "                       with the extension .bin)\n"
    "      --base ADDRESS   first address of a fixed output window\n"
    "                       (hexadecimal: E000, $E000 or 0xE000)\n"
    "      --size COUNT     size of that window in bytes (decimal, or\n"
    "                       hexadecimal with a $ or 0x prefix: 2048, 0x800)\n"
    "      --fill BYTE      value of the bytes no line wrote (hexadecimal,\n"
    "                       default FF)\n"
    "      --srec FILE      also write Motorola S-records (S19) of the image\n"
    "      --ihex FILE      also write Intel HEX of the image\n"
    "  -l, --listing FILE   also write a listing: line, address, bytes, source\n"
    "  -s, --symbols FILE   also write every symbol as NAME EQU $VALUE\n"
    "  -g, --lines FILE     also write the line map for the debugger: the\n"
    "                       address, byte count, file and line of every line\n"
    "                       that emitted bytes (file names relative to FILE's\n"
    "                       folder)\n"
    "                       (FILE - writes a listing, symbols, S-records or HEX\n"
    "                       to standard output)\n"
    "  -D NAME[=VALUE]      define the symbol NAME (VALUE: decimal, $hex,\n"
    "                       0xhex; 1 when left out) before the first line\n"
    "      --ltr            evaluate expressions strictly left to right, as\n"
    "                       old assemblers did (2+3*4 is 20)\n"
    "  -h, --help           show this text\n"
    "\n"
    "Without --base and --size the image runs from the lowest to the highest\n"
    "address the program fills; with them it is exactly COUNT bytes from\n"
    "ADDRESS, and code outside that window is an error.\n"
    "Errors are reported as FILE:LINE: error: MESSAGE (FILE:LINE:COLUMN where\n"
    "the column helps), each followed by the includes and macro calls it came\n"
    "through; all of them are reported, the exit status is then 1 and no\n"
    "output file is written.\n"
    "\n"
    "Example (the 2 KB monitor ROM):\n"
    "  tarrasm monitor.asm -o TARRAROM2716.BIN --base E000 --size 0x800 -l monitor.lst\n";

// The sources' names as seen from the folder of `mapPath`, so the line map
// finds them wherever it is read from (standard output: from here).
std::vector<std::string> namesFrom(const std::string &mapPath, const std::vector<std::string> &files)
{
    namespace fs = std::filesystem;
    // The error_code overloads report a failure here instead of throwing, and a failure only costs
    // the relative form: the names are then kept as given.
    std::error_code failed;
    const fs::path folder =
        mapPath == "-" ? fs::current_path(failed) : fs::absolute(fs::path(mapPath), failed).parent_path();
    std::vector<std::string> names;
    for (const std::string &file : files) {
        std::error_code error;
        const fs::path absolute = fs::absolute(fs::path(file), error);
        // Works on the text of the paths without resolving links. A map /p/out/m.map and a source
        // /p/src/a.asm give ../src/a.asm. An error in either path leaves this empty, which selects
        // the original name below.
        fs::path relative = error || failed ? fs::path() : absolute.lexically_normal().lexically_proximate(folder);
        names.push_back(relative.empty() ? file : relative.generic_string());
    }
    return names;
}

// What parseArguments found. An empty path means that output was not asked for, except for the
// image, whose path is filled in from the first source when none was given.
struct Options
{
    std::vector<std::string> sources;
    std::map<std::string, int32_t> defines;
    bool leftToRight = false;
    std::string output;
    std::string srec;
    std::string ihex;
    std::string listing;
    std::string symbols;
    std::string lines;
    // Zero is a valid base address, so the number alone cannot tell whether the option was given.
    bool haveBase = false;
    bool haveSize = false;
    ImageLayout layout;
};

// The sources of one run and the files they include, together, stay within
// the size limit of one input file: no program for a 64 KB machine comes
// near it, and a source that INCLUDEs a device or a huge file is refused
// at the limit instead of filling the memory.
class SourceReader
{
public:
    // Loads one file into text, or returns false with a complete message in error. It serves both
    // the sources on the command line and the assembler's INCLUDE requests, so the budget runs
    // across both.
    bool read(const std::string &path, std::string &text, std::string &error)
    {
        boundedfile::Options options;
        options.text = true;
        // Each file may use only what the earlier ones left of the common limit.
        options.limit = boundedfile::sizeLimit - used;
        const boundedfile::Outcome outcome = boundedfile::read(path, text, options);
        if (!outcome.ok()) {
            error = std::string(outcome.status == boundedfile::Status::OpenFailed ? "cannot open '" : "cannot read '") +
                    path + "': ";
            // A first file that is too large is itself at fault and gets the plain description.
            // Once something has been read, the file may be small and only the sum too large, so
            // the message names the total.
            if (outcome.status == boundedfile::Status::TooLarge && used > 0)
                error += "the sources and the files they include may hold " +
                         boundedfile::limitEnglish(boundedfile::sizeLimit) + " in all";
            else
                error += boundedfile::describeEnglish(outcome);
            return false;
        }
        // Counted before the byte-order mark is removed, so the budget follows what was read
        // rather than what is kept.
        used += text.size();
        // Editors on some systems open every file with a byte-order mark.
        const std::string_view body = boundedfile::withoutByteOrderMark(text);
        // The view looks into text itself, so it is used only for its size here; the erase changes
        // the string it points into. The difference in size is the length of the mark.
        if (body.size() != text.size())
            text.erase(0, text.size() - body.size());
        return true;
    }

private:
    size_t used = 0;
};

// Written in full to a temporary name next to the target, renamed only when
// every output of the run is complete: a failed run leaves no half image.
struct PendingFile
{
    std::string path;
    // Emptied once the rename has succeeded, so that abandon deletes only temporaries that still
    // exist and leaves finished outputs alone.
    std::string temporary;  // empty: written in place at the end
    int descriptor = -1;    // written in place: opened before anything is replaced
    std::string content;
};

// A rename would replace a symbolic link, a device or a pipe (say
// /dev/stdout) with a plain file, so those are written in place, once the
// run has otherwise succeeded.
bool writesInPlace(const std::string &path)
{
    // lstat looks at the link itself, where stat would report the file behind it. A link to an
    // ordinary file therefore counts as in place and stays a link. A path that does not exist yet
    // takes the temporary route.
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return false;
    return !S_ISREG(info.st_mode);
}

// Opened for writing, not yet emptied: what it holds stays until every other
// output is known to be writable.
bool openInPlace(const std::string &path, PendingFile &pending, std::string &error)
{
    pending.path = path;
    // O_TRUNC is left out on purpose, since emptying the file here would lose its content even if
    // a later output turned out not to be writable. O_CREAT lets a link whose target is missing
    // create that target.
    pending.descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (pending.descriptor < 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

// Second half of openInPlace: empties the target if it is a regular file, writes the whole content
// and closes the descriptor whether or not the writing worked. On failure the error keeps the
// first cause.
bool writeInPlace(PendingFile &pending, std::string &error)
{
    struct stat info;
    bool ok = true;
    // A file reached through a link is emptied first; a device or a pipe
    // cannot be, and need not.
    if (fstat(pending.descriptor, &info) == 0 && S_ISREG(info.st_mode))
        ok = ftruncate(pending.descriptor, 0) == 0;
    size_t done = 0;
    // write may take only part of the data, notably on a pipe, so done marks where the next call
    // goes on. With 10000 bytes to write and 4096 accepted, the second call offers the remaining
    // 5904.
    while (ok && done < pending.content.size()) {
        const ssize_t n = ::write(pending.descriptor, pending.content.data() + done, pending.content.size() - done);
        // A signal interrupted the call before any byte was taken, so the same piece is offered
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += size_t(n);
    }
    // The message is built before close, which may itself change errno.
    if (!ok)
        error = "cannot write '" + pending.path + "': " + std::strerror(errno);
    // Some systems report a failed write only at close, so its result counts too, but it does not
    // replace an earlier error.
    if (::close(pending.descriptor) != 0 && ok) {
        error = "cannot write '" + pending.path + "': " + std::strerror(errno);
        ok = false;
    }
    pending.descriptor = -1;
    return ok;
}

// Undoes the preparation of a run that cannot write all of its outputs.
void abandon(std::vector<PendingFile> &pending)
{
    // Works on entries in any state: those already renamed have no temporary name, those already
    // closed or never opened have a descriptor of -1, and both are passed over.
    for (PendingFile &file : pending) {
        if (!file.temporary.empty())
            std::remove(file.temporary.c_str());
        if (file.descriptor >= 0)
            ::close(file.descriptor);
        file.descriptor = -1;
    }
}

// Puts the full content next to the target and leaves the target untouched; runTarrasm renames it
// later.
bool writeTemporary(const std::string &path, const std::string &content, PendingFile &pending, std::string &error)
{
    pending.path = path;
    // Staying in the target's folder keeps both names on one file system, which rename needs to
    // replace the target in a single step. For rom.bin the name is rom.bin.tarrasm-tmp.
    pending.temporary = path + ".tarrasm-tmp";
    std::FILE *file = std::fopen(pending.temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Closed even after a short write, so the handle is not leaked. The result matters because
    // buffered bytes may reach the disk only now, and a full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write '" + path + "'";
        std::remove(pending.temporary.c_str());
        return false;
    }
    return true;
}

// Names a file whatever the spelling of its path (`a.bin`, `./a.bin`, a
// link): its device and inode when it exists, else its folder's real path
// and its name.
std::string fileIdentity(const std::string &path)
{
    // stat follows links, unlike the lstat in writesInPlace: here a link and its target must count
    // as the same file, as must two hard links.
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return "inode " + std::to_string(info.st_dev) + " " + std::to_string(info.st_ino);
    const size_t slash = path.find_last_of('/');
    // For a file that does not exist yet: "out/a.bin" gives the folder "out", "/a.bin" gives "/",
    // and a bare "a.bin" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // With a null buffer realpath allocates the result, so it has to be released with free. If the
    // folder cannot be resolved, the path as written is the best identity left.
    char *resolved = realpath(folder.c_str(), nullptr);
    if (!resolved)
        return "path " + path;
    const std::string identity = std::string("path ") + resolved + "/" + name;
    std::free(resolved);
    return identity;
}

// Standard output, a device or a pipe is written through and may take
// several outputs; only files are checked.
bool isCheckedOutput(const std::string &path)
{
    // A missing path is checked as well, because it will become a plain file, and two outputs
    // could both be about to create it.
    struct stat info;
    return path != "-" && (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode));
}

// An output must not replace a file the assembly read (`-l prog.asm`), nor
// share its file with another output (only the last one would remain).
bool outputsClash(const std::vector<std::pair<std::string, std::string>> &outputs,
                  const std::vector<std::string> &readPaths, std::string &error)
{
    // Keyed by identity with the path as written for the message. emplace keeps the first
    // spelling, so a file included several times does no harm.
    std::map<std::string, std::string> readIdentities;
    for (const std::string &path : readPaths)
        readIdentities.emplace(fileIdentity(path), path);
    std::map<std::string, std::string> outputIdentities;
    for (const auto &output : outputs) {
        if (!isCheckedOutput(output.first))
            continue;
        const std::string identity = fileIdentity(output.first);
        const auto source = readIdentities.find(identity);
        if (source != readIdentities.end()) {
            error = "output '" + output.first + "' would overwrite the source '" + source->second + "'";
            return true;
        }
        // emplace inserts nothing when the identity is already there, and its false result is what
        // reveals the second output.
        if (!outputIdentities.emplace(identity, output.first).second) {
            error = "'" + output.first + "' is given for two outputs";
            return true;
        }
    }
    return false;
}

// A dot counts as the start of an extension only after the last slash: "src/a.asm" gives
// "src/a.bin", but "v1.2/prog" has its dot in the folder name and gives "v1.2/prog.bin".
std::string defaultOutput(const std::string &source)
{
    const size_t slash = source.find_last_of('/');
    const size_t dot = source.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return source.substr(0, dot) + ".bin";
    return source + ".bin";
}

// Used for the name handed to the S-record formatter, which gets the image's file name without its
// folder.
std::string baseName(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// -D NAME or -D NAME=VALUE.
bool parseDefinition(const std::string &text, std::map<std::string, int32_t> &defines, std::string &error)
{
    // Without an equals sign find returns npos, and the substr below then takes the whole text as
    // the name.
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    bool nameOk = !name.empty() && isSymbolStart(name[0]) && name[0] != '@';
    for (char c : name)
        nameOk = nameOk && isSymbolChar(c);
    if (!nameOk) {
        error = "bad symbol name in -D " + text;
        return false;
    }
    // Held unsigned so that both the full 32-bit range and the negative numbers go through one
    // parser.
    uint32_t value = 1;
    if (equals != std::string::npos) {
        std::string digits = text.substr(equals + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (negative)
            digits = digits.substr(1);
        // Unsigned values may reach $FFFFFFFF, but a negative one must fit in int32_t, so its
        // magnitude stops at 0x80000000. An empty value, as in NAME=, fails in the parser.
        if (!parseCommandLineNumber(digits, false, value) || (negative && value > 0x80000000u)) {
            error = "bad value in -D " + text;
            return false;
        }
        // Unsigned subtraction wraps to the two's complement pattern: for -5 the value 5 becomes
        // 0xFFFFFFFB, which is stored below as -5.
        if (negative)
            value = 0u - value;
    }
    // Assignment rather than insertion, so a later -D of the same name replaces the earlier one.
    defines[name] = int32_t(value);
    return true;
}

// Fills options from left to right and returns false with a message at the first bad argument. The
// checks that need the whole command line, and the defaults, come after the loop.
bool parseArguments(const std::vector<std::string> &arguments, Options &options, bool &help, std::string &error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Only long options are split at the equals sign. In -DNAME=5 it belongs to the definition
        // and must stay.
        if (argument.rfind("--", 0) == 0) {
            const size_t equals = argument.find('=');
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
                argument = argument.substr(0, equals);
                inlineValue = true;
            }
        }
        // Takes the part after the equals sign, or else the next argument, moving the loop's own
        // index on so that the value is not read again as an option. The value is not inspected,
        // which lets "-l -" name standard output.
        auto takeValue = [&](std::string &target) {
            if (inlineValue) {
                target = value;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                error = "option " + argument + " needs a value";
                return false;
            }
            target = arguments[++i];
            return true;
        };
        // The flag sets only the base of digits without a prefix: 800 is 0x800 for --base but
        // eight hundred for --size, while $800 means the same for both.
        auto takeNumber = [&](bool hexadecimal, uint32_t limit, uint32_t &target) {
            std::string text;
            if (!takeValue(text))
                return false;
            if (!parseCommandLineNumber(text, hexadecimal, target) || target > limit) {
                error = "bad value '" + text + "' for " + argument;
                return false;
            }
            return true;
        };
        if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-o" || argument == "--output") {
            if (!takeValue(options.output))
                return false;
        } else if (argument == "--srec") {
            if (!takeValue(options.srec))
                return false;
        } else if (argument == "--ihex") {
            if (!takeValue(options.ihex))
                return false;
        } else if (argument == "-l" || argument == "--listing") {
            if (!takeValue(options.listing))
                return false;
        } else if (argument == "-s" || argument == "--symbols") {
            if (!takeValue(options.symbols))
                return false;
        } else if (argument == "-g" || argument == "--lines") {
            if (!takeValue(options.lines))
                return false;
        } else if (argument == "--base") {
            if (!takeNumber(true, 0xFFFF, options.layout.base))
                return false;
            options.haveBase = true;
        } else if (argument == "--size") {
            // The limit is one more than the highest address, since a window may cover the whole
            // 64 KB. That value does not fit in 16 bits.
            if (!takeNumber(false, 0x10000, options.layout.size))
                return false;
            options.haveSize = true;
        } else if (argument == "--fill") {
            // Parsed at full width first, so that a value such as 1FF is refused by the limit
            // instead of being cut down to a byte.
            uint32_t fill = 0;
            if (!takeNumber(true, 0xFF, fill))
                return false;
            options.layout.fill = uint8_t(fill);
        } else if (argument == "--ltr") {
            options.leftToRight = true;
        } else if (argument.rfind("-D", 0) == 0) {
            // Accepts both "-DNAME=5" and "-D NAME=5"; when nothing follows the letter, the next
            // argument is the definition.
            std::string definition = argument.substr(2);
            if (definition.empty() && !takeValue(definition))
                return false;
            if (!parseDefinition(definition, options.defines, error))
                return false;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option '" + argument + "' (see --help)";
            return false;
        } else if (std::find(options.sources.begin(), options.sources.end(), argument) != options.sources.end()) {
            error = "source file '" + argument + "' given twice";
            return false;
        } else {
            options.sources.push_back(argument);
        }
    }
    // Help needs no source file, so it leaves before the checks below. A bad argument anywhere on
    // the line has still been reported by then.
    if (help)
        return true;
    if (options.sources.empty()) {
        error = "no source file given (see --help)";
        return false;
    }
    // One without the other leaves the window undefined. From here on haveBase stands for both.
    if (options.haveBase != options.haveSize) {
        error = "--base and --size go together";
        return false;
    }
    options.layout.fixedWindow = options.haveBase;
    if (options.output.empty())
        options.output = defaultOutput(options.sources.front());
    return true;
}

} // namespace

// Parses an unsigned number of up to 32 bits; value is left unchanged on failure. A prefix
// overrides the default base, and a prefix with no digits after it is refused.
bool parseCommandLineNumber(const std::string &text, bool hexadecimalDefault, uint32_t &value)
{
    std::string digits = text;
    int base = hexadecimalDefault ? 16 : 10;
    if (!digits.empty() && digits[0] == '$') {
        digits = digits.substr(1);
        base = 16;
    } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    }
    if (digits.empty())
        return false;
    // Checked digit by digit, so that neither a long run of digits nor a
    // value past 32 bits can wrap.
    uint64_t v = 0;
    for (char c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return false;
        // For $1F this goes from 1 to 1 * 16 + 15 = 31. As v is at most 0xFFFFFFFF before the
        // step, the product fits easily in 64 bits and the check below sees the true value.
        v = v * unsigned(base) + unsigned(digit);
        if (v > 0xFFFFFFFFu)
            return false;
    }
    value = uint32_t(v);
    return true;
}

// Runs the program on the given arguments and streams and returns the exit status. Each failure
// before the in-place writes ends the run at once with 1.
int runTarrasm(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    Options options;
    bool help = false;
    std::string error;
    if (!parseArguments(arguments, options, help, error)) {
        err << "tarrasm: " << error << "\n";
        return 1;
    }
    if (help) {
        out << helpText;
        return 0;
    }

    std::vector<std::string> readPaths = options.sources;  // with the included files, to keep outputs off them
    std::vector<SourceText> sources;
    // One reader for the whole run: the callback below uses it again, so its count carries on from
    // the command-line sources to the included files.
    SourceReader reader;
    for (const std::string &path : options.sources) {
        SourceText source{path, std::string()};
        if (!reader.read(path, source.text, error)) {
            err << "tarrasm: " << error << "\n";
            return 1;
        }
        sources.push_back(std::move(source));
    }

    AssemblerOptions assemblerOptions;
    assemblerOptions.defines = options.defines;
    assemblerOptions.leftToRight = options.leftToRight;
    assemblerOptions.keepListing = !options.listing.empty();
    // Holds references to two locals, which is sound because the assembler runs and finishes
    // within this function. The path is noted before reading, and repeats are harmless to
    // outputsClash.
    assemblerOptions.readFile = [&readPaths, &reader](const std::string &path, std::string &text,
                                                      std::string &error) {
        readPaths.push_back(path);
        return reader.read(path, text, error);
    };
    const AssemblerResult result = CAssembler(assemblerOptions).assemble(sources);
    for (const AssemblerError &e : result.errors) {
        err << (e.file.empty() ? options.sources.front() : e.file);
        if (e.line > 0)
            err << ":" << e.line;
        if (e.line > 0 && e.column > 0)
            err << ":" << e.column;
        err << ": error: " << e.message << "\n";
        for (const std::string &step : e.context)
            err << "    " << step << "\n";
    }
    if (!result.ok())
        return 1;

    std::vector<uint8_t> image;
    uint16_t start = 0;
    if (!buildImage(result, options.layout, image, start, error)) {
        err << options.sources.front() << ": error: " << error << "\n";
        return 1;
    }

    // Path and finished content of each output. Rendering everything in memory first means that no
    // file has been touched while there is still something to compute.
    std::vector<std::pair<std::string, std::string>> outputs;
    outputs.emplace_back(options.output, std::string(image.begin(), image.end()));
    if (!options.srec.empty())
        outputs.emplace_back(options.srec, formatSRecords(result, start, baseName(options.output)));
    if (!options.ihex.empty())
        outputs.emplace_back(options.ihex, formatIntelHex(result, start));
    if (!options.listing.empty())
        outputs.emplace_back(options.listing, formatListing(result));
    if (!options.symbols.empty())
        outputs.emplace_back(options.symbols, formatSymbols(result));
    if (!options.lines.empty())
        outputs.emplace_back(options.lines, formatLineMap(result, namesFrom(options.lines, result.files)));

    // Possible only after assembly, because the included files become known while it runs.
    if (outputsClash(outputs, readPaths, error)) {
        err << "tarrasm: " << error << "\n";
        return 1;
    }

    // Every output is made ready (written to its temporary, or opened) before
    // any is replaced: a run that cannot write one of them changes none.
    for (const auto &output : outputs) {
        // Done for all outputs before the first temporary is written, so this return has nothing
        // to undo. A folder is not a regular file and would otherwise be treated as an in-place
        // target.
        struct stat info;
        if (output.first != "-" && stat(output.first.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            err << "tarrasm: cannot write '" << output.first << "': it is a folder\n";
            return 1;
        }
    }
    std::vector<PendingFile> pending;
    for (const auto &output : outputs) {
        PendingFile file;
        bool ready = true;
        if (output.first == "-")
            file.path = "-";
        else if (writesInPlace(output.first))
            ready = openInPlace(output.first, file, error);
        else
            ready = writeTemporary(output.first, output.second, file, error);
        file.content = output.second;
        // Added even when preparation failed, so that abandon sees this entry together with the
        // earlier ones.
        pending.push_back(std::move(file));
        if (!ready) {
            abandon(pending);
            err << "tarrasm: " << error << "\n";
            return 1;
        }
    }
    // Renames come before the in-place writes: a rename that fails can still stop the run while
    // the devices, pipes and linked files are untouched.
    for (size_t i = 0; i < pending.size(); ++i) {
        PendingFile &file = pending[i];
        if (file.temporary.empty())
            continue;
        if (std::rename(file.temporary.c_str(), file.path.c_str()) != 0) {
            // The message is written before abandon, whose calls could change errno.
            err << "tarrasm: cannot write '" << file.path << "': " << std::strerror(errno) << "\n";
            abandon(pending);
            return 1;
        }
        file.temporary.clear();
    }
    int status = 0;
    // What is left cannot be taken back once written, so a failure sets the status and the loop
    // goes on, giving the remaining outputs their content and closing their descriptors.
    for (PendingFile &file : pending) {
        if (file.path == "-") {
            out << file.content;
        } else if (file.descriptor >= 0 && !writeInPlace(file, error)) {
            err << "tarrasm: " << error << "\n";
            status = 1;
        }
    }
    return status;
}
