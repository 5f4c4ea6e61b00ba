/*
 * Builds entities from model templates and keeps them in step with change records: PlaceChange and
 * AddItem write records, while ProcessPlace, ProcessModify and ProcessDelete carry them out. The
 * id table holds the live entities, and a Registration beside it gives an entity its order and
 * revision; TableChanged tells All that its cached list is out of date. The grid of squares is
 * derived from the map's pieces and the entities shown on it, tiles first. RefreshMap repairs it
 * and GetMapSquare calls that, but GetMapSquareRaw, IsSpotFree and FreeSpotNear read the grid as
 * it stands, so a refresh has to come before them.
 */
#include "board/ModelManager.h"

#include "board/CameraManager.h"
#include "board/EntityClasses.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "board/WorldMapEntity.h"
#include "engine/Scene.h"
#include "play/EffectManager.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Equipment.h"
#include "rules/EquipmentPack.h"
#include "rules/PlayerCharacter.h"
#include "sync/ErrorLogger.h"
#include "sync/Log.h"
#include "util/NumberText.h"
#include "util/Rand.h"
#include "util/Regex.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <cxxabi.h>
#include <limits>

namespace talemoot {
namespace {

// Logs of the app's first releases left out the entity id of some records.
constexpr int64_t lastModifyWithoutIdMs = 1598659200000; // 2020-08-29T00:00:00Z
// Deletes went without an id for longer than modifies did, so the two kinds of record need
// separate limits.
constexpr int64_t lastDeleteWithoutIdMs = 1606780800000; // 2020-12-01T00:00:00Z

// The limit itself still counts as old. A record that comes without a log gets no such leniency,
// so its missing id is reported.
bool IdMayBeMissing(const Log* log, int64_t lastWithoutIdMs) {
    return log != nullptr && log->created_at <= lastWithoutIdMs;
}

// The board's item texts with a count: digits, one blank, then the model's name.
const Regex& ItemPattern() {
    // Built once, on first use. "3 Torch" gives quantity "3" and name "Torch"; a text without
    // digits and a blank, such as "Torch", does not match, and AddItem then takes all of it as a
    // model name.
    static const Regex pattern("(?<quantity>\\d+) (?<name>.+)");
    return pattern;
}

// The first pack in component order counts; a second one on the same template would be passed
// over.
const EquipmentPack* PackOf(const ModelTemplate& modelTemplate) {
    for (const auto& component : modelTemplate.tree.components) {
        if (const auto* pack = dynamic_cast<const EquipmentPack*>(component.get())) {
            return pack;
        }
    }
    return nullptr;
}

// A template without a class of its own is judged as the plain class, so callers can read the
// class's flags without a null check.
const EntityClass& ClassOf(const ModelTemplate& modelTemplate) {
    return modelTemplate.entityClass ? *modelTemplate.entityClass : EntityClasses::Plain();
}

// An exact match of the class, not of its bases: a template whose class derives from the wanted
// type does not pass. A class that has no type matches nothing.
bool IsA(const ModelTemplate& modelTemplate, const std::type_info& type) {
    const EntityClass& entityClass = ClassOf(modelTemplate);
    return entityClass.type && *entityClass.type == type;
}

bool WorldTile(const ModelTemplate& modelTemplate) {
    return IsA(modelTemplate, typeid(WorldMapPiece));
}

// The class's own name, without its namespace.
std::string ClassName(const std::type_info& type) {
    // The demangler hands back a malloc'd buffer, which is why it is released with free; freeing
    // the null it gives on failure does nothing, and the mangled name is then used. For
    // "talemoot::Character" the last colons start at 8, so the name is cut from 10 and "Character"
    // remains.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Keeps the order of the input and, unlike IsA, also takes objects of derived classes.
template <typename T> std::vector<T*> OfClass(const std::vector<Entity*>& entities) {
    std::vector<T*> found;
    for (Entity* entity : entities) {
        if (auto* typed = dynamic_cast<T*>(entity)) {
            found.push_back(typed);
        }
    }
    return found;
}

// A creature's look may have a token, its node "token", made for one square: it is scaled to
// cover the creature's footprint.
void FitToken(Entity& entity) {
    // Runs after a record's properties are applied, because these may change the size. A 2 by 3
    // creature gets scale 3, and the floor of 1 keeps a zero size from making the token vanish.
    // The qualified call asks for the scene nodes rather than for the entities this one holds.
    const Character* creature = entity.AsCharacter();
    if (!creature) {
        return;
    }
    const engine::Vector2Int size = creature->ActualSize();
    for (engine::SceneObject* part : entity.engine::SceneObject::Children()) {
        if (part->Name() == "token") {
            part->transform.scale = static_cast<float>(std::max({size.x, size.y, 1}));
        }
    }
}

// Whether the footprint squares' range stays inside the int range.
bool FitsInt(int64_t from, int64_t length) {
    // The last square is from + length - 1: starting at 2147483647, a length of 1 fits and a
    // length of 2 does not. The sum is made in 64 bits, so it cannot wrap before it is compared.
    return from >= std::numeric_limits<int32_t>::min() &&
           from + length - 1 <= std::numeric_limits<int32_t>::max();
}

// The order of the grid's squares: by x, then y.
bool BySquare(engine::Vector2Int a, engine::Vector2Int b) {
    // RetakeTiles searches tilePlacements by halves with this order, so the list has to be sorted
    // by the very same comparison.
    return Square(a) < Square(b);
}

// Taking away a tile inside the bounds cannot move them, only one on their border can. With
// corners (0,0) and (4,4), square (0,2) is on the edge and (2,2) is not.
template <typename Corners> bool OnEdge(engine::Vector2Int square, const Corners& corners) {
    return square.x == corners.low.x || square.x == corners.high.x || square.y == corners.low.y ||
           square.y == corners.high.y;
}

} // namespace

// Names are keyed in lower case, so "Orc" and "orc" are one model and the later template wins. An
// empty name is warned about but still stored, under the empty key.
void ModelManager::AddTemplate(std::shared_ptr<const ModelTemplate> modelTemplate) {
    if (modelTemplate->model.empty()) {
        GetScene().GetLog().Warning("empty string as model name detected: " + modelTemplate->defaultName);
    }
    const std::string model = UnicodeCase::Lower(modelTemplate->model);
    if (auto& kept = templates[model]) {
        // Must come before kept is overwritten, since the old pointer is what is looked for in the
        // list. The replacement takes the old template's position, so the order of the model lists
        // does not shift.
        std::ranges::replace(templateOrder, kept, modelTemplate);
        kept = std::move(modelTemplate);
        return;
    }
    templateOrder.push_back(modelTemplate);
    templates[model] = std::move(modelTemplate);
}

// Adds in catalogue order, so of two models with the same name the last one is kept, at the first
// one's position.
void ModelManager::AddTemplates(const ModelCatalogue& catalogue) {
    for (const auto& modelTemplate : catalogue.models) {
        AddTemplate(modelTemplate);
    }
}

// The pointer is borrowed from the table: adding another template under the same name may end the
// old one's life, so it should not be held across AddTemplate.
const ModelTemplate* ModelManager::GetTemplate(std::string_view model) const {
    const auto found = templates.find(UnicodeCase::Lower(model));
    return found == templates.end() ? nullptr : found->second.get();
}

// A template that makes tiles counts as missing here, so asking to place one as an entity leads to
// the default entity, just as an unknown name does.
const ModelTemplate* ModelManager::EntityTemplate(std::string_view model) const {
    const ModelTemplate* found = GetTemplate(model);
    return found && !found->MakesTiles() ? found : nullptr;
}

// Compares the templates themselves, not their names, so the case of a deprecated name does not
// matter and a name without a template matches nothing.
bool ModelManager::Deprecated(const ModelTemplate& modelTemplate) const {
    return std::ranges::any_of(deprecatedModels, [&](const std::string& deprecated) {
        return GetTemplate(deprecated) == &modelTemplate;
    });
}

// With world set, just the world map's entities are offered; otherwise everything but those and
// the player characters, which PlayerCharacterModels lists. Tiles and deprecated models are left
// out either way.
std::vector<const ModelTemplate*> ModelManager::PlaceableModels(bool world) const {
    std::vector<const ModelTemplate*> placeable;
    for (const auto& each : templateOrder) {
        const bool worldThing = IsA(*each, typeid(WorldMapEntity));
        const bool offered = world ? worldThing : !worldThing && !IsA(*each, typeid(PlayerCharacter));
        if (offered && each->placeable && !ClassOf(*each).tile && !Deprecated(*each)) {
            placeable.push_back(each.get());
        }
    }
    return placeable;
}

// World tiles and ordinary tiles never mix: a tile template is listed for exactly one of the two
// values of world.
std::vector<const ModelTemplate*> ModelManager::MapTemplates(bool world) const {
    std::vector<const ModelTemplate*> tiles;
    for (const auto& each : templateOrder) {
        if (ClassOf(*each).tile && WorldTile(*each) == world && !Deprecated(*each)) {
            tiles.push_back(each.get());
        }
    }
    return tiles;
}

// Unlike PlaceableModels, this does not ask whether the template is placeable.
std::vector<const ModelTemplate*> ModelManager::PlayerCharacterModels() const {
    std::vector<const ModelTemplate*> characters;
    for (const auto& each : templateOrder) {
        if (IsA(*each, typeid(PlayerCharacter)) && !Deprecated(*each)) {
            characters.push_back(each.get());
        }
    }
    return characters;
}

// The unfiltered list, deprecated models and tiles included, in the order they were first added.
std::vector<const ModelTemplate*> ModelManager::AllTemplates() const {
    std::vector<const ModelTemplate*> all;
    all.reserve(templateOrder.size());
    for (const auto& each : templateOrder) {
        all.push_back(each.get());
    }
    return all;
}

std::vector<const ModelTemplate*> ModelManager::ChangableModels() const {
    std::vector<const ModelTemplate*> changable;
    for (const auto& modelTemplate : templateOrder) {
        if (ClassOf(*modelTemplate).canChangeModel && !Deprecated(*modelTemplate)) {
            changable.push_back(modelTemplate.get());
        }
    }
    return changable;
}

// An id is spent as soon as it is handed out, not when its entity appears: PlaceChange may ask for
// several ids before any of their records is processed, and the entity table alone could not show
// a repeat among those.
std::string ModelManager::GetNewId() const {
    std::string id;
    do {
        id = NumberText::Format(Rand::R(100000000, 999999999));
    } while (GetEntity(id) || usedIds.contains(id));
    usedIds.insert(id);
    return id;
}

Entity* ModelManager::GetEntity(std::string_view id) const {
    const auto found = entitiesById.find(id);
    return found == entitiesById.end() ? nullptr : found->second;
}

// The cached list is reused while neither the change counter nor the table's size has moved. The
// size is part of the key to catch entities put straight into the table, which do not raise the
// counter. The caller gets a copy, so it may place or delete entities while walking it.
std::vector<Entity*> ModelManager::All() const {
    const std::pair<std::uint64_t, std::size_t> now{tableChanges, entitiesById.size()};
    if (allBuiltFor == now) {
        return allInOrder;
    }
    // Entities put straight into the table, never registered here, come last, by id.
    struct Placed {
        std::uint64_t order;
        std::string_view id;
        Entity* entity;
    };
    std::vector<Placed> ordered;
    ordered.reserve(entitiesById.size());
    for (const auto& [id, entity] : entitiesById) {
        // The largest value sorts behind every real order number. With registrations 5 and 2 and
        // one entity that has none, the list runs 2, 5, then the unregistered one.
        const auto found = registrations.find(entity);
        ordered.push_back({found == registrations.end() ? UINT64_MAX : found->second.order, id, entity});
    }
    std::ranges::sort(ordered, [](const Placed& a, const Placed& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    allInOrder.clear();
    allInOrder.reserve(ordered.size());
    for (const Placed& entry : ordered) {
        allInOrder.push_back(entry.entity);
    }
    allBuiltFor = now;
    return allInOrder;
}

// The id must already be set, as it is the table's key, and must be free: an entity already under
// that id would lose its row. Prep and ProcessPlace check this first. Registering the same entity
// again gives it a new order number and so moves it to the end of All.
void ModelManager::Register(Entity& entity, const ChangeData& record) {
    TableChanged();
    entitiesById[entity.id] = &entity;
    registrations[&entity] = Registration{++registered, ++revisions};
    // Comes after the registration is made, so that Apply finds it and merely raises the revision.
    if (!record.GetProperties().empty()) {
        Apply(entity, record);
    }
}

ChangeData ModelManager::Save(const Entity& entity) const {
    // The registry holds the entity itself, which saves its own state.
    if (Entity* kept = GetEntity(entity.id); kept == &entity) {
        return kept->Save();
    }
    // An entity that is not the one held under its id yields a record with nothing but that id.
    ChangeData record;
    record.Set("entity_id", entity.id, true);
    return record;
}

// Zero stands for an entity without a registration. One counter serves all entities, so a revision
// tells whether this entity has changed since it was last looked at, not how many times.
std::uint64_t ModelManager::Revision(const Entity& entity) const {
    const auto found = registrations.find(&entity);
    return found == registrations.end() ? 0 : found->second.revision;
}

// Makes and registers an entity but leaves the rest of the record unapplied and runs no change
// event; ProcessPlace does both.
Entity* ModelManager::Prep(const ChangeData& record) {
    const auto id = record.Get("entity_id");
    if (!id) {
        ErrorLogger::Log("entity_id was not specified");
        return nullptr;
    }
    // The original model takes precedence, so a record that has both names starts from the
    // original one.
    auto model = record.Get("original_model");
    if (!model) {
        model = record.Get("model");
    }
    if (!model) {
        ErrorLogger::Log("model was not specified");
        return nullptr;
    }
    if (GetEntity(*id)) {
        ErrorLogger::Log("Entity " + *id + " already exists.");
        return nullptr;
    }
    Entity* entity = Make(*id, *model);
    if (entity) {
        Register(*entity);
    }
    return entity;
}

// A record without id or model, or with an id already in use, is reported and changes nothing. The
// event runs last, so listeners find the entity in the table with its properties applied.
void ModelManager::ProcessPlace(const ChangeData& record) {
    const auto id = record.Get("entity_id");
    if (!id) {
        ErrorLogger::Log("entity_id was not specified");
        return;
    }
    const auto model = record.Get("model");
    if (!model) {
        ErrorLogger::Log("model was not specified");
        return;
    }
    if (GetEntity(*id)) {
        ErrorLogger::Log("Entity " + *id + " already exists.");
        return;
    }
    Entity* entity = Make(*id, *model);
    if (!entity) {
        return;
    }
    Register(*entity, record);
    if (CameraManager* cameras = CameraManager::instance; cameras && dynamic_cast<PlayerCharacter*>(entity)) {
        cameras->FocusOn(cameras->mainCamera, *entity, false);
    }
    onEntityChange.Run(*id);
}

// Looks up the entity, swaps its model if the record asks for another, then applies the properties
// and tells the listeners. A record that is refused or out of scope runs no event.
void ModelManager::ProcessModify(const ChangeData& record, const Log* log, ModifyScope scope) {
    const ChangeData::Prop* idProp = record.GetProp("entity_id");
    // An id that is present but has no value is treated like one that is absent; both pass
    // silently in old logs and are reported otherwise.
    if (!idProp || !idProp->value) {
        if (!IdMayBeMissing(log, lastModifyWithoutIdMs)) {
            ErrorLogger::Log("entity_id not found in modify change");
        }
        return;
    }
    const std::string* id = &*idProp->value;
    Entity* entity = GetEntity(*id);
    if (!entity) {
        ErrorLogger::Log("Entity could not be found: " + *id);
        return;
    }
    // The two narrower scopes split the entities cleanly: any one entity is either a creature or
    // not, so running the same records once with each scope touches it once.
    if (scope != ModifyScope::all) {
        const bool creature = entity->AsCharacter() != nullptr;
        if ((scope == ModifyScope::allButCreatures && creature) ||
            (scope == ModifyScope::creaturesOnly && !creature)) {
            return;
        }
    }
    // The swap comes first so that the properties land on the new object; after it the old pointer
    // must not be used. If the swap fails, the entity keeps its model and still receives the rest
    // of the record. Names are compared as written, so a change of letter case also swaps.
    if (const auto model = record.Get("model"); model && *model != entity->model) {
        if (Entity* swapped = SwapModel(*entity, *model)) {
            entity = swapped;
        }
    }
    Apply(*entity, record);
    onEntityChange.Run(*id);
}

// Listeners are handed just the id, since the entity has gone by then. They are called even when
// no entity had that id; DeleteEntity just logs that case.
void ModelManager::ProcessDelete(const Log* log, const ChangeData& record) {
    const auto id = record.Get("entity_id");
    if (!id) {
        if (!IdMayBeMissing(log, lastDeleteWithoutIdMs)) {
            ErrorLogger::Log("entity_id not found in delete change");
        }
        return;
    }
    DeleteEntity(*id);
    onEntityChange.Run(*id);
    onEntityDestroyed.Run(*id);
}

// Deletes the entity together with everything it holds, at any depth.
void ModelManager::DeleteEntity(const std::string& id) {
    Entity* entity = GetEntity(id);
    if (!entity) {
        GetScene().GetLog().Log("entity not found for deletion: " + id);
        return;
    }
    MapUpdated();
    // Taken out of its holder first, so that a holder that stays does not keep it among its
    // contents.
    entity->SetParent(nullptr);
    // A work list, not recursion: contents may nest deeper than the stack goes, and a loop of
    // holders that got in anyhow is walked once.
    std::vector<Entity*> gone{entity};
    // Stops repeats while the list is gathered, and later tells a holder that is going from one
    // that stays.
    std::unordered_set<const Entity*> seen{entity};
    // Goes by index because the list grows while it is walked, which could invalidate iterators. A
    // chest holding a bag holding a gem gives chest, bag, gem, so holders go before their
    // contents.
    for (std::size_t next = 0; next < gone.size(); ++next) {
        for (Entity* child : gone[next]->Children()) {
            if (seen.insert(child).second) {
                gone.push_back(child);
            }
        }
    }
    for (Entity* each : gone) {
        // A peer's delete may come without the records that end the effects.
        if (EffectManager::instance) {
            EffectManager::instance->EntityDeleted(*each);
        }
        ForgetPointersTo(*each);
        // Unselecting puts a thing back where it was when selected, which may be a holder that
        // stays: it leaves that holder again before it goes.
        if (each->Parent() != nullptr && !seen.contains(each->Parent())) {
            each->SetParent(nullptr);
        }
        // Last of the steps that need a whole entity. The id is still read afterwards to erase the
        // table's row, so Destroy has to leave it readable.
        each->Destroy();
        registrations.erase(each);
        entitiesById.erase(each->id);
        TableChanged();
    }
}

// Has to run before the object is destroyed, as Clear and DeleteEntity do. Unselecting may give
// the entity a parent again, which is why DeleteEntity looks at the parent afterwards. Without a
// PlayManager there is nothing to let go of.
void ModelManager::ForgetPointersTo(Entity& entity) {
    // The one place the open game lets go of a deleted entity before its object goes.
    if (PlayManager* play = PlayManager::instance) {
        if (play->selectedEntity == &entity) {
            play->Unselect();
        }
        play->EntityDestroyed(entity);
    }
}

// Writes a record and changes no entity. The record is for the outermost holder, not the item: a
// ring in a bag carried by a hero gives a change to the hero whose "unequip" is the ring's id.
// Without a character at the top it is reported and nothing is added.
void ModelManager::UnequipChanges(const Equipment& equipment, std::vector<ChangeData>& changes) const {
    const Entity* top = equipment.Parent() ? equipment.TopParent() : nullptr;
    if (!dynamic_cast<const Character*>(top)) {
        ErrorLogger::Log(equipment.Name() + " equipped to a non-character: " + (top ? top->Name() : ""));
        return;
    }
    ChangeData change = top->ModifyChange();
    change.Set("unequip", equipment.id);
    changes.push_back(std::move(change));
}

// Appends a place record, followed by those of a pack's contents, and places nothing itself. The
// reference returned points into changes and holds until that vector next grows, so use it at
// once, as AddItem does.
ChangeData& ModelManager::PlaceChange(const std::string& model, const std::optional<std::string>& parentId,
                                      std::vector<ChangeData>& changes) {
    const ModelTemplate* found = EntityTemplate(model);
    // The stand-in takes the missing model's place, not its hit points.
    const int32_t hp = found && found->hpMax ? *found->hpMax : 1;
    std::string placed = model;
    if (!found) {
        ErrorLogger::Log("model not found: " + model);
        // If the default entity is missing too, the record is still written, with the name that
        // was asked for.
        if (const ModelTemplate* fallback = EntityTemplate(defaultEntity)) {
            found = fallback;
            placed = defaultEntity;
        }
    }
    const std::string id = GetNewId();
    ChangeData record;
    record.Set("type", "place");
    record.Set("model", placed);
    record.Set("entity_id", id);
    record.Set("hp", hp);
    // A held thing is located by its holder, one without a holder by the visible map; a record has
    // one of the two keys, not both. With no visible map the map id is empty.
    if (parentId) {
        record.Set("parent_id", *parentId);
    } else {
        const MapManager* maps = MapManager::instance;
        record.Set("map_id", maps && maps->visibleMap ? std::string_view(maps->visibleMap->id) : "");
    }
    // An index rather than a reference is kept, because adding the contents appends to the same
    // vector and may move its elements.
    const std::size_t index = changes.size();
    changes.push_back(std::move(record));
    if (const EquipmentPack* pack = found ? PackOf(*found) : nullptr) {
        // Counts the packs being opened at this moment, so a pack that leads back to itself ends
        // after maxPackDepth levels instead of using up the stack. The pack at the limit is still
        // placed, just without its contents.
        if (packDepth >= maxPackDepth) {
            ErrorLogger::Log("pack contents nested too deep, not placed: " + placed);
        } else {
            ++packDepth;
            pack->AddContents(found->container.value_or(false), id, changes);
            --packDepth;
        }
    }
    return changes[index];
}

// "3 Torch" becomes one place record for "Torch" with count 3, not three records. A text without a
// count gives a record with no "count" at all.
void ModelManager::AddItem(std::string_view itemString, const std::optional<std::string>& parentId,
                           std::vector<ChangeData>& changes) {
    const Regex& pattern = ItemPattern();
    const auto match = pattern.Search(itemString);
    if (!match) {
        PlaceChange(std::string(itemString), parentId, changes);
        return;
    }
    // Digits that do not parse as an int give no value, and the count is then 0.
    const std::optional<int32_t> quantity = NumberText::ParseInt((*match)[pattern.GroupNumber("quantity")]);
    PlaceChange((*match)[pattern.GroupNumber("name")], parentId, changes).Set("count", quantity.value_or(0));
}

// Empties the board but leaves the templates and the spent ids, so an id handed out earlier is not
// handed out again.
void ModelManager::Clear() {
    // By id, whatever order the table keeps.
    std::vector<std::pair<std::string_view, Entity*>> byId(entitiesById.begin(), entitiesById.end());
    std::ranges::sort(byId, {}, &std::pair<std::string_view, Entity*>::first);
    for (const auto& [id, entity] : byId) {
        // The pairs hold views of the ids, not copies, so the table is emptied after this loop and
        // not during it.
        ForgetPointersTo(*entity);
        entity->Destroy();
    }
    entitiesById.clear();
    registrations.clear();
    TableChanged();
    entitiesMap.clear();
    tileBounds.reset();
    // Makes the next RefreshMap take the full rebuild, where PlaceTiles also empties the two
    // placement lists.
    tilesFrom = nullptr;
    ++mapRevision;
    MapUpdated();
}

// Taking typeid of the reference gives the object's real class, so the text reads like "expected
// Orc - 123456789 to be a PlayerCharacter but was Character".
void ModelManager::ReportWrongClass(const Entity& entity, std::string_view id, const std::type_info& wanted) {
    ErrorLogger::Log("expected " + entity.Name() + " - " + std::string(id) + " to be a " + ClassName(wanted) +
                     " but was " + ClassName(typeid(entity)));
}

// Player characters and other derived classes are included, in the order of All.
std::vector<Character*> ModelManager::AllCreatures() const {
    return OfClass<Character>(All());
}

// Together with Enemies this splits AllCreatures: a creature is in exactly one of the two.
std::vector<Character*> ModelManager::Friendlies() const {
    return CreaturesWhere([](const Character& each) { return each.friendly; });
}

std::vector<Character*> ModelManager::Enemies() const {
    return CreaturesWhere([](const Character& each) { return !each.friendly; });
}

std::vector<PlayerCharacter*> ModelManager::PlayerCharacters() const {
    return OfClass<PlayerCharacter>(All());
}

// Goes by whether a player is set, not by class, so it can differ from PlayerCharacters.
std::vector<Character*> ModelManager::CharactersOwnedByPlayers() const {
    return CreaturesWhere([](const Character& each) { return each.player.has_value(); });
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything.
std::vector<Character*> ModelManager::CreaturesWhere(bool (*keep)(const Character&)) const {
    std::vector<Character*> creatures = AllCreatures();
    std::erase_if(creatures, [keep](const Character* each) { return !keep(*each); });
    return creatures;
}

// Things without a holder must be on the given map and overlap the area; what they hold is added
// without either test. The qualified call uses the base version of Overlaps whatever the entity's
// class.
std::vector<Entity*> ModelManager::EntitiesInArea(const engine::RectInt& rect, std::string_view mapId) const {
    std::vector<Entity*> found;
    for (Entity* entity : All()) {
        if (!entity->Parent() && entity->mapId.Get() == mapId && entity->GenericEntity::Overlaps(rect)) {
            found.push_back(entity);
        }
    }
    // Their contents at any depth, by a work list: nesting may be deeper than the stack goes.
    std::unordered_set<const Entity*> seen(found.begin(), found.end());
    // The list grows as it is walked, hence the index; contents therefore follow all the things
    // that stand on the map themselves.
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (Entity* child : found[next]->Children()) {
            if (seen.insert(child).second) {
                found.push_back(child);
            }
        }
    }
    return found;
}

// Scans every entity and compares names exactly, so case matters.
bool ModelManager::NameTaken(std::string_view entityName) const {
    return std::ranges::any_of(entitiesById,
                               [&](const auto& entry) { return entry.second->Name() == entityName; });
}

// With "Orc" and "Orc 2" taken the answer is "Orc 3"; if "Orc 2" is free again, it is reused. The
// name is not reserved: a second call gives the same answer until an entity bears it.
std::string ModelManager::UniqueName(const std::string& baseName) const {
    if (!NameTaken(baseName)) {
        return baseName;
    }
    // One name per entity at most is taken, so a free one comes before the count runs past it.
    for (std::size_t n = 2;; ++n) {
        std::string candidate = baseName + " " + NumberText::Format(static_cast<int64_t>(n));
        if (!NameTaken(candidate)) {
            return candidate;
        }
    }
}

// Picks the cheapest repair that fits: retake just the changed tiles, move just the changed
// entities, or rebuild. Does nothing while the grid is not marked stale.
void ModelManager::RefreshMap() {
    if (!mapStale) {
        return;
    }
    mapStale = false;
    const MapManager* maps = MapManager::instance;
    // Worked out before anything is altered, so that it can be compared with what the grid holds
    // now.
    std::vector<Placement> standing = EntitySquares(maps);
    const bool tilesKept = maps && maps == tilesFrom;
    const bool tilesChanged = tilesKept && maps->PiecesRevision() != tilesAt;
    // RetakeTiles runs only if the same map's tiles have changed. When it succeeds the entities
    // are still on the grid and are compared next; when it refuses, the whole grid is built anew.
    if (!tilesKept || (tilesChanged && !RetakeTiles(*maps))) {
        PlaceTiles(maps);
        PutEntitiesOn(std::move(standing));
    } else if (standing != entityPlacements) {
        // MoveEntities takes the list over only when it succeeds, so after a refusal it is still
        // whole for PutEntitiesOn.
        if (!MoveEntities(standing)) {
            TakeEntitiesOff();
            PutEntitiesOn(std::move(standing));
        }
    } else if (!tilesChanged) {
        // Nothing moved: the grid is as it was.
        return;
    }
    // Reached only when tiles or entities were redone, so an unchanged number means an unchanged
    // grid.
    ++mapRevision;
}

// Wipes the entities off the grid along with the tiles, so the caller has to put them back with
// PutEntitiesOn. With no map the grid stays empty and has no bounds.
void ModelManager::PlaceTiles(const MapManager* maps) {
    entitiesMap.clear();
    tileBounds.reset();
    tilePlacements.clear();
    entityPlacements.clear();
    tilesFrom = maps;
    tilesAt = maps ? maps->PiecesRevision() : 0;
    ++tilesRevision;
    tileChanges.Reset(tilesRevision);
    tilesInOrder = true;
    if (!maps) {
        return;
    }
    for (MapPiece* piece : maps->CurrentPieces()) {
        const engine::Vector2Int square = piece->PositionInt();
        entitiesMap[square].push_back(piece);
        // Stays true only while each square sorts strictly after the one before: (0,0), (0,1),
        // (1,0) keeps it, while (1,0), (0,1), or one square twice, clears it. RetakeTiles depends
        // on this for its search.
        tilesInOrder =
            tilesInOrder && (tilePlacements.empty() || BySquare(tilePlacements.back().square, square));
        tilePlacements.push_back({square, piece});
    }
    FindTileCorners();
}

// Starts from reversed extremes, so the minimum stays above the maximum when there are no tiles
// and the bounds are left unset. Tiles at (2,5) and (4,1) give corners (2,1) and (4,5), which need
// not hold tiles themselves.
void ModelManager::FindTileCorners() {
    tileBounds.reset();
    int32_t xMin = std::numeric_limits<int32_t>::max();
    int32_t yMin = std::numeric_limits<int32_t>::max();
    int32_t xMax = std::numeric_limits<int32_t>::min();
    int32_t yMax = std::numeric_limits<int32_t>::min();
    for (const Placement& each : tilePlacements) {
        xMin = std::min(xMin, each.square.x);
        yMin = std::min(yMin, each.square.y);
        xMax = std::max(xMax, each.square.x);
        yMax = std::max(yMax, each.square.y);
    }
    if (xMin <= xMax) {
        tileBounds = Corners{{xMin, yMin}, {xMax, yMax}};
    }
}

// Redoes just the squares whose tiles changed. Returning false happens before anything is touched
// and sends RefreshMap to the full rebuild.
bool ModelManager::RetakeTiles(const MapManager& maps) {
    const auto changed = tilesInOrder ? maps.PiecesChangedSince(tilesAt) : std::nullopt;
    // A piece filed under one square but standing on another would be noted at the wrong place, so
    // such a map is not patched.
    if (!changed || std::ranges::any_of(*changed, [&](engine::Vector2Int square) {
            const MapPiece* piece = maps.Get(Square(square));
            return piece && piece->PositionInt() != square;
        })) {
        return false;
    }
    bool shrunk = false;
    for (const engine::Vector2Int square : *changed) {
        MapPiece* piece = maps.Get(Square(square));
        // Finds this square's old tiles. When there were none the range is empty, but it still
        // marks where a new tile belongs in the sorted list.
        const auto [first, last] =
            std::ranges::equal_range(tilePlacements, square, BySquare, &Placement::square);
        const auto before = static_cast<std::size_t>(last - first);
        // A square's tiles come before the entities on it.
        Occupants& occupants = entitiesMap[square];
        occupants.erase(occupants.begin(),
                        occupants.begin() + static_cast<std::ptrdiff_t>(std::min(before, occupants.size())));
        if (piece) {
            // Added last and then rotated to the front, so [orc, tile] becomes [tile, orc] and the
            // entities keep their order behind it.
            occupants.push_back(piece);
            std::rotate(occupants.begin(), occupants.end() - 1, occupants.end());
        }
        if (occupants.empty()) {
            entitiesMap.erase(square);
        }
        // One tile for one tile is replaced in place; otherwise the old ones go and the new one is
        // inserted at the same position. Both ways leave the list sorted for the next search.
        if (piece && before == 1) {
            first->thing = piece;
        } else {
            const auto at = tilePlacements.erase(first, last);
            if (piece) {
                tilePlacements.insert(at, Placement{square, piece});
            }
        }
        // A tile that is present can only widen the bounds: with corners (0,0) and (9,4), one at
        // (10,2) moves the high corner to (10,4).
        if (piece && tileBounds) {
            tileBounds->low = {std::min(tileBounds->low.x, square.x), std::min(tileBounds->low.y, square.y)};
            tileBounds->high = {std::max(tileBounds->high.x, square.x),
                                std::max(tileBounds->high.y, square.y)};
        } else if (piece || (before > 0 && (!tileBounds || OnEdge(square, *tileBounds)))) {
            // The first tile, or one taken from the edge, moves the corners: they are found again.
            shrunk = true;
        }
    }
    if (shrunk) {
        FindTileCorners();
    }
    tilesAt = maps.PiecesRevision();
    // One revision covers the whole batch and is raised before the squares are noted, so that they
    // are all noted under the new number.
    ++tilesRevision;
    for (const engine::Vector2Int square : *changed) {
        tileChanges.Note(tilesRevision, square);
    }
    return true;
}

// Takes one occupant off per placement, so an entity over four squares is removed four times. What
// matters is the number per square, not which entity comes off first.
void ModelManager::TakeEntitiesOff() {
    // Each placement put its entity last on its square, after the tiles.
    for (const Placement& each : entityPlacements) {
        const auto found = entitiesMap.find(each.square);
        if (found == entitiesMap.end() || found->second.empty()) {
            continue;
        }
        found->second.pop_back();
        if (found->second.empty()) {
            entitiesMap.erase(found);
        }
    }
    entityPlacements.clear();
}

// Patches the squares where the old and new lists differ. It gives up, with the grid untouched,
// when the lists differ in length or too many squares changed.
bool ModelManager::MoveEntities(std::vector<Placement>& standing) {
    if (standing.size() != entityPlacements.size()) {
        return false;
    }
    // A square none of whose placements changed holds the same entities in the same order.
    std::vector<engine::Vector2Int> changed;
    const auto note = [&changed](engine::Vector2Int square) {
        if (std::ranges::find(changed, square) == changed.end()) {
            changed.push_back(square);
        }
    };
    constexpr std::size_t fewSquares = 16;
    for (std::size_t i = 0; i < standing.size() && changed.size() <= fewSquares; ++i) {
        if (standing[i] != entityPlacements[i]) {
            // Both the square left and the square entered need redoing: a single-square entity
            // going from (1,1) to (2,1) notes exactly those two.
            note(entityPlacements[i].square);
            note(standing[i].square);
        }
    }
    // The loop stops once the limit is passed, so the linear search in note stays short; beyond it
    // RefreshMap puts all entities on again.
    if (changed.size() > fewSquares) {
        return false;
    }
    for (const engine::Vector2Int square : changed) {
        Occupants& occupants = entitiesMap[square];
        // Cuts the old entities off the end and leaves the tiles in front; the new ones are then
        // added in list order, just as PutEntitiesOn would add them.
        const auto before =
            static_cast<std::size_t>(std::ranges::count(entityPlacements, square, &Placement::square));
        occupants.resize(occupants.size() - std::min(before, occupants.size()));
        for (const Placement& each : standing) {
            if (each.square == square) {
                occupants.push_back(each.thing);
            }
        }
        if (occupants.empty()) {
            entitiesMap.erase(square);
        }
    }
    entityPlacements = std::move(standing);
    return true;
}

// Lists a square for every entity standing on the shown map, in the order of All, then by x and y.
// Held entities are left out, and with no shown map the list is empty. As a side effect it renews
// entityFootprints, even if the grid then turns out unchanged.
std::vector<ModelManager::Placement> ModelManager::EntitySquares(const MapManager* maps) {
    std::vector<Placement> standing;
    standing.reserve(entityPlacements.size());
    entityFootprints.clear();
    const std::string* shownId = maps && maps->visibleMap ? &maps->visibleMap->id : nullptr;
    for (Entity* entity : All()) {
        if (entity->Parent() || !shownId || entity->mapId != *shownId) {
            continue;
        }
        const engine::RectInt rect = entity->RectInt();
        entityFootprints.push_back({entity, rect});
        // Counts in 64 bits, since the far side may pass the int range; squares out there are
        // skipped. A 2 by 2 entity at (3,4) gives (3,4), (3,5), (4,4) and (4,5).
        for (int64_t x = rect.x; x < int64_t{rect.x} + rect.width; ++x) {
            for (int64_t y = rect.y; y < int64_t{rect.y} + rect.height; ++y) {
                if (FitsInt(x, 1) && FitsInt(y, 1)) {
                    standing.push_back({{static_cast<int32_t>(x), static_cast<int32_t>(y)}, entity});
                }
            }
        }
    }
    return standing;
}

// Expects a grid without entities; any still on it would be there twice. Adding at the end keeps
// the tiles first.
void ModelManager::PutEntitiesOn(std::vector<Placement> standing) {
    entityPlacements = std::move(standing);
    for (const Placement& each : entityPlacements) {
        entitiesMap[each.square].push_back(each.thing);
    }
}

// Refreshes before it looks. The reference points into the grid, or at a shared empty list, so do
// not keep it past the next change to the grid.
const ModelManager::Occupants& ModelManager::GetMapSquare(engine::Vector2Int square) {
    RefreshMap();
    return GetMapSquareRaw(square);
}

const ModelManager::Occupants& ModelManager::GetMapSquareRaw(engine::Vector2Int square) {
    // A look at an empty or off-map square adds nothing to the grid.
    static const Occupants none;
    const auto found = entitiesMap.find(square);
    return found == entitiesMap.end() ? none : found->second;
}

// Gives the first entity in the square's order; things that are not entities are passed over. With
// a null thing nothing is left out.
Entity* ModelManager::OtherEntityAt(engine::Vector2Int square, const GenericEntity* thing) {
    for (GenericEntity* each : GetMapSquare(square)) {
        if (each != thing) {
            if (auto* entity = dynamic_cast<Entity*>(each)) {
                return entity;
            }
        }
    }
    return nullptr;
}

// Every square of the footprint needs a tile, must not be excluded, and must hold nothing that
// obstructs. A width of zero or less needs no square and counts as free.
bool ModelManager::IsSpotFree(engine::Vector2Int spot, engine::Vector2Int size,
                              const GenericEntity* forEntity, const SquareSet* excluded,
                              bool completelyFree) const {
    if (size.x <= 0) {
        return true;
    }
    if (!FitsInt(spot.x, size.x) || !FitsInt(spot.y, size.y)) {
        return false;
    }
    for (int32_t x = spot.x; x - spot.x < size.x; ++x) {
        for (int32_t y = spot.y; y - spot.y < size.y; ++y) {
            const engine::Vector2Int square{x, y};
            const auto found = entitiesMap.find(square);
            if (found == entitiesMap.end() || found->second.empty() ||
                (excluded && excluded->contains(square))) {
                return false;
            }
            bool tile = false;
            for (const GenericEntity* thing : found->second) {
                const bool isTile = dynamic_cast<const MapPiece*>(thing) != nullptr;
                // Noted before the check for forEntity, so a tile counts even if it is the very
                // thing being asked for.
                tile = tile || isTile;
                if (thing == forEntity) {
                    continue;
                }
                // The stricter mode refuses any entity at all, even one that does not obstruct.
                if (completelyFree && !isTile) {
                    return false;
                }
                // Applies to tiles as well, so a tile that obstructs closes its own square.
                if (thing->obstructionType == ObstructionType::character ||
                    thing->obstructionType == ObstructionType::obstruct) {
                    return false;
                }
            }
            if (!tile) {
                return false;
            }
        }
    }
    return true;
}

// Searches square rings around the wanted spot, nearest first, and within a ring by x and then y.
// Nothing is ignored as the mover, so an entity standing near still blocks its own square.
std::optional<engine::Vector2Int> ModelManager::FreeSpotNear(engine::Vector2Int near, engine::Vector2Int size,
                                                             int32_t maxDistance, const SquareSet* excluded,
                                                             bool completelyFree) const {
    // -1 asks for the map's largest dimension, or 0 without a map manager; any other negative
    // distance finds nothing.
    if (maxDistance == -1) {
        maxDistance = MapManager::instance ? MapManager::instance->maxMapDimension : 0;
    }
    if (maxDistance < 0 || !tileBounds) {
        return std::nullopt;
    }
    // A footprint's lower-left square holds a tile, so only the part of each ring over the
    // tiles' bounds is tried, and the rings end once they have passed the farthest tile. In
    // 64 bits: a ring may reach past the int range.
    const int64_t xMin = tileBounds->low.x;
    const int64_t yMin = tileBounds->low.y;
    const int64_t xMax = tileBounds->high.x;
    const int64_t yMax = tileBounds->high.y;
    const int64_t nx = near.x;
    const int64_t ny = near.y;
    // Rings that cannot touch the tiles are skipped. Near (0,0) with tiles from (3,1) to (8,4),
    // the first ring is 3 and the last is 8, unless maxDistance is smaller.
    const int64_t first = std::max({int64_t{0}, xMin - nx, nx - xMax, yMin - ny, ny - yMax});
    const int64_t last =
        std::min<int64_t>(maxDistance, std::max({nx - xMin, xMax - nx, ny - yMin, yMax - ny}));
    const auto freeAt = [&](int64_t x, int64_t y) {
        return IsSpotFree({static_cast<int32_t>(x), static_cast<int32_t>(y)}, size, nullptr, excluded,
                          completelyFree);
    };
    for (int64_t d = first; d <= last; ++d) {
        for (int64_t x = std::max(nx - d, xMin); x <= std::min(nx + d, xMax); ++x) {
            // The ring's two side columns are walked in full, the columns between them only at top
            // and bottom. For ring 2 around (0,0), x = -2 tries y from -2 to 2, while x = -1 tries
            // just -2 and 2. Ring 0 is a single side column, so its one square is tried once.
            if (x == nx - d || x == nx + d) {
                for (int64_t y = std::max(ny - d, yMin); y <= std::min(ny + d, yMax); ++y) {
                    if (freeAt(x, y)) {
                        return engine::Vector2Int{static_cast<int32_t>(x), static_cast<int32_t>(y)};
                    }
                }
                continue;
            }
            for (const int64_t y : {ny - d, ny + d}) {
                if (y >= yMin && y <= yMax && freeAt(x, y)) {
                    return engine::Vector2Int{static_cast<int32_t>(x), static_cast<int32_t>(y)};
                }
            }
        }
    }
    return std::nullopt;
}

// All or nothing: if one entity finds no spot, no spots are returned. Earlier entities get the
// nearer places.
std::optional<std::vector<std::pair<Entity*, engine::Vector2Int>>>
ModelManager::FindFreeSpots(const std::vector<Entity*>& entities, engine::Vector2Int near) const {
    SquareSet excluded;
    std::vector<std::pair<Entity*, engine::Vector2Int>> spots;
    for (Entity* entity : entities) {
        const engine::Vector2Int size = entity->ActualSize();
        const auto spot = FreeSpotNear(near, size, -1, &excluded, false);
        if (!spot) {
            return std::nullopt;
        }
        spots.emplace_back(entity, *spot);
        // Reserves the whole footprint, because the grid does not change between the searches and
        // the next entity would be given the same squares.
        for (int32_t x = 0; x < size.x; ++x) {
            for (int32_t y = 0; y < size.y; ++y) {
                excluded.insert({spot->x + x, spot->y + y});
            }
        }
    }
    return spots;
}

// Goes by the player whose view is shown; without a PlayManager or such a player the list is
// empty.
std::vector<Entity*> ModelManager::EntitiesForCurrentPlayer() const {
    std::vector<Entity*> owned;
    const PlayManager* play = PlayManager::instance;
    if (!play || !play->viewPlayer) {
        return owned;
    }
    for (Entity* entity : All()) {
        if (entity->player && *entity->player == *play->viewPlayer) {
            owned.push_back(entity);
        }
    }
    return owned;
}

// With several entities for one player, the first in the order of All is returned.
Entity* ModelManager::EntityForPlayer(const Player& player) const {
    for (Entity* entity : All()) {
        if (entity->player && *entity->player == player) {
            return entity;
        }
    }
    return nullptr;
}

// Leaves out the entity itself by identity and lets InRange decide on the rest.
std::vector<Entity*> ModelManager::EntitiesInRange(const Entity& ofEntity, int32_t range) const {
    std::vector<Entity*> near;
    for (Entity* entity : All()) {
        if (entity != &ofEntity && entity->InRange(ofEntity, range)) {
            near.push_back(entity);
        }
    }
    return near;
}

Entity* ModelManager::PlaceNew(const std::string& model) {
    const ModelTemplate* found = EntityTemplate(model);
    if (!found) {
        ErrorLogger::Log("model not found: " + model, false);
        found = EntityTemplate(defaultEntity);
    }
    if (!found) {
        return nullptr;
    }
    // The entity bears the name that was asked for even when the default template made it.
    // PlaceChange differs: it writes the default's name into the record.
    return &New(*found, model, nullptr);
}

// Sets the starting state of an entity that has no id yet and is not registered.
Entity& ModelManager::New(const ModelTemplate& modelTemplate, const std::string& model,
                          const EntityClass* asClass) {
    Entity& entity = modelTemplate.Make(GetScene(), asClass);
    if (modelsParent) {
        // The qualified call places the scene node under modelsParent and does not go through the
        // entity's own SetParent.
        entity.engine::SceneObject::SetParent(modelsParent);
    }
    entity.SetLayerRecursively("Entities");
    entity.model = model;
    // Starts at full hit points. Register applies the record afterwards, so these values come
    // before the record's.
    entity.hp = entity.HPMax();
    entity.newHp = entity.hp;
    if (const MapManager* maps = MapManager::instance; maps && maps->visibleMap) {
        entity.mapId = maps->visibleMap->id;
    }
    return entity;
}

// With a class given, the entity is made as that class from the named template; otherwise the
// template alone decides. The id is set here, but the caller still has to enter the entity in the
// table.
Entity* ModelManager::Make(const std::string& id, const std::string& model, const EntityClass* asClass) {
    Entity* entity = nullptr;
    if (asClass) {
        const ModelTemplate* found = EntityTemplate(model);
        if (!found) {
            ErrorLogger::Log("model not found: " + model, false);
            found = EntityTemplate(defaultEntity);
        }
        entity = found ? &New(*found, model, asClass) : nullptr;
    } else {
        entity = PlaceNew(model);
    }
    if (!entity) {
        ErrorLogger::Log("expected non null response placing model: " + model);
        return nullptr;
    }
    entity->id = id;
    return entity;
}

// Updates the properties, refits the token to the size that results, and then raises the revision.
void ModelManager::Apply(Entity& entity, const ChangeData& record) {
    entity.UpdateProperties(record);
    FitToken(entity);
    const auto found = registrations.find(&entity);
    if (found != registrations.end()) {
        found->second.revision = ++revisions;
    } else {
        // An entity without a registration gets one here, which moves it from the end of All to
        // its numbered place. The table's size does not show that, so TableChanged has to.
        registrations[&entity] = Registration{++registered, ++revisions};
        TableChanged();
    }
}

// Replaces the object behind an id while the id, the class and the place in All stay. Use the
// returned pointer afterwards, as the old object is destroyed; null means the swap failed and the
// old entity is untouched.
Entity* ModelManager::SwapModel(Entity& old, const std::string& model) {
    // The thing keeps its class; a class never added takes the new template's.
    Entity* fresh = Make(old.id, model, EntityClasses::Of(old));
    if (!fresh) {
        return nullptr;
    }
    GetScene().GetLog().Log("Changing model for: " + old.Name());
    fresh->OnModelChange(old);
    // Set again so that the new name stands whatever OnModelChange carried over from the old
    // entity.
    fresh->model = model;
    entitiesById[fresh->id] = fresh;
    // Moves the registration to the new pointer with its order and revision intact; making a new
    // one would send the entity to the end of the list.
    if (auto registration = registrations.extract(&old)) {
        registration.key() = fresh;
        registrations.insert(std::move(registration));
    }
    // The row was overwritten, not added, so the table's size is the same and only this call keeps
    // All from returning the old pointer.
    TableChanged();
    // Whatever pointed at the old object points at the new one before the old one goes.
    if (PlayManager* play = PlayManager::instance) {
        if (play->selectedEntity == &old) {
            play->selectedEntity = fresh;
        }
        if (play->turnIndicator && play->turnIndicator->Target() == &old) {
            play->turnIndicator->Indicate(fresh);
        }
        if (play->activeEntity == &old) {
            play->SetActiveEntity(fresh);
        }
    }
    MapUpdated();
    old.Destroy();
    return fresh;
}

} // namespace talemoot
