/*
 * Places an area around the caster that follows it and spares chosen creatures. TargetSelected
 * stores the targets as ids and asks whom to exclude; the answer reaches ExcludedCharactersChosen,
 * which builds the area, the concentration and the follow effect and sends them as one use. The
 * stored selection marks a cast that is waiting for its answer.
 */
#include "spells/catalogue/SpiritGuardians.h"

#include "board/ModelManager.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/AreaSpell.h"
#include "sync/ScreenPort.h"
#include "util/UnicodeCase.h"
#include "util/Units.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace talemoot {
namespace {

// Null covers a missing model manager as well as an id that no longer leads to a creature.
Character* CreatureOf(std::string_view id) {
    return ModelManager::instance ? ModelManager::instance->GetEntity<Character>(id) : nullptr;
}

} // namespace

void SpiritGuardians::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    // Even a null selection leaves a value here, because ExcludedCharactersChosen takes an empty
    // optional to mean that no cast is pending.
    targetSelection = selection ? *selection : TargetSelection{};
    targetIds.clear();
    for (const Entity* entity : targetSelection->entities) {
        targetIds.push_back(entity->id);
    }
    // The entity pointers are dropped and the ids kept, since an entity may leave the game while
    // the dialog is open.
    targetSelection->entities.clear();

    EntityChoice choice;
    choice.heading = spell->name;
    for (Character* creature : ModelManager::instance->AllCreatures()) {
        // Player characters are offered even when the caster cannot see them; other creatures have
        // to be visible.
        const bool playedCharacter = dynamic_cast<PlayerCharacter*>(creature) && creature->player;
        if (playedCharacter || character->CanSee(*creature)) {
            choice.eligibleIds.push_back(creature->id);
        }
    }
    choice.message = std::string(chooserMessage);
    choice.confirmText = "Designate";
    // Confirming with nobody picked is a valid answer.
    choice.minimum = 0;
    choice.maximum = std::numeric_limits<int32_t>::max();
    choice.result = [this, self = Self()](std::vector<std::string> ids) {
        if (!CasterPresent()) {
            return;
        }
        std::vector<Character*> excluded;
        for (const std::string& id : ids) {
            if (Character* creature = CreatureOf(id)) {
                excluded.push_back(creature);
            }
        }
        ExcludedCharactersChosen(std::move(excluded));
    };
    ScreenPort::Get().DesignateCreatures(std::move(choice));
}

void SpiritGuardians::ExcludedCharactersChosen(std::vector<Character*> excluded) {
    if (!CasterPresent() || !targetSelection) {
        return;
    }
    // The caster is always spared, and is added just once if the user picked it too.
    if (std::ranges::find(excluded, character) == excluded.end()) {
        excluded.push_back(character);
    }
    std::vector<Entity*> affected;
    for (const std::string& id : targetIds) {
        Character* creature = CreatureOf(id);
        if (creature != nullptr && std::ranges::find(excluded, creature) == excluded.end()) {
            affected.push_back(creature);
        }
    }
    // Clearing the pending cast makes a second answer to the same dialog do nothing.
    targetSelection.reset();
    targetIds.clear();

    std::vector<ChangeData> changes = Changes(affected);
    changes.push_back(MessageChange(BaseMessage() + "."));
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    const std::size_t place = AreaSpell::Place("spirit guardians", changes);
    // This refers to an element of changes, so nothing may be appended to the list until the last
    // Set is done: growth could move the elements and leave the reference dangling.
    ChangeData& area = changes[place];
    area.Set("name", character->Name() + "'s Spirit Guardians");
    area.Set("save_dc", spellcastingAbility->SpellSaveDC());
    area.Set("position",
             Units::CenteredOnOther(character->PositionInt(), character->ActualSize(), effectSize));
    // Lowercasing first lets "Neutral Evil" match and give necrotic damage; an alignment without
    // the word, or an empty one, gives radiant.
    const bool evil = UnicodeCase::Lower(character->alignment).find("evil") != std::string::npos;
    area.Set("damage_type", evil ? "Necrotic" : "Radiant");
    std::vector<std::string> unaffected;
    for (const Character* creature : excluded) {
        unaffected.push_back(creature->id);
    }
    area.Set("unaffected_creatures", unaffected);
    area.Set("level", castLevel);
    const std::string areaId = AreaSpell::PlacedId(changes, place);
    AreaSpell::Concentrate(*this, {areaId}, changes);
    // The effect sits on the caster and holds the area's id, which ties the two together for the
    // spell's duration.
    FollowEffect follow(spell->name, areaId, spell->duration);
    follow.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
