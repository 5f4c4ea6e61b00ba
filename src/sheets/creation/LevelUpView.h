#pragma once

#include "rules/ClassLevel.h"
#include "sheets/creation/LevelUpAbilityView.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class PlayerCharacter;

// Raising a player character by one level in one class: the rows of what the level brings,
// their checks and the records the level-up sends.
class LevelUpView {
public:
    // The records to send, or the refusals joined by ", " (then no records).
    struct Outcome {
        std::vector<ChangeData> records;
        std::optional<std::string> error;
    };

    LevelUpView(PlayerCharacter& pc, ClassLevel existing);

    // The class level as it will be: one level higher, with every row's picks.
    ClassLevel NewClassLevel() const;
    // Rebuilds the path rows from the path the rows now pick.
    void PathChanged();
    // Selects the picks, in row and selector order, then checks them and builds the records
    // with the hit points gained. A pick no selector offers is refused.
    Outcome LevelUp(const std::vector<std::string>& picks, int32_t hitPointGain);

    PlayerCharacter* character;
    ClassLevel existingClassLevel;
    // At creation the hit points are the first level's alone.
    bool creating = false;
    // Only at creation: the race traits, whose picks go into the character's own variables.
    std::vector<LevelUpAbilityView> raceAbilities;
    std::vector<LevelUpAbilityView> classAbilities;
    std::vector<LevelUpAbilityView> pathAbilities;
};

} // namespace talemoot
