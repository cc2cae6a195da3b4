/*
 * Filters journal lines and gives Probe its reflected names.
 */
#include "tests/common/probe.h"

namespace rc::test {

std::vector<std::string> Journal::with(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start, so this tests the prefix; an empty prefix
    // keeps every line.
    for (auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

void Probe::describe(Describe<Probe>& d) {
    d.field("label", &Probe::label)
        .field("value", &Probe::value)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .op("Ping", &Probe::Ping);
}

}  // namespace rc::test
