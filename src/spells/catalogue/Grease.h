#pragma once

#include "spells/SpellAbility.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

class Character;

// The grease spell's slippery ground: a 2 by 2 slick on a timer of its own, and a save for each
// creature on it at the moment of casting.
class Grease : public SpellAbility {
public:
    static constexpr engine::Vector2Int areaSize{2, 2};

    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;

    // A creature on greased ground: unless it is prone already or cannot be knocked prone, a
    // Dexterity save against the DC; on a failure it falls prone and the answer is true.
    static bool DoSave(Character& character, int32_t dc, std::vector<ChangeData>& changes);
};

} // namespace talemoot
