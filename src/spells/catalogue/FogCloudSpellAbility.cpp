/*
 * Places a fog cloud whose side grows with the cast level, at 8 squares for level 1 and 24 for
 * level 3, and ties it to the caster's concentration. Without a caster or a chosen square nothing
 * is sent.
 */
#include "spells/catalogue/FogCloudSpellAbility.h"

#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/catalogue/AreaSpell.h"

#include <utility>

namespace talemoot {

const TargetOptions& FogCloudSpellAbility::TargetingOptions() const {
    options = spell->targetingOptions;
    options.areaSize = AreaSize();
    return options;
}

void FogCloudSpellAbility::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent() || selection == nullptr || !selection->PositionInt()) {
        return;
    }
    const engine::Vector2Int square = *selection->PositionInt();
    std::vector<ChangeData> changes = Changes(selection->entities);
    AreaSpell::Gesture(*character, square, changes);
    changes.push_back(MessageChange(BaseMessage() + "."));
    const int32_t side = AreaSize();
    const std::size_t place = AreaSpell::Place("fog cloud", changes);
    changes[place].Set("name", character->Name() + "'s Fog Cloud");
    changes[place].Set("cloudSize", side);
    changes[place].Set("position", AreaSpell::CentredOnSquare(square, {side, side}));
    // The cloud's id is read from its own change, so it must be placed before concentration can
    // list it.
    AreaSpell::Concentrate(*this, {AreaSpell::PlacedId(changes, place)}, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
