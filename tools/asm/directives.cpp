// The directives: ORG, EQU, SET, FCB, FDB, FCC, RMB, FILL, SETDP, END.
#include "pass.h"

bool Pass::assembleDirective(const std::string &name, const std::string &label, SourceCursor &cursor)
{
    if (name == "ORG") {
        ExpressionValue v;
        if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "address")) {
            pc = v.known ? v.value : 0;
            pcKnown = v.known;
        }
        listing.address = uint16_t(pc);
        define(label, pc, pcKnown, false);
    } else if (name == "EQU" || name == "SET") {
        ExpressionValue v;
        listing.hasAddress = false;
        if (label.empty()) {
            error(name + " needs a label");
            return true;
        }
        if (!evaluate(cursor, v))
            v = ExpressionValue{0, false};
        listing.hasValue = true;
        listing.value = int32_t(v.value);
        define(label, v.value, v.known, name == "SET");
    } else if (name == "FCB" || name == "FDB") {
        define(label, pc, pcKnown, false);
        assembleData(name == "FDB", cursor);
    } else if (name == "FCC") {
        define(label, pc, pcKnown, false);
        assembleString(cursor);
    } else if (name == "RMB") {
        define(label, pc, pcKnown, false);
        ExpressionValue count;
        if (evaluate(cursor, count) && checkBlock(count))
            pc += count.known ? count.value : 0;
    } else if (name == "FILL") {
        define(label, pc, pcKnown, false);
        assembleFill(cursor);
    } else if (name == "SETDP") {
        define(label, pc, pcKnown, false);
        ExpressionValue v;
        if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "direct page") && v.known) {
            // Either the page number or the page's first address.
            if (v.value <= 0xFF)
                directPage = int(v.value);
            else if ((v.value & 0xFF) == 0)
                directPage = int(v.value >> 8);
            else
                error("direct page " + hex4(v.value) + " is not a page number or a page address");
        }
    } else if (name == "END") {
        define(label, pc, pcKnown, false);
        if (!cursor.atOperandEnd()) {
            ExpressionValue v;
            if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "entry address") && final)
                output->entry = int(v.value);
        }
        ended = true;
    } else {
        return false;
    }
    return true;
}

// A run of reserved or filled bytes must stay inside the address space.
bool Pass::checkBlock(const ExpressionValue &count)
{
    if (!count.known)
        return true;
    if (count.value < 0)
        return error("negative byte count " + std::to_string(count.value));
    if (pc + count.value > 0x10000)
        return error("block of " + std::to_string(count.value) + " bytes runs past address $FFFF");
    return true;
}

void Pass::assembleData(bool words, SourceCursor &cursor)
{
    do {
        cursor.skipBlanks();
        if (cursor.peek() == '"' && !words) {
            ++cursor.pos;
            const size_t end = cursor.text.find('"', cursor.pos);
            if (end == std::string::npos) {
                error("unterminated string");
                return;
            }
            for (size_t i = cursor.pos; i < end; ++i)
                emit(uint8_t(cursor.text[i]));
            cursor.pos = end + 1;
        } else {
            ExpressionValue v;
            if (!evaluate(cursor, v))
                return;
            if (words) {
                if (!inRange(v, -32768, 0xFFFF, "word"))
                    return;
                emitWord(v.value);
            } else {
                if (!inRange(v, -128, 0xFF, "byte"))
                    return;
                emit(int(v.value & 0xFF));
            }
        }
        cursor.skipBlanks();
    } while (cursor.peek() == ',' && ++cursor.pos);
}

void Pass::assembleString(SourceCursor &cursor)
{
    cursor.skipBlanks();
    const char delimiter = cursor.peek();
    if (cursor.atEnd()) {
        error("string expected");
        return;
    }
    if (isSymbolChar(delimiter)) {
        error(std::string("bad string delimiter '") + delimiter + "'");
        return;
    }
    const size_t end = cursor.text.find(delimiter, cursor.pos + 1);
    if (end == std::string::npos) {
        error("unterminated string");
        return;
    }
    for (size_t i = cursor.pos + 1; i < end; ++i)
        emit(uint8_t(cursor.text[i]));
    cursor.pos = end + 1;
}

void Pass::assembleFill(SourceCursor &cursor)
{
    ExpressionValue value, count;
    if (!evaluate(cursor, value) || !inRange(value, -128, 0xFF, "byte"))
        return;
    cursor.skipBlanks();
    if (cursor.peek() != ',') {
        error("FILL needs a value and a count");
        return;
    }
    ++cursor.pos;
    if (!evaluate(cursor, count) || !checkBlock(count))
        return;
    if (!count.known) {
        return;
    }
    for (int64_t i = 0; i < count.value; ++i)
        emit(int(value.value & 0xFF));
}
