#pragma once

#include "spells/SpellAttack.h"
#include "spells/SpellAttackAbility.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// A mote of fire thrown at one target.
class FireBolt : public SpellAttackAbility {
public:
    // A bolt that flies after the gesture.
    class FireBoltAttack : public SpellAttack {
    public:
        using SpellAttack::SpellAttack;

        std::vector<ChangeData> AttackAnimations(Entity& attacked) override;
    };

    FireBolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::shared_ptr<SpellAttack> GetSpellAttack() override;
};

} // namespace talemoot
