/*
 * Turns the text of an exercise into an Exercise value, or into one ReadError worded in English
 * and French. Data goes from readFile through the bounded reader to parse; there asciiOnly makes
 * the text pure ASCII, the TOML library builds a tree from it, and a Reader walks that tree with
 * readCase to fill a local Exercise. The Reader's `failed` flag is the state the steps share: the
 * first fault wins, and parse tests the flag before it hands the result over. parseAddress and
 * parseMemoryLine serve this walk and can also be called alone on a single text.
 */
#include "exercisefile.h"

#include "hexnumber.h"

#include "boundedfile.h"

// The TOML library is compiled here, into this one file, without exceptions:
// a parse fault comes back as a value, as every fault of ours does.
#define TOML_EXCEPTIONS 0
// Only the parser is used, so the library's output code is left out. Both macros must be defined
// before the include below, which reads them.
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <initializer_list>
#include <iterator>
#include <set>

namespace exercise {

namespace {

// Hexadecimal digits only, at most FFFF once leading zeros are dropped.
bool parseHex(std::string_view text, uint16_t *value)
{
    // Without this test an empty text would skip the loop and count as 0, so a lone "$" would
    // become address 0000.
    if (text.empty())
        return false;
    uint32_t sum = 0;
    for (char c : text) {
        const int digit = hexnumber::digitValue(c);
        if (digit < 0)
            return false;
        // The test on the next line runs after each digit, so `sum` is at most FFFF here and
        // cannot overflow 32 bits. "10000" is refused at its fifth digit, while "00012" gives
        // 0012.
        sum = sum * 16 + uint32_t(digit);
        if (sum > 0xFFFF)
            return false;
    }
    *value = uint16_t(sum);
    return true;
}

bool labelStart(char c)
{
    // The cast is needed because std::isalpha is undefined for negative values, which a plain char
    // can hold. Digits are left out: the first character alone decides between a number and a
    // label.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

bool labelPart(char c)
{
    // After the first character, digits and `$` are accepted too, as in "LOOP1" or "A$2".
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}

// The result is a view into the caller's text, so it lives no longer than that text. Only blanks
// and tabs are dropped, not line ends.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Walks the parsed tree, keeping the key path for messages. The first
// fault is kept; later calls change nothing, so a caller can go on and
// test `failed` once.
class Reader
{
public:
    // The error is borrowed: it must outlive the Reader and cannot be null, since `fail` writes
    // through it.
    explicit Reader(ReadError *error) : error(error) {}

    ReadError *error;
    bool failed = false;

    // The same fault in the tools' English and the window's French.
    void fail(const toml::node *node, const std::string &key, const std::string &message, const std::string &french)
    {
        // Later faults are dropped, since they may only be consequences of the first one.
        if (failed)
            return;
        failed = true;
        error->line = node ? int(node->source().begin.line) : 0;
        error->key = key;
        error->message = message;
        error->messageFrench = french;
    }

    // Every key of the table must be one of `known`.
    void onlyKnownKeys(const toml::table &table, const std::string &path, std::initializer_list<const char *> known)
    {
        for (auto &&[key, node] : table) {
            // A structured binding cannot be captured before C++20: name the text.
            const std::string_view keyText = key.str();
            // The comparison is exact, so "Memory" is unknown where "memory" is expected.
            const bool isKnown = std::any_of(known.begin(), known.end(),
                                             [&](const char *name) { return keyText == name; });
            if (!isKnown) {
                std::string list;
                for (const char *name : known)
                    list += (list.empty() ? "" : ", ") + std::string(name);
                fail(&node, join(path, std::string(key.str())), "unknown key (known here: " + list + ")",
                     "clé inconnue (ici : " + list + ")");
                return;
            }
        }
    }

    static std::string join(const std::string &path, const std::string &key)
    {
        // The root table has an empty path, and its keys must not start with a dot: "title", but
        // "case[2].expect".
        return path.empty() ? key : path + "." + key;
    }

    // Null means absent or refused; `failed` tells the two apart when the key is optional. The
    // pointer leads into the parsed tree and is valid only as long as that tree.
    const std::string *string(const toml::table &table, const std::string &path, const char *key, bool required)
    {
        const toml::node *node = table.get(key);
        if (!node) {
            if (required)
                fail(&table, join(path, key), "missing (a text in double quotes)", "manquant (un texte entre guillemets)");
            return nullptr;
        }
        if (!node->is_string()) {
            fail(node, join(path, key), "must be a text in double quotes", "doit être un texte entre guillemets");
            return nullptr;
        }
        return &node->as_string()->get();
    }

    // An integer in first..last; false when absent or refused.
    bool integer(const toml::table &table, const std::string &path, const char *key, int64_t first, int64_t last,
                 int64_t *value)
    {
        // An absent key is no fault and leaves `value` untouched, so the default set by the caller
        // stays.
        const toml::node *node = table.get(key);
        if (!node)
            return false;
        if (!node->is_integer()) {
            fail(node, join(path, key), "must be a whole number", "doit être un nombre entier");
            return false;
        }
        const int64_t number = node->as_integer()->get();
        if (number < first || number > last) {
            fail(node, join(path, key),
                 "must be from " + std::to_string(first) + " to " + std::to_string(last) + ", not " +
                     std::to_string(number),
                 "doit aller de " + std::to_string(first) + " à " + std::to_string(last) + ", pas " +
                     std::to_string(number));
            return false;
        }
        *value = number;
        return true;
    }

    // A text address or label, or a whole number 0..FFFF.
    bool address(const toml::node &node, const std::string &key, AddressRef *result)
    {
        if (node.is_integer()) {
            // A TOML number is taken at its value while a text is read as hexadecimal: start = 100
            // gives address 0064, start = "100" gives 0100.
            const int64_t number = node.as_integer()->get();
            if (number < 0 || number > 0xFFFF) {
                fail(&node, key, "an address is from 0 to 0xFFFF", "une adresse va de 0 à 0xFFFF");
                return false;
            }
            *result = AddressRef{false, uint16_t(number), {}};
            return true;
        }
        // The type is tested first because as_string() is null for a node that is not a string.
        if (!node.is_string() || !parseAddress(node.as_string()->get(), result)) {
            fail(&node, key, "must be an address (0100, $0100, 0x0100) or a label",
                 "doit être une adresse (0100, $0100, 0x0100) ou une étiquette");
            return false;
        }
        return true;
    }

    // Serves both the lines written before a run and the lines expected after it. An absent key
    // leaves the list empty.
    void memoryLines(const toml::table &table, const std::string &path, std::vector<MemoryLine> *lines)
    {
        const toml::node *node = table.get("memory");
        if (!node)
            return;
        const std::string key = join(path, "memory");
        const toml::array *array = node->as_array();
        if (!array) {
            fail(node, key, "must be a list of texts such as [\"0040: 12 34\"]",
                 "doit être une liste de textes comme [\"0040: 12 34\"]");
            return;
        }
        for (size_t i = 0; i < array->size() && !failed; ++i) {
            const toml::node &item = *array->get(i);
            // Items are counted from 1 in messages, as the cases are: the second line of the first
            // case is "case[1].memory[2]".
            const std::string itemKey = key + "[" + std::to_string(i + 1) + "]";
            MemoryLine line;
            std::string why;
            std::string whyFrench;
            if (!item.is_string()) {
                fail(&item, itemKey, "must be a text such as \"0040: 12 34\"", "doit être un texte comme \"0040: 12 34\"");
                return;
            }
            if (!parseMemoryLine(item.as_string()->get(), &line, &why, &whyFrench)) {
                fail(&item, itemKey, why, whyFrench);
                return;
            }
            // Set after the parse, because parseMemoryLine replaces the whole value and would put
            // the line back to 0.
            line.line = int(item.source().begin.line);
            lines->push_back(std::move(line));
        }
    }

    // Fills `values` from a `registers` table, in the order the table is walked. `allowPc` is
    // false for the starting registers and true for the expected ones, where the final PC may be
    // checked.
    void registerValues(const toml::table &table, const std::string &path, bool allowPc,
                        std::vector<RegisterValue> *values)
    {
        const toml::node *node = table.get("registers");
        if (!node)
            return;
        const std::string key = join(path, "registers");
        const toml::table *registers = node->as_table();
        if (!registers) {
            fail(node, key, "must be a table such as { A = 0x2F, X = 0x1234 }",
                 "doit être une table comme { A = 0x2F, X = 0x1234 }");
            return;
        }
        // Indexed by the register's id, so the ids must stay within 0 to registerCount - 1.
        bool given[registers6809::registerCount] = {};
        for (auto &&[name, value] : *registers) {
            std::string upper(name.str());
            // Lower case is accepted by looking up an upper-case copy; messages keep the name as
            // it was typed.
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return char(std::toupper(c)); });
            const std::string itemKey = join(key, std::string(name.str()));
            const registers6809::Description *description = registers6809::fromName(upper);
            if (!description) {
                fail(&value, itemKey, "not a 6809 register (A, B, D, CC, DP, X, Y, U, S, PC)",
                     "pas un registre du 6809 (A, B, D, CC, DP, X, Y, U, S, PC)");
                return;
            }
            if (!allowPc && description->id == registers6809::Register::PC) {
                fail(&value, itemKey, "the program starts at `start`; PC cannot be given here",
                     "le programme part de `start` ; PC ne peut pas être donné ici");
                return;
            }
            if (!value.is_integer()) {
                fail(&value, itemKey, "must be a whole number such as 0x2F", "doit être un nombre entier comme 0x2F");
                return;
            }
            const int64_t number = value.as_integer()->get();
            // The limit follows the register's width: X takes up to FFFF, while 0x100 for A is
            // refused.
            const int64_t top = description->bits == 16 ? 0xFFFF : 0xFF;
            if (number < 0 || number > top) {
                fail(&value, itemKey,
                     std::string(description->name) + " is " + std::to_string(description->bits) +
                         " bits: from 0 to " + (top == 0xFF ? "0xFF" : "0xFFFF"),
                     std::string(description->name) + " a " + std::to_string(description->bits) +
                         " bits : de 0 à " + (top == 0xFF ? "0xFF" : "0xFFFF"));
                return;
            }
            given[int(description->id)] = true;
            values->push_back({description->id, uint16_t(number)});
        }
        using registers6809::Register;
        // Tested once the loop is over, so the order of the keys does not matter. With D = 0x1234
        // and A = 0x56 the upper half of D would have two values.
        if (given[int(Register::D)] && (given[int(Register::A)] || given[int(Register::B)]))
            fail(node, key, "D is A and B together: give D, or A and B, not both",
                 "D est A et B ensemble : donnez D, ou A et B, pas les deux");
    }
};

// Reads one [[case]] into a local value and moves it to `result` only when nothing failed. After
// most faults reading goes on, since the Reader ignores later ones; it returns early only where
// there is no table to go on with. `index` counts from 1.
bool readCase(Reader &reader, const toml::node &node, int index, Case *result)
{
    const std::string path = "case[" + std::to_string(index) + "]";
    const toml::table *table = node.as_table();
    if (!table) {
        reader.fail(&node, path, "must be a table ([[case]])", "doit être une table ([[case]])");
        return false;
    }
    reader.onlyKnownKeys(*table, path, {"name", "memory", "registers", "hidden", "points", "expect"});
    Case entry;
    entry.line = int(table->source().begin.line);
    if (const std::string *name = reader.string(*table, path, "name", true)) {
        // A name made only of blanks is refused, but an accepted name is stored as typed, outer
        // blanks included.
        if (trimmed(*name).empty())
            reader.fail(table->get("name"), path + ".name", "must not be empty", "ne doit pas être vide");
        entry.name = *name;
    }
    reader.memoryLines(*table, path, &entry.memory);
    reader.registerValues(*table, path, false, &entry.registers);
    if (const toml::node *hidden = table->get("hidden")) {
        if (!hidden->is_boolean())
            reader.fail(hidden, path + ".hidden", "must be true or false", "doit être true ou false");
        else
            entry.hidden = hidden->as_boolean()->get();
    }
    // Preset to 1 for a case that gives no points; 0 is allowed. The upper limit `maxPoints` makes
    // the conversion to int below lossless.
    int64_t points = 1;
    reader.integer(*table, path, "points", 0, maxPoints, &points);
    entry.points = int(points);

    const toml::node *expectNode = table->get("expect");
    const std::string expectPath = path + ".expect";
    if (!expectNode) {
        reader.fail(table, expectPath, "missing: a case must check something ([case.expect])",
                    "manquant : un cas doit vérifier quelque chose ([case.expect])");
        return false;
    }
    const toml::table *expect = expectNode->as_table();
    if (!expect) {
        reader.fail(expectNode, expectPath, "must be a table ([case.expect])", "doit être une table ([case.expect])");
        return false;
    }
    reader.onlyKnownKeys(*expect, expectPath, {"memory", "registers", "display"});
    reader.memoryLines(*expect, expectPath, &entry.expect.memory);
    reader.registerValues(*expect, expectPath, true, &entry.expect.registers);
    if (const std::string *display = reader.string(*expect, expectPath, "display", false)) {
        const bool ascii = std::all_of(display->begin(), display->end(),
                                       [](char c) { return c >= 0x20 && c < 0x7F; });
        // The size is tested before index 4 is read, so a short text is never read past its end.
        // In "1234 5A" index 4 is the blank between the two groups of digits.
        if (!ascii || display->size() != 7 || (*display)[4] != ' ')
            reader.fail(expect->get("display"), expectPath + ".display",
                        "must be seven characters as the display reads: four digits, a blank, two digits "
                        "(\"1234 5A\")",
                        "doit être sept caractères comme l'affichage les lit : quatre chiffres, un blanc, "
                        "deux chiffres (\"1234 5A\")");
        entry.expect.hasDisplay = true;
        entry.expect.display = *display;
    }
    // Looks at what was collected, not at which keys are present, so an `expect` holding only
    // memory = [] is refused as well.
    if (!reader.failed && entry.expect.memory.empty() && entry.expect.registers.empty() && !entry.expect.hasDisplay)
        reader.fail(expect, expectPath, "checks nothing: give memory, registers or display",
                    "ne vérifie rien : donnez memory, registers ou display");
    if (reader.failed)
        return false;
    *result = std::move(entry);
    return true;
}

}

std::string AddressRef::text() const
{
    // A number is written back in one form whatever the file used: "$100" and "0x0100" both give
    // "0100".
    return isLabel ? label : hexnumber::format(address, 4);
}

int Exercise::totalPoints() const
{
    // Hidden cases count in the total like the others.
    int sum = 0;
    for (const Case &entry : cases)
        sum += entry.points;
    return sum;
}

std::string ReadError::text() const
{
    std::string result;
    // Parts that are not known are skipped: a missing title reads "title: missing (a text in
    // double quotes)", with no line in front.
    if (line > 0)
        result += "line " + std::to_string(line) + ": ";
    if (!key.empty())
        result += key + ": ";
    return result + message;
}

std::string ReadError::textFrench() const
{
    std::string result;
    if (line > 0)
        result += "ligne " + std::to_string(line) + " : ";
    // French puts a blank before the colon, hence separators that differ from those of the English
    // text.
    if (!key.empty())
        result += key + " : ";
    return result + messageFrench;
}

bool parseAddress(std::string_view text, AddressRef *address)
{
    text = trimmed(text);
    if (text.empty())
        return false;
    uint16_t value = 0;
    // The prefixes are tried before the label test, so "$ABCD" is a number while "ABCD" is a
    // label. "0x" alone is too short for the second test, does not start a label, and is refused
    // by parseHex at the x.
    if (text.front() == '$')
        text.remove_prefix(1);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    else if (labelStart(text.front())) {
        // One character that does not belong refuses the whole text, so "MY LABEL" is not cut down
        // to "MY".
        if (!std::all_of(text.begin(), text.end(), labelPart))
            return false;
        *address = AddressRef{true, 0, std::string(text)};
        return true;
    }
    if (!parseHex(text, &value))
        return false;
    *address = AddressRef{false, value, {}};
    return true;
}

bool parseMemoryLine(std::string_view text, MemoryLine *line, std::string *why, std::string *whyFrench)
{
    // The reason in both languages; the French one only when asked for.
    const auto refuse = [&](std::string english, std::string french) {
        *why = std::move(english);
        // `whyFrench` may be null, its default; `why` is always written on a refusal and must be
        // given.
        if (whyFrench)
            *whyFrench = std::move(french);
        return false;
    };
    // The first colon is the right one to split at, since neither a number nor a label can contain
    // a colon.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return refuse("must be an address, a colon and bytes: \"0040: 12 34\"",
                      "doit être une adresse, deux-points et des octets : \"0040: 12 34\"");
    MemoryLine result;
    if (!parseAddress(text.substr(0, colon), &result.address)) {
        const std::string typed = std::string(trimmed(text.substr(0, colon)));
        return refuse("\"" + typed + "\" is not an address (0100, $0100, 0x0100) or a label",
                      "\"" + typed + "\" n'est pas une adresse (0100, $0100, 0x0100) ni une étiquette");
    }
    std::string_view rest = text.substr(colon + 1);
    // Each turn trims the blanks, takes one word and removes it, so any run of blanks or tabs
    // separates bytes and trailing ones are harmless.
    while (!(rest = trimmed(rest)).empty()) {
        // The last word has no blank after it: the search then gives npos, which the minimum
        // brings back to the end of the text.
        const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view word = rest.substr(0, end);
        uint16_t value = 0;
        // The length test keeps the value within FF and refuses "1234", which could be taken for
        // two bytes. A single digit is accepted: "5" is 05.
        if (word.size() > 2 || !parseHex(word, &value))
            return refuse("\"" + std::string(word) + "\" is not a byte (two hexadecimal digits)",
                          "\"" + std::string(word) + "\" n'est pas un octet (deux chiffres hexadécimaux)");
        result.bytes.push_back(uint8_t(value));
        rest.remove_prefix(end);
    }
    if (result.bytes.empty())
        return refuse("no bytes after the address", "aucun octet après l'adresse");
    // The sum is the address just after the last byte, so 10000 is still allowed: "FFFE: 01 02"
    // fits and a third byte would not. A label has no address yet, so its line cannot be checked
    // here.
    if (!result.address.isLabel && result.address.address + result.bytes.size() > 0x10000)
        return refuse("the bytes run past FFFF", "les octets dépassent FFFF");
    *line = std::move(result);
    return true;
}

// The TOML library's test for non-ASCII blanks reaches a point it declares
// unreachable for most non-ASCII characters (undefined behaviour), and it may
// make that test wherever it is looking for the end of a token. So the
// library is never handed a non-ASCII byte: in comments and in quoted strings
// ("..." and """..."""), where accents belong, each character becomes its
// \uXXXX escape, which means the same there; anywhere else (literal strings,
// keys, values), a non-ASCII character is refused with its line. Returns the
// text to parse, or sets `refusedLine` to the first refused character's line.
static std::string asciiOnly(std::string_view text, int *refusedLine)
{
    // The scan knows just enough TOML to tell where an escape would be read as one. A basic string
    // is in double quotes, a literal one in single quotes, and a literal string takes a backslash
    // as it is.
    enum class In { Tokens, Comment, Basic, Literal, MultiBasic, MultiLiteral } in = In::Tokens;
    // substr shortens itself at the end of the text, so this may be asked near the end without
    // reading past it.
    const auto startsWith = [&](size_t at, std::string_view what) { return text.substr(at, what.size()) == what; };
    // A multi-line string may end in up to five quotes: all of them close it.
    const auto lastQuote = [&](size_t at, char quote) {
        while (at + 1 < text.size() && text[at + 1] == quote)
            ++at;
        return at;
    };
    std::string out;
    out.reserve(text.size());
    int line = 1;
    *refusedLine = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = uint8_t(c);
        if (byte >= 0x80) {
            const bool escapable = in == In::Comment || in == In::Basic || in == In::MultiBasic;
            // One UTF-8 sequence: its length from the lead byte, then continuation bytes.
            const size_t length = byte >= 0xF5 ? 0 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
            uint32_t codePoint = length == 4 ? byte & 0x07u : length == 3 ? byte & 0x0Fu : byte & 0x1Fu;
            // A sequence cut off by the end of the text is refused here, before the loop would
            // read beyond it.
            bool valid = length != 0 && i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k) {
                const auto next = uint8_t(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                codePoint = (codePoint << 6) | (next & 0x3Fu);
            }
            // The last conditions refuse values that UTF-8 does not allow: above 10FFFF, the
            // surrogates D800 to DFFF, and characters written longer than needed, such as E0 80 80
            // for 0.
            valid = valid && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF)
                    && codePoint >= (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u);
            // The caller must test `refusedLine` and not the returned text, since an empty input
            // gives an empty text too.
            if (!escapable || !valid) {
                *refusedLine = line;
                return {};
            }
            // The longest escape is a backslash, U and eight digits, ten characters, plus the
            // final zero.
            char escape[12];
            std::snprintf(escape, sizeof escape, codePoint > 0xFFFF ? "\\U%08X" : "\\u%04X", unsigned(codePoint));
            out += escape;
            // The loop itself adds the last step, so the scan goes on just after the sequence.
            i += length - 1;
            continue;
        }
        // Every ASCII byte is copied as it is and no line end is added or dropped, so the lines
        // the library reports are those of the original text. Branches below that skip ahead must
        // append what they skip.
        out += c;
        if (c == '\n') {
            ++line;
            // These three end with their line. For a string left open the scan only returns to its
            // neutral state, and the library reports the fault. Multi-line strings go on.
            if (in == In::Comment || in == In::Basic || in == In::Literal)
                in = In::Tokens;
            continue;
        }
        switch (in) {
        case In::Tokens:
            // Three quotes are tested before one, or a multi-line string would be taken for an
            // empty string followed by a new one. An empty string "" needs no case of its own: it
            // opens at the first quote and closes at the second.
            if (c == '#') {
                in = In::Comment;
            } else if (startsWith(i, "\"\"\"")) {
                in = In::MultiBasic;
                out += "\"\"";
                i += 2;
            } else if (c == '"') {
                in = In::Basic;
            } else if (startsWith(i, "'''")) {
                in = In::MultiLiteral;
                out += "''";
                i += 2;
            } else if (c == '\'') {
                in = In::Literal;
            }
            break;
        case In::Comment:
            break;
        case In::Basic:
        case In::MultiBasic:
            if (c == '\\' && i + 1 < text.size() && uint8_t(text[i + 1]) < 0x80 && text[i + 1] != '\n') {
                out += text[++i];
            } else if (in == In::Basic && c == '"') {
                in = In::Tokens;
            } else if (in == In::MultiBasic && startsWith(i, "\"\"\"")) {
                const size_t end = lastQuote(i, '"');
                // The first closing quote was copied above, so only those after it are added: with
                // five quotes, `end` is i + 4 and four are appended.
                out.append(end - i, '"');
                i = end;
                in = In::Tokens;
            }
            break;
        case In::Literal:
            // No escapes here: the quote closes the string even right after a backslash, as in
            // 'C:\'.
            if (c == '\'')
                in = In::Tokens;
            break;
        case In::MultiLiteral:
            if (startsWith(i, "'''")) {
                const size_t end = lastQuote(i, '\'');
                out.append(end - i, '\'');
                i = end;
                in = In::Tokens;
            }
            break;
        }
    }
    return out;
}

bool parse(std::string_view text, Exercise *exercise, ReadError *error)
{
    int refusedLine = 0;
    // Must come before the library sees the text; the tree is built from this ASCII copy.
    const std::string ascii = asciiOnly(text, &refusedLine);
    if (refusedLine) {
        *error = ReadError{refusedLine, {},
                           "non-ASCII character outside a comment or a \"...\" string (or not UTF-8)",
                           "caractère non ASCII hors d'un commentaire ou d'un texte \"...\" (ou pas UTF-8)"};
        return false;
    }
    // With exceptions off, the result holds either the table or the fault, and must be tested
    // before either is used.
    toml::parse_result parsed = toml::parse(ascii);
    if (!parsed) {
        const toml::parse_error &fault = parsed.error();
        // The TOML library words its faults in English only: the window
        // names the place in French.
        *error = ReadError{int(fault.source().begin.line), {}, std::string(fault.description()),
                           "syntaxe TOML incorrecte en colonne " + std::to_string(fault.source().begin.column)};
        return false;
    }
    const toml::table &root = parsed.table();
    Reader reader(error);
    reader.onlyKnownKeys(root, {}, {"title", "start", "end", "max_cycles", "ram_fill", "case"});

    Exercise result;
    // Asked for as optional so that a missing title is reported by the branch below without a
    // line. A title of the wrong type has already set its own fault and must not reach that
    // branch.
    if (const std::string *title = reader.string(root, {}, "title", false))
        result.title = *title;
    else if (!root.get("title"))
        reader.fail(nullptr, "title", "missing (a text in double quotes)", "manquant (un texte entre guillemets)");
    if (const toml::node *start = root.get("start")) {
        result.hasStart = true;
        reader.address(*start, "start", &result.start);
    }
    if (const toml::node *end = root.get("end")) {
        // The three words are compared exactly and before addresses, so a label named "swi" cannot
        // serve as an end, while "SWI" is read as a label.
        const std::string *mode = end->is_string() ? &end->as_string()->get() : nullptr;
        if (mode && *mode == "swi")
            result.end = EndMode::Swi;
        else if (mode && *mode == "rts")
            result.end = EndMode::Rts;
        else if (mode && *mode == "limit")
            result.end = EndMode::Limit;
        else {
            result.end = EndMode::Address;
            if (end->is_string() || end->is_integer()) {
                reader.address(*end, "end", &result.endAddress);
            } else
                reader.fail(end, "end", "must be \"swi\", \"rts\", \"limit\", or an address or label",
                            "doit être \"swi\", \"rts\", \"limit\", ou une adresse ou une étiquette");
        }
    }
    // Written straight into the result: an absent key leaves the default of Exercise in place.
    reader.integer(root, {}, "max_cycles", 1, maxCyclesLimit, &result.maxCycles);
    // Read through a wide integer because `ramFill` has only eight bits; the range is checked
    // before the conversion.
    int64_t fill = 0;
    if (reader.integer(root, {}, "ram_fill", 0, 0xFF, &fill))
        result.ramFill = uint8_t(fill);

    const toml::node *cases = root.get("case");
    if (!cases)
        reader.fail(nullptr, "case", "missing: an exercise needs at least one [[case]]",
                    "manquant : un exercice a au moins un [[case]]");
    else if (!cases->is_array_of_tables() || cases->as_array()->empty())
        reader.fail(cases, "case", "must be tables written [[case]]", "doit être des tables écrites [[case]]");
    else {
        const toml::array &list = *cases->as_array();
        std::set<std::string> names;
        // A refused case leaves the loop with `failed` set, and the test after the loop turns that
        // into a false return.
        for (size_t i = 0; i < list.size() && !reader.failed; ++i) {
            Case entry;
            if (!readCase(reader, *list.get(i), int(i + 1), &entry))
                break;
            // The insertion reports false when the name is already there. Names are compared as
            // typed, so two that differ only in case or blanks are distinct.
            if (!names.insert(entry.name).second) {
                reader.fail(list.get(i)->as_table()->get("name"), "case[" + std::to_string(i + 1) + "].name",
                            "another case is already named \"" + entry.name + "\"",
                            "un autre cas s'appelle déjà \"" + entry.name + "\"");
                break;
            }
            result.cases.push_back(std::move(entry));
        }
    }
    // The caller's exercise is replaced only here, once the whole file has been accepted.
    if (reader.failed)
        return false;
    *exercise = std::move(result);
    return true;
}

bool readFile(const std::string &path, Exercise *exercise, ReadError *error)
{
    boundedfile::Options options;
    options.limit = maxFileSize;
    options.text = true;
    std::string content;
    const boundedfile::Outcome outcome = boundedfile::read(path, content, options);
    // Only a file that is not text has a line to show; other failures concern the whole file and
    // give 0.
    if (!outcome.ok()) {
        *error = ReadError{outcome.status == boundedfile::Status::NotText ? int(outcome.line) : 0, {},
                           boundedfile::describeEnglish(outcome), boundedfile::describeFrench(outcome)};
        return false;
    }
    return parse(boundedfile::withoutByteOrderMark(content), exercise, error);
}

}
