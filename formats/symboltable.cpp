/*
 * Reads symbol lists made of "name EQU value" lines and looks names up by address and addresses by
 * name. parse checks the text and yields a list sorted by address, which Set::assign stores beside
 * a map keyed by name. A table owns its set of program symbols and points to one monitor set
 * shared by all tables, built on first use from the built-in symbol text. Lookups ask the program
 * set first, then the monitor's. Loading a text replaces the program set only once the whole text
 * has parsed.
 */
#include "symboltable.h"

#include "builtinmonitor.h"
#include "hexnumber.h"

#include "boundedfile.h"
#include "debuglog.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

bool isSymbolStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' || c == '@'; }
// Digits and '$' are accepted only after the first character, so a word such as $0100 or 12 cannot
// pass as a name.
bool isSymbolChar(char c) { return isSymbolStart(c) || (c >= '0' && c <= '9') || c == '$'; }
// The carriage return counts as a blank, so lines ending in CR LF parse like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The line without the blanks (line feeds included) around it.
std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && (isBlank(line.front()) || line.front() == '\n'))
        line.remove_prefix(1);
    while (!line.empty() && (isBlank(line.back()) || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

// The first `count` characters of UTF-8 text, counted as the window counts
// them (a character beyond the 16-bit range counts twice, a stray byte once).
std::string leftCharacters(std::string_view text, size_t count)
{
    // Used to shorten the words quoted in error messages without cutting a character in half. A
    // four-byte character counts as two, so the result may pass the limit by one: at 39 of 40 it
    // is still taken whole.
    size_t i = 0;
    size_t counted = 0;
    while (i < text.size() && counted < count) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        // A sequence cut off by the end of the text, or lacking a continuation byte, is taken as
        // one stray byte; this also keeps the loop below inside the text.
        if (i + length > text.size())
            length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 1;
        counted += length == 4 ? 2 : 1;
        i += length;
    }
    return std::string(text.substr(0, i));
}

// The line's blank-separated words, up to a trailing comment.
std::vector<std::string> wordsOf(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        // A ';' opens a comment only where a word would begin. Inside a word it is kept, so
        // "$10;x" stays one word, which parseValue refuses.
        if (i >= n || line[i] == ';')
            break;
        const size_t start = i;
        while (i < n && !isBlank(line[i]))
            ++i;
        words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

bool validName(const std::string &word)
{
    if (word.empty() || !isSymbolStart(word[0]))
        return false;
    return std::all_of(word.begin(), word.end(), isSymbolChar);
}

// "$hhhh", "-$hhhh" or decimal, as the assembler writes them.
bool parseValue(std::string_view digits, int64_t *value)
{
    // The sign comes before the '$': "-$10" gives -16. A lone "-" or "$" leaves no digits and is
    // refused.
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    int base = 10;
    if (!digits.empty() && digits.front() == '$') {
        base = 16;
        digits.remove_prefix(1);
    }
    // Ten digits at most: the value always fits.
    if (digits.empty() || digits.size() > 10)
        return false;
    int64_t parsed = 0;
    for (char c : digits) {
        const int digit = base == 16 ? hexnumber::digitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return false;
        parsed = parsed * base + digit;
    }
    *value = negative ? -parsed : parsed;
    return true;
}

// "EQU" in any case.
bool equalsEqu(const std::string &word)
{
    // The length is tested first so that the three indexes exist. The casts are needed because
    // toupper is undefined for negative char values.
    return word.size() == 3 && std::toupper(static_cast<unsigned char>(word[0])) == 'E'
           && std::toupper(static_cast<unsigned char>(word[1])) == 'Q'
           && std::toupper(static_cast<unsigned char>(word[2])) == 'U';
}

bool byAddressThenName(const CSymbolTable::Symbol &a, const CSymbolTable::Symbol &b)
{
    // The name settles ties, so symbols sharing an address have a fixed order and nameAt returns
    // the first of them in byte order.
    return a.address != b.address ? a.address < b.address : a.name < b.name;
}

// Bounds are inclusive. monitorList drops symbols outside these ranges, so a monitor symbol worth
// 0010 never labels that address in a user's program.
bool isMonitorAddress(uint16_t address)
{
    return (address >= 0x0780 && address <= 0x07FF) || (address >= 0xA000 && address <= 0xBFFF) ||
           address >= 0xE000;
}

const std::vector<CSymbolTable::Symbol> &monitorList()
{
    static const std::vector<CSymbolTable::Symbol> list = [] {
        std::vector<CSymbolTable::Symbol> all, kept;
        FileError error;
        // A failed parse leaves `all` empty, so the fault is logged and the program goes on
        // without monitor names.
        if (!CSymbolTable::parse(builtinmonitor::symbols, &all, &error))
            debuglog::write("Built-in monitor symbols unreadable: %s", error.text.c_str());
        for (const CSymbolTable::Symbol &symbol : all)
            if (isMonitorAddress(symbol.address))
                kept.push_back(symbol);
        return kept;
    }();
    return list;
}

// A line of 0 marks a fault of the file as a whole, and the text then has no "ligne" prefix.
FileError failure(int line, const std::string &what)
{
    FileError error;
    error.line = line;
    error.text = line > 0 ? "ligne " + std::to_string(line) + " : " + what : what;
    return error;
}

} // namespace

// `symbols` is written only on success, and `error` may be null. Empty text is valid and gives an
// empty list.
bool CSymbolTable::parse(std::string_view text, std::vector<Symbol> *symbols, FileError *error)
{
    std::vector<Symbol> list;
    std::unordered_map<std::string, std::pair<int64_t, int>> seen; // name -> value, line
    int number = 0;
    size_t start = 0;
    // `number` is captured by reference, so a message names the line being read at the time of the
    // call.
    const auto fail = [&](const std::string &what) {
        if (error)
            *error = failure(number, what);
        return false;
    };
    // The `<=` lets a last line without a line feed be read; `start` then becomes size + 1 and
    // ends the loop. After a final line feed it only adds one empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::string_view content = trimmed(line);
        if (content.empty() || content[0] == '*' || content[0] == ';')
            continue;
        // There is at least one word here, since blank lines and lines opening with ';' were
        // skipped above; words[0] relies on that.
        const std::vector<std::string> words = wordsOf(line);
        const std::string &name = words[0];
        if (!validName(name))
            return fail("nom de symbole « " + leftCharacters(name, 40) + " » invalide");
        if (words.size() < 2 || !equalsEqu(words[1]))
            return fail("« EQU » attendu après « " + name + " »");
        if (words.size() < 3)
            return fail("valeur attendue après « EQU »");
        int64_t value = 0;
        if (!parseValue(words[2], &value))
            return fail("valeur « " + leftCharacters(words[2], 40) + " » illisible");
        if (words.size() > 3)
            return fail("texte en trop : « " + leftCharacters(words[3], 40) + " »");
        // Repeating a name with the same value is accepted and ignored: "A EQU $10" then "A EQU
        // 16" agree. A different value is an error that cites the first definition's line.
        const auto previous = seen.find(name);
        if (previous != seen.end()) {
            if (previous->second.first != value)
                return fail("« " + name + " » déjà défini ligne " + std::to_string(previous->second.second)
                            + " avec une autre valeur");
            continue;
        }
        seen.emplace(name, std::make_pair(value, number));
        // Values outside 16 bits, such as -1 or $10000, are valid but cannot be addresses, so they
        // are left out of the list. They remain in `seen`, so a conflicting redefinition is still
        // caught.
        if (value >= 0 && value <= 0xFFFF)
            list.push_back(Symbol{name, uint16_t(value)});
    }
    // The binary searches in appendNamesAt and nameAt depend on this order.
    std::sort(list.begin(), list.end(), byAddressThenName);
    *symbols = std::move(list);
    return true;
}

// The list must arrive sorted by address, as it is not sorted here. If a name occurs twice, byName
// keeps the later entry, which is the one with the higher address.
void CSymbolTable::Set::assign(std::vector<Symbol> list)
{
    symbols = std::move(list);
    byName.clear();
    for (const Symbol &symbol : symbols)
        byName[symbol.name] = symbol.address;
}

void CSymbolTable::Set::appendNamesAt(uint16_t address, std::vector<std::string> *names) const
{
    // The comparison looks at addresses alone, so the empty name in the search key has no effect
    // and the range covers every symbol at that address.
    const auto range = std::equal_range(symbols.begin(), symbols.end(), Symbol{std::string(), address},
                                        [](const Symbol &a, const Symbol &b) { return a.address < b.address; });
    for (auto it = range.first; it != range.second; ++it)
        names->push_back(it->name);
}

// Built once and never changed afterwards, which lets every table hold a plain pointer to it.
const CSymbolTable::Set &CSymbolTable::monitorSet()
{
    static const Set set = [] {
        Set built;
        built.assign(monitorList());
        return built;
    }();
    return set;
}

CSymbolTable::CSymbolTable() : monitor(&monitorSet()) {}

const CSymbolTable &CSymbolTable::builtinMonitor()
{
    static const CSymbolTable table;
    return table;
}

// Parsing goes into a local list, so a text that is too large or faulty leaves the current program
// symbols as they were.
bool CSymbolTable::readText(std::string_view text, FileError *error)
{
    if (int64_t(text.size()) > maxFileSize) {
        if (error)
            *error = failure(0, "fichier trop grand (" + std::to_string(text.size()) + " octets ; "
                                    + std::to_string(maxFileSize) + " au plus)");
        return false;
    }
    std::vector<Symbol> list;
    if (!parse(text, &list, error))
        return false;
    program.assign(std::move(list));
    return true;
}

bool CSymbolTable::readFile(const std::string &path, FileError *error)
{
    boundedfile::Options options;
    options.text = true;
    // The limit is given to the read itself; readText tests the size again because it can also be
    // called directly with a text.
    options.limit = size_t(maxFileSize);
    std::string text;
    const boundedfile::Outcome outcome = boundedfile::read(path, text, options);
    if (!outcome.ok()) {
        if (error)
            *error = failure(0, boundedfile::describeFrench(outcome));
        return false;
    }
    return readText(text, error);
}

void CSymbolTable::clearProgramSymbols()
{
    program.assign({});
}

// Each call copies, sorts and re-indexes the whole list, so the cost grows with the number of
// symbols. An existing symbol of the same name is kept beside the new one.
void CSymbolTable::addProgramSymbol(const std::string &name, uint16_t address)
{
    std::vector<Symbol> list = program.symbols;
    list.push_back(Symbol{name, address});
    std::sort(list.begin(), list.end(), byAddressThenName);
    program.assign(std::move(list));
}

// Program names come before monitor names, and a name present in both sets at this address appears
// twice.
std::vector<std::string> CSymbolTable::namesAt(uint16_t address) const
{
    std::vector<std::string> names;
    program.appendNamesAt(address, &names);
    monitor->appendNamesAt(address, &names);
    return names;
}

std::string CSymbolTable::nameAt(uint16_t address) const
{
    // The first name only: no list is built on this path, which the
    // listing takes for every row.
    for (const Set *set : {&program, monitor}) {
        // The search stops at the first symbol at or above the address, hence the equality test:
        // with symbols at 0100 and 0110, asking for 0105 finds 0110, which is rejected.
        const auto found = std::lower_bound(set->symbols.begin(), set->symbols.end(), address,
                                            [](const Symbol &symbol, uint16_t at) { return symbol.address < at; });
        if (found != set->symbols.end() && found->address == address)
            return found->name;
    }
    return std::string();
}

// Names match exactly, including case, and a program symbol hides a monitor symbol of the same
// name. The empty result tells an unknown name from one at address 0000.
std::optional<uint16_t> CSymbolTable::addressOf(const std::string &name) const
{
    auto it = program.byName.find(name);
    if (it != program.byName.end())
        return it->second;
    it = monitor->byName.find(name);
    if (it != monitor->byName.end())
        return it->second;
    return std::nullopt;
}
