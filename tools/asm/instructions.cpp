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
    // The 6800's names for instructions the 6809 has under another name,
    // in every addressing mode.
    const char *const names6800[][2] = {
        {"CPX", "CMPX"}, {"LDAA", "LDA"}, {"LDAB", "LDB"}, {"STAA", "STA"},
        {"STAB", "STB"}, {"ORAA", "ORA"}, {"ORAB", "ORB"},
    };
    for (const auto &alias : names6800)
        forms[alias[0]] = forms[alias[1]];
    // The 6800's instructions without operand, as the 6809 does them. The
    // flags come out as on the 6800: TAB and TBA test the byte moved (TFR
    // alone sets no flag), INX and DEX set Z through LEAX; ABA, SBA and CBA
    // go through the stack because the 6809 has no A-with-B operation.
    const struct
    {
        const char *name;
        std::vector<uint8_t> bytes;
    } sequences6800[] = {
        {"CLC", {0x1C, 0xFE}},             // ANDCC #$FE
        {"SEC", {0x1A, 0x01}},             // ORCC #$01
        {"CLI", {0x1C, 0xEF}},             // ANDCC #$EF
        {"SEI", {0x1A, 0x10}},             // ORCC #$10
        {"CLV", {0x1C, 0xFD}},             // ANDCC #$FD
        {"SEV", {0x1A, 0x02}},             // ORCC #$02
        {"TAB", {0x1F, 0x89, 0x4D}},       // TFR A,B  TSTA
        {"TBA", {0x1F, 0x98, 0x4D}},       // TFR B,A  TSTA
        {"TAP", {0x1F, 0x8A}},             // TFR A,CC
        {"TPA", {0x1F, 0xA8}},             // TFR CC,A
        {"TSX", {0x1F, 0x41}},             // TFR S,X
        {"TXS", {0x1F, 0x14}},             // TFR X,S
        {"ABA", {0x34, 0x04, 0xAB, 0xE0}}, // PSHS B  ADDA ,S+
        {"SBA", {0x34, 0x04, 0xA0, 0xE0}}, // PSHS B  SUBA ,S+
        {"CBA", {0x34, 0x04, 0xA1, 0xE0}}, // PSHS B  CMPA ,S+
        {"INX", {0x30, 0x01}},             // LEAX 1,X
        {"DEX", {0x30, 0x1F}},             // LEAX -1,X
        {"INS", {0x32, 0x61}},             // LEAS 1,S
        {"DES", {0x32, 0x7F}},             // LEAS -1,S
        {"PSHA", {0x34, 0x02}},            // PSHS A
        {"PSHB", {0x34, 0x04}},            // PSHS B
        {"PULA", {0x35, 0x02}},            // PULS A
        {"PULB", {0x35, 0x04}},            // PULS B
        {"WAI", {0x3C, 0xFF}},             // CWAI #$FF
    };
    for (const auto &sequence : sequences6800)
        forms[sequence.name].sequence = sequence.bytes;
    return forms;
}

} // namespace

const std::map<std::string, InstructionForms> &instructionForms()
{
    static const std::map<std::string, InstructionForms> forms = buildForms();
    return forms;
}
