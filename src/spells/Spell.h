#pragma once

#include <cstdint>
#include <string>

namespace talemoot {

// A spell of the catalogue.
struct Spell {
    // A cantrip is of level 0.
    bool Cantrip() const { return level == 0; }

    std::string name;
    int32_t level = 0;
    bool ritual = false;
    std::string school;
};

} // namespace talemoot
