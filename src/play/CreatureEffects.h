#pragma once

#include "play/Ability.h"
#include "play/Effect.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

class Character;
class Entity;

// An effect class that the creature rules look for by class; what each does beyond that comes
// with the spell or feature that gives it.
class NamedEffect : public Effect {
public:
    NamedEffect(std::string className, std::string shownName)
        : effectName{std::move(className)} {
        name = std::move(shownName);
    }
    // With its rules text, posting its end when told to.
    NamedEffect(std::string className, std::string shownName, std::string rulesText, bool endMessage = false)
        : NamedEffect(std::move(className), std::move(shownName)) {
        description = std::move(rulesText);
        messageOnEnd = endMessage;
    }

    std::string EffectName() const override { return effectName; }

protected:
    // The board's entity of that id, or null; effects keep the entities they name by id.
    static Entity* Registered(const std::string& entityId);

private:
    std::string effectName;
};

// An effect its bearer may end early with the effect's own End ability: a spell its caster
// holds, or a rage.
class DismissableEffect : public NamedEffect {
public:
    DismissableEffect()
        : NamedEffect("DismissableEffect", "", std::string(rules)) {}
    // Named prefix + thing.
    explicit DismissableEffect(std::string_view thing)
        : DismissableEffect("DismissableEffect", thing) {}

    // Named after the thing, costing endActionTime; ending through it ends the children with their
    // own messages.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;

    // Neither is kept in the text.
    std::string prefix = "Cast - ";
    int32_t endActionTime = ActiveAbility::action;

protected:
    static constexpr std::string_view rules = "You can end this spell early by using an action.";

    DismissableEffect(std::string className, std::string_view thing);
};
TALEMOOT_REGISTER_EFFECT(DismissableEffect);

// A barbarian's rage (or frenzy). It lasts only while renewed: the bearer attacks a creature of
// the other side or takes damage between the ends of two of its turns.
class RageEffect final : public DismissableEffect {
public:
    RageEffect();
    explicit RageEffect(bool enteredAsFrenzy);

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    // The default end, then one more exhaustion level for a frenzy, however it ended.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;
    std::string EndMessage() const override;
    void OnAction(const ActiveAbility& ability, std::vector<ChangeData>& changes) override;
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
    // Falling unconscious ends it.
    void OnConditionsChanged(std::vector<ChangeData>& changes) override;
    // Its ten rounds count only outside the turn order: a turn end checks the renewal alone.
    void OnTurnEnd(std::vector<ChangeData>& changes) override;
    // One round passing checks the renewal; more end it.
    void OnTimePassed(int32_t turns, std::vector<ChangeData>& changes) override;
    // The End ability, and a player character's frenzy attack with each melee weapon it holds.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;

    // The rage damage by the bearer's barbarian level.
    int32_t BonusDamage() const;
    // The same for a creature; one that is not a player character counts as level 0.
    static int32_t BonusDamageOf(const Character& raging);
    static int32_t BonusDamageAt(int32_t barbarianLevel);
    // Goes on, unrenewed, while renewed or with Persistant Rage; ends otherwise.
    void CheckRenew(std::vector<ChangeData>& changes);
    void Renew(std::vector<ChangeData>& changes, bool yes) const;

    static constexpr int32_t duration = 10;
    bool renewed = true;
    bool frenzy = false;
};
TALEMOOT_REGISTER_EFFECT(RageEffect);

// Attacking recklessly: the bearer's Strength melee weapon attacks have advantage, and so do
// attacks against it, until its next turn starts.
class RecklessAttackEffect final : public NamedEffect {
public:
    RecklessAttackEffect()
        : NamedEffect("RecklessAttackEffect", "Reckless Attack",
                      "You have advantage on melee weapon attack rolls using Strength this turn, but attack "
                      "rolls against you have advantage until your next turn.") {}

    void OnTurnStart(std::vector<ChangeData>& changes) override { RemoveChanges(changes, false); }
};
TALEMOOT_REGISTER_EFFECT(RecklessAttackEffect);

// A d4 for one ability check, then it ends.
class GuidanceEffect final : public NamedEffect {
public:
    GuidanceEffect()
        : NamedEffect("GuidanceEffect", "Guidance",
                      "Once before the spell ends, the target can roll a d4 and add the number rolled to one "
                      "ability check of its choice. It can roll the die before or after making the ability "
                      "check. The spell then ends.",
                      true) {}
};
TALEMOOT_REGISTER_EFFECT(GuidanceEffect);

// A d4 added to attack rolls and saving throws.
class Blessed final : public NamedEffect {
public:
    Blessed()
        : NamedEffect(
              "Blessed", "Blessed",
              "Whenever creature makes an attack roll or a saving throw, the creatures can roll a d4 and "
              "add the number rolled to the attack roll or saving throw.",
              true) {}
};
TALEMOOT_REGISTER_EFFECT(Blessed);

// A d4 taken from attack rolls and saving throws.
class BaneEffect final : public NamedEffect {
public:
    BaneEffect()
        : NamedEffect(
              "BaneEffect", "Bane",
              "Whenever you make an attack roll or a saving throw, roll d4 and subtract that from the "
              "result.",
              true) {}
};
TALEMOOT_REGISTER_EFFECT(BaneEffect);

// A d4 for one saving throw, then it ends.
class ResistanceEffect final : public NamedEffect {
public:
    ResistanceEffect()
        : NamedEffect(
              "ResistanceEffect", "Resistance",
              "Once before the spell ends, the target can roll a d4 and add the number rolled to one "
              "saving throw of its choice. It can roll the die before or after making the saving throw. "
              "The spell then ends.",
              true) {}
};
TALEMOOT_REGISTER_EFFECT(ResistanceEffect);

// Speed plus 10 feet.
class LongstriderEffect final : public NamedEffect {
public:
    LongstriderEffect()
        : NamedEffect("LongstriderEffect", "Longstrider", "Your speed increases by 10 feet.", true) {}
};
TALEMOOT_REGISTER_EFFECT(LongstriderEffect);

// Plus 2 armour class.
class ShieldOfFaithEffect final : public NamedEffect {
public:
    ShieldOfFaithEffect()
        : NamedEffect("ShieldOfFaithEffect", "Shield of Faith",
                      "A shimmering field appears and surrounds you, granting +2 AC for the duration.",
                      true) {}
};
TALEMOOT_REGISTER_EFFECT(ShieldOfFaithEffect);

// Shown only.
class WaterWalkEffect final : public NamedEffect {
public:
    WaterWalkEffect()
        : NamedEffect(
              "WaterWalkEffect", "Water Walk",
              "This spell grants the ability to move across any liquid surface-such as water, acid, mud, "
              "snow, quicksand, or lava-as if it were harmless solid ground (creatures crossing molten "
              "lava can still take damage from the heat). If you target a creature submerged in a "
              "liquid, the spell carries the target to the surface of the liquid at a rate of 60 feet "
              "per round.",
              true) {}
};
TALEMOOT_REGISTER_EFFECT(WaterWalkEffect);

// The next attack roll against the bearer has advantage, then it ends.
class GuidingBoltEffect final : public NamedEffect {
public:
    GuidingBoltEffect()
        : NamedEffect("GuidingBoltEffect", "Guiding Bolt",
                      "Thanks to a dim glittering light surrounding this creature, the next attack roll made "
                      "against this creature before the end of the caster's next turn has advantage.") {}
};
TALEMOOT_REGISTER_EFFECT(GuidingBoltEffect);

// The bearer's next attack roll has disadvantage, for the reason of its name; the maker names it.
class DisadvantageOnNextAttackEffect final : public NamedEffect {
public:
    DisadvantageOnNextAttackEffect()
        : NamedEffect("DisadvantageOnNextAttackEffect", "", "You have disadvantage on your next attack.") {}
};
TALEMOOT_REGISTER_EFFECT(DisadvantageOnNextAttackEffect);

// A levelled spell was cast this turn; it lasts for the rest of the turn.
class NonCantripSpellCastThisTurnEffect final : public NamedEffect {
public:
    NonCantripSpellCastThisTurnEffect()
        : NamedEffect("NonCantripSpellCastThisTurnEffect", "Non-Cantrip Spell Cast",
                      "You can only cast one non-cantrip spell per turn.") {
        totalDuration = 1;
    }
};
TALEMOOT_REGISTER_EFFECT(NonCantripSpellCastThisTurnEffect);

// Stays until something ends it.
class Disease final : public NamedEffect {
public:
    Disease()
        : NamedEffect("Disease", "") {}
};
TALEMOOT_REGISTER_EFFECT(Disease);

} // namespace talemoot
