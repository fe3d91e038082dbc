// Symbol files of any content: no crash, no hang; a refused file leaves the
// table as it was, an accepted one answers for every name it gave.
#include "fuzzsupport.h"
#include "symboltable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    CSymbolTable table;
    table.addProgramSymbol(QStringLiteral("KEPT"), 0x1234);
    FileError error;
    if (!table.readText(text, &error)) {
        if (error.text.isEmpty() || table.addressOf(QStringLiteral("KEPT")) != std::optional<uint16_t>(0x1234))
            std::abort();
        return 0;
    }
    for (const CSymbolTable::Symbol &symbol : table.programSymbols())
        if (!table.namesAt(symbol.address).contains(symbol.name) || !table.addressOf(symbol.name))
            std::abort();
    return 0;
}
