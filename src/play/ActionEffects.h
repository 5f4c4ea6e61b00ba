#pragma once

#include "play/CreatureEffects.h"

namespace talemoot {

// The Dodge action: attacks against the bearer have disadvantage until its next turn.
class Dodging final : public NamedEffect {
public:
    Dodging()
        : NamedEffect("Dodging", "Dodging") {
        description =
            "You focus entirely on avoiding attacks. Until the start of your next turn, any attack roll "
            "made against you has disadvantage if you can see the attacker, and you make Dexterity "
            "saving throws with advantage. You lose this benefit if you are incapacitated or if your "
            "speed drops to 0.";
        totalDuration = 1;
    }
};
TALEMOOT_REGISTER_EFFECT(Dodging);

// The Disengage action, for the rest of the bearer's turn.
class DisengageEffect final : public NamedEffect {
public:
    DisengageEffect()
        : NamedEffect("DisengageEffect", "Disengage") {
        description = "Your movement doesn't provoke opportunity attacks for the rest of the turn.";
        totalDuration = 1;
        durationRemaining = 0;
    }
};
TALEMOOT_REGISTER_EFFECT(DisengageEffect);

// Hideous laughter: the bearer cannot stand up while it lasts.
class FitsOfLaughter final : public NamedEffect {
public:
    FitsOfLaughter()
        : NamedEffect("FitsOfLaughter", "Fits of Laughter") {
        description =
            "Incapacitated and unable to stand up. At the end of each of your turns, and each time you "
            "take damage, you can make a wisdom saving throw. You have advantage on the saving throw if "
            "it's triggered by damage. On a success, the spell ends.";
        saveAtEndOfTurn = true;
        messageOnEnd = true;
    }
};
TALEMOOT_REGISTER_EFFECT(FitsOfLaughter);

} // namespace talemoot
