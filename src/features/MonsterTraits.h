#pragma once

#include "play/Ability.h"
#include "play/AbilityData.h"

#include <memory>
#include <string>
#include <utility>

namespace talemoot {

// The traits of monsters that other rules read or that are used as bonus actions.

// The record of a bonus-action trait, whose live ability is a Trait: used on itself, harming
// nobody.
template <typename Trait> class BonusTraitData final : public ActiveAbilityData {
public:
    BonusTraitData(std::string recordName, std::string rulesText, std::string summary)
        : ActiveAbilityData(std::move(recordName), std::move(rulesText), ActiveAbility::bonusAction,
                            TargetOptions::Self(), false) {
        shortDescription = std::move(summary);
    }

    std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel* classLevel) const override {
        return std::make_shared<Trait>(&character, *this, classLevel);
    }
};

// Disengages or hides as a bonus action.
class NimbleEscape final : public ChoiceActiveAbility {
public:
    using Data = BonusTraitData<NimbleEscape>;

    NimbleEscape(Character* owner, const Data& record, const ClassLevel* level = nullptr);

    void TargetSelected(const TargetSelection* selection) override;
};

// Moves up to its speed more as a bonus action; toward a hostile creature, which is not enforced.
class Aggressive final : public CustomActiveAbility {
public:
    using Data = BonusTraitData<Aggressive>;

    Aggressive(Character* owner, const Data& record, const ClassLevel* level = nullptr)
        : CustomActiveAbility(owner, record, level) {}

    ChangeData CharacterChange() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

// Disadvantage on attacks while in sunlight.
class SunlightSensitivity final : public AbilityData {
public:
    SunlightSensitivity(std::string recordName, std::string rulesText, std::string summary)
        : AbilityData(std::move(recordName), std::move(rulesText)) {
        shortDescription = std::move(summary);
    }

    // The current map is brightly lit.
    static bool Sunlight();
};

} // namespace talemoot
