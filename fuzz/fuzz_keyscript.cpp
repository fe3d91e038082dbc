// The key-script reader on any text, with and without listing lines (ours
// and tarrasm's): it either gives presses the keypad has, or names a line of
// the text and a token found on it.
#include "fuzzsupport.h"
#include "keyscript.h"

#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::silenceDebugLog();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    for (bool listing : {false, true}) {
        const KeyScript script = keyscript::parse(text, {listing});
        if (!script.ok()) {
            if (!script.items.empty() || script.error.line < 1 || script.error.line > lines.size())
                std::abort();
            if (script.error.token.isEmpty() || script.error.fault == KeyScriptError::Fault::None
                || script.error.message().isEmpty() || script.error.messageFrench().isEmpty())
                std::abort();
            if (!lines.at(script.error.line - 1).contains(script.error.token))
                std::abort();
            continue;
        }
        int previousLine = 0;
        for (const KeyScriptItem &item : script.items) {
            if (item.line < previousLine || item.line > lines.size())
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
