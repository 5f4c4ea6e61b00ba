#pragma once

#include <string>
#include <vector>

namespace talemoot {

// One way a monster's Multiattack entry may be made up: the names of its attacks, in which
// "*" stands for any attack. Records join the names with "," and the options with ";".
struct MultiattackOption {
    std::vector<std::string> attacks;

    bool operator==(const MultiattackOption&) const = default;
};

} // namespace talemoot
