#include "play/EffectManager.h"

#include "engine/Scene.h"
#include "play/AreaEffects.h"
#include "play/CreatureEffects.h"
#include "play/Effect.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/StringMap.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>

namespace talemoot {
namespace {

template <typename T> EffectManager::Make Maker() {
    return [] {
        return std::make_unique<T>();
    };
}

// Each class under the name its Save writes.
template <typename... T> void AddTypes(OrderedMap<std::string, EffectManager::Make>& table) {
    (..., (table.GetOrAdd(T().EffectName()).value = Maker<T>()));
}

} // namespace

const OrderedMap<std::string, EffectManager::Make>& EffectManager::EffectTypes() {
    static const OrderedMap<std::string, Make> types = [] {
        OrderedMap<std::string, Make> table;
        table.GetOrAdd(std::string("Effect")).value = Maker<Effect>();
        AddTypes<BaneEffect, Blessed, Frightened, GuidanceEffect, HypnoticPatternEffect, LongstriderEffect,
                 MageArmor, RageEffect, ResistanceEffect, ShieldOfFaithEffect, SpiritGuardiansEffect,
                 StuckInWeb, WebSaveDone>(table);
        return table;
    }();
    return types;
}

std::unique_ptr<Effect> EffectManager::Get(const StringMap& map) {
    const std::string name = map.Get("effectName").value_or(std::string());
    std::unique_ptr<Effect> effect;
    if (const auto* type = EffectTypes().Find(name)) {
        effect = type->value();
    } else {
        ErrorLogger::Log("Unknown effect name: " + name +
                             ". This is likely caused by using an other version of the app.",
                         false);
        effect = std::make_unique<Effect>();
    }
    effect->Update(map);
    return effect;
}

Effect& EffectManager::AddEffect(Entity& entity, std::unique_ptr<Effect> effect) {
    Effect& added = *effect;
    auto& slot = effects.GetOrAdd(added.id);
    if (slot.value != nullptr) {
        ErrorLogger::Log("Effect " + added.id + " already exists, replacing!", false);
    }
    slot.value = &added;
    added.entity = &entity;
    auto same =
        std::ranges::find_if(entity.effects, [&](const auto& carried) { return carried->id == added.id; });
    if (same != entity.effects.end()) {
        // Its bearer's copy goes; the registry already points at the new one.
        *same = std::move(effect);
    } else {
        entity.effects.push_back(std::move(effect));
    }
    added.OnAdd();
    return added;
}

void EffectManager::UpdateEffect(const StringMap& map) {
    const auto id = map.Get("id");
    if (!id) {
        ErrorLogger::Log("EffectManager.Update: no id specified for effect: " + map.ToString());
        return;
    }
    Effect* effect = Find(*id);
    if (!effect) {
        GetScene().GetLog().Log("EffectManager.Update: not found: " + *id);
        return;
    }
    effect->Update(map);
}

void EffectManager::RemoveEffect(Entity& entity, const std::string& id) {
    Effect* effect = Find(id);
    if (!effect) {
        GetScene().GetLog().Log("EffectManager.Remove: not found: " + id);
        return;
    }
    effect->OnRemove();
    effects.Erase(id);
    std::erase_if(entity.effects, [effect](const auto& carried) { return carried.get() == effect; });
}

Effect* EffectManager::Find(std::string_view id) const {
    const auto* entry = effects.Find(id);
    return entry ? entry->value : nullptr;
}

std::vector<Effect*> EffectManager::All() const {
    std::vector<Effect*> all;
    all.reserve(effects.size());
    for (const auto& entry : effects) {
        all.push_back(entry.value);
    }
    return all;
}

void EffectManager::Forget(const Effect& effect) {
    if (Find(effect.id) == &effect) {
        effects.Erase(effect.id);
    }
}

std::string EffectManager::GenerateId() {
    std::string id;
    do {
        id = NumberText::Format(Rand::R(100000000, 999999999));
    } while (instance && instance->Find(id));
    return id;
}

} // namespace talemoot
