/*
 * Carries out two monster bonus-action traits and tells whether the current map is sunlit. Each
 * trait starts from the base ability's changes, adds its own and ends by handing the whole list to
 * SendUse.
 */
#include "features/MonsterTraits.h"

#include "board/LightLevel.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "play/BasicActions.h"
#include "rules/Character.h"

namespace talemoot {

NimbleEscape::NimbleEscape(Character* owner, const Data& record, const ClassLevel* level)
    : ChoiceActiveAbility(owner, record, level) {
    // TargetSelected goes by position: 0 disengages, 1 hides, and anything else, such as Cancel at
    // 2, returns before a change is gathered.
    choices = {"Disengage", "Hide", "Cancel"};
}

void NimbleEscape::TargetSelected(const TargetSelection* /*selection*/) {
    if (choice != 0 && choice != 1) {
        return;
    }
    std::vector<ChangeData> changes = Changes(*character);
    if (choice == 0) {
        Disengage::DoDisengage("used <i>Nimble Escape</i> to disengage.", *character, changes);
    } else {
        Hide::DoHide("used <i>Nimble Escape</i> to hide.", *character, changes);
    }
    SendUse(std::move(changes));
}

ChangeData Aggressive::CharacterChange() const {
    ChangeData change = CustomActiveAbility::CharacterChange();
    // Stores a new total, not an increment: 2 additional moves and a speed of 6 give 8.
    change.Set("additional_moves", character->additionalMoves + character->Speed());
    return change;
}

void Aggressive::TargetSelected(const TargetSelection* /*selection*/) {
    std::vector<ChangeData> changes = Changes(*character);
    changes.push_back(MessageChange("used Aggressive - can move toward a hostile creature that it can see."));
    SendUse(std::move(changes));
}

// False when there is no map manager or no current map.
bool SunlightSensitivity::Sunlight() {
    const MapManager* maps = MapManager::instance;
    const Map* current = maps ? maps->CurrentMap() : nullptr;
    return current && current->lighting.lightLevel == LightLevel::bright;
}

} // namespace talemoot
