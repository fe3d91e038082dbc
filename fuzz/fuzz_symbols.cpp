// Symbol files of any content: no crash, no hang; a refused file leaves the
// table as it was, an accepted one answers for every name it gave.
#include "englishtext.h"
#include "fuzzsupport.h"
#include "symboltable.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // Any text through the catalogue of the readers' reasons: no crash, and
    // bounded work however the text mimics its messages.
    englishtext::inEnglish(std::string(text));
    CSymbolTable table;
    table.addProgramSymbol("KEPT", 0x1234);
    FileError error;
    if (!table.readText(text, &error)) {
        if (error.text.empty() || table.addressOf("KEPT") != std::optional<uint16_t>(0x1234))
            std::abort();
        return 0;
    }
    for (const CSymbolTable::Symbol &symbol : table.programSymbols()) {
        const std::vector<std::string> names = table.namesAt(symbol.address);
        if (std::find(names.begin(), names.end(), symbol.name) == names.end() || !table.addressOf(symbol.name))
            std::abort();
    }
    return 0;
}
