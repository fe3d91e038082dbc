#include "listing.h"
#include "hexnumber.h"

#include "breakpoints.h"
#include "bus.h"
#include "component.h"

#include <cstring>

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

DecodedInstruction CListing::decode(CBus &bus, uint16_t address)
{
    // The processor's own pages: 10 3F is SWI2 here, as the program runs it.
    return decodeInstruction(peekBus(bus), address, executedOpcodeTable.page);
}

InstructionSource CListing::source(const DecodedInstruction &instruction) const
{
    if (!symbols)
        return sourceText(instruction);
    return sourceText(instruction, [this](uint16_t address) { return symbols(address).toStdString(); });
}

QString CListing::formatRow(const DecodedInstruction &instruction, QString *sourceColumns) const
{
    QString bytes;
    for (int i = 0; i < instruction.length; ++i)
        bytes += QString::fromStdString(hexnumber::byte(instruction.bytes[i])) + QLatin1Char(' ');
    const InstructionSource text = source(instruction);
    *sourceColumns = QStringLiteral("%1 %2")
                         .arg(QString::fromStdString(text.mnemonic).leftJustified(5),
                              QString::fromStdString(text.operand))
                         .trimmed();
    return QStringLiteral("%1  %2 %3")
        .arg(QString::fromStdString(hexnumber::word(instruction.address)), bytes.trimmed().leftJustified(14),
             *sourceColumns)
        .trimmed();
}

QString CListing::instructionText(CBus &bus, uint16_t address)
{
    QString text;
    formatRow(decode(bus, address), &text);
    return text;
}

uint16_t CListing::nextAddress(CBus &bus, uint16_t address)
{
    return decode(bus, address).next;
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
        const DecodedInstruction instruction = decode(bus, address);
        row.text = formatRow(instruction, &row.source);
        row.isNext = address == pc;
        row.breakpoint = breakpoints && breakpoints->contains(address);
        lines.push_back(row);
        address = instruction.next;
    }
}
