#pragma once

#include "rules/EffectArea.h"

namespace talemoot {

// Sticky webbing: difficult ground where a creature that steps in or starts its turn there may
// get stuck, once a turn in combat.
class Web : public EffectArea {
public:
    using EffectArea::EffectArea;

    bool OnEnter(Character& character, engine::Vector2Int position,
                 std::vector<ChangeData>& changes) override;
    void OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) override;
    Obstruction DoesObstruct(const Entity& entity) const override;

    // The creature's save against the web; true when it is stuck.
    bool DoSave(Character& character, std::vector<ChangeData>& changes);

private:
    // Walks webs at will.
    static bool WebWalker(const Character& character);
};

} // namespace talemoot
