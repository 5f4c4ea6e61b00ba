#pragma once

#include "board/SquareChanges.h"
#include "engine/RectInt.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "sync/ChangeData.h"
#include "util/CallbackList.h"
#include "util/TextHash.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace talemoot {

class Character;
class Entity;
class Equipment;
class GenericEntity;
class MapManager;
class PlayerCharacter;
struct Player;
struct Log;
struct EntityClass;
struct ModelCatalogue;
struct ModelTemplate;

// The registry of every placed entity of the open game, on every map. Records are applied to
// the entities themselves, which save their own state.
class ModelManager : public engine::SceneObject, public engine::Singleton<ModelManager> {
public:
    ModelManager()
        : SceneObject("ModelManager") {}

    // What stands on one square of the shown map: its tiles and the top-level entities whose
    // footprint covers it.
    using Occupants = std::vector<GenericEntity*>;
    struct SquareHash {
        std::size_t operator()(engine::Vector2Int square) const {
            return std::hash<std::uint64_t>{}((std::uint64_t{static_cast<std::uint32_t>(square.x)} << 32) |
                                              static_cast<std::uint32_t>(square.y));
        }
    };
    // Squares a search must pass over, such as those given to earlier members of a group.
    using SquareSet = std::unordered_set<engine::Vector2Int, SquareHash>;

    // A model's template, found by its model name in any letter case; one of a model already
    // there replaces it. An empty model name is warned about.
    void AddTemplate(std::shared_ptr<const ModelTemplate> modelTemplate);
    void AddTemplates(const ModelCatalogue& catalogue);
    const ModelTemplate* GetTemplate(std::string_view model) const;
    // Every template, tiles included, in the order they were added.
    std::vector<const ModelTemplate*> AllTemplates() const;
    // The palettes' choices, in the order the templates were added, without the deprecated
    // models. On a world map only the world's own things and tiles are offered; player
    // characters are made by character creation, never placed from the palette.
    std::vector<const ModelTemplate*> PlaceableModels(bool world) const;
    std::vector<const ModelTemplate*> MapTemplates(bool world) const;
    // The templates whose things may change into another model.
    std::vector<const ModelTemplate*> ChangableModels() const;
    std::vector<const ModelTemplate*> PlayerCharacterModels() const;

    // A new entity of the model (the default entity for a model without a template), named,
    // at full hit points, on the shown map, without an id and not registered; null when not
    // even the default entity has a template.
    Entity* PlaceNew(const std::string& model);

    // A nine-digit id that no registered entity has and that was never handed out before while
    // the app runs.
    std::string GetNewId() const;

    // The entity registered under the id, or null.
    Entity* GetEntity(std::string_view id) const;
    // The same as a T; an entity of another class is reported and gives null.
    template <typename T> T* GetEntity(std::string_view id) const {
        Entity* entity = GetEntity(id);
        if (!entity) {
            return nullptr;
        }
        if (T* typed = dynamic_cast<T*>(entity)) {
            return typed;
        }
        ReportWrongClass(*entity, id, typeid(T));
        return nullptr;
    }
    // Every registered entity, in the order it was registered. Kept between calls while the table
    // stays as it is.
    std::vector<Entity*> All() const;
    std::vector<Character*> AllCreatures() const;
    std::vector<Character*> Friendlies() const;
    std::vector<Character*> Enemies() const;
    std::vector<PlayerCharacter*> PlayerCharacters() const;
    std::vector<Character*> CharactersOwnedByPlayers() const;
    // The top-level entities of the map whose footprint overlaps the rectangle, then everything
    // they hold at any depth, each once.
    std::vector<Entity*> EntitiesInArea(const engine::RectInt& rect, std::string_view mapId) const;
    bool NameTaken(std::string_view entityName) const;
    // The base name, or the first of it followed by " 2", " 3" … that no entity has.
    std::string UniqueName(const std::string& baseName) const;
    std::size_t Count() const { return entitiesById.size(); }
    // Placing from the palette stops here; records from the log are never refused.
    bool TooMany() const { return Count() >= static_cast<std::size_t>(std::max(maxPlacedEntities, 0)); }

    // Registers an entity made elsewhere, applying the record to it.
    void Register(Entity& entity, const ChangeData& record = {});
    // The entity's whole record, without "type"; "entity_id" alone for one never registered.
    ChangeData Save(const Entity& entity) const;
    // Changes whenever the entity's record changes; never the same for two states of any entity.
    std::uint64_t Revision(const Entity& entity) const;

    // Restoring a saved entity: makes and registers it without its other keys.
    Entity* Prep(const ChangeData& record);
    void ProcessPlace(const ChangeData& record);
    // Which entities a "modify" record may change; restoring a saved game changes creatures
    // last, since their keys may refer to the things around them.
    enum class ModifyScope { all, allButCreatures, creaturesOnly };

    // An entity outside the scope is passed over.
    void ProcessModify(const ChangeData& record, const Log* log, ModifyScope scope);
    void ProcessDelete(const Log* log, const ChangeData& record);
    // Removes the entity and everything it holds at any depth from the registry and destroys
    // them; nothing on this device points at them afterwards. An unknown id is only noted.
    void DeleteEntity(const std::string& id);
    // Removes every entity; the ids handed out stay used.
    void Clear();
    // The "modify" record of the creature that wears the item, unequipping it; a report and
    // no record when the item's outermost container is no creature.
    void UnequipChanges(const Equipment& equipment, std::vector<ChangeData>& changes) const;
    // Appends the "place" record of a new thing of the model inside the thing of that id, or on
    // the map this device shows when there is none, and returns it. An unknown model is
    // reported and the default entity placed instead. The contents of the model's pack follow
    // it, packs inside packs placing theirs four deep at most.
    ChangeData& PlaceChange(const std::string& model, const std::optional<std::string>& parentId,
                            std::vector<ChangeData>& changes);
    ChangeData& PlaceChange(const std::string& model, std::vector<ChangeData>& changes) {
        return PlaceChange(model, std::nullopt, changes);
    }
    // An item text is a model name, or a count, a blank and a model name ("2 handaxe").
    void AddItem(std::string_view itemString, const std::optional<std::string>& parentId,
                 std::vector<ChangeData>& changes);
    static constexpr int maxPackDepth = 4;

    // ---- The user's actions that move things. Each checks the rules, tells the user why it
    // refuses and sends nothing, or sends its records as one log and shows the chat.
    // To another square of the shown map.
    virtual void Move(Entity& entity, engine::Vector2Int toPosition);
    // Into a container or a creature's inventory.
    virtual void MoveTo(Entity& entity, Entity& container);
    // Into the active character's inventory.
    virtual void Pickup(Entity& entity);
    // Every content of the container into the active character's inventory.
    void PickupAll(Entity& container);
    // The first stack joins the second.
    virtual void Stack(Entity& stackToRemove, Entity& stackToGrow);
    // Out of its holder onto the square, or the nearest free one around the holder without one.
    virtual void Drop(Entity& entity, std::optional<engine::Vector2Int> toPosition);
    // On and off the active player character's body.
    void Equip(Entity& entity);
    void Unequip(Entity& entity);
    // A new thing like it, with copies of its contents, beside it or in the same holder.
    void Copy(Entity& entity);
    // To a free square near the one given on that map.
    void MoveToMap(Entity& entity, const std::string& mapId, engine::Vector2Int near);
    // The party to free squares near the one given on the shown map; whether the log took it.
    bool MoveToMap(const std::vector<Entity*>& entities, engine::Vector2Int near, bool makeCurrent);

    // The records those actions share.
    // The entity joins the first stack among the container's direct contents it may join, or
    // goes inside; an equipped item is unequipped first. False, having reported it, when a
    // stack would grow beyond what a count holds.
    bool MoveToChanges(Entity& entity, Entity& container, std::vector<ChangeData>& changes) const;
    // The grown stack's count is what the records so far give it plus the moved stack's.
    bool StackChanges(const Entity& stackToRemove, const Entity& stackToGrow,
                      std::vector<ChangeData>& changes) const;
    // The "place" records of a copy and of copies of its contents, holders before what they
    // hold; false, having told the user, when a copy lying on a map finds no free square.
    bool CopyChanges(Entity& entity, std::vector<ChangeData>& changes,
                     const std::optional<std::string>& parentId = std::nullopt);
    void DoMoveToMap(Entity& entity, const std::string& mapId, engine::Vector2Int freeSpot,
                     bool addToInitiative);

    // The entities the viewed player owns, in registration order.
    std::vector<Entity*> EntitiesForCurrentPlayer() const;
    // The first registered entity the player owns, or null.
    Entity* EntityForPlayer(const Player& player) const;
    // The registered entities other than ofEntity within range of it, in registration order.
    std::vector<Entity*> EntitiesInRange(const Entity& ofEntity, int32_t range) const;

    // ---- Occupancy of the shown map's squares. The grid is rebuilt lazily: the free-spot
    // searches read it as last built, since the vision refresh after every record rebuilds it.
    // The squares things stand on have changed; the grid is rebuilt when next asked.
    void MapUpdated() { mapStale = true; }
    bool MapStale() const { return mapStale; }
    void RefreshMap();
    // Changes whenever the grid's contents change (a rebuild that finds everything where it was
    // keeps it), so a table built from it can tell it is out of date.
    std::uint64_t MapRevision() const { return mapRevision; }
    // What the grid was last built from, each thing with a square it stands on: the tile pieces
    // (taken again only when the loaded map's tiles changed, and then TilesRevision changes) and
    // the top-level entities of the shown map, square by square of their footprints.
    struct Placement {
        engine::Vector2Int square;
        GenericEntity* thing;
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    const std::vector<Placement>& TilePlacements() const { return tilePlacements; }
    const std::vector<Placement>& EntityPlacements() const { return entityPlacements; }
    std::uint64_t TilesRevision() const { return tilesRevision; }
    // The squares whose tiles changed since that tiles revision, each once; none when it cannot
    // tell (the tiles were all taken again since).
    std::optional<std::vector<engine::Vector2Int>> TilesChangedSince(std::uint64_t since) const {
        return tileChanges.Since(since, tilesRevision);
    }
    // The lowest and the highest x and y of the squares holding tiles when the grid was last
    // built; none without tiles. No square outside them can be free.
    struct Corners {
        engine::Vector2Int low;
        engine::Vector2Int high;
    };
    const std::optional<Corners>& TileCorners() const { return tileBounds; }
    // The footprints the last rebuild took, in registry order: each top-level entity of the
    // shown map with its rectangle then.
    struct Footprint {
        Entity* entity;
        engine::RectInt rect;
    };
    const std::vector<Footprint>& EntityFootprints() const { return entityFootprints; }
    // The grid as last built: every square that holds something, with its occupants.
    const std::unordered_map<engine::Vector2Int, Occupants, SquareHash>& EntitiesMap() const {
        return entitiesMap;
    }
    const Occupants& GetMapSquare(engine::Vector2Int square);
    const Occupants& GetMapSquareRaw(engine::Vector2Int square);
    // The first entity on the square other than thing, or null.
    Entity* OtherEntityAt(engine::Vector2Int square, const GenericEntity* thing);
    // Every square of the footprint holds a tile and nothing but forEntity that blocks; with
    // completelyFree no entity but forEntity either. A width of 0 or less is always free.
    bool IsSpotFree(engine::Vector2Int spot, engine::Vector2Int size,
                    const GenericEntity* forEntity = nullptr, const SquareSet* excluded = nullptr,
                    bool completelyFree = false) const;
    // The nearest free footprint's lower-left square, ring by ring out to maxDistance (-1: the
    // largest map side), smaller x first, then smaller y.
    std::optional<engine::Vector2Int> FreeSpotNear(engine::Vector2Int near, engine::Vector2Int size,
                                                   int32_t maxDistance, const SquareSet* excluded = nullptr,
                                                   bool completelyFree = false) const;
    // A square for each entity in turn, none shared; none at all when one finds no place.
    std::optional<std::vector<std::pair<Entity*, engine::Vector2Int>>>
    FindFreeSpots(const std::vector<Entity*>& entities, engine::Vector2Int near) const;

    TextMap<Entity*> entitiesById;
    // From the board's content: the model standing in for one without a template, the most
    // things a game may place, and the models no longer offered.
    std::string defaultEntity;
    int32_t maxPlacedEntities = 0;
    std::vector<std::string> deprecatedModels;
    // Where new entities go in the scene; the scene's root when none.
    engine::SceneObject* modelsParent = nullptr;
    // Each runs in the order it was added: with the model placed from the palette, and with
    // the id of each entity a record changed or deleted.
    CallbackList<const std::string&> onPlaceCallbacks;
    CallbackList<const std::string&> onEntityChange;
    CallbackList<const std::string&> onEntityDestroyed;

private:
    struct Registration {
        std::uint64_t order = 0;
        std::uint64_t revision = 0;
    };

    // The template of the model when it makes entities: a tile's model names no entity.
    const ModelTemplate* EntityTemplate(std::string_view model) const;
    Entity* Make(const std::string& id, const std::string& model, const EntityClass* asClass = nullptr);
    Entity& New(const ModelTemplate& modelTemplate, const std::string& model, const EntityClass* asClass);
    void Apply(Entity& entity, const ChangeData& record);
    // The new model's object takes over the old one's id, state, contents and container.
    Entity* SwapModel(Entity& old, const std::string& model);
    // The open game lets go of an entity about to be destroyed: the active and the selected
    // entity and the markers on it.
    void ForgetPointersTo(Entity& entity);
    bool Deprecated(const ModelTemplate& modelTemplate) const;
    std::vector<Character*> CreaturesWhere(bool (*keep)(const Character&)) const;
    // The grid's rebuild: tiles anew, or the last build's entities taken off while the tiles stay,
    // then the entities on the squares of their footprints.
    void PlaceTiles(const MapManager* maps);
    // Takes again only the tiles of the squares the map manager says changed since the grid took
    // them; false, having changed nothing, when it cannot tell or a tile stands off its square.
    bool RetakeTiles(const MapManager& maps);
    void FindTileCorners();
    void TakeEntitiesOff();
    // Puts only the entities of the squares whose placements changed on them again; false, having
    // changed nothing, when the placements are too many apart for that to pay.
    bool MoveEntities(std::vector<Placement>& standing);
    std::vector<Placement> EntitySquares(const MapManager* maps);
    void PutEntitiesOn(std::vector<Placement> standing);
    static void ReportWrongClass(const Entity& entity, std::string_view id, const std::type_info& wanted);

    TextMap<std::shared_ptr<const ModelTemplate>> templates;
    std::vector<std::shared_ptr<const ModelTemplate>> templateOrder;
    // Every id handed out since the app started, whatever game was open.
    static inline TextSet usedIds;
    // By the entity object, found at once for every record applied; a swapped model's object
    // takes over the registration of the one it replaces.
    std::unordered_map<const Entity*, Registration> registrations;
    std::uint64_t registered = 0;
    // All's answer, and the table's changes and size it was built for: entities put straight
    // into the table change its size.
    void TableChanged() { ++tableChanges; }
    std::uint64_t tableChanges = 0;
    mutable std::vector<Entity*> allInOrder;
    mutable std::optional<std::pair<std::uint64_t, std::size_t>> allBuiltFor;
    bool mapStale = true;
    std::uint64_t mapRevision = 0;
    std::uint64_t tilesRevision = 0;
    // The tiles of the grid are those of this map manager at this revision of its pieces.
    const MapManager* tilesFrom = nullptr;
    std::uint64_t tilesAt = 0;
    // By square, x then y, when tilesInOrder: each square's tile stands on it, as the map
    // manager puts them.
    std::vector<Placement> tilePlacements;
    bool tilesInOrder = false;
    SquareChanges tileChanges;
    std::vector<Placement> entityPlacements;
    std::vector<Footprint> entityFootprints;
    std::unordered_map<engine::Vector2Int, Occupants, SquareHash> entitiesMap;
    std::optional<Corners> tileBounds;
    std::uint64_t revisions = 0;
    // How many packs deep the contents being placed are.
    int packDepth = 0;
};

} // namespace talemoot
