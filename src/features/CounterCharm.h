#pragma once

#include "features/CustomizedPassiveAbility.h"
#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"
#include "play/CreatureEffects.h"
#include "rules/Condition.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

// A performance that protects the willing creatures around the bard who hear it from being
// charmed or frightened, until the end of the bard's next turn.
class CounterCharm final : public CustomActiveAbility {
public:
    class Data final : public FeatureRecord<CounterCharm, ActiveAbilityData> {
    public:
        explicit Data(std::string rulesText);
    };

    using CustomActiveAbility::CustomActiveAbility;

    void TargetSelected(const TargetSelection* selection) override;
};

// One listener's protection; it lasts as long as the performance that started it.
class CounterCharmEffect final : public NamedEffect {
public:
    static constexpr std::array against{Condition::frightened, Condition::charmed};

    CounterCharmEffect();

    std::vector<Condition> AdvantageAgainstConditions() const override {
        return {against.begin(), against.end()};
    }
};
TALEMOOT_REGISTER_EFFECT(CounterCharmEffect);

// The bard's performance; its children are the listeners' protections, which end with it.
class DoingCounterCharm final : public NamedEffect {
public:
    DoingCounterCharm();

    static DoingCounterCharm Get(std::vector<std::string> childIds);

    // The bard may stop at no cost.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;
    // A bard who can no longer act stops.
    void OnConditionsChanged(std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(DoingCounterCharm);

// Cutting Words: only shown; the players apply it.
class CuttingWords final : public CustomizedPassiveAbility {
public:
    // A record that holds no choices, so that level-up asks for none.
    class Data final : public CustomizedPassiveAbilityData {
    public:
        Data(std::string recordName, std::string rulesText);
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
    };

    CuttingWords(Character* owner, const CustomizedPassiveAbilityData& record, const ClassLevel* level)
        : CustomizedPassiveAbility(owner, record, level, {}) {}
};

} // namespace talemoot
