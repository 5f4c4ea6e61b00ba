#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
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

// Raising a player character by one level in one class: the rows of what the level brings,
// their checks and the records the level-up sends.
class LevelUpView : public FeatureRowsOwner {
public:
    // The records to send, or the refusals joined by ", " (then no records).
    struct Outcome {
        std::vector<ChangeData> records;
        std::optional<std::string> error;
    };

    // At creation the rows offer what a new character may pick: the class rows for a class level
    // of level 0, the path and race rows for no class level, all of them for no character.
    LevelUpView(PlayerCharacter& pc, ClassLevel existing, bool newCharacter = false);

    // Opens the level-up window of the scene for the character (LevelUpWindow); nothing without one.
    static void Show(const PlayerCharacter& character);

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
    FeatureRowList raceAbilities{*this};
    FeatureRowList classAbilities{*this};
    FeatureRowList pathAbilities{*this};

private:
    // The character the rows offer and check for: none at creation.
    const PlayerCharacter* OfferedTo() const;
};

// The level-up window. So far it keeps the ids of the characters it was opened for.
class LevelUpWindow : public engine::SceneObject, public engine::Singleton<LevelUpWindow> {
public:
    LevelUpWindow()
        : SceneObject("LevelUpWindow") {}

    std::vector<std::string> shownFor;
};

} // namespace talemoot
