#include "keyscript.h"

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
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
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
    explicit Reader(keyscript::Options options) : options(options) {}

    bool readLine(const QString &line, int lineNumber);
    KeyScript result;

private:
    bool readListingLine(const QString &address, const QString &bytes);
    bool readToken(const QString &token);
    void addKey(const KeypadKey &key, const QString &name);
    void addHexDigit(int value) { addKey(*keyNamed(QString::number(value, 16)), QString::number(value, 16).toUpper()); }
    void addHexDigits(unsigned value, int digits);
    bool fail(const QString &token, const QString &reason);

    keyscript::Options options;
    int line = 0;
    // Where the monitor's memory data mode stands after the previous listing
    // line, when nothing else came between; -1 otherwise.
    int listingNext = -1;
};

bool Reader::fail(const QString &token, const QString &reason)
{
    result.error.line = line;
    result.error.token = token;
    result.error.reason = reason;
    return false;
}

void Reader::addKey(const KeypadKey &key, const QString &name)
{
    KeyScriptItem item;
    item.kind = KeyScriptItem::Kind::Key;
    item.row = key.row;
    item.bit = key.bit;
    item.line = line;
    item.name = name;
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
    const QStringList bytes = wordsOf(bytesText);
    for (const QString &byte : bytes)
        if (!allHex(byte) || byte.size() > 2)
            return fail(byte, QStringLiteral("not a byte (one or two hexadecimal digits)"));

    // Mem and the fourth address digit open the data mode at the address;
    // a line that follows on from the previous one is already there.
    if (int(address) != listingNext) {
        addKey(*keyNamed(QStringLiteral("Mem")), QStringLiteral("Mem"));
        addHexDigits(address, 4);
    }
    // In data mode the first digit replaces the byte shown and the second
    // shifts in; inc then moves to the next address.
    for (const QString &byte : bytes) {
        addHexDigits(byte.toUInt(nullptr, 16), 2);
        addKey(*keyNamed(QStringLiteral("inc")), QStringLiteral("inc"));
    }
    listingNext = int((address + unsigned(bytes.size())) & 0xFFFF);
    return true;
}

bool Reader::readToken(const QString &token)
{
    if (const KeypadKey *key = keyNamed(token)) {
        addKey(*key, key->text[0] ? QString::fromLatin1(key->text) : QStringLiteral("blank"));
        return true;
    }
    if (token.compare(QLatin1String("NMI"), Qt::CaseInsensitive) == 0
        || token.compare(QLatin1String("Rst"), Qt::CaseInsensitive) == 0) {
        KeyScriptItem item;
        const bool nmi = token.size() == 3 && token.at(0).toLower() == QLatin1Char('n');
        item.kind = nmi ? KeyScriptItem::Kind::Nmi : KeyScriptItem::Kind::Reset;
        item.line = line;
        item.name = nmi ? QStringLiteral("NMI") : QStringLiteral("Rst");
        result.items.push_back(item);
        return true;
    }
    if (token.startsWith(QLatin1String("wait:"), Qt::CaseInsensitive)) {
        const QString number = token.mid(5);
        for (QChar c : number)
            if (c.unicode() < '0' || c.unicode() > '9')
                return fail(token, QStringLiteral("wait needs a whole number of milliseconds, e.g. wait:500"));
        if (number.isEmpty())
            return fail(token, QStringLiteral("wait needs a whole number of milliseconds, e.g. wait:500"));
        bool ok = false;
        const qulonglong milliseconds = number.toULongLong(&ok);
        if (!ok || milliseconds > qulonglong(keyscript::longestWaitMilliseconds))
            return fail(token, QStringLiteral("wait longer than a day of emulated time"));
        KeyScriptItem item;
        item.kind = KeyScriptItem::Kind::Wait;
        item.waitCycles = int64_t(milliseconds) * keyscript::cyclesPerMillisecond;
        item.line = line;
        item.name = QStringLiteral("wait:%1").arg(milliseconds);
        result.items.push_back(item);
        return true;
    }
    if (allHex(token)) {
        for (QChar c : token)
            addHexDigit(hexValue(c));
        return true;
    }
    return fail(token, QStringLiteral("not a key name, hexadecimal digits or wait:N"));
}

QStringList linesOf(const QString &text)
{
    // "\r\n" and a lone "\r" end lines too, so a script written on any
    // system numbers its lines as an editor shows them.
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

} // namespace

QString KeyScriptError::message() const
{
    return QStringLiteral("line %1: \"%2\": %3").arg(line).arg(token, reason);
}

namespace keyscript {

KeyScript parse(const QString &text, Options options, int firstLine)
{
    Reader reader(options);
    const QStringList lines = linesOf(text);
    for (int i = 0; i < lines.size(); ++i)
        if (!reader.readLine(lines.at(i), firstLine + i))
            break;
    if (!reader.result.ok())
        reader.result.items.clear();
    return reader.result;
}

bool looksLikeListing(const QString &text)
{
    static const QRegularExpression listingLine(QStringLiteral("\\A\\s*[0-9A-Fa-f]{1,4}\\s*:.*\\z"),
                                                QRegularExpression::DotMatchesEverythingOption);
    bool any = false;
    for (const QString &line : linesOf(text)) {
        const QString code = withoutComment(line);
        if (code.trimmed().isEmpty())
            continue;
        if (!listingLine.match(code).hasMatch())
            return false;
        any = true;
    }
    return any;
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
        // The PIA clears a row when the machine reads it: the key is taken.
        if (board.pia->keyRow[pendingRow] & pendingBit)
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
        // A click replaces the row byte; the key waits there until read.
        board.pia->keyRow[item.row] = item.bit;
        pendingRow = item.row;
        pendingBit = item.bit;
        waitingForRead = true;
        return;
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
