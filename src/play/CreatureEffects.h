#pragma once

#include "play/Effect.h"

#include <string>
#include <utility>

namespace talemoot {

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

// Raging: advantage on Strength checks.
class RageEffect final : public NamedEffect {
public:
    RageEffect()
        : NamedEffect("RageEffect", "Rage") {}
};
TALEMOOT_REGISTER_EFFECT(RageEffect);

// Attacking recklessly: the bearer's Strength melee weapon attacks have advantage, and so do
// attacks against it.
class RecklessAttackEffect final : public NamedEffect {
public:
    RecklessAttackEffect()
        : NamedEffect("RecklessAttackEffect", "Reckless Attack") {}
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
