#include "assembler.h"

#include "pass.h"

std::vector<std::string> splitSourceLines(const std::string &source)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

AssemblerResult CAssembler::assemble(const std::string &source) const
{
    return assemble(std::vector<SourceText>{{std::string(), source}});
}

AssemblerResult CAssembler::assemble(const std::vector<SourceText> &files) const
{
    SourceStore sources(files, options);
    AssemblerResult result;

    // Measuring passes until no label and no line moves. Sizes may shrink
    // as forward references become known; should the layout keep
    // oscillating (a shorter form pushing a target out of a short range
    // and back), every value-dependent choice is pinned to its long form,
    // after which only ORG, RMB, FILL or ALIGN depending on their own
    // result can keep it moving.
    constexpr int freePasses = 8;
    constexpr int pinnedPasses = 8;
    Layout layout;
    bool stable = false;
    int pass = 0;
    for (; pass < freePasses + pinnedPasses && !stable; ++pass) {
        Pass measure(sources, options, layout, pass >= freePasses, nullptr);
        measure.run();
        stable = pass > 0 && measure.layout.sameAs(layout);
        layout = std::move(measure.layout);
        // A program this full of errors, or one that grows past the
        // limits, is not worth settling: the final pass reports what
        // stopped it.
        if (measure.stoppedEarly()) {
            ++pass;
            break;
        }
    }

    Pass emit(sources, options, layout, pass > freePasses, &result);
    emit.run();
    result.passes = pass + 1;
    if (!stable && result.errors.empty())
        result.errors.insert(result.errors.begin(),
                             AssemblerError(0, "addresses do not settle: an ORG, RMB, FILL or ALIGN depends on "
                                               "its own result"));
    for (size_t i = 0; sources.exists(int(i)); ++i)
        result.files.push_back(sources.file(int(i)).name);
    for (const auto &entry : emit.layout.symbols)
        result.symbols[entry.first] = entry.second.value;
    return result;
}
