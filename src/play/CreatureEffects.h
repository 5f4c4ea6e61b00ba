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

// A d4 for one ability check.
class GuidanceEffect final : public NamedEffect {
public:
    GuidanceEffect()
        : NamedEffect("GuidanceEffect", "Guidance") {}
};
TALEMOOT_REGISTER_EFFECT(GuidanceEffect);

// A d4 added to saving throws.
class Blessed final : public NamedEffect {
public:
    Blessed()
        : NamedEffect("Blessed", "Blessed") {}
};
TALEMOOT_REGISTER_EFFECT(Blessed);

// A d4 taken from saving throws.
class BaneEffect final : public NamedEffect {
public:
    BaneEffect()
        : NamedEffect("BaneEffect", "Bane") {}
};
TALEMOOT_REGISTER_EFFECT(BaneEffect);

// A d4 for one saving throw.
class ResistanceEffect final : public NamedEffect {
public:
    ResistanceEffect()
        : NamedEffect("ResistanceEffect", "Resistance") {}
};
TALEMOOT_REGISTER_EFFECT(ResistanceEffect);

// Speed plus 10 feet.
class LongstriderEffect final : public NamedEffect {
public:
    LongstriderEffect()
        : NamedEffect("LongstriderEffect", "Longstrider") {}
};
TALEMOOT_REGISTER_EFFECT(LongstriderEffect);

// An unarmoured base armour class of 13.
class MageArmor final : public NamedEffect {
public:
    MageArmor()
        : NamedEffect("MageArmor", "Mage Armor") {}
};
TALEMOOT_REGISTER_EFFECT(MageArmor);

// Plus 2 armour class.
class ShieldOfFaithEffect final : public NamedEffect {
public:
    ShieldOfFaithEffect()
        : NamedEffect("ShieldOfFaithEffect", "Shield of Faith") {}
};
TALEMOOT_REGISTER_EFFECT(ShieldOfFaithEffect);

} // namespace talemoot
