#pragma once

#include "features/BardicInspirationAbility.h"
#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"
#include "play/CreatureEffects.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// A bonus die granted to another creature within 60 feet, as a bonus action.
class BardicInspiration final : public BardicInspirationAbility {
public:
    class Data final : public FeatureRecord<BardicInspiration, ActiveAbilityData> {
    public:
        explicit Data(std::string rulesText);
        // The uses come back at a short rest only with Font of Inspiration.
        void ShortRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                       std::vector<ChangeData>& changes) const override;
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    using BardicInspirationAbility::BardicInspirationAbility;

    std::string Verb() const override { return "Grant"; }
    std::optional<std::string> ShortDescription() const override {
        return "grant a creature a bonus to d20 roll";
    }
    // A creature already holding a die is refused with a notice, nothing sent.
    void TargetSelected(const TargetSelection* selection) override;
};

// One inspiration die added to the bard's own ability check, at any time.
class PeerlessSkill final : public BardicInspirationAbility {
public:
    using Data = FeatureRecord<PeerlessSkill, SelfFeatureData>;

    using BardicInspirationAbility::BardicInspirationAbility;

    bool OnlyOnTurn() const override { return false; }
    void TargetSelected(const TargetSelection* selection) override;
};

// The die a creature holds until it spends it or ten minutes pass.
class BardicInspirationEffect final : public NamedEffect {
public:
    BardicInspirationEffect();

    // A die of that size lasting ten minutes.
    static BardicInspirationEffect Get(int32_t diceSize);

    // "dice_size" outside 1 to 100 is reported and the old size kept: the size drives a roll.
    void Update(const StringMap& map) override;
    StringMap Save() const override;
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;

    static constexpr int32_t maxDiceSize = 100;
    int32_t diceSize = 6;

private:
    void Describe();
};
TALEMOOT_REGISTER_EFFECT(BardicInspirationEffect);

// The holder's spending of its die: the roll is posted for the players to add.
class UseBardicInspiration final : public ActiveAbility {
public:
    UseBardicInspiration(Character& bearer, const BardicInspirationEffect& held);

    std::string Name() const override { return "Use Bardic Inspiration"; }
    std::optional<std::string> ShortDescription() const override { return "bonus to roll"; }
    std::optional<std::string> LongDescription() const override;
    int32_t ActionTime() const override { return free; }
    bool OnlyOnTurn() const override { return false; }
    bool Harmful() const override { return false; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Self(); }
    void TargetSelected(const TargetSelection* selection) override;

    // By id, so that a die spent or expired since is never used.
    std::string effectId;

private:
    BardicInspirationEffect* Held() const;
};

// One inspiration use regained on entering initiative with none left.
class SuperiorInspiration final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<SuperiorInspiration>;

    using BasicPassiveAbility::BasicPassiveAbility;

    // True when a use was regained.
    bool Use(std::vector<ChangeData>& changes) const;
};

} // namespace talemoot
