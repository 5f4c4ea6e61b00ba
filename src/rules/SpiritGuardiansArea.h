#pragma once

#include "rules/Damage.h"
#include "rules/DamageType.h"
#include "rules/EffectArea.h"

#include <string>
#include <vector>

namespace talemoot {

// The guardians around a cleric: a creature the caster did not spare is hurt the first time it
// enters or starts its turn among them each turn, and stops where they strike.
class SpiritGuardiansArea : public EffectArea {
public:
    using EffectArea::EffectArea;

    void UpdateProperties(const ChangeData& data) override;
    ChangeData Save() override;
    Obstruction DoesObstruct(const Entity& entity) const override;
    bool OnEnter(Character& character, engine::Vector2Int position,
                 std::vector<ChangeData>& changes) override;
    void OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) override;

    // Not one the caster spared.
    bool Affected(const Character& character) const;
    // The guardians strike the creature standing at pos; true stops its movement.
    bool DoGuardians(Character& character, engine::Vector2Int pos, std::vector<ChangeData>& changes);
    // level d8 of the damage type.
    talemoot::Damage Damage() const;

    std::vector<std::string> unaffectedCreatureIds;
    DamageType damageType = DamageType::Radiant;
};

} // namespace talemoot
