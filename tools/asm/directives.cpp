// The directives: ORG, EQU, SET, FCB, FDB, FCC, FCS, RMB, FILL, ALIGN, SETDP,
// END, and the listing's NAM, TTL, OPT, PAGE (PAG), EJECT, SPC, LLEN.
#include "pass.h"

#include <cstdint>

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
        if (isLocalNumber(label)) {
            error("a numbered local label marks an address; " + name + " needs a name");
            return true;
        }
        // A value that fails is reported here, once; the symbol is then
        // marked so that its uses do not each add a follow-on error.
        const bool failed = !evaluate(cursor, v);
        if (failed)
            v = ExpressionValue{0, true};
        listing.hasValue = true;
        listing.value = int32_t(v.value);
        define(label, v.value, v.known, name == "SET", false);
        const auto it = layout.symbols.find(scopedName(label));
        if (it != layout.symbols.end() && it->second.file == lineFile && it->second.line == lineNumber)
            it->second.broken = failed;
    } else if (name == "FCB" || name == "FDB") {
        define(label, pc, pcKnown, false);
        assembleData(name == "FDB", cursor);
    } else if (name == "FCC" || name == "FCS") {
        define(label, pc, pcKnown, false);
        assembleString(cursor, name == "FCS");
    } else if (name == "RMB") {
        define(label, pc, pcKnown, false);
        ExpressionValue count;
        if (evaluate(cursor, count) && checkBlock(count))
            pc += count.known ? count.value : 0;
    } else if (name == "FILL") {
        define(label, pc, pcKnown, false);
        assembleFill(cursor);
    } else if (name == "ALIGN") {
        assembleAlign(cursor);
        define(label, pc, pcKnown, false);
    } else if (name == "SETDP") {
        define(label, pc, pcKnown, false);
        ExpressionValue v;
        directPageStated = true;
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
            if (evaluate(cursor, v) && inRange(v, 0, 0xFFFF, "entry address") && final) {
                // Several files may each end with END; they must agree.
                if (output->entry >= 0 && output->entry != int(v.value))
                    error("entry address " + hex4(v.value) + " differs from the one an earlier END gave, " +
                          hex4(output->entry));
                else
                    output->entry = int(v.value);
            }
        }
        fileEnded = true;
    } else if (name == "ENDM") {
        error("ENDM without MACRO");
    } else {
        return assembleListingDirective(name, cursor);
    }
    return true;
}

// Directives for the printed listing of the old assemblers: the title, page
// throws, blank lines and the line width are kept in the listing; OPT's
// options (listing on or off, cross reference, object format) had effects
// that tarrasm's outputs do not have, so they are read and ignored.
bool Pass::assembleListingDirective(const std::string &name, SourceCursor &cursor)
{
    if (name == "NAM" || name == "TTL") {
        cursor.skipBlanks();
        std::string title = cursor.text.substr(cursor.pos);
        while (!title.empty() && isBlank(title.back()))
            title.pop_back();
        if (final)
            output->title = title;
        cursor.pos = cursor.end;
    } else if (name == "OPT") {
        cursor.pos = cursor.end;
    } else if (name == "PAGE" || name == "PAG" || name == "EJECT") {
        listing.newPage = true;
    } else if (name == "SPC") {
        ExpressionValue count{1, true};
        if (!cursor.atOperandEnd() && (!evaluate(cursor, count) || !inRange(count, 0, 100, "line count")))
            return true;
        listing.blankLines = int(count.value);
    } else if (name == "LLEN") {
        ExpressionValue width;
        if (evaluate(cursor, width) && inRange(width, 40, 1000, "line width") && final)
            output->listingWidth = int(width.value);
    } else {
        return false;
    }
    listing.hasAddress = false;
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
                // A negative word is taken modulo 65536, as the classic
                // assemblers do: tables of `LABEL-*` offsets that reach
                // back further than -32768 are common in old sources.
                if (!inRange(v, INT64_MIN, 0xFFFF, "word"))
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

// FCC, FCS: the characters between two equal delimiters; FCS sets bit 7 of
// the last one, which marks the end of the string for the routines that
// print such tables.
void Pass::assembleString(SourceCursor &cursor, bool lastBitSet)
{
    cursor.skipBlanks();
    const char delimiter = cursor.peek();
    if (cursor.atEnd()) {
        error("string expected");
        return;
    }
    if (isSymbolChar(delimiter)) {
        error(std::string("bad string delimiter '") + delimiter + "'", cursor.pos);
        return;
    }
    const size_t end = cursor.text.find(delimiter, cursor.pos + 1);
    if (end == std::string::npos || end >= cursor.end) {
        error("unterminated string", cursor.pos);
        return;
    }
    if (lastBitSet && end == cursor.pos + 1) {
        error("FCS needs at least one character");
        return;
    }
    for (size_t i = cursor.pos + 1; i < end; ++i)
        emit(uint8_t(cursor.text[i]) | (lastBitSet && i + 1 == end ? 0x80 : 0));
    cursor.pos = end + 1;
    if (cursor.pos < cursor.end && cursor.text[cursor.pos] == ',')
        error(std::string(lastBitSet ? "FCS" : "FCC") +
                  " takes one string: put the bytes that follow it on an FCB line",
              cursor.pos);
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

// ALIGN n: reserves bytes, unwritten like RMB, up to the next multiple of n;
// ALIGN n,value writes them with the value instead.
void Pass::assembleAlign(SourceCursor &cursor)
{
    ExpressionValue boundary, value;
    if (!evaluate(cursor, boundary) || !inRange(boundary, 1, 0x8000, "alignment"))
        return;
    bool fill = false;
    cursor.skipBlanks();
    if (cursor.peek() == ',') {
        ++cursor.pos;
        if (!evaluate(cursor, value) || !inRange(value, -128, 0xFF, "byte"))
            return;
        fill = true;
    }
    if (!boundary.known || !pcKnown)
        return;
    const int64_t count = (boundary.value - pc % boundary.value) % boundary.value;
    if (!checkBlock(ExpressionValue{count, true}))
        return;
    if (!fill) {
        pc += count;
        return;
    }
    for (int64_t i = 0; i < count; ++i)
        emit(int(value.value & 0xFF));
}
