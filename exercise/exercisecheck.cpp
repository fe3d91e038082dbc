/*
 * Judges a program on an exercise: each case gets a new machine, is set up, run to the end the
 * exercise asks for, and compared with the expected registers, memory and display. Helpers report
 * trouble as a pair of French and English texts, which failed() puts into the result or hides.
 * Setup and run faults end a case at once, whereas differences in the final state are collected
 * and reported together.
 */
#include "exercisecheck.h"

#include "hexnumber.h"

#include "caseboard.h"


namespace exercise {

const char *const hiddenFailure = "échoué (cas caché)";
const char *const hiddenFailureEnglish = "failed (hidden case)";

namespace {

using registers6809::Register;

// Where the return address of end = "rts" points: the reserved vector,
// mirrored in the ROM, which no program runs; the case ends when the PC
// arrives there.
constexpr uint16_t returnMark = 0xFFF0;

// Upper case, `digits` wide, as the debugger and the display write values.
std::string hex(unsigned value, int digits)
{
    return hexnumber::format(value, digits);
}

std::string bytesText(const std::vector<uint8_t> &bytes)
{
    std::string text;
    for (uint8_t byte : bytes)
        text += (text.empty() ? "" : " ") + hex(byte, 2);
    return text;
}

std::string registerText(Register reg, uint16_t value)
{
    return hex(value, registers6809::describe(reg).hexDigits());
}

// A label or an address of the exercise as an address in this program.
bool resolve(const AddressRef &ref, const Program &program, uint16_t *address, Words *why)
{
    if (!ref.isLabel) {
        *address = ref.address;
        return true;
    }
    const auto found = program.symbols.find(ref.label);
    if (found == program.symbols.end()) {
        *why = {"l'étiquette " + ref.label + " n'existe pas dans le programme",
                "the label " + ref.label + " is not in the program"};
        return false;
    }
    *address = found->second;
    return true;
}

// The single place where a run case is marked as failed, so hiding applies to every cause alike:
// for a hidden case both texts are replaced, and neither expected nor actual values get out.
CaseResult failed(CaseResult result, const Words &reason)
{
    result.passed = false;
    result.points = 0;
    result.reason = result.hidden ? hiddenFailure : reason.french;
    result.reasonEnglish = result.hidden ? hiddenFailureEnglish : reason.english;
    return result;
}

// One more difference after those already found, `separator` between them.
void addDifference(Words &differences, const char *separator, const Words &more)
{
    // Testing the French text alone is enough as long as both languages are always filled
    // together; a difference given in one language only would upset the separators.
    if (!differences.french.empty()) {
        differences.french += separator;
        differences.english += separator;
    }
    differences.french += more.french;
    differences.english += more.english;
}

// How the run ended, or why it did not end as the exercise wants.
struct RunEnd
{
    bool ok = false;
    Words why;
};

RunEnd runToEnd(CCaseBoard &machine, const Exercise &exercise, uint16_t endAddress)
{
    // The monitor's cold start and launch have already used cycles, so the program's allowance is
    // counted from here.
    const int64_t limit = machine.cycles() + exercise.maxCycles;
    // Lets a program whose end address is also its start execute one instruction before arrival is
    // tested; without it such a run would end before doing anything.
    bool first = true;
    for (;;) {
        // Tested before the arrival checks, so the limit is exclusive: with maxCycles = 100, a
        // program that reaches its end exactly at cycle 100 has not finished in time. With
        // EndMode::Limit, running out of cycles is the wanted end.
        if (machine.cycles() >= limit) {
            if (exercise.end == EndMode::Limit)
                return {true, {}};
            return {false, {"n'a pas fini en " + std::to_string(exercise.maxCycles) + " cycles",
                            "did not finish in " + std::to_string(exercise.maxCycles) + " cycles"}};
        }
        // Arrival first: the end address may well hold the program's SWI.
        if (!first && exercise.end == EndMode::Address && machine.pc() == endAddress)
            return {true, {}};
        if (exercise.end == EndMode::Rts && machine.pc() == returnMark)
            return {true, {}};
        // Seen before the SWI executes, while the registers are still the program's and can be
        // compared. With EndMode::Limit neither return applies, and the SWI is stepped like other
        // instructions.
        if (machine.atProgramSwi()) {
            if (exercise.end == EndMode::Swi)
                return {true, {}};
            if (exercise.end != EndMode::Limit)
                return {false, {"SWI en " + hex(machine.pc(), 4) + " : le programme s'arrête au lieu " +
                                    (exercise.end == EndMode::Rts ? std::string("de revenir par RTS")
                                                                  : "d'arriver en " + hex(endAddress, 4)),
                                "SWI at " + hex(machine.pc(), 4) + ": the program stops instead of " +
                                    (exercise.end == EndMode::Rts ? std::string("returning by RTS")
                                                                  : "reaching " + hex(endAddress, 4))}};
        }
        first = false;
        if (machine.step()) {
            const uint16_t at = machine.illegalAt;
            return {false, {"instruction illégale en " + hex(at, 4) + " (opcode " + machine.opcodeAt(at) + ")",
                            "illegal instruction at " + hex(at, 4) + " (opcode " + machine.opcodeAt(at) + ")"}};
        }
    }
}

// Empty texts mean that all lines matched. A label the program lacks is returned alone, in place
// of the differences found so far.
Words compareMemory(CCaseBoard &machine, const std::vector<MemoryLine> &lines, const Program &program)
{
    Words differences;
    for (const MemoryLine &line : lines) {
        uint16_t address = 0;
        Words why;
        if (!resolve(line.address, program, &address, &why))
            return why;
        std::vector<uint8_t> actual;
        for (size_t i = 0; i < line.bytes.size(); ++i)
            actual.push_back(machine.read(uint16_t(address + i)));
        // A line is compared as a whole, and one wrong byte shows the full line: "memory 0400: 01
        // 02 instead of 01 03".
        if (actual != line.bytes)
            addDifference(differences, " ; ",
                          {"mémoire " + hex(address, 4) + " : " + bytesText(actual) + " au lieu de " +
                               bytesText(line.bytes),
                           "memory " + hex(address, 4) + ": " + bytesText(actual) + " instead of " +
                               bytesText(line.bytes)});
    }
    return differences;
}

Words compareRegisters(CCaseBoard &machine, const std::vector<RegisterValue> &expected)
{
    Words differences;
    for (const RegisterValue &value : expected) {
        // Reads the live processor, not the monitor's saved registers, which hold the values the
        // program was launched with.
        const uint16_t actual = machine.registerValue(value.reg);
        if (actual != value.value) {
            const std::string is = std::string(registers6809::describe(value.reg).name) + " = " +
                                   registerText(value.reg, actual);
            const std::string wanted = registerText(value.reg, value.value);
            addDifference(differences, ", ", {is + " au lieu de " + wanted, is + " instead of " + wanted});
        }
    }
    return differences;
}

}

int SolutionResult::passedCount() const
{
    int count = 0;
    for (const CaseResult &entry : cases)
        count += entry.passed ? 1 : 0;
    return count;
}

int SolutionResult::points() const
{
    int sum = 0;
    for (const CaseResult &entry : cases)
        sum += entry.points;
    return sum;
}

// Failed cases count here too, since failed() clears only the points earned.
int SolutionResult::maxPoints() const
{
    int sum = 0;
    for (const CaseResult &entry : cases)
        sum += entry.maxPoints;
    return sum;
}

// The order matters. The cold start refills the RAM, so it must come before anything is written,
// and the launch comes last because it starts the program with the saved registers as they then
// stand. On false, *why says which step failed.
bool setUpCase(const Exercise &exercise, const Case &entry, const Program &program, CCaseBoard &machine,
               Words *why)
{
    // A start given by the exercise wins over the program's own, and a program without one is
    // accepted in that case.
    uint16_t start = program.start;
    if (exercise.hasStart) {
        if (!resolve(exercise.start, program, &start, why))
            return false;
    } else if (!program.hasStart) {
        *why = {"le programme n'a pas d'adresse de départ", "the program has no start address"};
        return false;
    }
    if (!machine.coldStart(exercise.ramFill)) {
        *why = {"le moniteur ne démarre pas", "the monitor does not start"};
        return false;
    }
    for (const ProgramBlock &block : program.blocks)
        machine.write(block.address, block.bytes.data(), block.bytes.size());
    // Written after the program's blocks, so a case can replace data the program brought along at
    // the same address.
    for (const MemoryLine &line : entry.memory) {
        uint16_t address = 0;
        if (!resolve(line.address, program, &address, why))
            return false;
        machine.write(address, line.bytes.data(), line.bytes.size());
    }
    machine.setSavedRegister(Register::PC, start);
    for (const RegisterValue &value : entry.registers)
        machine.setSavedRegister(value.reg, value.value);
    // Comes after the case's registers, because the case may choose its own S and the return
    // address must go on that stack.
    if (exercise.end == EndMode::Rts) {
        // Called as a subroutine: the return address on the stack the
        // program starts with.
        const uint16_t stack = uint16_t(machine.savedRegister(Register::S) - 2);
        // High byte first, as RTS pulls it: with S = 0x0500, FF goes to 0x04FE and F0 to 0x04FF.
        // The RTS then leaves S at 0x0500 again.
        const uint8_t mark[2] = {uint8_t(returnMark >> 8), uint8_t(returnMark & 0xFF)};
        machine.write(stack, mark, 2);
        machine.setSavedRegister(Register::S, stack);
    }
    if (!machine.launch(start)) {
        // With EndMode::Rts this is the lowered S, two below the case's value.
        const std::string stack = hex(machine.savedRegister(Register::S), 4);
        *why = {"le moniteur n'a pas lancé le programme en " + hex(start, 4) + " (pile S = " + stack +
                    " : elle doit être en RAM)",
                "the monitor did not start the program at " + hex(start, 4) + " (stack S = " + stack +
                    ": it must be in RAM)"};
        return false;
    }
    return true;
}

CaseResult runCase(const Exercise &exercise, const Case &entry, const Program &program)
{
    CaseResult result;
    result.name = entry.name;
    result.hidden = entry.hidden;
    result.maxPoints = entry.points;

    Words why;
    uint16_t endAddress = 0;
    // Resolved before a machine is built, so a missing label fails the case without a cold start.
    if (exercise.end == EndMode::Address && !resolve(exercise.endAddress, program, &endAddress, &why))
        return failed(result, why);

    // Local to the case, so memory and registers left by one case cannot influence the next.
    CCaseBoard machine;
    if (!setUpCase(exercise, entry, program, machine, &why))
        return failed(result, why);

    const RunEnd end = runToEnd(machine, exercise, endAddress);
    if (!end.ok)
        return failed(result, end.why);

    // The registers, memory and display are all checked even after a mismatch, so one reason lists
    // everything that is wrong.
    Words differences = compareRegisters(machine, entry.expect.registers);
    const Words memory = compareMemory(machine, entry.expect.memory, program);
    if (!memory.french.empty())
        addDifference(differences, " ; ", memory);
    if (entry.expect.hasDisplay) {
        const std::string shown = machine.displayText();
        // The match is exact, spaces included.
        if (shown != entry.expect.display)
            addDifference(differences, " ; ",
                          {"affichage « " + shown + " » au lieu de « " + entry.expect.display + " »",
                           "display \"" + shown + "\" instead of \"" + entry.expect.display + "\""});
    }
    if (!differences.french.empty())
        return failed(result, differences);
    result.passed = true;
    result.points = entry.points;
    return result;
}

SolutionResult check(const Exercise &exercise, const Solution &solution)
{
    SolutionResult result;
    result.file = solution.file;
    for (const Case &entry : exercise.cases) {
        if (solution.ready) {
            result.cases.push_back(runCase(exercise, entry, solution.program));
            continue;
        }
        // A solution that could not be loaded still gets an entry for each case, so its case count
        // and maximum points stay those of the exercise.
        CaseResult none;
        none.name = entry.name;
        none.hidden = entry.hidden;
        none.maxPoints = entry.points;
        none.reason = solution.problem; // the student's own file: never hidden
        none.reasonEnglish = solution.problemEnglish;
        result.cases.push_back(none);
    }
    return result;
}

}
