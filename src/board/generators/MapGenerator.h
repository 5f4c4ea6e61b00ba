#pragma once

#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Entity;
struct ModelTemplate;

// What every map generator shares: its options, its name, and the preview it draws into the
// fresh map that MapManager::PrepForGeneration shows. The preview's entities are not registered;
// Save sends the whole preview as one log, and the new map and its things exist once it comes
// back.
class MapGenerator : public engine::SceneObject {
public:
    // One option: its key in the choices handed to GenerateMap, and its choices in the order
    // offered, the first the default.
    struct Option {
        std::string key;
        std::vector<std::string> options;
    };
    // The chosen choice text of each option, by key.
    using Choices = std::map<std::string, std::string, std::less<>>;
    // Why a generation stopped; none when it made its map.
    using Failure = std::optional<std::string>;

    using SceneObject::SceneObject;

    virtual const std::vector<Option>& Options() const = 0;
    virtual std::string GeneratorDisplayName() const = 0;
    // A unique map name made from the display name; the empty text when none is free.
    virtual std::string DefaultMapName() const;
    // Fills the shown map. A failure is given back for the screen to show; the tiles drawn so
    // far stay on the preview.
    virtual Failure GenerateMap(const Choices& options) = 0;

    // A preview copy of the template, its footprint at the square, on the shown map, recoloured
    // when it carries a colour randomiser.
    Entity* PlaceEntity(engine::Vector2Int square, const ModelTemplate& entityTemplate);
    // A random person there; none when there are no people.
    Entity* PlacePerson(engine::Vector2Int square);

    // The template records of the models met so far, so that each is made once per save.
    using TemplateRecords = std::map<std::string, ChangeData, std::less<>>;
    // The entity's "place" record with only what differs from its template, plus "type" and
    // "model"; an entity without id gets a new one.
    ChangeData CleanedPlaceChange(Entity& entity, TemplateRecords& templates) const;
    ChangeData CleanedPlaceChange(Entity& entity) const;

    // Sends the preview as a new map of that name: "add_map", the grid's "edit_map" with the
    // lighting, then one "place" per preview entity. When the log comes back the new map is
    // shown. The preview is cleared only when the log was taken, so a refusal loses nothing;
    // true then.
    bool Save(std::string_view mapName);
    // The records Save sends; none, reported, when no map is shown.
    std::optional<std::vector<ChangeData>> SaveChanges(std::string_view mapName);
    // Destroys the preview's entities and shows the game's current map again.
    void ClearPreview();

    // The template's footprint in squares, width along x and depth along y.
    static engine::Vector2Int Footprint(const ModelTemplate& entityTemplate);

    std::vector<Entity*> entities;

protected:
    // The text that sets a square to the tile template.
    std::string TileText(const ModelTemplate& tile) const;
    // The "Size" option's choices.
    static Option SizeOption() { return {"Size", {"small", "medium", "large"}}; }
    // The number for the chosen "Size": medium's or large's, and small's for any other choice.
    static int32_t BySize(const Choices& options, int32_t small, int32_t medium, int32_t large);
    // The square of the shown map set to the tile text, or read.
    static void SetTile(engine::Vector2Int square, const std::string& text);
    static bool HasTile(engine::Vector2Int square);
    // The choice for the key; the empty text when none was made.
    static std::string_view Choice(const Choices& options, std::string_view key);
    void Diagnostic(std::string_view line) const;
};

// A square as "(x, y)", for diagnostic lines.
std::string SquareText(engine::Vector2Int square);

} // namespace talemoot
