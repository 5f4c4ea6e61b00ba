/*
 * Makes a person from a randomly picked template, recoloured if it carries a ColorRandomizer, at
 * the given square of the shown map, and leaves it to the caller to keep track of the pointer.
 */
#include "board/generators/PersonGenerator.h"

#include "board/ColorRandomizer.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelTemplate.h"
#include "rules/Entity.h"
#include "util/ListAndArrayExtensions.h"

#include <utility>

namespace talemoot {

PersonGenerator::PersonGenerator(std::vector<const ModelTemplate*> templates)
    : SceneObject("PersonGenerator")
    , people(std::move(templates)) {}

Entity* PersonGenerator::Generate(engine::Vector2Int square) {
    const ModelTemplate* person = ListAndArrayExtensions::RandomElement(people);
    // With no templates there is no person, so callers have to check for null.
    if (!person) {
        return nullptr;
    }
    Entity& made = person->Make(GetScene());
    if (auto* randomizer = made.GetComponent<ColorRandomizer>()) {
        randomizer->Generate();
    }
    made.SetPositionInt(square);
    if (MapManager::instance && MapManager::instance->VisibleMap()) {
        made.mapId = MapManager::instance->VisibleMap()->id;
    }
    return &made;
}

} // namespace talemoot
