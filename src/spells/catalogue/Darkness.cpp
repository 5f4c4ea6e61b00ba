/*
 * Places an area of darkness on a square or on an object, ends weaker magical lights within it and
 * makes the caster concentrate on it. The constructor narrows what may be targeted, and
 * TargetSelected gathers everything into one list of changes that is sent at the end.
 */
#include "spells/catalogue/Darkness.h"

#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "spells/Spell.h"
#include "spells/catalogue/AreaSpell.h"
#include "util/MarkupText.h"
#include "util/Units.h"

#include <utility>

namespace talemoot {

Darkness::Darkness(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAbility(castSpell, std::move(feature))
    , options{castSpell.targetingOptions} {
    TargetOptions::EntityFilter filter = options.entityFilter.value_or(TargetOptions::EntityFilter{});
    // Creatures are refused. An object passes if nothing contains it or if its outermost holder is
    // the targeter: a coin in the caster's own pouch qualifies, one in another creature's pouch
    // does not. Without a targeter just uncontained objects pass. This replaces any custom test
    // the filter already had.
    filter.custom = [](const Entity& entity, const Character* targeter) {
        if (entity.AsCharacter() != nullptr) {
            return false;
        }
        return entity.Parent() == nullptr || (targeter != nullptr && entity.TopParent() == targeter);
    };
    options.entityFilter = std::move(filter);
}

void Darkness::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    const TargetSelection chosen = selection ? *selection : TargetSelection{};
    Entity* object = chosen.entities.empty() ? nullptr : chosen.entities.front();
    // An object takes precedence over a point; with neither, nothing is sent.
    if (object == nullptr && !chosen.PositionInt()) {
        return;
    }
    std::vector<ChangeData> changes = Changes(chosen.entities);
    // The record is placed before its position is known because the follow effect needs its id.
    // The position is filled in later through the index, which survives the appends in between.
    const std::size_t place = AreaSpell::Place("darkness", changes);
    changes[place].Set("name", character->Name() + "'s Darkness");
    const std::string darknessId = AreaSpell::PlacedId(changes, place);
    engine::Vector2Int position;
    std::string message = BaseMessage();
    if (object == nullptr) {
        position = AreaSpell::CentredOnSquare(*chosen.PositionInt(), areaSize);
    } else {
        // A carried object stands where its outermost container does.
        const engine::RectInt footprint = object->RectInt();
        position = Units::CenteredOnOther(footprint.Position(), footprint.Size(), areaSize);
        FollowEffect follow(spell->name, darknessId, spell->duration);
        follow.AddChanges(*object, changes);
        message += " on " + LiteralMarkup(object->Name()) + ".";
    }
    changes[place].Set("position", position);
    changes.push_back(MessageChange(message));

    const engine::RectInt area{position.x, position.y, areaSize.x, areaSize.y};
    const MapManager* maps = MapManager::instance;
    // Without a visible map the search is made with an empty map id.
    const std::string mapId = maps && maps->VisibleMap() ? maps->VisibleMap()->id : "";
    for (Entity* entity : ModelManager::instance->EntitiesInArea(area, mapId)) {
        for (const auto& effect : entity->effects) {
            auto* light = dynamic_cast<LightEffect*>(effect.get());
            // Effects of other kinds give null and are skipped. A light whose level equals the
            // limit is still dispelled, and one already removed is not ended a second time.
            if (light != nullptr && light->spellLevel <= dispelsUpToLevel && !light->Removed()) {
                // The line below tells of its end.
                light->RemoveChanges(changes, true);
                changes.push_back(MessageChange(LiteralMarkup(entity->Name()) +
                                                "'s magical light was dispelled by Darkness"));
            }
        }
    }
    // The concentration holds the placed darkness by its id.
    AreaSpell::Concentrate(*this, {darknessId}, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
