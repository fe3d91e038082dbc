#include "listing.h"

#include "breakpoints.h"
#include "bus.h"
#include "component.h"

#include <cstring>

namespace {
// Columns of a disassembler line.
constexpr int addressColumn = 1;
constexpr int bytesColumn = 6;
constexpr int mnemonicColumn = 29;
constexpr int operandColumn = 36;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
}

// The disassembler reads with readByte; this bus answers every address with
// the machine bus's peek instead.
class CListing::PeekView : public CComponent
{
public:
    PeekView() : CComponent(0, 0)
    {
        bus.setComponents(list);
        bus.componentCount = 1;
        std::memset(bus.decodeTable, 0, sizeof bus.decodeTable);
        bus.updateRoutes();
    }
    bool isSelected(uint16_t) const override { return true; }
    uint8_t read(uint16_t address) override { return source->peekByte(address); }
    void write(uint16_t, uint8_t) override {}
    bool interruptRequest() const override { return false; }
    uint8_t *storage() override { return nullptr; }

    CBus *source = nullptr;
    CBus bus;

private:
    CComponent *list[2] = {this, nullptr};
};

CListing::CListing() : view(new PeekView) {}
CListing::~CListing() = default;

CBus &CListing::peekBus(CBus &bus)
{
    view->source = &bus;
    return view->bus;
}

// Replaces the first address of the operand (four hex digits after "$", or
// at its start for a branch) by its symbol. Immediate values are left as
// numbers: most of them are not addresses.
QString CListing::withSymbols(const QString &operand) const
{
    if (!symbols || operand.startsWith(QLatin1Char('#')))
        return operand;
    for (int i = 0; i + 4 <= operand.size(); ++i) {
        if (!(isHexDigit(operand[i]) && isHexDigit(operand[i + 1]) && isHexDigit(operand[i + 2])
              && isHexDigit(operand[i + 3])))
            continue;
        const bool afterDollar = i > 0 && operand[i - 1] == QLatin1Char('$');
        if (!afterDollar && i != 0)
            return operand;
        if (i + 4 < operand.size() && isHexDigit(operand[i + 4]))
            return operand;
        const QString name = symbols(uint16_t(operand.mid(i, 4).toUInt(nullptr, 16)));
        if (name.isEmpty())
            return operand;
        int from = afterDollar ? i - 1 : i;
        // An extended address is the assembler's default: ">" only clutters.
        if (from > 0 && operand[from - 1] == QLatin1Char('>'))
            --from;
        int to = i + 4;
        // The disassembler puts a blank after an address, also before ",PCR".
        if (to + 1 < operand.size() && operand[to] == QLatin1Char(' ') && operand[to + 1] == QLatin1Char(','))
            ++to;
        return operand.left(from) + name + operand.mid(to);
    }
    return operand;
}

QString CListing::formatRow(CBus &bus, uint16_t address, uint16_t *next)
{
    CBus &source = peekBus(bus);
    // A start of 0 would continue after the previous instruction.
    disassembler.address = address;
    const QString line = disassembler.disassemble(source, address);
    *next = disassembler.address;
    const QString code = line.mid(addressColumn, 4);
    const QString bytes = line.mid(bytesColumn, mnemonicColumn - bytesColumn).trimmed();
    const QString mnemonic = line.mid(mnemonicColumn, operandColumn - mnemonicColumn).trimmed();
    if (line.size() <= mnemonicColumn || mnemonic.isEmpty())
        return code + QLatin1String("  ") + line.mid(bytesColumn).trimmed();
    const QString operand = withSymbols(line.mid(operandColumn).trimmed());
    return QStringLiteral("%1  %2 %3 %4").arg(code, bytes.leftJustified(14), mnemonic.leftJustified(5), operand).trimmed();
}

QString CListing::instructionText(CBus &bus, uint16_t address)
{
    uint16_t next = 0;
    return formatRow(bus, address, &next).mid(4 + 2 + 15);
}

uint16_t CListing::nextAddress(CBus &bus, uint16_t address)
{
    disassembler.address = address;
    disassembler.disassemble(peekBus(bus), address);
    return disassembler.address;
}

uint16_t CListing::topBefore(CBus &bus, uint16_t address, int before)
{
    if (before <= 0)
        return address;
    // The next instruction from each of the bytes before `address`; a chain
    // from a candidate start must land on `address` exactly.
    const int span = before * 4 + 4 < 160 ? before * 4 + 4 : 160;
    std::vector<int> next(size_t(span) + 1);
    for (int back = 1; back <= span; ++back) {
        const uint16_t start = uint16_t(address - back);
        next[size_t(back)] = back - int(uint16_t(nextAddress(bus, start) - start));
    }
    int bestBack = 0;
    int bestCount = 0;
    for (int back = span; back >= 1; --back) {
        int at = back;
        int count = 0;
        while (at > 0) {
            at = next[size_t(at)];
            ++count;
        }
        if (at == 0 && count > bestCount) {
            bestCount = count;
            bestBack = back;
            if (count >= before)
                break;
        }
    }
    uint16_t top = uint16_t(address - bestBack);
    for (int skip = bestCount - before; skip > 0; --skip)
        top = nextAddress(bus, top);
    return top;
}

void CListing::build(CBus &bus, uint16_t top, int count, uint16_t pc, const CBreakpoints *breakpoints)
{
    lines.clear();
    uint16_t address = top;
    for (int i = 0; i < count; ++i) {
        if (symbols) {
            const QString name = symbols(address);
            if (!name.isEmpty()) {
                ListingRow label;
                label.kind = ListingRow::Label;
                label.address = address;
                label.text = name + QLatin1Char(':');
                lines.push_back(label);
            }
        }
        ListingRow row;
        row.address = address;
        uint16_t next = 0;
        row.text = formatRow(bus, address, &next);
        row.isNext = address == pc;
        row.breakpoint = breakpoints && breakpoints->contains(address);
        lines.push_back(row);
        address = next;
    }
}
