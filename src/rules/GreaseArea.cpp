/*
 * Entering and ending a turn run the same Grease save against saveDc; only entering hands the
 * result to the caller.
 */
#include "rules/GreaseArea.h"

#include "spells/catalogue/Grease.h"

namespace talemoot {

bool GreaseArea::OnEnter(Character& character, engine::Vector2Int /*position*/,
                         std::vector<ChangeData>& changes) {
    return Grease::DoSave(character, saveDc, changes);
}

void GreaseArea::OnEndTurnIn(Character& character, std::vector<ChangeData>& changes) {
    Grease::DoSave(character, saveDc, changes);
}

} // namespace talemoot
