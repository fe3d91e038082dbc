/*
 * Words a decoded instruction so that the assembler gives back the same bytes. The addressing mode
 * selects how the operand is written, with '<', '>' or '<<' added where the assembler would
 * otherwise choose another encoding. Operands that cannot be expressed make their helper return
 * false, and the whole instruction is then written as FCB data. Names from the lookup replace
 * numbers where one exists.
 */
#include "sourcetext.h"

#include "hexnumber.h"
#include "registers6809.h"

#include <cstring>
#include <string>

namespace {

std::string hexNumber(unsigned value, int digits)
{
    return "$" + hexnumber::format(value, digits);
}

bool fits8(int value) { return value >= -128 && value <= 127; }

class Writer
{
public:
    Writer(const DecodedInstruction &d, const AddressName &nameOf) : d(d), nameOf(nameOf) {}

    InstructionSource write();

private:
    InstructionSource bytes() const;
    std::string address(uint16_t value, int digits) const;
    bool indexed(std::string &operand) const;
    bool registerPair(std::string &operand) const;
    std::string stackList() const;

    // Both members are references, so a Writer must not outlive the arguments it was made from.
    const DecodedInstruction &d;
    const AddressName &nameOf;
};

// The bytes themselves, for what no instruction text gives back.
InstructionSource Writer::bytes() const
{
    InstructionSource text{"FCB", ""};
    // Runs to d.length, not byteCount: a byte read beyond the instruction's length belongs to the
    // next one and must not be written twice.
    for (int i = 0; i < d.length; ++i) {
        if (i)
            text.operand += ',';
        text.operand += hexNumber(d.bytes[i], 2);
    }
    return text;
}

std::string Writer::address(uint16_t value, int digits) const
{
    // Both the lookup itself and the name it returns may be empty; either way the number is
    // written.
    if (nameOf) {
        std::string name = nameOf(value);
        if (!name.empty())
            return name;
    }
    return hexNumber(value, digits);
}

bool Writer::registerPair(std::string &operand) const
{
    const registers6809::Description *from = registers6809::fromTransferCode(d.value >> 4);
    const registers6809::Description *to = registers6809::fromTransferCode(d.value & 0x0F);
    // Undefined codes and pairs of unequal width are refused. Bytes 1F 08, a transfer from D to A,
    // thus become "FCB $1F,$08".
    if (!from || !to || from->bits != to->bits)
        return false;
    operand = std::string(from->name) + ',' + to->name;
    return true;
}

std::string Writer::stackList() const
{
    if (d.value == 0)
        return "#$00"; // an empty list is written as its mask
    std::string list;
    // Follows the bits from 0 upwards, with commas only between names: 0x06 gives "A,B".
    for (int bit = 0; bit < 8; ++bit) {
        if (!(d.value & (1 << bit)))
            continue;
        if (!list.empty())
            list += ',';
        list += registers6809::describe(registers6809::stackListRegister(bit, d.mode == AddressingMode::StackListU)).name;
    }
    return list;
}

bool Writer::indexed(std::string &operand) const
{
    // False tells write() to fall back to bytes; here there is no postbyte to word.
    if (d.operandCount < 1)
        return false;
    const std::string r = CDisassembler::indexRegisterNames[d.indexRegister];
    const int offset = d.offset;
    std::string inner;
    switch (d.indexedForm) {
    case IndexedForm::Offset5:
        // 0,R would be ,R: only '<<' keeps the zero in the postbyte.
        inner = (offset == 0 ? "<<0" : std::to_string(offset)) + "," + r;
        break;
    case IndexedForm::NoOffset: inner = "," + r; break;
    case IndexedForm::Offset8: {
        // The assembler takes the shortest form that holds the offset.
        const bool shorter = offset == 0 || (!d.indirect && offset >= -16 && offset <= 15);
        // '<' keeps the 8-bit form where a shorter one would do: -5 becomes "<-5,X", while 20
        // needs no mark. An indirect operand has no 5-bit form, so there only 0 needs it.
        inner = (shorter ? "<" : "") + std::to_string(offset) + "," + r;
        break;
    }
    case IndexedForm::Offset16: {
        // Names are looked up by the unsigned 16-bit value, so a table's address used as an offset
        // shows its name. Without one, 200 stays decimal, while -300 is written as $FED4.
        const uint16_t raw = uint16_t(offset);
        std::string name = nameOf ? nameOf(raw) : std::string();
        if (name.empty())
            name = offset > -256 && offset < 256 ? std::to_string(offset) : hexNumber(raw, 4);
        // '>' is put before names too, as what counts is the value: any offset from -128 to 127
        // would otherwise be shortened.
        inner = (fits8(offset) ? ">" : "") + name + "," + r;
        break;
    }
    case IndexedForm::AccumulatorA: inner = "A," + r; break;
    case IndexedForm::AccumulatorB: inner = "B," + r; break;
    case IndexedForm::AccumulatorD: inner = "D," + r; break;
    case IndexedForm::PostIncrement: inner = "," + r + "+"; break;
    case IndexedForm::PostIncrement2: inner = "," + r + "++"; break;
    case IndexedForm::PreDecrement: inner = ",-" + r; break;
    case IndexedForm::PreDecrement2: inner = ",--" + r; break;
    case IndexedForm::ProgramCounter8:
    case IndexedForm::ProgramCounter16:
    case IndexedForm::ExtendedIndirect: {
        // These forms ignore the register bits; only the canonical postbyte
        // is written back by the assembler.
        if (d.postbyte & 0x60)
            return false;
        const std::string target = address(d.operandAddress, 4);
        // Returns early with its own brackets: this form takes no ",PCR", and the common ending
        // would add a second pair.
        if (d.indexedForm == IndexedForm::ExtendedIndirect) {
            operand = "[" + target + "]";
            return true;
        }
        // A 16-bit offset that 8 bits would hold (the short form being one
        // byte shorter, its offset is one more) needs '>'.
        const bool forceLong = d.indexedForm == IndexedForm::ProgramCounter16 && fits8(offset + 1);
        // An offset of -129 would become -128 in the short form, which fits, so '>' is written. An
        // offset of 127 would become 128, which does not fit, so none is needed.
        inner = (forceLong ? ">" : "") + target + ",PCR";
        break;
    }
    case IndexedForm::Undefined: return false;
    }
    // The brackets go round the size mark as well, as in "[<0,X]".
    operand = d.indirect ? "[" + inner + "]" : inner;
    return true;
}

InstructionSource Writer::write()
{
    // Records without a usable mode or mnemonic are caught before any text is built. The first
    // comparison relies on the valid modes being numbered below Undefined.
    if (d.mode >= AddressingMode::Undefined || d.mode == AddressingMode::Page2Prefix ||
        d.mode == AddressingMode::Page3Prefix || int32_t(d.mode) < 0 || std::strncmp(d.info.mnemonic, "?????", 5) == 0)
        return bytes();
    InstructionSource text;
    text.mnemonic.assign(d.info.mnemonic, strnlen(d.info.mnemonic, 5));
    // The record's mnemonic may be padded with blanks; these are removed so that callers can do
    // their own spacing.
    while (!text.mnemonic.empty() && text.mnemonic.back() == ' ')
        text.mnemonic.pop_back();
    switch (d.mode) {
    case AddressingMode::Inherent: break;
    case AddressingMode::Direct: {
        const std::string name = nameOf ? nameOf(d.operandAddress) : std::string();
        // The name is looked up by the address in page 0, and '<' stays in front of it to keep
        // direct addressing.
        text.operand = "<" + (name.empty() ? hexNumber(d.value, 2) : name);
        break;
    }
    case AddressingMode::Extended:
        // In page 0 the assembler would choose direct addressing.
        text.operand = (d.operandAddress < 0x100 ? ">" : "") + address(d.operandAddress, 4);
        break;
    case AddressingMode::Immediate8: text.operand = "#" + hexNumber(d.value, 2); break;
    case AddressingMode::Immediate16: text.operand = "#" + hexNumber(d.value, 4); break;
    case AddressingMode::Relative:
    case AddressingMode::LongRelative: text.operand = address(d.operandAddress, 4); break;
    case AddressingMode::RegisterPair:
        // The text begun so far is dropped, so the mnemonic never appears with an operand that was
        // refused.
        if (!registerPair(text.operand))
            return bytes();
        break;
    case AddressingMode::StackListS:
    case AddressingMode::StackListU: text.operand = stackList(); break;
    case AddressingMode::Indexed:
        if (!indexed(text.operand))
            return bytes();
        break;
    default: return bytes();
    }
    return text;
}

} // namespace

InstructionSource sourceText(const DecodedInstruction &instruction, const AddressName &nameOf)
{
    // The Writer lives only for this expression, so its references to the arguments stay valid,
    // even to a temporary lookup.
    return Writer(instruction, nameOf).write();
}
