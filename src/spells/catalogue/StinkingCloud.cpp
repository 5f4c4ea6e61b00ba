/*
 * Builds one cast as a single list of changes: the cast's own records and message, then the placed
 * cloud with its name, save DC and corner, then the caster's concentration on it. Nothing is sent
 * without a caster and a chosen square.
 */
#include "spells/catalogue/StinkingCloud.h"

#include "rules/Character.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/AreaSpell.h"

#include <utility>

namespace talemoot {

void StinkingCloud::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent() || selection == nullptr || !selection->PositionInt()) {
        return;
    }
    std::vector<ChangeData> changes = Changes(selection->entities);
    changes.push_back(MessageChange(BaseMessage()));
    const std::size_t place = AreaSpell::Place("stinking cloud", changes);
    // The cloud is reached by index, not by reference, because the list may grow and move its
    // records.
    changes[place].Set("name", character->Name() + "'s Stinking Cloud");
    changes[place].Set("save_dc", spellcastingAbility->SpellSaveDC());
    // A chosen square of (10, 7) puts the corner at (6, 3).
    changes[place].Set("position", *selection->PositionInt() - offset);
    AreaSpell::Concentrate(*this, {AreaSpell::PlacedId(changes, place)}, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
