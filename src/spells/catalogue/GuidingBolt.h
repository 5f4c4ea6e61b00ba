#pragma once

#include "engine/Color.h"
#include "spells/SpellAttack.h"
#include "spells/SpellAttackAbility.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// A flash of light at one target whose hit makes the next attack against it easier.
class GuidingBolt : public SpellAttackAbility {
public:
    // A hit marks the target and tells the caster for how long.
    class GuidingBoltAttack : public SpellAttack {
    public:
        static const std::vector<engine::Color> colors;

        using SpellAttack::SpellAttack;

        std::vector<ChangeData> AttackAnimations(Entity& attacked) override;
        void AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) override;
    };

    GuidingBolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    std::shared_ptr<SpellAttack> GetSpellAttack() override;
};

} // namespace talemoot
