// Instructions: the operand of each addressing mode and its encoding.
#include "pass.h"

#include "registers.h"

namespace {
// The force written '<<': the 5-bit offset held in the postbyte itself.
constexpr char fiveBitForce = 's';
}

// The first form found decides the encoding. An entry with a byte sequence has its opcode fields
// at -1, so without the first test it would fall through to the memory operands and be refused for
// having no operand.
void Pass::assembleInstruction(const InstructionForms &f, const std::string &name, SourceCursor &cursor)
{
    if (!f.sequence.empty()) {
        for (uint8_t byte : f.sequence)
            emit(byte);
    } else if (f.inherent >= 0) {
        emitOpcode(f.inherent);
    } else if (f.relative >= 0 || f.longRelative >= 0) {
        assembleBranch(f, cursor);
    } else if (f.registerPair >= 0) {
        assembleRegisterPair(f, name, cursor);
    } else if (f.stackList >= 0) {
        assembleStackList(f, cursor);
    } else {
        assembleMemoryOperand(f, name, cursor);
    }
}

// The offset counts from the address after the instruction, so the full length must be known
// before any byte goes out. With a one-byte opcode at $1000, a short branch to $1010 has length 2
// and offset $1010 - $1002 = $0E.
void Pass::assembleBranch(const InstructionForms &f, SourceCursor &cursor)
{
    ExpressionValue target;
    if (cursor.atOperandEnd()) {
        error("branch target expected");
        return;
    }
    if (!evaluate(cursor, target) || !inRange(target, 0, 0xFFFF, "branch target"))
        return;
    const bool isShort = f.relative >= 0;
    const int code = isShort ? f.relative : f.longRelative;
    const int length = opcodeLength(code) + (isShort ? 1 : 2);
    const int64_t offset = target.value - (lineStart + length);
    emitOpcode(code);
    // An unknown target is still a guess, so its distance is not judged yet. An offset out of
    // range is reported but its byte is emitted all the same, which keeps the addresses of the
    // following lines in place.
    if (isShort) {
        if (target.known && (offset < -128 || offset > 127))
            error("branch out of range (" + std::to_string(offset) + " bytes; a long branch reaches)");
        emit(int(offset & 0xFF));
    } else {
        // No range test is needed here: the offset wraps at 64K as the program counter does, so 16
        // bits reach every address.
        emitWord(offset & 0xFFFF);
    }
}

// Leaves the cursor just behind the word. An empty word returns false without reporting anything,
// because each caller words its own error.
bool Pass::readWord(SourceCursor &cursor, std::string &word)
{
    cursor.skipBlanks();
    const size_t start = cursor.pos;
    while (isSymbolChar(cursor.peek()))
        ++cursor.pos;
    word = cursor.text.substr(start, cursor.pos - start);
    return !word.empty();
}

// The whole operand is checked before the first emit, so a refused pair adds no bytes. The first
// register fills the high four bits of the postbyte and the second the low four: with codes 8 for
// A and 9 for B, TFR A,B gives $89. The void cast lets one statement report the error and leave.
void Pass::assembleRegisterPair(const InstructionForms &f, const std::string &name, SourceCursor &cursor)
{
    std::string first, second;
    if (!readWord(cursor, first))
        return void(error("register expected"));
    const registers6809::Description *a = transferRegister(first);
    if (!a)
        return void(error("unknown register '" + first + "'"));
    cursor.skipBlanks();
    if (cursor.peek() != ',')
        return void(error("',' and a second register expected"));
    ++cursor.pos;
    if (!readWord(cursor, second))
        return void(error("second register expected"));
    const registers6809::Description *b = transferRegister(second);
    if (!b)
        return void(error("unknown register '" + second + "'"));
    if (a->bits != b->bits)
        return void(error("register size mismatch in " + name + " " + first + "," + second +
                          " (8-bit and 16-bit)"));
    emitOpcode(f.registerPair);
    emit(a->transferCode << 4 | b->transferCode);
}

// The mask comes either from a number after '#' or from the listed names OR-ed together: PSHS A,B
// joins $02 and $04 into $06. The opcode waits until the list has passed, so a bad name leaves no
// half-written instruction.
void Pass::assembleStackList(const InstructionForms &f, SourceCursor &cursor)
{
    cursor.skipBlanks();
    int mask = 0;
    if (cursor.peek() == '#') {
        ++cursor.pos;
        ExpressionValue v;
        if (!evaluate(cursor, v) || !inRange(v, 0, 0xFF, "register mask"))
            return;
        mask = int(v.value & 0xFF);
    } else {
        if (cursor.atOperandEnd())
            return void(error("register list expected"));
        do {
            std::string word;
            if (!readWord(cursor, word))
                return void(error("register expected"));
            const std::string reg = upperCase(word);
            // The result is a mask bit only when positive. Zero marks the instruction's own stack
            // pointer and a negative value an unknown name, so both must be turned away before the
            // OR below.
            const int bit = stackListBit(reg, f.userStack);
            if (bit == 0)
                return void(error("a stack instruction cannot push or pull its own pointer " + reg));
            if (bit < 0)
                return void(error("unknown register '" + word + "' in the list"));
            if (mask & bit)
                return void(error("register " + reg + " listed twice"));
            mask |= bit;
            // The increment in the loop condition steps over the comma. It yields at least 1, so
            // it never ends the loop; only a missing comma does.
            cursor.skipBlanks();
        } while (cursor.peek() == ',' && ++cursor.pos);
    }
    emitOpcode(f.stackList);
    emit(mask);
}

// Memory operands: immediate, direct, extended, every indexed form.
void Pass::assembleMemoryOperand(const InstructionForms &f, const std::string &name, SourceCursor &cursor)
{
    cursor.skipBlanks();
    if (cursor.atOperandEnd())
        return void(error(name + " needs an operand"));
    if (cursor.peek() == '#') {
        ++cursor.pos;
        if (f.immediate < 0)
            return void(error("immediate operand not allowed for " + name));
        ExpressionValue v;
        if (!evaluate(cursor, v))
            return;
        emitOpcode(f.immediate);
        // Each range spans the signed and the unsigned reading of the operand, so #-1 and #$FF
        // give the same byte in an 8-bit instruction. A value still unknown passes inRange and is
        // emitted as a guess, which keeps the length right.
        if (f.immediate16) {
            if (inRange(v, -32768, 0xFFFF, "value"))
                emitWord(v.value);
        } else if (inRange(v, -128, 0xFF, "value")) {
            emit(int(v.value & 0xFF));
        }
        return;
    }
    if (f.direct < 0 && f.indexed < 0 && f.extended < 0)
        return void(error(name + " needs an immediate operand (#)"));

    // The closing bracket is checked at the end of the function, once the address or the indexed
    // operand has been read.
    const bool indirect = cursor.peek() == '[';
    if (indirect) {
        ++cursor.pos;
        cursor.skipBlanks();
    }
    // '<' forces 8 bits (direct, or an 8-bit offset), '>' 16 bits, and '<<'
    // the 5-bit offset inside the postbyte, which a zero offset needs to be
    // written at all (0,X is otherwise ,X).
    char force = 0;
    if (cursor.peek() == '<' || cursor.peek() == '>') {
        force = cursor.peek();
        ++cursor.pos;
        if (force == '<' && cursor.peek() == '<') {
            force = fiveBitForce;
            ++cursor.pos;
        }
        cursor.skipBlanks();
    }
    // In the 5-bit form, bit $10 of the postbyte is the sign of the offset, so there is no room
    // for the indirect flag.
    if (force == fiveBitForce && indirect)
        return void(error("a 5-bit offset cannot be indirect"));

    // Accumulator offsets: A,R  B,R  D,R
    int accumulator = 0;
    {
        const char c = char(cursor.peek() & ~0x20);
        size_t after = cursor.pos + 1;
        while (after < cursor.text.size() && isBlank(cursor.text[after]))
            ++after;
        // A lone letter counts as an accumulator only with a comma behind it; A+1,X and AB,X are
        // ordinary expressions. After a force sign the letter is read as a symbol too, since the
        // sign asks for a numeric offset.
        if (!force && (c == 'A' || c == 'B' || c == 'D') && !isSymbolChar(cursor.peek(1)) &&
            after < cursor.text.size() && cursor.text[after] == ',') {
            // These are postbytes with the register bits still clear; assembleIndexed adds the
            // register and the indirect flag.
            accumulator = c == 'A' ? 0x86 : c == 'B' ? 0x85 : 0x8B;
            cursor.pos = after;
        }
    }

    bool hasOffset = false;
    ExpressionValue offset;
    // A comma in first place means no offset at all. hasOffset keeps ,X apart from 0,X, which
    // matters to '<<' and to the program-counter forms.
    if (!accumulator && cursor.peek() != ',') {
        if (!evaluate(cursor, offset))
            return;
        hasOffset = true;
    }
    cursor.skipBlanks();

    if (cursor.peek() == ',') {
        ++cursor.pos;
        if (f.indexed < 0)
            return void(error(name + " has no indexed mode"));
        if (!assembleIndexed(f.indexed, indirect, force, accumulator, hasOffset, offset, cursor))
            return;
    } else if (force == fiveBitForce) {
        return void(error("'<<' (a 5-bit offset) goes only before an offset of X, Y, U or S"));
    } else if (indirect) {
        if (f.indexed < 0)
            return void(error(name + " has no indexed mode"));
        if (force == '<')
            return void(error("an indirect address is always 16 bits"));
        if (!inRange(offset, 0, 0xFFFF, "address"))
            return;
        emitOpcode(f.indexed);
        // Postbyte $9F means that a 16-bit address follows and holds the address of the operand:
        // JMP [$1234] becomes 6E 9F 12 34.
        emit(0x9F);
        emitWord(offset.value);
    } else {
        assembleDirectOrExtended(f, name, force, offset);
        return;
    }
    if (indirect) {
        cursor.skipBlanks();
        if (cursor.peek() != ']')
            return void(error("']' expected"));
        ++cursor.pos;
    }
}

// Chooses between a one-byte and a two-byte address. With the direct page at 0 and no force sign,
// $0042 is emitted as 42 and $0142 as 01 42.
void Pass::assembleDirectOrExtended(const InstructionForms &f, const std::string &name, char force,
                                    const ExpressionValue &address)
{
    if (f.direct < 0 && f.extended < 0)
        return void(error(name + " needs an indexed operand"));
    if (!inRange(address, 0, 0xFFFF, "address"))
        return;
    // An unknown address never counts as in the page, so without '<' it gets the long form and can
    // shrink in a later pass once its value is known.
    const bool inPage = address.known && (address.value >> 8) == directPage;
    bool useDirect;
    if (force == '<') {
        // Without SETDP the assembler cannot know where DP will point (a
        // program may set it at run time from where its RAM is), so `<`
        // takes the address's low byte, as the assemblers of the time did.
        // Once SETDP has stated the page, an address outside it is a slip.
        if (address.known && !inPage && address.value > 0xFF && directPageStated)
            return void(error("address " + hex4(address.value) + " is outside the direct page $" +
                              hex4(directPage << 8).substr(1)));
        useDirect = true;
    } else if (force == '>') {
        useDirect = false;
    } else {
        useDirect = inPage && !allLong;
    }
    if (useDirect && f.direct >= 0) {
        emitOpcode(f.direct);
        emit(int(address.value & 0xFF));
    } else {
        emitOpcode(f.extended);
        emitWord(address.value);
    }
}

// Reads the register with its signs, then emits opcode, postbyte and offset bytes. Every check
// comes before the first emit, so false means that an error was reported and nothing was written.
bool Pass::assembleIndexed(int code, bool indirect, char force, int accumulator, bool hasOffset,
                           const ExpressionValue &offset, SourceCursor &cursor)
{
    cursor.skipBlanks();
    int decrement = 0;
    while (cursor.peek() == '-' && decrement < 2) {
        ++decrement;
        ++cursor.pos;
    }
    std::string word;
    if (!readWord(cursor, word))
        return error("index register expected");
    const std::string reg = upperCase(word);
    int increment = 0;
    while (cursor.peek() == '+' && increment < 2) {
        ++increment;
        ++cursor.pos;
    }
    // The register bits come already shifted to their place in the postbyte, 0 for X and $60 for
    // S. -2 is an unknown name; any other negative value stands for the program counter, which is
    // handled apart below.
    const int rr = indexRegisterBits(reg);
    if (rr == -2)
        return error("unknown index register '" + word + "'");
    const int indirectBit = indirect ? 0x10 : 0;

    if (force == fiveBitForce && (rr < 0 || accumulator || increment || decrement || !hasOffset))
        return error("'<<' (a 5-bit offset) goes only before an offset of X, Y, U or S");
    if (increment || decrement) {
        // 0,X+ is ,X+ written with the offset the auto-increment forms do
        // not have.
        const bool zeroOffset = hasOffset && (!offset.known || offset.value == 0) && force == 0;
        if (rr < 0 || (hasOffset && !zeroOffset) || accumulator || (increment && decrement))
            return error("auto-increment and decrement take only ,R+ ,R++ ,-R or ,--R");
        if (indirect && (increment == 1 || decrement == 1))
            return error("single auto-increment or decrement cannot be indirect");
        // ,S+ gives $80 | $60 = $E0, and [,X++] gives $81 | $10 = $91.
        const int form = increment == 1 ? 0x80 : increment == 2 ? 0x81 : decrement == 1 ? 0x82 : 0x83;
        emitOpcode(code);
        emit(form | rr | indirectBit);
        return true;
    }
    if (accumulator) {
        if (rr < 0)
            return error("accumulator offsets need X, Y, U or S");
        emitOpcode(code);
        emit(accumulator | rr | indirectBit);
        return true;
    }
    const bool longOnly = allLong;
    if (rr < 0) {
        if (!hasOffset)
            return error("program-counter indexing needs an offset");
        return assembleProgramCounterIndexed(code, reg == "PCR", indirectBit, force, offset, longOnly);
    }
    if (!hasOffset) {
        emitOpcode(code);
        emit(0x84 | rr | indirectBit);
        return true;
    }
    // The upper limit lets an offset be written as an unsigned 16-bit number. The size below
    // follows the value as written: -1,X fits the postbyte, while $FFFF,X takes two offset bytes.
    if (!inRange(offset, -32768, 0xFFFF, "offset"))
        return false;
    const int64_t v = offset.value;
    int size;  // offset bytes; -1 for the 5-bit form inside the postbyte
    if (force == fiveBitForce) {
        if (offset.known && (v < -16 || v > 15))
            return error("offset " + std::to_string(v) + " does not fit 5 bits");
        size = -1;
    } else if (force == '<') {
        if (offset.known && (v < -128 || v > 127))
            return error("offset " + std::to_string(v) + " does not fit 8 bits");
        // An unknown offset must take the long form, because its placeholder value of 0 would
        // otherwise pick the shortest one. For known offsets from X without a force sign, 0 gives
        // 84, 5 gives 05, 16 gives 88 10 and 200 gives 89 00 C8. [5,X] cannot use the 5-bit form
        // and becomes 98 05.
        size = 1;
    } else if (force == '>' || !offset.known || longOnly) {
        size = 2;
    } else if (v == 0) {
        size = 0;
    } else if (v >= -16 && v <= 15 && !indirect) {
        size = -1;
    } else if (v >= -128 && v <= 127) {
        size = 1;
    } else {
        size = 2;
    }
    emitOpcode(code);
    if (size == 0) {
        emit(0x84 | rr | indirectBit);
    } else if (size < 0) {
        // Five bits keep the sign: -1,S gives $60 | $1F = $7F.
        emit(rr | int(v & 0x1F));
    } else if (size == 1) {
        emit(0x88 | rr | indirectBit);
        emit(int(v & 0xFF));
    } else {
        emit(0x89 | rr | indirectBit);
        emitWord(v & 0xFFFF);
    }
    return true;
}

// n,PCR names the address itself and the assembler works out the
// offset; n,PC takes n as the offset, as written.
bool Pass::assembleProgramCounterIndexed(int code, bool relative, int indirectBit, char force,
                                         const ExpressionValue &operand, bool longOnly)
{
    // The address after opcode and postbyte. The processor counts from the end of the whole
    // instruction, so the short and the long form need different offsets for the same target. For
    // LEAX $1010,PCR at $1000 the base is $1002: the short offset is $1010 - $1003 = $0D, the long
    // one $1010 - $1004 = $0C.
    const int64_t base = lineStart + opcodeLength(code) + 1;
    if (!inRange(operand, relative ? 0 : -32768, 0xFFFF, relative ? "address" : "offset"))
        return false;
    const int64_t shortOffset = relative ? operand.value - (base + 1) : operand.value;
    const int64_t longOffset = relative ? operand.value - (base + 2) : operand.value;
    bool useShort;
    if (force == '<') {
        if (operand.known && (shortOffset < -128 || shortOffset > 127))
            return error("offset " + std::to_string(shortOffset) + " does not fit 8 bits");
        useShort = true;
    } else if (force == '>') {
        useShort = false;
    } else {
        // The test uses the short form's own offset, since that is the one that would be emitted.
        // An unknown operand takes the long form.
        useShort = operand.known && !longOnly && shortOffset >= -128 && shortOffset <= 127;
    }
    emitOpcode(code);
    if (useShort) {
        emit(0x8C | indirectBit);
        emit(int(shortOffset & 0xFF));
    } else {
        emit(0x8D | indirectBit);
        emitWord(longOffset & 0xFFFF);
    }
    return true;
}
