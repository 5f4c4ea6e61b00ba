#pragma once

#include "play/ConditionEffects.h"

#include <vector>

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

    // It lasts until the bearer's next turn starts, skipped or not.
    void OnTurnStart(std::vector<ChangeData>& changes) override { RemoveChanges(changes, false); }
    // Ends once the bearer cannot act, is held or cannot move.
    void OnConditionsChanged(std::vector<ChangeData>& changes) override;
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

} // namespace talemoot
