#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Frightening one creature the barbarian can see within 30 feet, which saves on Wisdom; the
// fear holds while the barbarian keeps it up with an action each turn.
class IntimidatingPresence final : public CustomActiveAbility {
public:
    class Data final : public FeatureRecord<IntimidatingPresence, ActiveAbilityData> {
    public:
        explicit Data(std::string rulesText);
    };

    using CustomActiveAbility::CustomActiveAbility;

    int32_t SortOrder() const override { return 12; }
    void TargetSelected(const TargetSelection* selection) override;
    // 8 + Charisma modifier + proficiency.
    int32_t DC() const;
};

// Fear of the barbarian; it ends as the creature ends a turn out of the barbarian's sight or
// more than 12 squares from it, and its parent Intimidating ends with it.
class Intimidated final : public Frightened {
public:
    Intimidated()
        : Frightened("Intimidated") {}
    explicit Intimidated(const Entity& barbarian);

    void OnTurnEnd(std::vector<ChangeData>& changes) override;

    static constexpr int32_t range = 12;
};
TALEMOOT_REGISTER_EFFECT(Intimidated);

// The barbarian's hold on the fear, its one child: it lasts to the end of the barbarian's next
// turn unless continued.
class Intimidating final : public NamedEffect {
public:
    Intimidating();
    explicit Intimidating(const Entity& frightened);

    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;
    // The first Intimidated among the children, found now; null once it is gone.
    Intimidated* Fear() const;
};
TALEMOOT_REGISTER_EFFECT(Intimidating);

// Keeping the fear up for another turn, as an action.
class ContinueIntimidating final : public ActiveAbility {
public:
    ContinueIntimidating(Character& barbarian, const Intimidating& held);

    // "Continue Intimidating " and the frightened creature's name.
    std::string Name() const override;
    std::optional<std::string> ShortDescription() const override { return std::string(); }
    std::optional<std::string> LongDescription() const override;
    int32_t SortOrder() const override { return 11; }
    // Asks first; without the effect it prompts and sends nothing.
    void Plan() override;
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Self(); }
    // Its Plan never aims.
    void TargetSelected(const TargetSelection* selection) override;
    void Use();

    // By id, so that an effect gone since is never used.
    std::string intimidatingId;

private:
    // The barbarian's effect of that id while it is registered and still on the barbarian.
    Intimidating* Held() const;
    std::string FrightenedName() const;
};

// A creature that resisted one barbarian's presence; that barbarian cannot try again for a day.
class NotIntimidated final : public NamedEffect {
public:
    NotIntimidated()
        : NamedEffect("NotIntimidated", "") {}
    explicit NotIntimidated(const Entity& barbarian);

    // A "by" that names no entity is reported and kept, so that a copy written back loses nothing.
    void Update(const StringMap& map) override;
    StringMap Save() const override;
    Entity* By() const;

    std::string byId;
};
TALEMOOT_REGISTER_EFFECT(NotIntimidated);

} // namespace talemoot
