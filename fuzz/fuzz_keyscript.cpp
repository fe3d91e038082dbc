// The key-script reader on any text, with and without listing lines (ours
// and tarrasm's): it either gives presses the keypad has, or names a line of
// the text and a token found on it.
#include "fuzzsupport.h"
#include "keyscript.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // The lines as the reader numbers them: CR LF, a lone CR and LF end one.
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        size_t end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        lines.push_back(text.substr(start, end - start));
        if (end >= size)
            break;
        start = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
    }
    const int lineCount = int(lines.size());

    for (bool listing : {false, true}) {
        const KeyScript script = keyscript::parse(text, {listing});
        if (!script.ok()) {
            if (!script.items.empty() || script.error.line < 1 || script.error.line > lineCount)
                std::abort();
            if (script.error.token.empty() || script.error.fault == KeyScriptError::Fault::None
                || script.error.message().empty() || script.error.messageFrench().empty())
                std::abort();
            // A malformed UTF-8 sequence is shown as U+FFFD, which the raw
            // line does not hold.
            const bool replaced = script.error.token.find("\xEF\xBF\xBD") != std::string::npos;
            if (!replaced && lines[size_t(script.error.line - 1)].find(script.error.token) == std::string_view::npos)
                std::abort();
            continue;
        }
        int previousLine = 0;
        for (const KeyScriptItem &item : script.items) {
            if (item.line < previousLine || item.line > lineCount)
                std::abort();
            previousLine = item.line;
            switch (item.kind) {
            case KeyScriptItem::Kind::Key:
                if (item.row > 3 || item.bit == 0 || item.bit > 0x40 || (item.bit & (item.bit - 1)))
                    std::abort();
                break;
            case KeyScriptItem::Kind::Wait:
                if (item.waitCycles < 0 || item.waitCycles > keyscript::longestWaitMilliseconds * 1000)
                    std::abort();
                break;
            default:
                break;
            }
        }
    }
    keyscript::looksLikeListing(text);
    // A text with tarrasm's listing layout is read as one, and then never
    // refused: its source column is not looked at.
    if (keyscript::looksLikeAssemblerListing(text) && !keyscript::parse(text, {true}).ok())
        std::abort();
    return 0;
}
