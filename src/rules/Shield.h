#pragma once

#include "rules/Equipment.h"

#include <cstdint>

namespace talemoot {

// A shield, whose bonus adds to its wearer's armour class; its template gives its slot.
class Shield : public Equipment {
public:
    using Equipment::Equipment;

    int32_t ac = 0;
};

} // namespace talemoot
