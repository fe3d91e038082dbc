#include "assembler.h"

#include "pass.h"

#include <algorithm>

namespace {

bool sameLayout(const Pass &a, const SymbolTable &symbols, const std::vector<int64_t> &addresses)
{
    return a.symbols == symbols && a.lineAddresses == addresses;
}

} // namespace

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
    const std::vector<std::string> lines = splitSourceLines(source);
    AssemblerResult result;

    // Measuring passes until no label and no line moves. Sizes may shrink
    // as forward references become known; should the layout keep
    // oscillating (a shorter form pushing a target out of a short range
    // and back), every value-dependent choice is pinned to its long form,
    // after which only ORG, RMB or FILL depending on their own result can
    // keep it moving.
    constexpr int freePasses = 8;
    constexpr int pinnedPasses = 8;
    std::vector<bool> forceLong(lines.size(), false);
    SymbolTable symbols;
    std::vector<int64_t> addresses;
    bool stable = false;
    int pass = 0;
    for (; pass < freePasses + pinnedPasses && !stable; ++pass) {
        if (pass == freePasses)
            std::fill(forceLong.begin(), forceLong.end(), true);
        Pass measure(lines, symbols, forceLong, nullptr);
        measure.run();
        stable = pass > 0 && sameLayout(measure, symbols, addresses);
        symbols = std::move(measure.symbols);
        addresses = std::move(measure.lineAddresses);
    }

    Pass emit(lines, symbols, forceLong, &result);
    emit.run();
    result.passes = pass + 1;
    if (!stable && result.errors.empty())
        result.errors.push_back({0, "addresses do not settle: an ORG, RMB or FILL depends on its own result"});
    for (const auto &entry : emit.symbols)
        result.symbols[entry.first] = entry.second.value;
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const AssemblerError &a, const AssemblerError &b) { return a.line < b.line; });
    return result;
}
