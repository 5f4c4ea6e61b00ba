/*
 * Places a slick on the chosen square, gives it a timer effect and rolls a save for each creature
 * selected, all in one list of changes that is sent at the end. DoSave is static and takes the DC
 * as an argument, so it needs no Grease object.
 */
#include "spells/catalogue/Grease.h"

#include "play/Effect.h"
#include "play/Targeting.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/AreaSpell.h"

#include <utility>

namespace talemoot {

void Grease::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent() || selection == nullptr || !selection->PositionInt()) {
        return;
    }
    const engine::Vector2Int square = *selection->PositionInt();
    std::vector<Character*> creatures;
    std::vector<Entity*> targets;
    for (Entity* entity : selection->entities) {
        // Selected entities that are not creatures are dropped here, from the saves and from the
        // targets alike.
        if (auto* creature = dynamic_cast<Character*>(entity)) {
            creatures.push_back(creature);
            targets.push_back(creature);
        }
    }
    std::vector<ChangeData> changes = Changes(targets);
    AreaSpell::Gesture(*character, square, changes);
    changes.push_back(MessageChange(std::nullopt));
    const int32_t dc = spellcastingAbility->SpellSaveDC();
    const std::size_t place = AreaSpell::Place("grease", changes);
    changes[place].Set("position", AreaSpell::CentredOnSquare(square, areaSize));
    // The slick keeps the same DC that the saves below use.
    changes[place].Set("save_dc", dc);
    const std::string greaseId = AreaSpell::PlacedId(changes, place);
    // The slick carries its own timer, which deletes it when it runs out.
    Effect timer;
    timer.name = "Grease";
    timer.totalDuration = spell->duration;
    timer.durationRemaining = spell->duration;
    timer.temporaryEntityIds = {greaseId};
    // The timer is attached to the slick's own id rather than to the caster, and lists that same
    // id as its temporary entity.
    timer.AddChanges(greaseId, changes);
    for (Character* creature : creatures) {
        DoSave(*creature, dc, changes);
    }
    SendUse(std::move(changes));
}

bool Grease::DoSave(Character& character, int32_t dc, std::vector<ChangeData>& changes) {
    // Checked before immunity and before any roll, so a creature already prone adds no message and
    // no change.
    if (character.Has({Condition::prone})) {
        return false;
    }
    if (character.ImmuneToCondition(Condition::prone)) {
        changes.push_back(character.MessageChange("was not effected by grease."));
        return false;
    }
    const SavingThrow save =
        character.RollSave(AbilityType::Dexterity, std::nullopt, dc, changes, Condition::prone);
    // Both a success and immunity answer false, so true means that this call knocked the creature
    // down.
    if (save.Success()) {
        changes.push_back(character.MessageChange("was not effected by grease.", save.ToString()));
        return false;
    }
    changes.push_back(character.MessageChange("slipped in grease and fell prone.", save.ToString()));
    character.AddConditionsChanges(Condition::prone, changes);
    return true;
}

} // namespace talemoot
