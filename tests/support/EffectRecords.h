#pragma once

#include "play/Effect.h"
#include "play/EffectManager.h"
#include "rules/Entity.h"
#include "support/OpenGame.h"
#include "sync/ChangeData.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot::testing {

// Each record as its kind and what it does, to read an order at a glance:
// "modify add_conditions:paralyzed", "modify add_effect", "chat woke up.".
inline std::vector<std::string> EffectKinds(const std::vector<ChangeData>& changes) {
    std::vector<std::string> kinds;
    for (const ChangeData& change : changes) {
        std::string kind = change.Get("type").value_or("");
        for (const char* key : {"add_conditions", "remove_conditions"}) {
            if (auto value = change.Get(key)) {
                kind += std::string(" ") + key + ":" + *value;
            }
        }
        for (const char* key : {"add_effect", "update_effect", "remove_effect"}) {
            if (change.Get(key)) {
                kind += std::string(" ") + key;
            }
        }
        if (auto message = change.Get("message")) {
            kind += " " + *message;
        }
        kinds.push_back(kind);
    }
    return kinds;
}

// Applies the modify records of the board's entities, as they come back from the log.
inline void ApplyModifies(OpenGame& open, const std::vector<ChangeData>& changes) {
    for (const ChangeData& change : changes) {
        if (change.Get("type") != "modify") {
            continue;
        }
        if (Entity* entity = open.models.GetEntity(change.Get("entity_id").value_or(""))) {
            entity->UpdateProperties(change);
        }
    }
}

// Adds the effect as a use would (giving it the id when it has none), applies its records, appends
// them to the list and answers the registered effect, which each device rebuilds from the text.
template <typename T>
T& AddApplied(OpenGame& open, Effect& effect, Entity& bearer, std::vector<ChangeData>& changes,
              const std::string& id) {
    if (effect.id.empty()) {
        effect.id = id;
    }
    std::vector<ChangeData> added;
    effect.AddChanges(bearer, added);
    ApplyModifies(open, added);
    changes.insert(changes.end(), added.begin(), added.end());
    // The scene's registry, which may be another than the open game's own.
    T* registered = dynamic_cast<T*>(EffectManager::instance->Find(effect.id));
    if (!registered) {
        throw std::logic_error("not registered as its class: " + effect.id);
    }
    return *registered;
}

// Ends the effect as a hook would, applies the records and answers them.
inline std::vector<ChangeData> EndApplied(OpenGame& open, Effect& effect) {
    std::vector<ChangeData> changes;
    effect.RemoveChanges(changes, false);
    ApplyModifies(open, changes);
    return changes;
}

} // namespace talemoot::testing
