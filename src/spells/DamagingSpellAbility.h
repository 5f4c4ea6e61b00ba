#pragma once

#include "rules/AbilityType.h"
#include "rules/Damage.h"
#include "rules/DamageType.h"
#include "spells/SpellAbility.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Entity;

// A spell that deals dice of damage: by cast level, or by the caster's level for a cantrip. A
// spell class sets its numbers in its constructor and replaces what differs.
class DamagingSpellAbility : public SpellAbility {
public:
    using OnFail = std::function<void(Character& target, std::vector<ChangeData>& changes)>;

    // Overchannelled, it says so and counts the use.
    ChangeData CharacterChange() const override;
    std::string BaseMessage() const override;

    virtual int32_t DamageDice() const;
    // Rolled now; a critical doubles the dice, not the modifier. Both add the school bonus.
    virtual Damage FullDamage(bool crit) const;
    virtual Damage MaxDamage(bool crit) const;
    // "8d6 Fire"
    virtual std::string DamageString() const;
    // Whether that target saves with disadvantage.
    virtual bool AdditionalDisadvantage(const Character& /*target*/) const { return false; }
    // What a target that fails its save suffers besides the damage.
    virtual void AdditionalOnFailEffect(Character& /*target*/, std::vector<ChangeData>& /*changes*/) const {}

    // The cast's chat line, one roll for every target's save for half, then the backlash.
    void BasicSavedDamageSpell(AbilityType saveType, Character& target,
                               std::vector<ChangeData>& changes) const;
    void BasicSavedDamageSpell(AbilityType saveType, const std::vector<Character*>& targets,
                               std::vector<ChangeData>& changes) const;
    // Each target in order saves against dc and takes the saved damage on a success (nothing when
    // there is none), the full damage on a failure; Evasion and Dwarven Resilience apply. Those in
    // additionalDisadvantages save with disadvantage; onFail runs after each failed save.
    static void BasicSavedDamageSpell(const Damage& fullDamage, const std::optional<Damage>& savedDamage,
                                      AbilityType saveType, int32_t dc,
                                      const std::vector<Character*>& targets, Entity& attacker,
                                      const std::string& attackName, std::vector<ChangeData>& changes,
                                      const std::vector<const Entity*>& additionalDisadvantages = {},
                                      const OnFail& additionalOnFailEffect = {});
    // Overchannelled again before a long rest, the caster takes necrotic damage that nothing
    // resists.
    void ApplyOverchannelDamage(std::vector<ChangeData>& changes) const;

    // The dice of a cantrip cast by a caster of that level.
    static int32_t CantripDice(int32_t casterLevel);

    // Set by the Overchannel action on the spell it starts: this cast deals its maximum.
    bool overchanneled = false;
    DamageType damageType = DamageType::Fire;
    int32_t damageDiceSize = 6;
    // A levelled spell rolls damageDiceAtLevelZero + cast level * damageDicePerLevel dice.
    int32_t damageDicePerLevel = 1;
    int32_t damageDiceAtLevelZero = 0;
    int32_t damageModifier = 0;

protected:
    // A kind, not a spell: only spell classes are made.
    DamagingSpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    // The caster's level for a cantrip's dice: a player character's total, a monster's challenge
    // rating rounded down; 0 for anyone else.
    int32_t CasterLevel() const;

private:
    Damage WithSchoolBonus(Damage damage) const;
};

} // namespace talemoot
