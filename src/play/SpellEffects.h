#pragma once

#include "engine/Color.h"
#include "engine/ObjectHandle.h"
#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "rules/SavingThrow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class Entity;
class Equipment;
namespace engine {
class SceneObject;
}

// Concentration on a spell. The spell's effects on its targets are its children and the areas it
// places its temporary entities, so they end with it; the bearer keeps one concentration at a
// time, and damage or an incapacitating condition can break it.
class Concentrating : public NamedEffect {
public:
    static constexpr std::string_view namePrefix = "Concentrating on - ";

    Concentrating()
        : NamedEffect("Concentrating", "") {}
    // On the spell of that name.
    Concentrating(std::string_view on, int32_t duration);

    // Ends the bearer's other concentrations first.
    void OnEffectStart(std::vector<ChangeData>& changes) override;
    // A Constitution save against half the damage, at least 10; a failure ends it.
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
    void OnConditionsChanged(std::vector<ChangeData>& changes) override;
    // Always tells that the concentration is over, however it ends; no parent to check.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;
    // A free action that ends it, also outside the bearer's turn.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;

    // The concentration save that failed, kept for the end message; on this device only.
    std::optional<SavingThrow> save;

protected:
    explicit Concentrating(std::string className, std::string shownName = {})
        : NamedEffect(std::move(className), std::move(shownName)) {}
};
TALEMOOT_REGISTER_EFFECT(Concentrating);

// Its bearer may dash as a bonus action while it lasts.
class ExpeditiousRetreatEffect final : public Concentrating {
public:
    ExpeditiousRetreatEffect();

    // The dash, then the end.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;
};
TALEMOOT_REGISTER_EFFECT(ExpeditiousRetreatEffect);

class ExpeditiousRetreatAbility final : public ActiveAbility {
public:
    using ActiveAbility::ActiveAbility;

    std::string Name() const override { return "Expeditious Retreat"; }
    std::optional<std::string> ShortDescription() const override { return "Use bonus action to dash"; }
    int32_t ActionTime() const override { return bonusAction; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Self(); }
    // Before the other active abilities.
    int32_t SortOrder() const override { return ActiveAbility::SortOrder() - 1; }
    // Dashes at once; it never asks for a target.
    void Plan() override;
    void TargetSelected(const TargetSelection* selection) override;
};

// The bearer's next attack against its target has advantage. The target is kept by id and is
// left out of the text once it is gone.
class TrueStrikeEffect final : public Concentrating {
public:
    TrueStrikeEffect()
        : Concentrating("TrueStrikeEffect", "True Strike") {}
    // For the bearer's next turn.
    static std::unique_ptr<TrueStrikeEffect> Get(const Entity& target);

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    // The target while it exists, else null.
    Entity* Target() const;

    std::string targetId;
};
TALEMOOT_REGISTER_EFFECT(TrueStrikeEffect);

// The caster's hold on a Light spell, whose light is its child.
class DismissableLightEffect final : public DismissableEffect {
public:
    DismissableLightEffect()
        : DismissableEffect("DismissableLightEffect", "Light") {}
};
TALEMOOT_REGISTER_EFFECT(DismissableLightEffect);

// Light shed by its bearer, a creature or an item. Each device shows it while the effect is
// registered: a light source on the bearer and a light above it, which an item shows at its
// wearer's slot while it is equipped.
class LightEffect final : public NamedEffect {
public:
    // Squares; a record's ranges are held to this.
    static constexpr int32_t maxRange = 200;

    LightEffect();
    ~LightEffect() override;

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    void OnAdd() override;
    void OnRemove() override;

    int32_t brightRange = 0;
    int32_t dimRange = 0;
    int32_t spellLevel = 0;
    engine::Color color = engine::Color::White();

private:
    // What OnAdd made on this device.
    engine::ObjectHandle<engine::SceneObject> lightSource;
    engine::ObjectHandle<engine::SceneObject> light;
    // The name of the light's entry in an item bearer's effects holder.
    std::string holderEntry;
};
TALEMOOT_REGISTER_EFFECT(LightEffect);

// Keeps a follower centred on its bearer wherever the bearer goes; the follower is its temporary
// entity, so it goes when the effect ends.
class FollowEffect final : public NamedEffect {
public:
    FollowEffect()
        : NamedEffect("FollowEffect", "") {}
    FollowEffect(std::string shownName, const std::string& followingEntityId, int32_t duration);

    // The follower, or null once it is gone.
    Entity* FollowingEntity() const;
    // Moves the follower along; a follower that is gone ends the effect.
    void OnMove(engine::Vector2Int newPosition, const std::string& newMapId,
                std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(FollowEffect);

// Acid left by Acid Arrow: it burns its bearer once at the end of its next turn.
class AcidArrowEffect final : public NamedEffect {
public:
    // Dice; a record's number is held to this.
    static constexpr int32_t maxDamageDice = 100;

    AcidArrowEffect()
        : NamedEffect("AcidArrowEffect", "") {}
    explicit AcidArrowEffect(int32_t damageDice);

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    void OnTurnEnd(std::vector<ChangeData>& changes) override { RemoveChanges(changes, false); }
    void OnTimePassed(int32_t /*turns*/, std::vector<ChangeData>& changes) override {
        RemoveChanges(changes, false);
    }
    // The acid damage, told by the damage alone; none when the bearer is deleted.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;

    int32_t numDamageDice = 0;
};
TALEMOOT_REGISTER_EFFECT(AcidArrowEffect);

// An unarmoured base armour class of 13; putting armour on ends it.
class MageArmor final : public NamedEffect {
public:
    MageArmor()
        : NamedEffect(
              "MageArmor", "Mage Armor",
              "A protective magical force surrounds you until the spell ends. Your AC becomes 13 + its "
              "Dexterity modifier.",
              true) {}

    void OnEquipmentEquipped(Equipment& equipment, std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(MageArmor);

} // namespace talemoot
