#include "keyscript.h"
#include "hexnumber.h"

#include "board.h"
#include "frontpanel.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const KeypadKey *keyLabelled(const QString &label)
{
    for (const KeypadKey &key : keypadKeys)
        if (label.compare(QLatin1String(key.text), Qt::CaseInsensitive) == 0)
            return &key;
    return nullptr;
}

// The blank key has no label on the panel; scripts call it "blank".
const KeypadKey *keyNamed(const QString &name)
{
    if (name.compare(QLatin1String("blank"), Qt::CaseInsensitive) == 0)
        return keyLabelled(QString());
    if (name.isEmpty())
        return nullptr;
    return keyLabelled(name);
}

int hexValue(QChar c)
{
    return c.unicode() < 0x80 ? hexnumber::digitValue(char(c.unicode())) : -1;
}

bool allHex(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (hexValue(c) < 0)
            return false;
    return true;
}

// Blank-separated words (spaces, tabs and the other white space).
QStringList wordsOf(const QString &text)
{
    QStringList words;
    int start = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (blank && start >= 0) {
            words << text.mid(start, i - start);
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return words;
}

// The text of a line up to its comment.
QString withoutComment(const QString &line)
{
    const int hash = line.indexOf(QLatin1Char('#'));
    return hash < 0 ? line : line.left(hash);
}

class Reader
{
public:
    explicit Reader(keyscript::Options options) : options(options)
    {
        for (int digit = 0; digit < 16; ++digit)
            hexKeys[digit] = keyNamed(QString::number(digit, 16));
    }

    bool readLine(const QString &line, int lineNumber);
    // A line of a tarrasm listing (the whole text was found to be one).
    void readAssemblerListingLine(const QString &line, int lineNumber);
    KeyScript result;

private:
    bool readListingLine(const QString &address, const QString &bytes);
    void typeBytes(unsigned address, const std::vector<unsigned> &bytes);
    bool readToken(const QString &token);
    void addKey(const KeypadKey &key);
    void addHexDigit(int value) { addKey(*hexKeys[value & 0xF]); }
    void addHexDigits(unsigned value, int digits);
    bool fail(const QString &token, KeyScriptError::Fault fault);

    const KeypadKey *hexKeys[16];
    const KeypadKey *memKey = keyNamed(QStringLiteral("Mem"));
    const KeypadKey *incKey = keyNamed(QStringLiteral("inc"));

    keyscript::Options options;
    int line = 0;
    // Where the monitor's memory data mode stands after the previous listing
    // line, when nothing else came between; -1 otherwise.
    int listingNext = -1;
};

bool Reader::fail(const QString &token, KeyScriptError::Fault fault)
{
    result.error.line = line;
    result.error.token = token;
    result.error.fault = fault;
    return false;
}

void Reader::addKey(const KeypadKey &key)
{
    KeyScriptItem item;
    item.kind = KeyScriptItem::Kind::Key;
    item.row = key.row;
    item.bit = key.bit;
    item.line = line;
    result.items.push_back(item);
}

void Reader::addHexDigits(unsigned value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        addHexDigit(int((value >> shift) & 0xF));
}

bool Reader::readLine(const QString &text, int lineNumber)
{
    line = lineNumber;
    const QString code = withoutComment(text);
    if (options.listingLines) {
        const int colon = code.indexOf(QLatin1Char(':'));
        const QString head = colon < 0 ? QString() : code.left(colon).trimmed();
        if (allHex(head) && head.size() <= 4)
            return readListingLine(head, code.mid(colon + 1));
    }
    const QStringList tokens = wordsOf(code);
    if (!tokens.isEmpty())
        listingNext = -1;
    for (const QString &token : tokens)
        if (!readToken(token))
            return false;
    return true;
}

bool Reader::readListingLine(const QString &addressText, const QString &bytesText)
{
    const unsigned address = addressText.toUInt(nullptr, 16);
    const QStringList words = wordsOf(bytesText);
    std::vector<unsigned> bytes;
    for (const QString &byte : words) {
        if (!allHex(byte) || byte.size() > 2)
            return fail(byte, KeyScriptError::Fault::NotAByte);
        bytes.push_back(byte.toUInt(nullptr, 16));
    }
    typeBytes(address, bytes);
    return true;
}

void Reader::typeBytes(unsigned address, const std::vector<unsigned> &bytes)
{
    // Mem and the fourth address digit open the data mode at the address;
    // a line that follows on from the previous one is already there.
    if (int(address) != listingNext) {
        addKey(*memKey);
        addHexDigits(address, 4);
    }
    // In data mode the first digit replaces the byte shown and the second
    // shifts in; inc then moves to the next address.
    for (unsigned byte : bytes) {
        addHexDigits(byte, 2);
        addKey(*incKey);
    }
    listingNext = int((address + unsigned(bytes.size())) & 0xFFFF);
}

// tarrasm's listing, column by column: the line number right-aligned in
// five places and two blanks; an address field of five ("hhhh ", "=hhhh"
// for a value, or blanks); a blank; five byte slots of three ("hh "); a
// blank; the source line. A continuation line of bytes has seven blanks
// where the number was. Trailing blanks are cut.
struct AssemblerListingLine
{
    bool valid = false;
    bool hasAddress = false;
    unsigned address = 0;
    std::vector<unsigned> bytes;
};

bool isHexDigit(QChar c)
{
    return hexValue(c) >= 0 && c.unicode() < 'a';  // the listing writes upper case
}

AssemblerListingLine readAssemblerListing(const QString &line)
{
    AssemblerListingLine out;
    int pos = 0;
    while (pos < line.size() && line.at(pos) == QLatin1Char(' '))
        ++pos;
    const int digitsStart = pos;
    // Seven blanks: no line number can stand there (it is right-aligned in
    // five places), so this is a continuation, whose address may start
    // with a digit.
    if (digitsStart != 7)
        while (pos < line.size() && line.at(pos).isDigit() && line.at(pos).unicode() < 128)
            ++pos;
    int field;
    if (pos > digitsStart) {
        if (line.mid(pos, 2) != QLatin1String("  "))
            return out;
        field = pos + 2;
    } else if (digitsStart == 7) {
        field = 7;  // a continuation of the line above
    } else {
        return out;
    }
    const QString address = line.mid(field, 5);
    const auto hex4 = [&](int at) {
        for (int i = at; i < at + 4; ++i)
            if (i >= line.size() || !isHexDigit(line.at(i)))
                return false;
        return true;
    };
    if (hex4(field) && (address.size() == 4 || address.at(4) == QLatin1Char(' '))) {
        out.hasAddress = true;
        out.address = line.mid(field, 4).toUInt(nullptr, 16);
    } else if (!address.isEmpty() && address.at(0) == QLatin1Char('=') && hex4(field + 1)) {
        // EQU and SET: a value, no bytes.
    } else if (!address.trimmed().isEmpty()) {
        return out;
    }
    if (digitsStart == 7 && !out.hasAddress)
        return out;
    for (int slot = 0; slot < 5; ++slot) {
        const int at = field + 6 + 3 * slot;
        if (at + 1 < line.size() && isHexDigit(line.at(at)) && isHexDigit(line.at(at + 1))
            && (at + 2 == line.size() || line.at(at + 2) == QLatin1Char(' '))) {
            if (!out.hasAddress)
                return out;
            out.bytes.push_back(line.mid(at, 2).toUInt(nullptr, 16));
            continue;
        }
        // The slots after the last byte are blank up to the source text.
        for (int i = at; i < field + 21 && i < line.size(); ++i)
            if (line.at(i) != QLatin1Char(' '))
                return out;
        break;
    }
    // A continuation line holds bytes and nothing else.
    if (digitsStart == 7 && (out.bytes.empty() || line.size() > field + 21))
        return out;
    if (field + 5 < line.size() && line.at(field + 5) != QLatin1Char(' '))
        return out;
    out.valid = true;
    return out;
}

void Reader::readAssemblerListingLine(const QString &text, int lineNumber)
{
    line = lineNumber;
    const AssemblerListingLine listing = readAssemblerListing(text);
    if (listing.valid && listing.hasAddress && !listing.bytes.empty())
        typeBytes(listing.address, listing.bytes);
}

bool Reader::readToken(const QString &token)
{
    if (const KeypadKey *key = keyNamed(token)) {
        addKey(*key);
        return true;
    }
    if (token.compare(QLatin1String("NMI"), Qt::CaseInsensitive) == 0
        || token.compare(QLatin1String("Rst"), Qt::CaseInsensitive) == 0) {
        KeyScriptItem item;
        const bool nmi = token.size() == 3 && token.at(0).toLower() == QLatin1Char('n');
        item.kind = nmi ? KeyScriptItem::Kind::Nmi : KeyScriptItem::Kind::Reset;
        item.line = line;
        result.items.push_back(item);
        return true;
    }
    if (token.startsWith(QLatin1String("wait:"), Qt::CaseInsensitive)) {
        const QString number = token.mid(5);
        for (QChar c : number)
            if (c.unicode() < '0' || c.unicode() > '9')
                return fail(token, KeyScriptError::Fault::WaitNumber);
        if (number.isEmpty())
            return fail(token, KeyScriptError::Fault::WaitNumber);
        bool ok = false;
        const qulonglong milliseconds = number.toULongLong(&ok);
        if (!ok || milliseconds > qulonglong(keyscript::longestWaitMilliseconds))
            return fail(token, KeyScriptError::Fault::WaitTooLong);
        KeyScriptItem item;
        item.kind = KeyScriptItem::Kind::Wait;
        item.waitCycles = int64_t(milliseconds) * keyscript::cyclesPerMillisecond;
        item.line = line;
        result.items.push_back(item);
        return true;
    }
    if (allHex(token)) {
        for (QChar c : token)
            addHexDigit(hexValue(c));
        return true;
    }
    return fail(token, KeyScriptError::Fault::NotAKey);
}

// Calls `take(line, number)` for each line; "\r\n" and a lone "\r" end
// lines too, so a script written on any system numbers its lines as an
// editor shows them. Stops when `take` returns false. No list of lines is
// built: a large script costs only its items.
template <typename Take>
void forEachLine(const QString &text, int firstLine, Take take)
{
    int start = 0;
    int number = firstLine;
    const int size = text.size();
    while (start <= size) {
        int end = start;
        while (end < size && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        if (!take(text.mid(start, end - start), number))
            return;
        if (end >= size)
            return;
        start = end + (text.at(end) == QLatin1Char('\r') && end + 1 < size && text.at(end + 1) == QLatin1Char('\n') ? 2 : 1);
        ++number;
    }
}

const char *englishReason(KeyScriptError::Fault fault)
{
    switch (fault) {
    case KeyScriptError::Fault::None: return "";
    case KeyScriptError::Fault::NotAByte: return "not a byte (one or two hexadecimal digits)";
    case KeyScriptError::Fault::WaitNumber: return "wait needs a whole number of milliseconds, e.g. wait:500";
    case KeyScriptError::Fault::WaitTooLong: return "wait longer than a day of emulated time";
    case KeyScriptError::Fault::NotAKey: return "not a key name, hexadecimal digits or wait:N";
    }
    return "";
}

const char *frenchReason(KeyScriptError::Fault fault)
{
    switch (fault) {
    case KeyScriptError::Fault::None: return "";
    case KeyScriptError::Fault::NotAByte: return "pas un octet (un ou deux chiffres hexadécimaux)";
    case KeyScriptError::Fault::WaitNumber: return "wait attend un nombre entier de millisecondes, par exemple wait:500";
    case KeyScriptError::Fault::WaitTooLong: return "attente de plus d'un jour de temps émulé";
    case KeyScriptError::Fault::NotAKey:
        return "ni un nom de touche, ni des chiffres hexadécimaux, ni wait:N";
    }
    return "";
}

} // namespace

QString KeyScriptItem::name() const
{
    switch (kind) {
    case Kind::Nmi: return QStringLiteral("NMI");
    case Kind::Reset: return QStringLiteral("Rst");
    case Kind::Wait: return QStringLiteral("wait:%1").arg(waitCycles / keyscript::cyclesPerMillisecond);
    case Kind::Key: break;
    }
    for (const KeypadKey &key : keypadKeys)
        if (key.row == row && key.bit == bit)
            return key.text[0] ? QString::fromLatin1(key.text) : QStringLiteral("blank");
    return QStringLiteral("?");
}

QString KeyScriptError::message() const
{
    return QStringLiteral("line %1: \"%2\": %3").arg(line).arg(token, QLatin1String(englishReason(fault)));
}

QString KeyScriptError::messageFrench() const
{
    return QStringLiteral("ligne %1 : « %2 » : %3").arg(line).arg(token, QString::fromUtf8(frenchReason(fault)));
}

namespace keyscript {

KeyScript parse(const QString &text, Options options, int firstLine)
{
    Reader reader(options);
    if (options.listingLines && looksLikeAssemblerListing(text)) {
        forEachLine(text, firstLine, [&](const QString &line, int number) {
            reader.readAssemblerListingLine(line, number);
            return true;
        });
    } else {
        forEachLine(text, firstLine,
                    [&](const QString &line, int number) { return reader.readLine(line, number); });
    }
    if (!reader.result.ok())
        reader.result.items.clear();
    return reader.result;
}

bool looksLikeListing(const QString &text)
{
    static const QRegularExpression listingLine(QStringLiteral("\\A\\s*[0-9A-Fa-f]{1,4}\\s*:.*\\z"),
                                                QRegularExpression::DotMatchesEverythingOption);
    bool any = false;
    bool all = true;
    forEachLine(text, 1, [&](const QString &line, int) {
        const QString code = withoutComment(line);
        if (code.trimmed().isEmpty())
            return true;
        all = listingLine.match(code).hasMatch();
        any = true;
        return all;
    });
    return any && all;
}

bool looksLikeAssemblerListing(const QString &text)
{
    // The title (NAM, TTL) heads the listing, followed by a blank line.
    bool any = false;
    bool all = true;
    bool titleAllowed = true;
    bool pendingTitle = false;
    forEachLine(text, 1, [&](const QString &line, int) {
        const bool blank = line.trimmed().isEmpty();  // page breaks (form feeds) included
        if (pendingTitle) {
            pendingTitle = false;
            if (!blank)
                return all = false;
            return true;
        }
        if (blank)
            return true;
        if (readAssemblerListing(line).valid) {
            any = true;
            titleAllowed = false;
            return true;
        }
        if (titleAllowed) {
            titleAllowed = false;
            pendingTitle = true;
            return true;
        }
        return all = false;
    });
    return any && all;
}

} // namespace keyscript

CKeyFeeder::CKeyFeeder(std::vector<KeyScriptItem> script, int64_t gap)
{
    start(std::move(script), gap);
}

void CKeyFeeder::start(std::vector<KeyScriptItem> script, int64_t gap)
{
    items = std::move(script);
    gapCycles = gap < 0 ? 0 : gap;
    nextItem = 0;
    doneItems = 0;
    readyAtCycles = 0;
    waitingForRead = false;
    inWait = false;
    started = false;
    wasCancelled = false;
    isFinished = false;
    readsAtFinish = 0;
}

void CKeyFeeder::cancel()
{
    wasCancelled = true;
    nextItem = items.size();
    waitingForRead = false;
    inWait = false;
    isFinished = true;
}

const KeyScriptItem *CKeyFeeder::current() const
{
    if (isFinished)
        return nullptr;
    if ((waitingForRead || inWait) && nextItem > 0)
        return &items[nextItem - 1];
    return nextItem < items.size() ? &items[nextItem] : nullptr;
}

void CKeyFeeder::service(CBoard &board)
{
    if (isFinished)
        return;
    if (!started) {
        // The first item is due at once, whatever the board's time.
        started = true;
        readyAtCycles = board.totalCycles;
    }
    if (waitingForRead) {
        board.keypad.service(board);
        if (!board.keypad.wasRead(pendingPress))
            return;
        waitingForRead = false;
        ++doneItems;
        readyAtCycles = board.totalCycles + gapCycles;
    }
    if (board.totalCycles < readyAtCycles) {
        finishIfDone(board);
        return;
    }
    if (inWait) {
        inWait = false;
        ++doneItems;
    }
    if (nextItem < items.size())
        giveNext(board);
    finishIfDone(board);
}

void CKeyFeeder::giveNext(CBoard &board)
{
    const KeyScriptItem &item = items[nextItem++];
    switch (item.kind) {
    case KeyScriptItem::Kind::Key:
        // Pressed as a click is: after any press still waiting, and read
        // once by the machine.
        pendingPress = board.keypad.press(item.row, item.bit);
        board.keypad.service(board);
        waitingForRead = pendingPress != 0;
        if (waitingForRead)
            return;
        break;
    case KeyScriptItem::Kind::Nmi:
        board.nmi();
        break;
    case KeyScriptItem::Kind::Reset:
        board.reset();
        break;
    case KeyScriptItem::Kind::Wait:
        inWait = true;
        readyAtCycles = board.totalCycles + item.waitCycles;
        return;
    }
    ++doneItems;
    readyAtCycles = board.totalCycles + gapCycles;
}

void CKeyFeeder::finishIfDone(const CBoard &board)
{
    if (nextItem < items.size() || waitingForRead || inWait)
        return;
    isFinished = true;
    readsAtFinish = board.pia->keypadReads;
}

bool CKeyFeeder::machineWaitingAfterScript(const CBoard &board) const
{
    return isFinished && !wasCancelled && board.pia->keypadReads > readsAtFinish;
}
