#pragma once

#include "play/Ability.h"
#include "rules/AttackType.h"
#include "rules/Damage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class AttackDamageResult;
class Entity;
class PlayerCharacter;
struct AttackResult;

// An active ability that rolls a d20 against one target's armour class.
class AttackAbility : public ActiveAbility {
public:
    using ActiveAbility::ActiveAbility;

    // "Hit +5": the bonus to hit, its sign always shown.
    std::optional<std::string> ShortDescription() const override;
    std::string TypeString() const override;
    int32_t SortOrder() const override { return 3; }
    // The attack on the first selected entity, sent as one log.
    void TargetSelected(const TargetSelection* selection) override;
    std::optional<std::string> ReasonCantUse() const override;
    std::string Verb() const override { return "Attack"; }
    using ActiveAbility::Changes;
    // Without the attacker's record when the attack's cost is none that initiative knows.
    std::vector<ChangeData> Changes(const std::vector<Entity*>& targets) const override;
    // In initiative the first attack of a turn spends the action and grants the extra attacks,
    // each later one spends one of those; a monster notes the attack for its multiattack.
    ChangeData CharacterChange() const override;

    virtual int32_t AttackModifier() const = 0;
    // The lowest natural d20 that is a critical hit.
    virtual int32_t CritOn() const { return 20; }
    virtual AttackType Type() const = 0;
    // The swing: the attacker turns to the target and punches.
    virtual std::vector<ChangeData> AttackAnimations(Entity& target);
    virtual void HandleAttackResult(AttackResult& /*result*/, std::vector<ChangeData>& /*changes*/) {}

    // Every record of one attack, not sent; none for a null target, which is reported.
    std::optional<std::vector<ChangeData>> ExecuteChanges(Entity* attacked);
    // The most attacks beyond the first that the character's Extra Attack features give.
    static int32_t NumExtraAttacks(const PlayerCharacter& pc);

    // The target of the current use.
    Entity* target = nullptr;
};

// An attack that deals damage on a hit.
class DamagingAttackAbility : public AttackAbility {
public:
    using AttackAbility::AttackAbility;

    // The attack's summary, then " Dmg " and the damage text.
    std::optional<std::string> ShortDescription() const override;
    // A hit deals Damage, with what the attacker's features add to a weapon's; a miss deals none.
    void HandleAttackResult(AttackResult& result, std::vector<ChangeData>& changes) override;

    // The damage of a hit; the dice are doubled on a critical hit where the attack says so.
    virtual talemoot::Damage Damage(bool critical) = 0;
    // After every attack, hit or miss.
    virtual void AdditionalDamageEffect(AttackDamageResult& /*result*/,
                                        std::vector<ChangeData>& /*changes*/) {}
    virtual std::string DamageString() const = 0;
};

} // namespace talemoot
