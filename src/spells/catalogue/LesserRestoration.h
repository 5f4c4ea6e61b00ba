#pragma once

#include "rules/Condition.h"
#include "spells/SpellAbility.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;

// Ends one disease, or one of a few conditions, on a creature: the user picks which.
class LesserRestoration final : public SpellAbility {
public:
    // Offered in this order, after the diseases.
    static const std::vector<Condition> eligibleConditions;

    using SpellAbility::SpellAbility;

    // Asks which disease or condition to end.
    void TargetSelected(const TargetSelection* selection) override;
    bool Harmful() const override { return false; }
    // The cast's records, then the caster's gesture toward the first target and its aura.
    std::vector<ChangeData> Changes(const std::vector<Entity*>& targets) const override;

    void RemoveEffect(Character& target, Effect& effect);
    // Ends the first condition effect that holds it, else the bare condition.
    void RemoveCondition(Character& target, Condition condition);
    using SpellAbility::MessageChange;
    // The caster's line naming what was removed.
    ChangeData MessageChange(const Entity& target, std::string_view what) const;

private:
    // The target is kept by id while the dialog is open: an answer after it, or the caster, left
    // the game sends nothing.
    void ChoiceMade(const std::string& targetId, const std::vector<std::string>& choices, int32_t index);
};

} // namespace talemoot
