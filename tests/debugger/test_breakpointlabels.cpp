// Breakpoints that follow their labels when the symbols are read again.
#include "breakpointlabels.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Symbols = std::map<QString, uint16_t>;

// Turns a symbol table into the callback that followLabels() takes; a name the table lacks gives
// nullopt, which stands for a label that is gone from the new build.
std::function<std::optional<uint16_t>(const QString &)> lookup(const Symbols &symbols)
{
    // The map is captured by copy, so the callback stays valid even when the argument was a
    // temporary, as in the swap test.
    return [symbols](const QString &name) -> std::optional<uint16_t> {
        const auto it = symbols.find(name);
        if (it == symbols.end())
            return std::nullopt;
        return it->second;
    };
}

// Reduces the list to address and enabled flag, so the tests compare whole states at once; hit
// counts are left out.
std::map<uint16_t, bool> state(const CBreakpoints &breakpoints)
{
    std::map<uint16_t, bool> enabled;
    for (const CBreakpoint &b : breakpoints.list())
        enabled[b.address] = b.enabled;
    return enabled;
}

TEST(BreakpointLabels, FollowMovedLabelsKeepTheRest)
{
    CBreakpoints breakpoints;
    for (uint16_t a : {0x0102, 0x0110, 0x0120, 0x0130, 0x0140})
        breakpoints.add(a);
    // One moving breakpoint is disabled, to show that the flag travels with it from 0x0110 to
    // 0x0112.
    breakpoints.setEnabled(0x0110, false);
    std::map<uint16_t, QString> labels{{0x0102, "LOOP"}, {0x0110, "NEXT"}, {0x0120, "GONE"}, {0x0130, "SAME"},
                                       {0x0150, "REMOVED"}};
    // LOOP moves, NEXT (disabled) moves, GONE disappears, SAME stays; 0140 has
    // no label; REMOVED's breakpoint was deleted by the user.
    const Symbols next{{"LOOP", 0x0104}, {"NEXT", 0x0112}, {"SAME", 0x0130}, {"REMOVED", 0x0160}};
    const std::vector<BreakpointMove> moves = followLabels(breakpoints, labels, lookup(next));

    EXPECT_EQ(state(breakpoints),
              (std::map<uint16_t, bool>{{0x0104, true}, {0x0112, false}, {0x0120, true}, {0x0130, true}, {0x0140, true}}));
    // SAME keeps its address and REMOVED has no breakpoint at 0x0150, so neither is reported; the
    // lost GONE is, although its breakpoint stays at 0x0120.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].label, "LOOP");
    EXPECT_EQ(moves[0].from, 0x0102);
    EXPECT_EQ(moves[0].to, 0x0104);
    EXPECT_TRUE(moves[0].labelFound);
    EXPECT_EQ(moves[1].label, "NEXT");
    EXPECT_EQ(moves[2].label, "GONE");
    EXPECT_FALSE(moves[2].labelFound);
    EXPECT_EQ(moves[2].from, 0x0120);
    // The labels follow too; the deleted breakpoint's is forgotten, the lost
    // one is kept for a later build.
    EXPECT_EQ(labels, (std::map<uint16_t, QString>{{0x0104, "LOOP"}, {0x0112, "NEXT"}, {0x0120, "GONE"},
                                                    {0x0130, "SAME"}}));
}

TEST(BreakpointLabels, SwappedLabelsSwapTheirBreakpoints)
{
    CBreakpoints breakpoints;
    breakpoints.add(0x0200);
    breakpoints.add(0x0210);
    breakpoints.setEnabled(0x0210, false);
    std::map<uint16_t, QString> labels{{0x0200, "A"}, {0x0210, "B"}};
    // Each target address is still occupied by the other breakpoint. Since the list holds one
    // entry per address, moving them one after the other could merge the two; the differing
    // enabled flags make the exchange visible.
    followLabels(breakpoints, labels, lookup({{"A", 0x0210}, {"B", 0x0200}}));
    EXPECT_EQ(state(breakpoints), (std::map<uint16_t, bool>{{0x0200, false}, {0x0210, true}}));
    EXPECT_EQ(labels, (std::map<uint16_t, QString>{{0x0200, "B"}, {0x0210, "A"}}));
}

}
