#include "symboltable.h"

#include "builtinmonitor.h"

#include "boundedfile.h"
#include <QtDebug>

#include <algorithm>
#include <cctype>

namespace {

bool isSymbolStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' || c == '@'; }
bool isSymbolChar(char c) { return isSymbolStart(c) || (c >= '0' && c <= '9') || c == '$'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The line's blank-separated words, up to a trailing comment.
std::vector<QByteArray> wordsOf(const QByteArray &line)
{
    std::vector<QByteArray> words;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n || line[i] == ';')
            break;
        const int start = i;
        while (i < n && !isBlank(line[i]))
            ++i;
        words.push_back(line.mid(start, i - start));
    }
    return words;
}

bool validName(const QByteArray &word)
{
    if (word.isEmpty() || !isSymbolStart(word[0]))
        return false;
    return std::all_of(word.begin(), word.end(), isSymbolChar);
}

// "$hhhh", "-$hhhh" or decimal, as the assembler writes them.
bool parseValue(const QByteArray &word, qint64 *value)
{
    QByteArray digits = word;
    bool negative = false;
    if (digits.startsWith('-')) {
        negative = true;
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith('$')) {
        base = 16;
        digits.remove(0, 1);
    }
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    for (char c : digits) {
        const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) : (c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    bool ok = false;
    const qint64 parsed = digits.toLongLong(&ok, base);
    if (!ok)
        return false;
    *value = negative ? -parsed : parsed;
    return true;
}

bool byAddressThenName(const CSymbolTable::Symbol &a, const CSymbolTable::Symbol &b)
{
    return a.address != b.address ? a.address < b.address : a.name < b.name;
}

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
        if (!CSymbolTable::parse(QByteArray(builtinmonitor::symbols), &all, &error))
            qDebug("Built-in monitor symbols unreadable: %s", qPrintable(error.text));
        for (const CSymbolTable::Symbol &symbol : all)
            if (isMonitorAddress(symbol.address))
                kept.push_back(symbol);
        return kept;
    }();
    return list;
}

FileError failure(int line, const QString &what)
{
    FileError error;
    error.line = line;
    error.text = line > 0 ? QStringLiteral("ligne %1 : %2").arg(line).arg(what) : what;
    return error;
}

} // namespace

bool CSymbolTable::parse(const QByteArray &text, std::vector<Symbol> *symbols, FileError *error)
{
    std::vector<Symbol> list;
    QHash<QByteArray, QPair<qint64, int>> seen; // name -> value, line
    int number = 0;
    int start = 0;
    const auto fail = [&](const QString &what) {
        if (error)
            *error = failure(number, what);
        return false;
    };
    while (start <= text.size()) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(start, end - start);
        start = end + 1;
        ++number;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed[0] == '*' || trimmed[0] == ';')
            continue;
        const std::vector<QByteArray> words = wordsOf(line);
        const QString name = QString::fromUtf8(words[0]);
        if (!validName(words[0]))
            return fail(QStringLiteral("nom de symbole « %1 » invalide").arg(name.left(40)));
        if (words.size() < 2 || words[1].toUpper() != "EQU")
            return fail(QStringLiteral("« EQU » attendu après « %1 »").arg(name));
        if (words.size() < 3)
            return fail(QStringLiteral("valeur attendue après « EQU »"));
        qint64 value = 0;
        if (!parseValue(words[2], &value))
            return fail(QStringLiteral("valeur « %1 » illisible").arg(QString::fromUtf8(words[2]).left(40)));
        if (words.size() > 3)
            return fail(QStringLiteral("texte en trop : « %1 »").arg(QString::fromUtf8(words[3]).left(40)));
        const auto previous = seen.constFind(words[0]);
        if (previous != seen.constEnd()) {
            if (previous->first != value)
                return fail(QStringLiteral("« %1 » déjà défini ligne %2 avec une autre valeur").arg(name).arg(previous->second));
            continue;
        }
        seen.insert(words[0], qMakePair(value, number));
        if (value >= 0 && value <= 0xFFFF)
            list.push_back(Symbol{name, uint16_t(value)});
    }
    std::sort(list.begin(), list.end(), byAddressThenName);
    *symbols = std::move(list);
    return true;
}

void CSymbolTable::Set::assign(std::vector<Symbol> list)
{
    symbols = std::move(list);
    byName.clear();
    for (const Symbol &symbol : symbols)
        byName.insert(symbol.name, symbol.address);
}

void CSymbolTable::Set::appendNamesAt(uint16_t address, QStringList *names) const
{
    const auto range = std::equal_range(symbols.begin(), symbols.end(), Symbol{QString(), address},
                                        [](const Symbol &a, const Symbol &b) { return a.address < b.address; });
    for (auto it = range.first; it != range.second; ++it)
        names->append(it->name);
}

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

bool CSymbolTable::readText(const QByteArray &text, FileError *error)
{
    if (text.size() > maxFileSize) {
        if (error)
            *error = failure(0, QStringLiteral("fichier trop grand (%1 octets ; %2 au plus)").arg(text.size()).arg(maxFileSize));
        return false;
    }
    std::vector<Symbol> list;
    if (!parse(text, &list, error))
        return false;
    program.assign(std::move(list));
    return true;
}

bool CSymbolTable::readFile(const QString &path, FileError *error)
{
    boundedfile::Options options;
    options.text = true;
    options.limit = size_t(maxFileSize);
    std::string text;
    const boundedfile::Outcome outcome = boundedfile::read(path.toStdString(), text, options);
    if (!outcome.ok()) {
        if (error)
            *error = failure(0, QString::fromStdString(boundedfile::describeFrench(outcome)));
        return false;
    }
    return readText(QByteArray::fromStdString(text), error);
}

void CSymbolTable::clearProgramSymbols()
{
    program.assign({});
}

void CSymbolTable::addProgramSymbol(const QString &name, uint16_t address)
{
    std::vector<Symbol> list = program.symbols;
    list.push_back(Symbol{name, address});
    std::sort(list.begin(), list.end(), byAddressThenName);
    program.assign(std::move(list));
}

QStringList CSymbolTable::namesAt(uint16_t address) const
{
    QStringList names;
    program.appendNamesAt(address, &names);
    monitor->appendNamesAt(address, &names);
    return names;
}

QString CSymbolTable::nameAt(uint16_t address) const
{
    const QStringList names = namesAt(address);
    return names.isEmpty() ? QString() : names.first();
}

std::optional<uint16_t> CSymbolTable::addressOf(const QString &name) const
{
    auto it = program.byName.constFind(name);
    if (it != program.byName.constEnd())
        return *it;
    it = monitor->byName.constFind(name);
    if (it != monitor->byName.constEnd())
        return *it;
    return std::nullopt;
}
