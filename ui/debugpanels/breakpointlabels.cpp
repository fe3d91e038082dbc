/*
 * Moves labelled breakpoints to the addresses their labels now resolve to, rebuilds the label map
 * to match, and reports labels that moved or were not found.
 */
#include "breakpointlabels.h"

std::vector<BreakpointMove> followLabels(CBreakpoints &breakpoints, std::map<uint16_t, QString> &labels,
                                         const std::function<std::optional<uint16_t>(const QString &)> &addressOf)
{
    std::vector<BreakpointMove> report;
    struct Moving
    {
        uint16_t to;
        bool enabled;
        QString label;
    };
    std::vector<Moving> moving;
    std::map<uint16_t, QString> kept;
    for (const auto &[address, label] : labels) {
        const int index = breakpoints.find(address);
        if (index < 0)
            continue; // removed by the user since
        const std::optional<uint16_t> now = addressOf(label);
        if (!now) {
            report.push_back({label, address, address, false});
            kept[address] = label; // it may come back with the next build
        } else if (*now == address) {
            kept[address] = label;
        } else {
            report.push_back({label, address, *now, true});
            // The enabled state is copied before remove, which drops the entry index refers to.
            moving.push_back({*now, breakpoints.list()[size_t(index)].enabled, label});
            breakpoints.remove(address);
        }
    }
    // Removed first, added after: two labels may have swapped places.
    for (const Moving &m : moving) {
        // With A going from 0x100 to 0x200 and B the reverse, adding inside the first loop would
        // let B's removal at 0x200 delete A's new breakpoint.
        breakpoints.add(m.to);
        breakpoints.setEnabled(m.to, m.enabled);
        // If two labels reach one address, the last one written here names it.
        kept[m.to] = m.label;
    }
    labels = std::move(kept);
    return report;
}
