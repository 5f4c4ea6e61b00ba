#pragma once

#include "rules/EffectArea.h"

namespace talemoot {

// Greased ground: a creature that steps in or ends its turn there may slip and fall prone, and a
// fall stops its movement.
class GreaseArea : public EffectArea {
public:
    using EffectArea::EffectArea;

    bool OnEnter(Character& character, engine::Vector2Int position,
                 std::vector<ChangeData>& changes) override;
    void OnEndTurnIn(Character& character, std::vector<ChangeData>& changes) override;
};

} // namespace talemoot
