/*
 * Draws a generated map as a preview and turns it into log records. The Place methods make
 * entities and keep them in a list, while SetTile writes the grid through MapManager. Save builds
 * the records with SaveChanges, hands them to LogManager and clears the preview if they were
 * taken. The shown map has to stay the same from the first placed entity to Save, because its id
 * is written into the entities and read again for the map's own record.
 */
#include "board/generators/MapGenerator.h"

#include "board/ColorRandomizer.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/generators/PersonGenerator.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"

#include <utility>

namespace talemoot {
namespace {

// A preview entity belongs where placed things go and to the shown map, at full hit points, as
// one placed from the palette does.
void Adopt(Entity& entity) {
    if (ModelManager::instance && ModelManager::instance->modelsParent) {
        // The qualified call runs SceneObject's own SetParent, past any version Entity has.
        entity.engine::SceneObject::SetParent(ModelManager::instance->modelsParent);
    }
    entity.SetLayerRecursively("Entities");
    entity.hp = entity.HPMax();
    entity.newHp = entity.hp;
    if (MapManager::instance && MapManager::instance->VisibleMap()) {
        entity.mapId = MapManager::instance->VisibleMap()->id;
    }
}

// The record of a thing just as its template makes it: what every device starts a placed thing
// with.
ChangeData TemplateRecord(const ModelTemplate& entityTemplate, engine::Scene& scene) {
    Entity& scratch = entityTemplate.Make(scene);
    ChangeData record = scratch.Save();
    scratch.Destroy();
    return record;
}

} // namespace

std::string SquareText(engine::Vector2Int square) {
    return "(" + NumberText::Format(square.x) + ", " + NumberText::Format(square.y) + ")";
}

std::string MapGenerator::DefaultMapName() const {
    if (!MapManager::instance) {
        return GeneratorDisplayName();
    }
    return MapManager::instance->UniqueMapName(GeneratorDisplayName()).value_or("");
}

Entity* MapGenerator::PlaceEntity(engine::Vector2Int square, const ModelTemplate& entityTemplate) {
    Entity& made = entityTemplate.Make(GetScene());
    Adopt(made);
    made.SetPositionInt(square);
    if (auto* randomizer = made.GetComponent<ColorRandomizer>()) {
        randomizer->Generate();
    }
    // SaveChanges and ClearPreview walk this list, so an entity left out of it would be neither
    // saved nor destroyed by them.
    entities.push_back(&made);
    return &made;
}

Entity* MapGenerator::PlacePerson(engine::Vector2Int square) {
    if (!PersonGenerator::instance) {
        return nullptr;
    }
    Entity* person = PersonGenerator::instance->Generate(square);
    if (!person) {
        return nullptr;
    }
    // Generate has already set position, colour and map; Adopt adds the parent, layer and hit
    // points.
    Adopt(*person);
    entities.push_back(person);
    return person;
}

ChangeData MapGenerator::CleanedPlaceChange(Entity& entity, TemplateRecords& templates) const {
    auto known = templates.find(entity.model);
    if (known == templates.end()) {
        const ModelTemplate* entityTemplate =
            ModelManager::instance ? ModelManager::instance->GetTemplate(entity.model) : nullptr;
        ChangeData record;
        if (entityTemplate) {
            record = TemplateRecord(*entityTemplate, GetScene());
        } else {
            ErrorLogger::Log("model not found: " + entity.model);
        }
        // An empty record is cached as well, so a missing model is logged once per save and its
        // entities keep all their properties.
        known = templates.emplace(entity.model, std::move(record)).first;
    }
    const ChangeData& templateRecord = known->second;
    // The id has to be there before the entity is saved into a record. It stays on the entity, so
    // another attempt after a refusal reuses it.
    if (entity.id.empty()) {
        entity.id = ModelManager::instance ? ModelManager::instance->GetNewId() : std::string();
    }
    ChangeData record = entity.Save();
    record.Set("type", "place");
    // Keys are collected first because removing them at once would change the record being walked.
    // A value of 10 in both records is dropped; 12 against 10 stays, as does a key the template's
    // record lacks.
    std::vector<std::string> same;
    for (const ChangeData::Prop& prop : record.GetProperties()) {
        const ChangeData::Prop* kept = templateRecord.GetProp(prop.key);
        if (kept && kept->value == prop.value) {
            same.push_back(prop.key);
        }
    }
    record.RemoveKeys(same);
    // Set after the removal, which drops a model equal to the template's.
    record.Set("model", entity.model);
    return record;
}

ChangeData MapGenerator::CleanedPlaceChange(Entity& entity) const {
    // This cache lasts for one call. For several entities pass a shared one, or each call makes
    // the template's record again.
    TemplateRecords templates;
    return CleanedPlaceChange(entity, templates);
}

std::optional<std::vector<ChangeData>> MapGenerator::SaveChanges(std::string_view mapName) {
    MapManager* maps = MapManager::instance;
    Map* preview = maps ? maps->VisibleMap() : nullptr;
    std::optional<ChangeData> grid = maps ? maps->SaveChange() : std::nullopt;
    if (!preview || !grid) {
        ErrorLogger::Log("no preview map to save");
        return std::nullopt;
    }
    std::vector<ChangeData> changes;
    // The two extra records are the map and its grid: 30 entities make 32 records.
    changes.reserve(entities.size() + 2);
    ChangeData added;
    added.Set("type", "add_map");
    added.Set("map_id", preview->id);
    added.Set("name", mapName);
    changes.push_back(std::move(added));
    grid->Set("lighting", preview->lighting);
    changes.push_back(std::move(*grid));
    TemplateRecords templates;
    for (Entity* entity : entities) {
        changes.push_back(CleanedPlaceChange(*entity, templates));
    }
    return changes;
}

bool MapGenerator::Save(std::string_view mapName) {
    std::optional<std::vector<ChangeData>> changes = SaveChanges(mapName);
    if (!changes || !LogManager::instance) {
        return false;
    }
    // SaveChanges gave records, so the manager and the shown map exist. The id is copied now
    // because ClearPreview can change the shown map and the callback may run after this method has
    // returned.
    std::string newMapId = MapManager::instance->VisibleMap()->id;
    const bool taken = LogManager::instance->SendChanges(std::move(*changes), [newMapId] {
        if (MapManager::instance) {
            MapManager::instance->Load(newMapId);
        }
    });
    if (taken) {
        ClearPreview();
    }
    return taken;
}

void MapGenerator::ClearPreview() {
    for (Entity* entity : entities) {
        entity->Destroy();
    }
    entities.clear();
    MapManager* maps = MapManager::instance;
    if (maps && maps->CurrentMap()) {
        maps->Load(maps->CurrentMap()->id);
    }
}

std::string MapGenerator::TileText(const ModelTemplate& tile) const {
    MapPiece* piece = tile.MakeTile(GetScene());
    if (!piece) {
        // A template that makes no piece still gets a text: model "grass" gives "grass:0:".
        return tile.model + ":0:";
    }
    std::string text = piece->TileText();
    piece->Destroy();
    return text;
}

engine::Vector2Int MapGenerator::Footprint(const ModelTemplate& entityTemplate) {
    return entityTemplate.sizeVector.value_or(engine::Vector2Int{1, 1});
}

int32_t MapGenerator::BySize(const Choices& options, int32_t small, int32_t medium, int32_t large) {
    const std::string_view size = Choice(options, "Size");
    return size == "medium" ? medium : size == "large" ? large : small;
}

void MapGenerator::SetTile(engine::Vector2Int square, const std::string& text) {
    // An empty text leaves the square as it is rather than clearing it.
    if (MapManager::instance && !text.empty()) {
        MapManager::instance->Set(Square(square), text);
    }
}

bool MapGenerator::HasTile(engine::Vector2Int square) {
    return MapManager::instance && MapManager::instance->Get(Square(square)) != nullptr;
}

// The returned view points into the options, so it must not outlive them.
std::string_view MapGenerator::Choice(const Choices& options, std::string_view key) {
    const auto found = options.find(key);
    return found == options.end() ? std::string_view() : std::string_view(found->second);
}

void MapGenerator::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
