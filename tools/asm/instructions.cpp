#include "instructions.h"

#include "opcodes.h"

namespace {

std::map<std::string, InstructionForms> buildForms()
{
    std::map<std::string, InstructionForms> forms;
    for (size_t i = 0; i < instructionSetSize; ++i) {
        const InstructionDefinition &d = instructionSet[i];
        InstructionForms &f = forms[d.mnemonic];
        const int code = d.page << 8 | d.opcode;
        switch (d.mode) {
        case AddressingMode::Inherent: f.inherent = code; break;
        case AddressingMode::Direct: f.direct = code; break;
        case AddressingMode::Indexed: f.indexed = code; break;
        case AddressingMode::Extended: f.extended = code; break;
        case AddressingMode::Relative: f.relative = code; break;
        case AddressingMode::LongRelative: f.longRelative = code; break;
        case AddressingMode::Immediate8: f.immediate = code; break;
        case AddressingMode::Immediate16:
            f.immediate = code;
            f.immediate16 = true;
            break;
        case AddressingMode::RegisterPair: f.registerPair = code; break;
        case AddressingMode::StackListS: f.stackList = code; break;
        case AddressingMode::StackListU:
            f.stackList = code;
            f.userStack = true;
            break;
        default: break;
        }
    }
    // The datasheet's second names for the same opcodes.
    const char *const aliases[][2] = {
        {"ASL", "LSL"}, {"ASLA", "LSLA"}, {"ASLB", "LSLB"}, {"BHS", "BCC"},
        {"BLO", "BCS"}, {"LBHS", "LBCC"}, {"LBLO", "LBCS"},
    };
    for (const auto &alias : aliases)
        forms[alias[0]] = forms[alias[1]];
    return forms;
}

} // namespace

const std::map<std::string, InstructionForms> &instructionForms()
{
    static const std::map<std::string, InstructionForms> forms = buildForms();
    return forms;
}
