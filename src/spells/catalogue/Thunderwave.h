#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A wave of thunder around the caster: every creature in it saves with Constitution for half and
// one that fails is pushed away; loose light objects wholly inside are pushed too.
class Thunderwave : public DamageSpellSteps {
public:
    // The heaviest object the wave pushes.
    static constexpr float maxPushWeight = 30.0f;

    Thunderwave(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
    std::string BaseMessage() const override;
    // Pushed up to 2 squares from the caster, unless it is the caster.
    void AdditionalOnFailEffect(Character& target, std::vector<ChangeData>& changes) const override;

private:
    void PushObjects(const TargetSelection& selection, std::vector<ChangeData>& changes) const;
};

} // namespace talemoot
