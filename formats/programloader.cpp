#include "programloader.h"
#include "hexnumber.h"

#include "board.h"
#include "builtinmonitor.h"
#include "boundedfile.h"
#include "recordformat.h"
#include "symboltable.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace programloader {

namespace {

// The longest record either format can hold: a count or length byte of 255
// plus the fields around it.
constexpr int maxRecordBytes = 255 + 5;

QString hex4(uint32_t value) { return QString::asprintf("%04X", unsigned(value)); }
QString hex2(unsigned value) { return QString::asprintf("%02X", value & 0xFF); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

int hexValue(char c) { return hexnumber::digitValue(c); }

// One line of the file with the blanks around it removed (a CR before the
// LF included).
struct Line
{
    const char *text = nullptr;
    int length = 0;
    int number = 0;
};

class LineReader
{
public:
    // A UTF-8 byte-order mark before the first line is no part of it: some
    // editors write one at the start of every text file.
    explicit LineReader(const QByteArray &content) : data(content.constData()), end(data + content.size())
    {
        if (end - data >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
            data += 3;
    }

    bool next(Line *line)
    {
        while (data < end) {
            const char *newline = static_cast<const char *>(std::memchr(data, '\n', size_t(end - data)));
            const char *stop = newline ? newline : end;
            const char *first = data;
            const char *last = stop;
            data = newline ? newline + 1 : end;
            ++number;
            while (first < last && isBlank(*first))
                ++first;
            while (last > first && isBlank(last[-1]))
                --last;
            if (first == last)
                continue;
            line->text = first;
            line->length = int(last - first);
            line->number = number;
            return true;
        }
        return false;
    }

private:
    const char *data;
    const char *end;
    int number = 0;
};

// True when the whole text is `marker` followed by hex digits only.
bool looksLikeRecord(const char *text, int length, int markerLength)
{
    if (length <= markerLength)
        return false;
    for (int i = markerLength; i < length; ++i)
        if (hexValue(text[i]) < 0)
            return false;
    return true;
}

// Collects the parse: a byte image of the writable range with, for every
// address, the line that gave it (0: none yet), so that a second record
// for the same byte can name the first.
class Collector
{
public:
    explicit Collector(Writable range)
        : writable(range), size(int(range.last) - int(range.first) + 1), image(size_t(size), 0),
          givenBy(size_t(size), 0)
    {
    }

    Error error;

    bool fail(int line, const QString &what)
    {
        error.line = line;
        error.text = line > 0 ? QStringLiteral("ligne %1 : %2").arg(line).arg(what) : what;
        return false;
    }

    // Decodes the hex digits after the record's marker into `bytes`.
    bool decode(const Line &line, int markerLength, uint8_t *bytes, int *count)
    {
        const int digits = line.length - markerLength;
        for (int i = markerLength; i < line.length; ++i) {
            if (hexValue(line.text[i]) < 0) {
                const unsigned char c = static_cast<unsigned char>(line.text[i]);
                const QString shown = c >= 0x20 && c < 0x7F ? QStringLiteral("« %1 »").arg(QChar(c))
                                                            : QStringLiteral("d'octet %1").arg(hex2(c));
                return fail(line.number,
                            QStringLiteral("caractère %1 inattendu en colonne %2").arg(shown).arg(i + 1));
            }
        }
        if (digits % 2)
            return fail(line.number, QStringLiteral("nombre impair de chiffres hexadécimaux (%1)").arg(digits));
        if (digits / 2 > maxRecordBytes)
            return fail(line.number, QStringLiteral("enregistrement trop long (%1 octets)").arg(digits / 2));
        *count = digits / 2;
        for (int i = 0; i < *count; ++i)
            bytes[i] = uint8_t(hexValue(line.text[markerLength + 2 * i]) << 4 |
                               hexValue(line.text[markerLength + 2 * i + 1]));
        return true;
    }

    bool checksum(const Line &line, unsigned expected, unsigned read)
    {
        if ((expected & 0xFF) == read)
            return true;
        return fail(line.number, QStringLiteral("somme de contrôle %1 attendue, %2 lue").arg(hex2(expected), hex2(read)));
    }

    bool addData(const Line &line, uint32_t address, const uint8_t *data, int count)
    {
        if (count == 0)
            return true;
        const uint32_t last = address + uint32_t(count) - 1;
        if (last > 0xFFFF)
            return fail(line.number, QStringLiteral("données de %1 à %2, au-delà de FFFF").arg(hex4(address), hex4(last)));
        if (address < writable.first || last > writable.last)
            return fail(line.number, QStringLiteral("données en %1-%2 hors de la RAM (%3-%4)")
                                         .arg(hex4(address), hex4(last), hex4(writable.first), hex4(writable.last)));
        const size_t offset = address - writable.first;
        for (int i = 0; i < count; ++i)
            if (givenBy[offset + size_t(i)])
                return fail(line.number, QStringLiteral("l'octet en %1 est déjà donné ligne %2")
                                             .arg(hex4(address + uint32_t(i)))
                                             .arg(givenBy[offset + size_t(i)]));
        std::memcpy(image.data() + offset, data, size_t(count));
        std::fill(givenBy.begin() + long(offset), givenBy.begin() + long(offset) + count, line.number);
        dataBytes += count;
        return true;
    }

    bool setStart(const Line &line, uint32_t address)
    {
        if (address > 0xFFFF)
            return fail(line.number, QStringLiteral("adresse de départ %1 au-delà de FFFF").arg(hex4(address)));
        if (startLine && start != address)
            return fail(line.number, QStringLiteral("deuxième adresse de départ %1 (ligne %2 : %3)")
                                         .arg(hex4(address))
                                         .arg(startLine)
                                         .arg(hex4(start)));
        start = uint16_t(address);
        startLine = line.number;
        return true;
    }

    bool finish(Format format, const QByteArray &header, Program *program)
    {
        if (dataBytes == 0)
            return fail(0, QStringLiteral("le fichier ne contient aucune donnée"));
        Program result;
        result.format = format;
        result.header = header;
        result.hasStart = startLine != 0;
        result.start = start;
        for (int i = 0; i < size;) {
            if (!givenBy[size_t(i)]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < size && givenBy[size_t(j)])
                ++j;
            Block block;
            block.address = uint16_t(writable.first + i);
            block.bytes = QByteArray(reinterpret_cast<const char *>(image.data()) + i, j - i);
            result.blocks.push_back(std::move(block));
            i = j;
        }
        *program = std::move(result);
        return true;
    }

private:
    Writable writable;
    int size;
    std::vector<uint8_t> image;
    std::vector<int> givenBy;
    int dataBytes = 0;
    uint16_t start = 0;
    int startLine = 0;
};

uint32_t bigEndian(const uint8_t *bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool parseSRecords(const QByteArray &content, Program *program, Error *error, Writable writable)
{
    Collector collector(writable);
    LineReader reader(content);
    Line line;
    uint8_t bytes[maxRecordBytes + 1];
    QByteArray header;
    uint32_t dataRecords = 0;
    int countLine = 0;
    int endLine = 0;
    bool ok = true;
    while (ok && reader.next(&line)) {
        if (endLine) {
            ok = collector.fail(line.number, QStringLiteral("enregistrement après l'enregistrement de fin (ligne %1)").arg(endLine));
            break;
        }
        if (line.text[0] != 'S' || line.length < 2) {
            ok = collector.fail(line.number, QStringLiteral("enregistrement S attendu"));
            break;
        }
        const char type = line.text[1];
        int addressBytes = 0;
        switch (type) {
        case '0': case '1': case '5': case '9': addressBytes = 2; break;
        case '2': case '6': case '8': addressBytes = 3; break;
        case '3': case '7': addressBytes = 4; break;
        default:
            ok = collector.fail(line.number, QStringLiteral("type d'enregistrement S%1 inconnu").arg(QChar(type).isPrint() ? QString(QChar(type)) : QStringLiteral("?")));
            continue;
        }
        int count = 0;
        if (!(ok = collector.decode(line, 2, bytes, &count)))
            break;
        if (count == 0) {
            ok = collector.fail(line.number, QStringLiteral("enregistrement sans longueur"));
            break;
        }
        if (bytes[0] != count - 1) {
            ok = collector.fail(line.number, QStringLiteral("longueur %1 annoncée, %2 octets lus").arg(hex2(bytes[0]), hex2(unsigned(count - 1))));
            break;
        }
        if (bytes[0] < addressBytes + 1) {
            ok = collector.fail(line.number, QStringLiteral("longueur %1 trop courte pour un enregistrement S%2").arg(hex2(bytes[0])).arg(QChar(type)));
            break;
        }
        unsigned sum = 0;
        for (int i = 0; i < count - 1; ++i)
            sum += bytes[i];
        if (!(ok = collector.checksum(line, ~sum, bytes[count - 1])))
            break;
        const uint32_t address = bigEndian(bytes + 1, addressBytes);
        const uint8_t *data = bytes + 1 + addressBytes;
        const int dataCount = count - 2 - addressBytes;
        switch (type) {
        case '0':
            header = QByteArray(reinterpret_cast<const char *>(data), dataCount);
            break;
        case '1': case '2': case '3':
            if (countLine) {
                ok = collector.fail(line.number, QStringLiteral("enregistrement de données après le compte S5/S6 (ligne %1)").arg(countLine));
                break;
            }
            if (address > 0xFFFF) {
                ok = collector.fail(line.number, QStringLiteral("adresse %1 au-delà de FFFF").arg(hex4(address)));
                break;
            }
            ok = collector.addData(line, address, data, dataCount);
            ++dataRecords;
            break;
        case '5': case '6':
            countLine = line.number;
            if (address != dataRecords)
                ok = collector.fail(line.number, QStringLiteral("S%1 compte %2 enregistrements de données, %3 lus")
                                                     .arg(QChar(type)).arg(address).arg(dataRecords));
            break;
        default: // 7, 8, 9: the start address, and the end
            ok = collector.setStart(line, address);
            endLine = line.number;
            break;
        }
    }
    // Without an end record (S7, S8, S9) the file simply gives no start
    // address: that is what S-record tools write when they are given none.
    if (ok)
        ok = collector.finish(Format::SRecords, header, program);
    if (!ok && error)
        *error = collector.error;
    return ok;
}

bool parseIntelHex(const QByteArray &content, Program *program, Error *error, Writable writable)
{
    Collector collector(writable);
    LineReader reader(content);
    Line line;
    uint8_t bytes[maxRecordBytes + 1];
    int endLine = 0;
    bool ok = true;
    while (ok && reader.next(&line)) {
        if (endLine) {
            ok = collector.fail(line.number, QStringLiteral("enregistrement après l'enregistrement de fin (ligne %1)").arg(endLine));
            break;
        }
        if (line.text[0] != ':') {
            ok = collector.fail(line.number, QStringLiteral("enregistrement Intel HEX (« : ») attendu"));
            break;
        }
        int count = 0;
        if (!(ok = collector.decode(line, 1, bytes, &count)))
            break;
        if (count < 5) {
            ok = collector.fail(line.number, QStringLiteral("enregistrement trop court (%1 octets, 5 au moins)").arg(count));
            break;
        }
        if (bytes[0] != count - 5) {
            ok = collector.fail(line.number, QStringLiteral("longueur %1 annoncée, %2 octets de données lus").arg(hex2(bytes[0]), hex2(unsigned(count - 5))));
            break;
        }
        unsigned sum = 0;
        for (int i = 0; i < count - 1; ++i)
            sum += bytes[i];
        if (!(ok = collector.checksum(line, 0x100 - (sum & 0xFF), bytes[count - 1])))
            break;
        const uint32_t address = bigEndian(bytes + 1, 2);
        const unsigned type = bytes[3];
        const uint8_t *data = bytes + 4;
        const int dataCount = bytes[0];
        const auto wantLength = [&](int length) {
            if (dataCount == length)
                return true;
            return collector.fail(line.number, QStringLiteral("un enregistrement de type %1 doit avoir %2 octets de données, il en a %3")
                                                   .arg(hex2(type)).arg(length).arg(dataCount));
        };
        switch (type) {
        case 0x00:
            ok = collector.addData(line, address, data, dataCount);
            break;
        case 0x01:
            ok = wantLength(0);
            endLine = line.number;
            break;
        case 0x02: case 0x04:
            if ((ok = wantLength(2)) && bigEndian(data, 2) != 0)
                ok = collector.fail(line.number, QStringLiteral("adresse étendue %1 (type %2) : seules les adresses sur 16 bits sont acceptées")
                                                     .arg(hex4(bigEndian(data, 2)), hex2(type)));
            break;
        case 0x03:
            if ((ok = wantLength(4)))
                ok = collector.setStart(line, bigEndian(data, 2) * 16 + bigEndian(data + 2, 2));
            break;
        case 0x05:
            if ((ok = wantLength(4)))
                ok = collector.setStart(line, bigEndian(data, 4));
            break;
        default:
            ok = collector.fail(line.number, QStringLiteral("type d'enregistrement %1 inconnu").arg(hex2(type)));
            break;
        }
    }
    if (ok && !endLine)
        ok = collector.fail(0, QStringLiteral("fichier incomplet : aucun enregistrement de fin (type 01)"));
    if (ok)
        ok = collector.finish(Format::IntelHex, QByteArray(), program);
    if (!ok && error)
        *error = collector.error;
    return ok;
}

Error fileError(const QString &text)
{
    Error error;
    error.text = text;
    return error;
}

} // namespace

int Program::byteCount() const
{
    int total = 0;
    for (const Block &block : blocks)
        total += block.bytes.size();
    return total;
}

Format detectFormat(const QByteArray &content)
{
    // Only the first non-blank line matters.
    LineReader reader(content);
    Line line;
    if (!reader.next(&line))
        return Format::Binary;
    if (line.text[0] == 'S' && line.length >= 2 && line.text[1] >= '0' && line.text[1] <= '9' &&
        looksLikeRecord(line.text, line.length, 2))
        return Format::SRecords;
    if (line.text[0] == ':' && looksLikeRecord(line.text, line.length, 1))
        return Format::IntelHex;
    return Format::Binary;
}

bool namedAsRecords(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const char *const suffixes[] = {"s19", "srec", "mot", "s28", "s37", "hex", "ihx"};
    for (const char *known : suffixes)
        if (suffix == QLatin1String(known))
            return true;
    return false;
}

Format formatFor(const QString &path, const QByteArray &content)
{
    const Format told = detectFormat(content);
    if (told != Format::Binary || !namedAsRecords(path))
        return told;
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("hex") || suffix == QLatin1String("ihx") ? Format::IntelHex : Format::SRecords;
}

bool overlapsMonitorData(const Program &program)
{
    for (const Block &block : program.blocks)
        if (block.last() >= monitorDataFirst && block.address <= monitorDataLast)
            return true;
    return false;
}

bool parseText(const QByteArray &content, Program *program, Error *error, Writable writable)
{
    if (size_t(content.size()) > boundedfile::sizeLimit) {
        if (error) {
            boundedfile::Outcome outcome;
            outcome.status = boundedfile::Status::TooLarge;
            outcome.limit = boundedfile::sizeLimit;
            outcome.size = uint64_t(content.size());
            *error = fileError(QString::fromStdString(boundedfile::describeFrench(outcome)));
        }
        return false;
    }
    // Records are text: a binary file is refused for what it is, not for
    // its first line.
    const boundedfile::Outcome text =
        boundedfile::checkText(std::string_view(content.constData(), size_t(content.size())));
    if (!text.ok()) {
        if (error)
            *error = fileError(QString::fromStdString(boundedfile::describeFrench(text)));
        return false;
    }
    switch (detectFormat(content)) {
    case Format::SRecords:
        return parseSRecords(content, program, error, writable);
    case Format::IntelHex:
        return parseIntelHex(content, program, error, writable);
    case Format::Binary:
        break;
    }
    if (error) {
        LineReader reader(content);
        Line line;
        error->line = reader.next(&line) ? line.number : 0;
        error->text = error->line ? QStringLiteral("ligne %1 : ni S-records ni Intel HEX").arg(error->line)
                                  : content.isEmpty() ? QStringLiteral("le fichier est vide")
                                                      : QStringLiteral("le fichier ne contient aucun enregistrement");
    }
    return false;
}

bool parseBinary(const QByteArray &content, uint32_t address, Program *program, Error *error, Writable writable)
{
    QString fault;
    if (address < writable.first || address > writable.last)
        fault = QStringLiteral("adresse %1 hors de la RAM (%2-%3)").arg(hex4(address), hex4(writable.first), hex4(writable.last));
    else if (content.isEmpty())
        fault = QStringLiteral("le fichier est vide");
    else if (address + uint32_t(content.size()) - 1 > writable.last)
        fault = QStringLiteral("%1 octets à partir de %2 dépassent la fin de la RAM (%3)")
                    .arg(content.size())
                    .arg(hex4(address), hex4(writable.last));
    if (!fault.isEmpty()) {
        if (error)
            *error = fileError(fault);
        return false;
    }
    Program result;
    result.format = Format::Binary;
    Block block;
    block.address = uint16_t(address);
    block.bytes = content;
    result.blocks.push_back(std::move(block));
    *program = std::move(result);
    return true;
}

// Reads the file whole through the one bounded reader: a device, a pipe or
// a file past the size limit is refused after at most one byte more.
bool readContent(const QString &path, QByteArray *content, Error *error)
{
    std::string bytes;
    const boundedfile::Outcome outcome = boundedfile::read(path.toStdString(), bytes);
    if (!outcome.ok()) {
        if (error)
            *error = fileError(QString::fromStdString(boundedfile::describeFrench(outcome)));
        return false;
    }
    *content = QByteArray::fromStdString(bytes);
    return true;
}

bool readFile(const QString &path, Program *program, Error *error)
{
    QByteArray content;
    return readContent(path, &content, error) && parseText(content, program, error);
}

bool readBinaryFile(const QString &path, uint32_t address, Program *program, Error *error)
{
    QByteArray content;
    return readContent(path, &content, error) && parseBinary(content, address, program, error);
}

void writeIntoRam(const Program &program, CBoard &board)
{
    uint8_t *ram = board.ram->storage();
    for (const Block &block : program.blocks) {
        const uint32_t offset = block.address & (CRAM6116::memorySize - 1);
        if (block.address > ramLast || offset + uint32_t(block.bytes.size()) > uint32_t(CRAM6116::memorySize))
            continue; // never the case for a program read with the RAM as its writable range
        std::memcpy(ram + offset, block.bytes.constData(), size_t(block.bytes.size()));
    }
}

bool hasBuiltinMonitor(CBoard &board)
{
    return board.rom && std::memcmp(board.rom->storage(), builtinmonitor::image, builtinmonitor::imageSize) == 0;
}

uint16_t monitorSavedPcAddress()
{
    return CSymbolTable::builtinMonitor().addressOf(QStringLiteral("RPC")).value_or(0);
}

bool setMonitorStart(CBoard &board, uint16_t start)
{
    const uint16_t where = monitorSavedPcAddress();
    if (!hasBuiltinMonitor(board) || where == 0 || where >= ramLast)
        return false;
    // The monitor keeps its registers in the order an interrupt stacks
    // them: PC high byte first.
    uint8_t *ram = board.ram->storage();
    ram[where] = uint8_t(start >> 8);
    ram[where + 1] = uint8_t(start);
    return true;
}

static QString byteText(int count)
{
    return count == 1 ? QStringLiteral("1 octet") : QStringLiteral("%1 octets").arg(count);
}

QString describe(const Program &program)
{
    QStringList lines;
    for (const Block &block : program.blocks)
        lines << QStringLiteral("%1-%2 : %3").arg(hex4(block.address), hex4(block.last()), byteText(block.bytes.size()));
    lines << QStringLiteral("Total : %1").arg(byteText(program.byteCount()));
    if (program.hasStart)
        lines << QStringLiteral("Départ : %1").arg(hex4(program.start));
    return lines.join(QLatin1Char('\n'));
}

QByteArray writeSRecords(const uint8_t *ram, uint16_t first, uint16_t last, uint16_t start, const QString &name)
{
    if (last < first)
        return QByteArray();
    const std::string text = recordformat::writeSRecords(ram + first, size_t(last - first) + 1, first, start,
                                                         name.toUtf8().toStdString());
    return QByteArray::fromStdString(text);
}

QByteArray writeIntelHex(const uint8_t *ram, uint16_t first, uint16_t last, uint16_t start)
{
    if (last < first)
        return QByteArray();
    return QByteArray::fromStdString(recordformat::writeIntelHex(ram + first, size_t(last - first) + 1, first, start));
}

}
