/*
 * Provides the steps for spells that put a model on the board: place it, read its id, tie it to
 * the caster's concentration and play the gesture. Callers place first, since the id comes from
 * that record.
 */
#include "spells/catalogue/AreaSpell.h"

#include "board/ModelManager.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "util/Units.h"

namespace talemoot::AreaSpell {

// The old size is the index of the first appended record: with two changes already listed it
// returns 2. ModelManager::instance must be set.
std::size_t Place(const std::string& model, std::vector<ChangeData>& changes) {
    const std::size_t before = changes.size();
    ModelManager::instance->PlaceChange(model, changes);
    return before;
}

// The index must come from Place on this same list.
std::string PlacedId(const std::vector<ChangeData>& changes, std::size_t place) {
    return changes[place].Get("entity_id").value_or("");
}

void Concentrate(const SpellAbility& spell, const std::vector<std::string>& heldIds,
                 std::vector<ChangeData>& changes) {
    Concentrating concentration(spell.spell->name, spell.spell->duration);
    concentration.temporaryEntityIds = heldIds;
    concentration.AddChanges(*spell.character, changes);
}

engine::Vector2Int CentredOnSquare(engine::Vector2Int square, engine::Vector2Int size) {
    return Units::CenteredOnOther(square, {1, 1}, size);
}

void Gesture(Character& caster, engine::Vector2Int square, std::vector<ChangeData>& changes) {
    changes.push_back(caster.LookAtChange(engine::Vector2(square)));
    changes.push_back(caster.TriggeredAnimationChange("punch", 0, 0.5f));
}

} // namespace talemoot::AreaSpell
