#include "board/ModelManager.h"

#include "engine/Scene.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"
#include "sync/Log.h"

#include <algorithm>

namespace talemoot {
namespace {

// Logs of the app's first releases left out the entity id of some records.
constexpr int64_t lastModifyWithoutIdMs = 1598659200000; // 2020-08-29T00:00:00Z
constexpr int64_t lastDeleteWithoutIdMs = 1606780800000; // 2020-12-01T00:00:00Z

bool IdMayBeMissing(const Log* log, int64_t lastWithoutIdMs) {
    return log != nullptr && log->created_at <= lastWithoutIdMs;
}

} // namespace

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

void ModelManager::Register(Entity& entity, ChangeData record) {
    entitiesById[entity.id] = &entity;
    Registration& registration = registrations[entity.id];
    registration.record = std::move(record);
    registration.order = ++registered;
    registration.revision = ++revisions;
}

ChangeData ModelManager::Save(const Entity& entity) const {
    const auto found = registrations.find(entity.id);
    if (found != registrations.end()) {
        return found->second.record;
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
    Register(*entity);
    Apply(registrations.at(*id), record);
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
    auto found = registrations.find(*id);
    if (found == registrations.end()) {
        found = registrations.emplace(*id, Registration{{}, ++registered, 0}).first;
        found->second.record.Set("entity_id", *id, true);
    }
    Apply(found->second, record);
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
    Remove(*id);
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

Entity* ModelManager::Make(const std::string& id, const std::string& model) {
    const auto found = templates.find(model);
    if (found == templates.end() || !found->second) {
        ErrorLogger::Log("expected non null response placing model: " + model);
        return nullptr;
    }
    Entity& entity = found->second(GetScene());
    entity.id = id;
    return &entity;
}

void ModelManager::Apply(Registration& registration, const ChangeData& record) {
    for (const auto& prop : record.GetProperties()) {
        if (prop.key != "type") {
            registration.record.GetOrCreateProp(prop.key).value = prop.value;
        }
    }
    registration.revision = ++revisions;
}

void ModelManager::Remove(const std::string& id) {
    // The contents go with their container, however deep; a record naming its own content as
    // its container ends the walk instead of looping.
    std::vector<std::string> pending{id};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        if (Entity* entity = GetEntity(current)) {
            entity->Destroy();
        }
        entitiesById.erase(current);
        registrations.erase(current);
        // The contents by id, whatever order the table keeps.
        std::vector<std::string> contents;
        for (const auto& [otherId, registration] : registrations) {
            if (const ChangeData::Prop* container = registration.record.GetProp("parent_id");
                container && container->value == current) {
                contents.push_back(otherId);
            }
        }
        std::ranges::sort(contents);
        pending.insert(pending.end(), contents.begin(), contents.end());
        entityChangedCallbacks.Run(current);
        entityDestroyedCallbacks.Run(current);
    }
}

} // namespace talemoot
