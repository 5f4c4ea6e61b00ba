/*
 * Moves the caster to a chosen free square. TargetSelected checks the square and builds the
 * changes, and CharacterChange slips the new position into the caster's own record. The two
 * communicate through destination, which is set just for that moment.
 */
#include "spells/catalogue/MistyStep.h"

#include "board/ModelManager.h"
#include "rules/Character.h"
#include "sync/ScreenPort.h"

namespace talemoot {

std::optional<std::string> MistyStep::ShortDescription() const {
    return "teleport 30 ft to unoccupied space";
}

ChangeData MistyStep::CharacterChange() const {
    ChangeData change = SpellAbility::CharacterChange();
    if (destination) {
        change.Set("position", *destination);
    }
    return change;
}

void MistyStep::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    const std::optional<engine::Vector2Int> square = selection ? selection->PositionInt() : std::nullopt;
    // The caster's own squares count as taken: it must step somewhere else.
    if (!square || !ModelManager::instance->IsSpotFree(*square, character->OriginalSize())) {
        // The aim restarts from the prompt's callback, which checks the caster again because it
        // may have left in the meantime.
        ScreenPort::Get().Prompt("Target Position is not free.",
                                 [this, self = Self()] {
                                     if (CasterPresent()) {
                                         ChooseTargets();
                                     }
                                 },
                                 {});
        return;
    }
    // Must be set before Changes and cleared right after it; left set, it would put this position
    // into caster records built later.
    destination = square;
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{character});
    destination.reset();
    changes.push_back(
        MessageChange(BaseMessage() + " and is briefly surrounded by silvery mist then teleports."));
    character->OnMoveEffectChanges(*square, character->MapId(), changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
