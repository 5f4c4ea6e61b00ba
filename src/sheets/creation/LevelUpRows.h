#pragma once

#include "rules/ClassLevel.h"
#include "sheets/creation/FeatureRowList.h"
#include "sheets/creation/LevelUpAbilityView.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class PlayerCharacter;

// Raising a player character by one level in one class: the rows of what the level brings
// ("ClassAbilities/Row", "PathAbilities/Row", ...), their checks and the records the level-up
// sends. The level-up dialog shows it; the test client uses it alone.
class LevelUpRows : public ui::Widget, public FeatureRowsOwner {
public:
    // The records to send, or the refusals joined by ", " (then no records).
    struct Outcome {
        std::vector<ChangeData> records;
        std::optional<std::string> error;
    };

    // At creation the rows offer what a new character may pick: the class rows for a class level
    // of level 0, the path and race rows for no class level, all of them for no character.
    LevelUpRows(PlayerCharacter& pc, ClassLevel existing, bool newCharacter = false);

    // The class level as it will be: one level higher, with every row's picks.
    ClassLevel NewClassLevel() const;
    // Rebuilds the path rows from the path the rows now pick.
    void PathChanged();
    void PathChanged(const std::optional<std::string>& pathName) override;
    // Picks the picks as a user would, in row and dropdown order (a spell change's give-up
    // dropdown first), then checks them and builds the records with the hit points gained. A
    // pick no dropdown offers is refused.
    Outcome LevelUp(const std::vector<std::string>& picks, int32_t hitPointGain);

    PlayerCharacter* character;
    ClassLevel existingClassLevel;
    // At creation the hit points are the first level's alone.
    bool creating = false;
    // Only at creation: the race traits, whose picks go into the character's own variables.
    FeatureRowList& raceAbilities{AddChild<FeatureRowList>("RaceAbilities", *this)};
    FeatureRowList& classAbilities{AddChild<FeatureRowList>("ClassAbilities", *this)};
    FeatureRowList& pathAbilities{AddChild<FeatureRowList>("PathAbilities", *this)};
    // A new class's proficiencies as the character will have them; the features see them in the
    // character's record before they change it.
    std::optional<std::vector<std::string>> proficiencies;

private:
    // The character the rows offer and check for: none at creation.
    const PlayerCharacter* OfferedTo() const;
};

} // namespace talemoot
