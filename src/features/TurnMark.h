#pragma once

#include "play/CreatureEffects.h"

#include <string>
#include <utility>

namespace talemoot {

// The mark of a feature used once a turn: it starts with no turns left of one, so it ends as its
// bearer's turn does.
class TurnMark : public NamedEffect {
public:
    TurnMark(std::string className, std::string shownName, std::string rulesText)
        : NamedEffect(std::move(className), std::move(shownName), std::move(rulesText)) {
        totalDuration = 1;
        durationRemaining = 0;
    }
};

} // namespace talemoot
