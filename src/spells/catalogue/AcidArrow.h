#pragma once

#include "engine/Color.h"
#include "spells/SpellAttack.h"
#include "spells/SpellAttackAbility.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// An arrow of acid: a spell attack whose hit leaves acid burning until the end of the target's next
// turn, and whose miss still splashes half.
class AcidArrow : public SpellAttackAbility {
public:
    // A miss splashes half of a fresh roll; a hit leaves the acid burning.
    class AcidArrowAttack : public SpellAttack {
    public:
        static const std::vector<engine::Color> colors;

        explicit AcidArrowAttack(AcidArrow& spellAbility);

        std::vector<ChangeData> AttackAnimations(Entity& attacked) override;
        void AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) override;

    private:
        AcidArrow* acidArrow;
    };

    AcidArrow(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    // The dice of the acid left burning: the cast level.
    int32_t DotNumDice() const { return castLevel; }
    std::shared_ptr<SpellAttack> GetSpellAttack() override;
};

} // namespace talemoot
