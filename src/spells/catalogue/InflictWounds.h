/*
 * Declares a spell attack ability and the nested attack that GetSpellAttack makes for it, which
 * changes the attack type and the animations.
 */
#pragma once

#include "spells/SpellAttack.h"
#include "spells/SpellAttackAbility.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// A necrotic touch.
class InflictWounds : public SpellAttackAbility {
public:
    // A melee spell attack.
    class InflictWoundsAttack : public SpellAttack {
    public:
        // Takes the ability by reference, which GetSpellAttack fills with itself.
        explicit InflictWoundsAttack(InflictWounds& spellAbility);

        std::vector<ChangeData> AttackAnimations(Entity& attacked) override;
    };

    InflictWounds(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::shared_ptr<SpellAttack> GetSpellAttack() override;
};

} // namespace talemoot
