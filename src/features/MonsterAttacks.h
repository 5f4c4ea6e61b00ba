#pragma once

#include "features/MonsterAbility.h"
#include "play/AttackAbility.h"
#include "play/ConditionEffects.h"
#include "play/EffectManager.h"
#include "rules/AbilityType.h"
#include "rules/AttackType.h"
#include "rules/DamageType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Regex;
class RegexMatch;
class SavedDamageResult;

// A stat-block weapon attack read from its entry's text: to hit, reach or range, dice and type.
class MonsterBasicAttack : public DamagingAttackAbility {
public:
    MonsterBasicAttack(Character* owner, MonsterAbility entry);

    // The text every attack pattern starts with.
    static const std::string regexpBaseString;
    // The plain attack: nothing follows the damage.
    static const Regex& regex();

    // The attack the entry's text describes ("Melee or Ranged" gives a MeleeOrRangedMonsterAttack);
    // none for another text or numbers the rules cannot use.
    static std::shared_ptr<MonsterBasicAttack> Matches(const MonsterAbility& data, Character& character);

    std::string Name() const override { return data.name; }
    std::optional<std::string> LongDescription() const override { return data.desc; }
    int32_t AttackModifier() const override { return attackModifier; }
    AttackType Type() const override { return attackType; }
    int32_t ActionTime() const override { return action; }
    int32_t SortOrder() const override { return 3; }
    int32_t CritOn() const override { return 20; }
    // One target within the long range; beyond the short range at disadvantage.
    const TargetOptions& TargetingOptions() const override;
    // A critical hit doubles the dice of the first part only; flat damage stays flat.
    talemoot::Damage Damage(bool critical) override;
    // "2d4+2 Piercing", "1 Piercing", "1d8+3 Piercing + 2d6 Poison".
    std::string DamageString() const override;

    MonsterAbility data;
    int32_t attackModifier = 0;
    int32_t range = 1;
    int32_t longRange = 1;
    int32_t damageDiceCount = 1;
    int32_t damageDiceSize = 6;
    int32_t damageModifier = 0;
    int32_t additionalDamageDiceCount = 0;
    int32_t additionalDamageDiceSize = 0;
    AttackType attackType = AttackType::Melee;
    DamageType damageType = DamageType::Bludgeoning;
    DamageType additionalDamageType{};

protected:
    // Takes the match's groups over the defaults; false when a number is unusable or when a
    // damage word names no type and strictWords is set (a word is otherwise reported, and the
    // first type kept).
    virtual bool Read(const RegexMatch& match, bool strictWords);
    // The group "dc" into dc, then the base reading (never an override).
    bool ReadWithDc(const RegexMatch& match, bool strictWords, int32_t& dc);

    // The attack of the class made from a match of its pattern over the entry, when it reads.
    template <typename T>
    static std::shared_ptr<T> MatchAs(const Regex& pattern, const MonsterAbility& data, Character& character,
                                      bool strictWords);

private:
    mutable TargetOptions options;
};

// A monster's attack with a thrown weapon: in melee within its reach, else at range.
class MeleeOrRangedMonsterAttack final : public MonsterBasicAttack {
public:
    using MonsterBasicAttack::MonsterBasicAttack;

    std::string TypeString() const override { return "Melee/Ranged"; }
    // Melee at a target within meleeRange, ranged beyond it.
    void TargetSelected(const TargetSelection* selection) override;

    int32_t meleeRange = 1;

protected:
    bool Read(const RegexMatch& match, bool strictWords) override;
};

// A hit may knock its target prone unless it makes a Strength save.
class KnockProneAttack final : public MonsterBasicAttack {
public:
    using MonsterBasicAttack::MonsterBasicAttack;

    static const Regex& regex();
    static std::shared_ptr<KnockProneAttack> Matches(const MonsterAbility& data, Character& character);

    // The summary and " *": the hit does more.
    std::optional<std::string> ShortDescription() const override;
    void AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) override;

    int32_t saveDc = 0;

protected:
    bool Read(const RegexMatch& match, bool strictWords) override;
};

// A hit also deals damage that a save halves.
class MonsterAdditionalSavedDamageAttack : public MonsterBasicAttack {
public:
    using MonsterBasicAttack::MonsterBasicAttack;

    // What follows the base text: the save and its damage.
    static const std::string additionalSavedDamageString;
    static const Regex& regex();
    static std::shared_ptr<MonsterAdditionalSavedDamageAttack> Matches(const MonsterAbility& data,
                                                                       Character& character);

    std::optional<std::string> ShortDescription() const override;
    // On a hit against a creature: the save, the damage it leaves and what follows it.
    void AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) override;
    // After the saved damage's records.
    virtual void AdditionalEffectOnAdditionalDamage(SavedDamageResult& /*result*/,
                                                    std::vector<ChangeData>& /*changes*/) {}

    int32_t saveDc = 0;
    int32_t savedDamageNumDice = 0;
    int32_t savedDamageDiceSize = 0;
    AbilityType saveType = AbilityType::Strength;
    DamageType savedDamageType{};

protected:
    bool Read(const RegexMatch& match, bool strictWords) override;
};

// Its poison leaves a player character it drops to 0 stable but paralysed for an hour.
class ParalyzingPoisonAttack final : public MonsterAdditionalSavedDamageAttack {
public:
    using MonsterAdditionalSavedDamageAttack::MonsterAdditionalSavedDamageAttack;

    static const Regex& regex();
    static std::shared_ptr<ParalyzingPoisonAttack> Matches(const MonsterAbility& data, Character& character);

    void AdditionalEffectOnAdditionalDamage(SavedDamageResult& result,
                                            std::vector<ChangeData>& changes) override;
};

// A hit puts an effect on a creature that fails a save.
class MonsterAttackWithSavedEffect : public MonsterBasicAttack {
public:
    using MonsterBasicAttack::MonsterBasicAttack;

    // The damage first, then on a hit against a creature the save against the effect.
    void HandleAttackResult(AttackResult& result, std::vector<ChangeData>& changes) override;

    virtual std::unique_ptr<Effect> GetEffect() = 0;
    // The target's message on a failed save.
    virtual std::string HitString() = 0;
    // The target's message on a made one.
    virtual std::string MissString() = 0;

    int32_t dc = 0;
    AbilityType saveType = AbilityType::Strength;
};

// A hit poisons for a minute; the target saves again at the end of each of its turns.
class PoisonedConditionAttack final : public MonsterAttackWithSavedEffect {
public:
    using MonsterAttackWithSavedEffect::MonsterAttackWithSavedEffect;

    static const std::string regexString;
    static const Regex& regex();
    static std::shared_ptr<PoisonedConditionAttack> Matches(const MonsterAbility& data, Character& character);

    std::unique_ptr<Effect> GetEffect() override;
    std::string HitString() override;
    std::string MissString() override;

protected:
    bool Read(const RegexMatch& match, bool strictWords) override;
};

// Stable and paralysed while poisoned so.
class ParalyzingPoisonEffect final : public ConditionEffect {
public:
    ParalyzingPoisonEffect();
    // For an hour.
    static std::unique_ptr<ParalyzingPoisonEffect> Get();

    // Paralysed, and stable too.
    void OnEffectStart(std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(ParalyzingPoisonEffect);

// Poisoned, with the save of the attack that gave it at the end of each of its bearer's turns.
class PoisionedEffect final : public ConditionEffect {
public:
    PoisionedEffect();
    PoisionedEffect(int32_t duration, int32_t dc, AbilityType type);
};
TALEMOOT_REGISTER_EFFECT(PoisionedEffect);

} // namespace talemoot
