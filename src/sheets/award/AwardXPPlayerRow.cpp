/*
 * Ties a toggle to a character by id: Initialize stores the id and ticks the toggle, and Character
 * looks the id up afresh on each call, so callers must expect null, also when there is no
 * ModelManager.
 */
#include "sheets/award/AwardXPPlayerRow.h"

#include "board/ModelManager.h"
#include "rules/PlayerCharacter.h"
#include "ui/Label.h"
#include "ui/Toggle.h"
#include "util/StringExtensions.h"

namespace talemoot {

AwardXPPlayerRow::AwardXPPlayerRow(ui::Widget& parent, std::string_view name)
    : toggle{parent, name, ""} {}

void AwardXPPlayerRow::Initialize(const PlayerCharacter& pc) {
    playerCharacterId = pc.id;
    toggle.label.SetText(StringExtensions::TruncateGeneral(pc.Name()));
    toggle.toggle.SetIsOn(true);
}

PlayerCharacter* AwardXPPlayerRow::Character() const {
    return ModelManager::instance != nullptr
               ? ModelManager::instance->GetEntity<PlayerCharacter>(playerCharacterId)
               : nullptr;
}

} // namespace talemoot
