/*
 * Fills a square area with separate web entities and ties them to one concentration. The cast's
 * records come first, then one placed web for each suitable square, whose ids are collected on the
 * way, and last the concentration over all those ids. Everything goes out in one SendUse.
 */
#include "spells/catalogue/WebSpellAbility.h"

#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "rules/Character.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/AreaSpell.h"
#include "util/Units.h"

#include <utility>

namespace talemoot {

void WebSpellAbility::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent() || selection == nullptr || !selection->PositionInt()) {
        return;
    }
    // The selection may hold objects too; only creatures are passed on as targets of the cast.
    std::vector<Entity*> creatures;
    for (Entity* entity : selection->entities) {
        if (entity->AsCharacter() != nullptr) {
            creatures.push_back(entity);
        }
    }
    std::vector<ChangeData> changes = Changes(creatures);
    changes.push_back(MessageChange(BaseMessage() + "."));
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));

    const int32_t dc = spellcastingAbility->SpellSaveDC();
    const engine::RectInt area = Units::RectCenteredOn(*selection->PositionInt(), areaSize);
    std::vector<std::string> webIds;
    // The upper bounds are exclusive, so a 4 by 4 area visits 16 squares and places at most 16
    // webs.
    for (int32_t y = area.yMin(); y < area.yMax(); ++y) {
        for (int32_t x = area.xMin(); x < area.xMax(); ++x) {
            // Webs hang only where there is floor to anchor them and no wall in the way.
            const MapPiece* piece = MapManager::instance ? MapManager::instance->Get(Square{x, y}) : nullptr;
            // A square without a map piece is skipped, and so is every square when no MapManager
            // exists.
            if (piece == nullptr || piece->obstructionType == ObstructionType::obstruct) {
                continue;
            }
            const std::size_t place = AreaSpell::Place("web", changes);
            changes[place].Set("save_dc", dc);
            changes[place].Set("position", engine::Vector2Int{x, y});
            // Each id is kept, because the concentration has to cover every web and not just the
            // last.
            webIds.push_back(AreaSpell::PlacedId(changes, place));
        }
    }
    AreaSpell::Concentrate(*this, webIds, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
