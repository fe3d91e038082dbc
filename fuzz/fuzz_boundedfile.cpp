// The one bounded reader of outside files, on any bytes written to a file:
// it gives back exactly the file's bytes or refuses it for a stated reason,
// never reads past its limit, and its text rule agrees with the check made
// on bytes in memory.
#include "boundedfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = "/tmp/fuzz_boundedfile_" + std::to_string(getpid());
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const boundedfile::Outcome inMemory = boundedfile::checkText(bytes);
    for (size_t limit : {size_t(0), size / 2, size, boundedfile::sizeLimit}) {
        for (bool text : {false, true}) {
            boundedfile::Options options;
            options.limit = limit;
            options.text = text;
            std::string content = "stale";
            const boundedfile::Outcome outcome = boundedfile::read(path, content, options);
            if (outcome.ok() && content != bytes)
                std::abort();
            if (!outcome.ok() && !content.empty())
                std::abort();
            if (outcome.status == boundedfile::Status::TooLarge && size <= limit)
                std::abort();
            if (size > limit && outcome.ok())
                std::abort();
            // Within the limit, a text read refuses exactly what the check
            // in memory refuses, at the same place.
            if (text && size <= limit) {
                if (outcome.status != inMemory.status || outcome.offset != inMemory.offset
                    || outcome.line != inMemory.line)
                    std::abort();
            }
            if (boundedfile::describeEnglish(outcome).empty() || boundedfile::describeFrench(outcome).empty())
                std::abort();
        }
    }
    const std::string_view body = boundedfile::withoutByteOrderMark(bytes);
    if (body.size() != size && (size < 3 || body.size() != size - 3))
        std::abort();
    return 0;
}
