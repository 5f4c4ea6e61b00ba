#pragma once

#include "sync/ChangeData.h"

#include <cstdint>
#include <vector>

namespace talemoot {

class Character;

// The grease spell's slippery ground.
class Grease {
public:
    // A creature on greased ground: unless it is prone already or cannot be knocked prone, a
    // Dexterity save against the DC; on a failure it falls prone and the answer is true.
    static bool DoSave(Character& character, int32_t dc, std::vector<ChangeData>& changes);
};

} // namespace talemoot
