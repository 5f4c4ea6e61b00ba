#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChangeData.h"
#include "util/CallbackList.h"
#include "util/TextHash.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Entity;
class Equipment;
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

    // A model's template; one of a model already there replaces it.
    void AddTemplate(std::shared_ptr<const ModelTemplate> modelTemplate);
    void AddTemplates(const ModelCatalogue& catalogue);
    const ModelTemplate* GetTemplate(std::string_view model) const;
    // The templates whose things may change into another model, in the order they were added.
    std::vector<const ModelTemplate*> ChangableModels() const;
    // Every template, tiles included, in the order they were added.
    std::vector<const ModelTemplate*> AllTemplates() const;

    // A nine-digit id that no registered entity has and that was never handed out before while
    // the app runs.
    std::string GetNewId() const;

    // The entity registered under the id, or null.
    Entity* GetEntity(std::string_view id) const;
    // Every registered entity, in the order it was registered.
    std::vector<Entity*> All() const;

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
    // Removes every entity.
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
    // An item text is a model name, or a count, a blank and a model name ("2 handaxe").
    void AddItem(std::string_view itemString, const std::optional<std::string>& parentId,
                 std::vector<ChangeData>& changes);
    static constexpr int maxPackDepth = 4;

    // The entities the viewed player owns, in registration order.
    std::vector<Entity*> EntitiesForCurrentPlayer() const;
    // The first registered entity the player owns, or null.
    Entity* EntityForPlayer(const Player& player) const;
    // The registered entities other than ofEntity within range of it, in registration order.
    std::vector<Entity*> EntitiesInRange(const Entity& ofEntity, int32_t range) const;
    // The squares things stand on have changed; the square index is rebuilt when next asked.
    void MapUpdated() { mapStale = true; }
    bool MapStale() const { return mapStale; }

    TextMap<Entity*> entitiesById;
    // From the board's content: the model standing in for one without a template, the most
    // things a game may place, and the models no longer offered.
    std::string defaultEntity;
    int32_t maxPlacedEntities = 0;
    std::vector<std::string> deprecatedModels;
    CallbackList<const std::string&> entityChangedCallbacks;
    CallbackList<const std::string&> entityDestroyedCallbacks;

private:
    struct Registration {
        std::uint64_t order = 0;
        std::uint64_t revision = 0;
    };

    Entity* Make(const std::string& id, const std::string& model, const EntityClass* asClass = nullptr);
    void Apply(Entity& entity, const ChangeData& record);
    // The new model's object takes over the old one's id, state, contents and container.
    Entity* SwapModel(Entity& old, const std::string& model);
    void Remove(Entity& entity);

    TextMap<std::shared_ptr<const ModelTemplate>> templates;
    std::vector<std::shared_ptr<const ModelTemplate>> templateOrder;
    // Every id handed out since the app started, whatever game was open.
    static inline TextSet usedIds;
    TextMap<Registration> registrations;
    std::uint64_t registered = 0;
    bool mapStale = true;
    std::uint64_t revisions = 0;
    // How many packs deep the contents being placed are.
    int packDepth = 0;
};

} // namespace talemoot
