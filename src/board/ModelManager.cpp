#include "board/ModelManager.h"

#include "board/EntityClasses.h"
#include "board/MapManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Equipment.h"
#include "rules/EquipmentPack.h"
#include "sync/ErrorLogger.h"
#include "sync/Log.h"
#include "util/NumberText.h"
#include "util/Rand.h"
#include "util/Regex.h"

#include <algorithm>

namespace talemoot {
namespace {

// Logs of the app's first releases left out the entity id of some records.
constexpr int64_t lastModifyWithoutIdMs = 1598659200000; // 2020-08-29T00:00:00Z
constexpr int64_t lastDeleteWithoutIdMs = 1606780800000; // 2020-12-01T00:00:00Z

bool IdMayBeMissing(const Log* log, int64_t lastWithoutIdMs) {
    return log != nullptr && log->created_at <= lastWithoutIdMs;
}

// The board's item texts with a count: digits, one blank, then the model's name.
const Regex& ItemPattern() {
    static const Regex pattern("(?<quantity>\\d+) (?<name>.+)");
    return pattern;
}

const EquipmentPack* PackOf(const ModelTemplate& modelTemplate) {
    for (const auto& component : modelTemplate.tree.components) {
        if (const auto* pack = dynamic_cast<const EquipmentPack*>(component.get())) {
            return pack;
        }
    }
    return nullptr;
}

} // namespace

void ModelManager::AddTemplate(std::shared_ptr<const ModelTemplate> modelTemplate) {
    const std::string model = modelTemplate->model;
    if (auto& kept = templates[model]) {
        std::ranges::replace(templateOrder, kept, modelTemplate);
        kept = std::move(modelTemplate);
        return;
    }
    templateOrder.push_back(modelTemplate);
    templates[model] = std::move(modelTemplate);
}

void ModelManager::AddTemplates(const ModelCatalogue& catalogue) {
    for (const auto& modelTemplate : catalogue.models) {
        AddTemplate(modelTemplate);
    }
}

const ModelTemplate* ModelManager::GetTemplate(std::string_view model) const {
    const auto found = templates.find(model);
    return found == templates.end() ? nullptr : found->second.get();
}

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
        const EntityClass* entityClass = modelTemplate->entityClass;
        if ((entityClass ? *entityClass : EntityClasses::Plain()).canChangeModel) {
            changable.push_back(modelTemplate.get());
        }
    }
    return changable;
}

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

std::vector<Entity*> ModelManager::All() const {
    // Entities put straight into the table, never registered here, come last, by id.
    struct Placed {
        std::uint64_t order;
        std::string_view id;
        Entity* entity;
    };
    std::vector<Placed> ordered;
    ordered.reserve(entitiesById.size());
    for (const auto& [id, entity] : entitiesById) {
        const auto found = registrations.find(id);
        ordered.push_back({found == registrations.end() ? UINT64_MAX : found->second.order, id, entity});
    }
    std::ranges::sort(ordered, [](const Placed& a, const Placed& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    std::vector<Entity*> all;
    all.reserve(ordered.size());
    for (const Placed& entry : ordered) {
        all.push_back(entry.entity);
    }
    return all;
}

void ModelManager::Register(Entity& entity, const ChangeData& record) {
    entitiesById[entity.id] = &entity;
    registrations[entity.id] = Registration{++registered, ++revisions};
    if (!record.GetProperties().empty()) {
        Apply(entity, record);
    }
}

ChangeData ModelManager::Save(const Entity& entity) const {
    // The registry holds the entity itself, which saves its own state.
    if (Entity* kept = GetEntity(entity.id); kept == &entity) {
        return kept->Save();
    }
    ChangeData record;
    record.Set("entity_id", entity.id, true);
    return record;
}

std::uint64_t ModelManager::Revision(const Entity& entity) const {
    const auto found = registrations.find(entity.id);
    return found == registrations.end() ? 0 : found->second.revision;
}

Entity* ModelManager::Prep(const ChangeData& record) {
    const auto id = record.Get("entity_id");
    if (!id) {
        ErrorLogger::Log("entity_id was not specified");
        return nullptr;
    }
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
    entityChangedCallbacks.Run(*id);
}

void ModelManager::ProcessModify(const ChangeData& record, const Log* log, ModifyScope scope) {
    const ChangeData::Prop* idProp = record.GetProp("entity_id");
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
    const bool creature = dynamic_cast<Character*>(entity) != nullptr;
    if ((scope == ModifyScope::allButCreatures && creature) ||
        (scope == ModifyScope::creaturesOnly && !creature)) {
        return;
    }
    if (const auto model = record.Get("model"); model && *model != entity->model) {
        if (Entity* swapped = SwapModel(*entity, *model)) {
            entity = swapped;
        }
    }
    Apply(*entity, record);
    entityChangedCallbacks.Run(*id);
}

void ModelManager::ProcessDelete(const Log* log, const ChangeData& record) {
    const auto id = record.Get("entity_id");
    if (!id) {
        if (!IdMayBeMissing(log, lastDeleteWithoutIdMs)) {
            ErrorLogger::Log("entity_id not found in delete change");
        }
        return;
    }
    if (Entity* entity = GetEntity(*id)) {
        Remove(*entity);
    }
    entityChangedCallbacks.Run(*id);
    entityDestroyedCallbacks.Run(*id);
}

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

ChangeData& ModelManager::PlaceChange(const std::string& model, const std::optional<std::string>& parentId,
                                      std::vector<ChangeData>& changes) {
    const ModelTemplate* found = GetTemplate(model);
    std::string placed = model;
    if (!found) {
        ErrorLogger::Log("model not found: " + model);
        if (const ModelTemplate* fallback = GetTemplate(defaultEntity)) {
            found = fallback;
            placed = defaultEntity;
        }
    }
    const std::string id = GetNewId();
    ChangeData record;
    record.Set("type", "place");
    record.Set("model", placed);
    record.Set("entity_id", id);
    record.Set("hp", found && found->hpMax ? *found->hpMax : 1);
    if (parentId) {
        record.Set("parent_id", *parentId);
    } else {
        const MapManager* maps = MapManager::instance;
        record.Set("map_id", maps && maps->visibleMap ? std::string_view(maps->visibleMap->id) : "");
    }
    const std::size_t index = changes.size();
    changes.push_back(std::move(record));
    if (const EquipmentPack* pack = found ? PackOf(*found) : nullptr) {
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

void ModelManager::AddItem(std::string_view itemString, const std::optional<std::string>& parentId,
                           std::vector<ChangeData>& changes) {
    const Regex& pattern = ItemPattern();
    const auto match = pattern.Search(itemString);
    if (!match) {
        PlaceChange(std::string(itemString), parentId, changes);
        return;
    }
    const std::optional<int32_t> quantity = NumberText::ParseInt((*match)[pattern.GroupNumber("quantity")]);
    PlaceChange((*match)[pattern.GroupNumber("name")], parentId, changes).Set("count", quantity.value_or(0));
}

void ModelManager::Clear() {
    // By id, whatever order the table keeps.
    std::vector<std::pair<std::string_view, Entity*>> byId(entitiesById.begin(), entitiesById.end());
    std::ranges::sort(byId, {}, &std::pair<std::string_view, Entity*>::first);
    for (const auto& [id, entity] : byId) {
        entity->Destroy();
    }
    entitiesById.clear();
    registrations.clear();
}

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

Entity* ModelManager::EntityForPlayer(const Player& player) const {
    for (Entity* entity : All()) {
        if (entity->player && *entity->player == player) {
            return entity;
        }
    }
    return nullptr;
}

std::vector<Entity*> ModelManager::EntitiesInRange(const Entity& ofEntity, int32_t range) const {
    std::vector<Entity*> near;
    for (Entity* entity : All()) {
        if (entity != &ofEntity && entity->InRange(ofEntity, range)) {
            near.push_back(entity);
        }
    }
    return near;
}

Entity* ModelManager::Make(const std::string& id, const std::string& model, const EntityClass* asClass) {
    const ModelTemplate* found = GetTemplate(model);
    if (!found) {
        ErrorLogger::Log("expected non null response placing model: " + model);
        return nullptr;
    }
    Entity& entity = found->Make(GetScene(), asClass);
    entity.id = id;
    entity.model = model;
    return &entity;
}

void ModelManager::Apply(Entity& entity, const ChangeData& record) {
    entity.UpdateProperties(record);
    const auto found = registrations.find(entity.id);
    if (found != registrations.end()) {
        found->second.revision = ++revisions;
    } else {
        registrations[entity.id] = Registration{++registered, ++revisions};
    }
}

Entity* ModelManager::SwapModel(Entity& old, const std::string& model) {
    // The thing keeps its class; a class never added takes the new template's.
    Entity* fresh = Make(old.id, model, EntityClasses::Of(old));
    if (!fresh) {
        return nullptr;
    }
    fresh->OnModelChange(old);
    fresh->model = model;
    entitiesById[fresh->id] = fresh;
    old.Destroy();
    return fresh;
}

void ModelManager::Remove(Entity& entity) {
    std::vector<Entity*> gone = entity.ChildrenRecursive();
    gone.push_back(&entity);
    if (PlayManager* play = PlayManager::instance;
        play && play->selectedEntity && std::ranges::find(gone, play->selectedEntity) != gone.end()) {
        play->Unselect();
    }
    entity.SetParent(nullptr);
    for (Entity* each : gone) {
        each->Destroy();
        entitiesById.erase(each->id);
        registrations.erase(each->id);
    }
}

} // namespace talemoot
