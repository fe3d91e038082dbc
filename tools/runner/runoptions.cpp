/*
 * Turns the runner's command-line arguments into one RunOptions value, or refuses them with a
 * reason. parse() walks the arguments, looks names up in optionTable, and passes a flag to
 * setFlag() or a value to readValue(), which uses the small readers above it for compound values
 * such as ADDR=BYTES. A refusal travels up as false, with its text in the caller's error string. A
 * symbol's name is accepted where an address may stand, but it is not looked up here, so range
 * checks that need the number are skipped for it. usage() prints the same table that parse()
 * searches.
 */
#include "runoptions.h"

#include "hexnumber.h"
#include "segmentfont.h"

#include <cmath>

namespace {

// A decimal count: digits only, no sign, within 64 bits.
bool parseCount(const QString &text, int64_t *value)
{
    // An empty text would pass the digit loop below without a single character being checked.
    if (text.isEmpty())
        return false;
    // Checked by hand because toLongLong() would also take a sign and surrounding spaces: "+5" and
    // " 5" are refused here.
    for (QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    // With digits only, what can still fail is the size: 9223372036854775807 is accepted and one
    // more is refused. The caller's value is written only on success.
    bool ok = false;
    const qlonglong result = text.toLongLong(&ok);
    if (!ok || result < 0)
        return false;
    *value = result;
    return true;
}

// The options that take a whole count, with the flag that says each was given.
struct CountOption
{
    const char *name;
    // Pointers to members let one loop in readValue() store every count. The separate flag tells a
    // count given as 0 from one that was not given.
    int64_t RunOptions::*value;
    bool RunOptions::*given;
    const char *expected;
};

// A row here is not enough to add a count: parse() finds the name in optionTable first, so it
// needs a row there too, with a non-null value text.
const CountOption countOptions[] = {
    {"--tape-at", &RunOptions::tapeAtCycles, &RunOptions::hasTapeAt, "a whole number of cycles"},
    {"--cycles", &RunOptions::cycles, &RunOptions::hasCycles, "a whole number of cycles"},
    {"--instructions", &RunOptions::instructions, &RunOptions::hasInstructions, "a whole number of instructions"},
    {"--max-cycles", &RunOptions::maxCycles, &RunOptions::hasMaxCycles, "a whole number of cycles"},
    {"--max-instructions", &RunOptions::maxInstructions, &RunOptions::hasMaxInstructions,
     "a whole number of instructions"},
    {"--rewind", &RunOptions::rewind, &RunOptions::hasRewind, "a whole number of instructions"},
};

// The options and whether each takes a value, as --help lists them.
struct OptionInfo
{
    const char *name;
    // This also steers parse(): a non-null text makes the option consume a value, and the same
    // text appears in the message when that value is missing.
    const char *value;      // nullptr: a flag
    const char *help;
};

// The order of the rows is the order of the --help list. A new option also needs a row in
// countOptions, or a branch in readValue() or setFlag(): without one it is accepted and has no
// effect.
const OptionInfo optionTable[] = {
    {"--rom", "FILE", "the ROM image (default: the built-in monitor)"},
    {"--load", "FILE[@ADDR]", "a program: S19, Intel HEX, or binary at @ADDR; may repeat"},
    {"--ram", "FILE", "a whole-RAM image at 0000 before anything runs"},
    {"--fill", "BYTE", "fill the RAM with BYTE before loading (default: the RAM starts zeroed)"},
    {"--symbols", "FILE", "symbol names for addresses (besides each program's own .sym)"},
    {"--set", "ADDR=BYTES", "write bytes into the RAM after the programs, e.g. 0040=12,34; may repeat"},
    {"--reg", "NAME=VALUE", "a register the program starts with (Go, Cnt), e.g. X=0040; may repeat"},
    {"--keys", "TEXT", "a key script; may repeat"},
    {"--keys-file", "FILE", "a key script read from a file; may repeat"},
    {"--key-gap", "MS", "emulated time after a key is read before the next (default 20)"},
    {"--tape", "FILE", "a tape text played into the cassette input from the start"},
    {"--tape-at", "CYCLES", "start the tape at that cycle count instead"},
    {"--record", "FILE", "write the cassette output as tape text when the run ends"},
    {"--cycles", "N", "stop after N cycles"},
    {"--instructions", "N", "stop after N instructions"},
    {"--until-pc", "ADDR", "stop before executing the instruction at ADDR; may repeat (any of them)"},
    {"--until-swi", nullptr, "stop at the program's SWI, its registers as they are there"},
    {"--until-display", "TEXT", "stop when the display shows TEXT, e.g. \"600D --\""},
    {"--until-keys-done", nullptr, "stop when the key script is read and the machine waits for a key"},
    {"--max-cycles", "N", "fail (stop \"limit\", status 1) after N cycles"},
    {"--max-instructions", "N", "fail (stop \"limit\", status 1) after N instructions"},
    {"--timeout", "SECONDS", "give up after that much host time (default 10; status 1)"},
    {"--realtime", nullptr, "pace the machine at 1 MHz as the window does"},
    {"--rewind", "N", "after the stop, go back N instructions and report that state"},
    {"--history-mb", "MB", "memory for the history --rewind goes back through (default 64)"},
    {"--dump", "START-END", "print that memory range as rows of 16 bytes; may repeat"},
    {"--trace", "FILE", "write the debugger's trace line for every instruction"},
    {"--json", nullptr, "print the final state as one JSON object"},
    {"--help", nullptr, "this list (also -h)"},
};

const OptionInfo *findOption(const QString &name)
{
    // The whole name must match, case included, so an abbreviation such as "--instr" is unknown.
    // The pointer returned is into the static table and stays valid.
    for (const OptionInfo &option : optionTable)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// Returns false every time, so a caller can set the reason and leave in one statement. The error
// pointer must not be null.
bool refuse(QString *error, const QString &reason)
{
    *error = reason;
    return false;
}

// An address by the one rule, or a symbol's name to look up later.
bool readAddress(const QString &text, RunAddress *address)
{
    uint16_t value = 0;
    std::string name;
    hexnumber::AddressWord kind;
    // The output is filled only after the word has been accepted, so a failed call leaves the
    // caller's address as it was.
    if (!hexnumber::parseAddressOrName(text.toStdString(), &value, &name, &kind))
        return false;
    address->text = text.trimmed();
    // When this is set, the number is not yet known; readSet() and readDump() test it before they
    // compare addresses.
    address->isName = kind == hexnumber::AddressWord::Name;
    address->value = value;
    address->name = QString::fromStdString(name);
    return true;
}

const char *const addressForms = "an address (0100, $0100, 0x0100) or a symbol's name";

// "12,34", "12 34", "$12 0x34": bytes by the one rule.
bool readBytes(const QString &text, std::vector<uint8_t> *bytes)
{
    // The list is emptied first and filled as words are read, so after a failure it may hold the
    // bytes that came before the bad word.
    bytes->clear();
    QString spaced = text;
    spaced.replace(QLatin1Char(','), QLatin1Char(' '));
    // Skipping empty parts lets "12, 34" give two bytes, though the comma and the space after it
    // both become separators.
    for (const QString &word : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        uint8_t byte = 0;
        if (!hexnumber::parseByte(word.toStdString(), &byte))
            return false;
        bytes->push_back(byte);
    }
    // A text with no bytes at all is refused, so "--set 0040=" fails instead of writing nothing.
    return !bytes->empty();
}

bool readSet(const QString &value, RunSet *set, QString *error)
{
    const int equals = value.indexOf(QLatin1Char('='));
    // The test for a missing "=" must come first: left(-1) would return the whole text, which
    // could then read as an address.
    if (equals < 0 || !readAddress(value.left(equals), &set->address))
        return refuse(error, QStringLiteral("--set %1: expected ADDR=BYTES, e.g. 0040=12,34; ADDR is %2")
                                 .arg(value, QLatin1String(addressForms)));
    if (!readBytes(value.mid(equals + 1), &set->bytes))
        return refuse(error, QStringLiteral("--set %1: \"%2\" is not a list of bytes (00-FF), e.g. 12,34")
                                 .arg(value, value.mid(equals + 1)));
    // The sum may equal 0x10000, as the last byte then lands on FFFF: two bytes at FFFE pass (FFFE
    // + 2 = 10000), two at FFFF do not. The sum is wider than 16 bits, so it does not wrap. For a
    // name the address is unknown at this point.
    if (!set->address.isName && set->address.value + set->bytes.size() > 0x10000)
        return refuse(error, QStringLiteral("--set %1: the bytes run past FFFF").arg(value));
    return true;
}

bool readRegister(const QString &value, RunRegister *reg, QString *error)
{
    const int equals = value.indexOf(QLatin1Char('='));
    // Upper-cased, so "x=0040" names X. Without an "=" this holds the whole text, but the lookup
    // below is then skipped.
    const QString name = value.left(equals).trimmed().toUpper();
    const registers6809::Description *description =
        equals < 0 ? nullptr : registers6809::fromName(name.toStdString());
    if (!description)
        return refuse(error, QStringLiteral("--reg %1: expected NAME=VALUE with NAME one of PC A B D CC DP X Y U S")
                                 .arg(value));
    const QString text = value.mid(equals + 1);
    uint8_t byte = 0;
    // The register's width picks the reader: a 16-bit one takes an address or a symbol's name, an
    // 8-bit one only a byte, so "A=0040" is not read by the address rule.
    const bool ok = description->bits == 16 ? readAddress(text, &reg->value)
                                            : hexnumber::parseByte(text.toStdString(), &byte);
    if (!ok)
        return refuse(error, QStringLiteral("--reg %1: %2 takes a hexadecimal value from 0 to %3%4")
                                 .arg(value, QLatin1String(description->name),
                                      QLatin1String(description->bits == 16 ? "FFFF" : "FF"),
                                      QLatin1String(description->bits == 16 ? ", or a symbol's name" : "")));
    // readAddress() has already filled the value of a 16-bit register; a byte went to a local and
    // is copied over here.
    if (description->bits == 8) {
        reg->value.text = text.trimmed();
        reg->value.value = byte;
    }
    reg->reg = description->id;
    return true;
}

bool readProgram(const QString &value, RunProgram *program, QString *error)
{
    // FILE@ADDR: the address is what follows the last "@", so a path may
    // hold an "@" itself as long as the address is given.
    const int at = value.lastIndexOf(QLatin1Char('@'));
    program->path = value;
    if (at >= 0) {
        uint16_t address = 0;
        if (hexnumber::parseAddress(value.mid(at + 1).toStdString(), &address)) {
            program->path = value.left(at);
            program->hasAddress = true;
            program->address = address;
        } else if (at == value.size() - 1 || !value.mid(at + 1).contains(QLatin1Char('/'))) {
            return refuse(error, QStringLiteral("--load %1: \"%2\" is not an address (0100, $0100 or 0x0100)")
                                     .arg(value, value.mid(at + 1)));
        }
    }
    // Catches an empty value and also "@0100", where removing the address leaves no path.
    if (program->path.isEmpty())
        return refuse(error, QStringLiteral("--load %1: no file named").arg(value));
    return true;
}

bool readDump(const QString &value, RunDump *dump, QString *error)
{
    const int dash = value.indexOf(QLatin1Char('-'));
    // The text is split at the first "-", and both halves must read as an address or a name, so
    // "0100-" fails.
    if (dash < 0 || !readAddress(value.left(dash), &dump->start) || !readAddress(value.mid(dash + 1), &dump->end))
        return refuse(error, QStringLiteral("--dump %1: expected START-END, each %2, e.g. 0100-011F").arg(value, QLatin1String(addressForms)));
    // Equal ends are accepted. The order can be compared only when both ends are numbers; with a
    // name on either side it is left unchecked here.
    if (!dump->start.isName && !dump->end.isName && dump->end.value < dump->start.value)
        return refuse(error, QStringLiteral("--dump %1: the end comes before the start").arg(value));
    return true;
}

bool readValue(const OptionInfo &option, const QString &value, RunOptions *o, int *keysSeen, QString *error)
{
    const QString name = QLatin1String(option.name);
    // Builds the "expected ..." message and returns false, so the branches below can return its
    // result directly.
    auto badNumber = [&](const char *what) {
        return refuse(error, QStringLiteral("%1 %2: expected %3").arg(name, value, QLatin1String(what)));
    };
    // Inside this loop "option" is the count row and hides the parameter of the same name; the
    // name to match was copied out beforehand.
    for (const CountOption &option : countOptions) {
        if (name != QLatin1String(option.name))
            continue;
        // The member pointer selects the field to fill, for example o->cycles for "--cycles". The
        // flag is set only after the number has been accepted.
        if (!parseCount(value, &(o->*option.value)))
            return badNumber(option.expected);
        o->*option.given = true;
        return true;
    }
    if (name == QLatin1String("--rom")) {
        o->romPath = value;
    } else if (name == QLatin1String("--load")) {
        RunProgram program;
        if (!readProgram(value, &program, error))
            return false;
        o->programs.push_back(program);
    } else if (name == QLatin1String("--ram")) {
        o->ramPath = value;
    } else if (name == QLatin1String("--fill")) {
        if (!hexnumber::parseByte(value.toStdString(), &o->fill))
            return badNumber("a byte (00-FF, $5A or 0x5A)");
        o->hasFill = true;
    } else if (name == QLatin1String("--symbols")) {
        o->symbolPaths << value;
    } else if (name == QLatin1String("--set")) {
        RunSet set;
        if (!readSet(value, &set, error))
            return false;
        o->sets.push_back(set);
    } else if (name == QLatin1String("--reg")) {
        RunRegister reg;
        if (!readRegister(value, &reg, error))
            return false;
        o->registers.push_back(reg);
    } else if (name == QLatin1String("--keys")) {
        // Texts given with --keys are numbered from 1 in the order they appear, while a file gets
        // 0. Both go into one list, which keeps the command-line order of the two kinds.
        o->keys.push_back({false, value, ++*keysSeen});
    } else if (name == QLatin1String("--keys-file")) {
        o->keys.push_back({true, value, 0});
    } else if (name == QLatin1String("--key-gap")) {
        // parseCount() stores the number before the upper limit is tested, so a refused gap has
        // already been written. That does no harm because parse() drops its local options on any
        // refusal; the megabytes below work the same way.
        if (!parseCount(value, &o->keyGapMilliseconds) || o->keyGapMilliseconds > 86400000)
            return badNumber("a whole number of milliseconds");
    } else if (name == QLatin1String("--tape")) {
        o->tapePath = value;
    } else if (name == QLatin1String("--record")) {
        o->recordPath = value;
    } else if (name == QLatin1String("--history-mb")) {
        if (!parseCount(value, &o->historyMegabytes) || o->historyMegabytes < 1 || o->historyMegabytes > 65536)
            return badNumber("a whole number of megabytes, 1 to 65536");
    } else if (name == QLatin1String("--until-pc")) {
        RunAddress address;
        if (!readAddress(value, &address))
            return badNumber(addressForms);
        // Repeats add to the list, as with --load, --set, --reg and --dump. For an option that
        // holds a single value, the last one given wins.
        o->untilPcs.push_back(address);
    } else if (name == QLatin1String("--until-display")) {
        QString reason;
        if (!runoptions::normaliseDisplayText(value, &o->untilDisplay, &reason))
            return refuse(error, QStringLiteral("--until-display \"%1\": %2").arg(value, reason));
        o->hasUntilDisplay = true;
    } else if (name == QLatin1String("--timeout")) {
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e9)
            return badNumber("a number of seconds greater than 0");
        o->timeoutSeconds = seconds;
    } else if (name == QLatin1String("--dump")) {
        RunDump dump;
        if (!readDump(value, &dump, error))
            return false;
        o->dumps.push_back(dump);
    } else if (name == QLatin1String("--trace")) {
        o->tracePath = value;
    }
    return true;
}

// Called only for options whose table row has no value text.
void setFlag(const QString &name, RunOptions *o)
{
    if (name == QLatin1String("--until-keys-done"))
        o->untilKeysDone = true;
    else if (name == QLatin1String("--until-swi"))
        o->untilSwi = true;
    else if (name == QLatin1String("--realtime"))
        o->realtime = true;
    else if (name == QLatin1String("--json"))
        o->json = true;
    else if (name == QLatin1String("--help"))
        o->help = true;
}

} // namespace

namespace runoptions {

bool parse(const QStringList &arguments, RunOptions *options, QString *error)
{
    // Filled locally and copied out at the end, so a refusal leaves the caller's options
    // untouched.
    RunOptions o;
    int keysSeen = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString argument = arguments.at(i);
        // Handled before the lookup because the short form has no row in the table. Parsing goes
        // on after it, so a bad argument later in the line is still refused.
        if (argument == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        // Only the first "=" splits, so "--set=0040=12,34" gives the name "--set" and the value
        // "0040=12,34". An argument without the leading "--" is never split.
        const int equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionInfo *option = findOption(name);
        if (!option)
            return refuse(error, argument.startsWith(QLatin1Char('-'))
                                     ? QStringLiteral("unknown option %1 (see --help)").arg(name)
                                     : QStringLiteral("unexpected argument \"%1\" (see --help)").arg(argument));
        if (!option->value) {
            // A flag refuses even an empty value: "--json=" is an error.
            if (equals >= 0)
                return refuse(error, QStringLiteral("%1 takes no value").arg(name));
            setFlag(name, &o);
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else {
            if (i + 1 >= arguments.size())
                return refuse(error, QStringLiteral("%1 needs a value: %1 %2").arg(name, QLatin1String(option->value)));
            // Advancing the index consumes the next argument whatever it looks like, so a value
            // may begin with a dash: "--until-display" can take "---- --".
            value = arguments.at(++i);
        }
        if (!readValue(*option, value, &o, &keysSeen, error))
            return false;
    }
    // Tested after the loop, so that --tape-at may come before --tape.
    if (o.hasTapeAt && o.tapePath.isEmpty())
        return refuse(error, QStringLiteral("--tape-at needs --tape"));
    *options = o;
    return true;
}

QString usage()
{
    QString text = QStringLiteral(
        "usage: tarrarun [OPTION]...\n"
        "Runs the Tarrabox 6809 board without a window and prints its final state:\n"
        "the display, the registers, the cycle and instruction counts, why it stopped.\n\n");
    for (const OptionInfo &option : optionTable) {
        QString left = QLatin1String(option.name);
        if (option.value)
            left += QLatin1Char(' ') + QLatin1String(option.value);
        // The negative width pads on the right to 24 characters, which lines up the help texts. A
        // longer left part would not be cut but would push its help text out of line.
        text += QStringLiteral("  %1 %2\n").arg(left, -24).arg(QLatin1String(option.help));
    }
    text += QStringLiteral(
        "\nKey scripts: hex digits (0100 is typed 0 1 0 0), Mem Reg Go Cnt X Bpt Ofs P L\n"
        "inc dec blank, the buttons NMI Rst (any case), wait:N (milliseconds), # comments,\n"
        "and listing lines such as \"0100: 86 2A\" (Mem, the address, each byte then inc).\n\n"
        "Addresses: 0100, $0100, 0x0100, or a symbol's name (from each program's .sym\n"
        "beside it, the --symbols files and the monitor's); a word that reads as\n"
        "hexadecimal is the number. Bytes: 2A, $2A or 0x2A.\n\n"
        "Exit status: 0 a stop condition was met; 1 none was: a limit (--max-cycles,\n"
        "--max-instructions) or the timeout ended the run; 2 a bad argument or a\n"
        "refused input file; 3 an illegal instruction.\n\n"
        "Checking exercises: tarrarun --check EXERCISE.toml SOLUTION... (tarrarun --check -h).\n");
    return text;
}

bool normaliseDisplayText(const QString &text, QString *normalised, QString *error)
{
    // Seven characters are four digits, the blank and two more digits: in "600D --" the blank is
    // at index 4.
    if (text.size() != 7)
        return refuse(error, QStringLiteral("the display has seven characters, e.g. \"600D --\""));
    // What the report can show: every character of the shape alphabet, and
    // "?" for a shape that is none, so a report's display line can be given
    // back as it stands.
    QString drawable = QStringLiteral("?");
    // Built from the font's own table, so a shape added there becomes accepted here without a
    // change.
    for (int i = 0; i < shapeAlphabetSize; ++i)
        drawable += QLatin1Char(shapeAlphabet[i].character);
    QString result;
    for (int i = 0; i < 7; ++i) {
        const QChar c = text.at(i);
        // The blank is tested by position, before the alphabet, so no other character can stand
        // there.
        if (i == 4) {
            if (c != QLatin1Char(' '))
                return refuse(error, QStringLiteral("the fifth character is the blank between the digits"));
            result += c;
            continue;
        }
        // The character as typed is tried first, then its upper and lower case. A letter that has
        // both shapes therefore keeps the case it was given, and one with a single shape is
        // changed to that.
        if (drawable.contains(c))
            result += c;
        else if (drawable.contains(c.toUpper()))
            result += c.toUpper();
        else if (drawable.contains(c.toLower()))
            result += c.toLower();
        else
            return refuse(error, QStringLiteral("the display cannot show \"%1\"").arg(c));
    }
    *normalised = result;
    return true;
}

} // namespace runoptions
