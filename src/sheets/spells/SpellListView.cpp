/*
 * Records the caster's id and feature count, overwriting earlier values, and counts the calls.
 */
#include "sheets/spells/SpellListView.h"

#include "rules/Character.h"

namespace talemoot {

void SpellListView::Initialize(const Character& caster,
                               const std::vector<std::shared_ptr<Spellcasting>>& features) {
    casterId = caster.id;
    featureCount = features.size();
    ++initializations;
}

} // namespace talemoot
