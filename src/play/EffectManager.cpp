/*
 * Keeps two registries: class names with the functions that build their effects, and ids with the
 * live effects. The id registry holds plain pointers, while the bearer's effects list owns the
 * objects, so an entry has to go or be replaced before its object is destroyed. Get builds an
 * effect from text without registering it; AddEffect then gives it a bearer and an entry. The turn
 * methods pass their call on to the effects' hooks, which append records.
 */
#include "play/EffectManager.h"

#include "engine/Scene.h"
#include "play/ActionEffects.h"
#include "play/AreaEffects.h"
#include "play/CreatureEffects.h"
#include "play/Effect.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/StringMap.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>

namespace talemoot {
OrderedMap<std::string, EffectManager::Make>& EffectManager::Types() {
    // Built at the first call, so a class can register during static initialisation, whatever the
    // order of the files.
    static OrderedMap<std::string, Make> types;
    return types;
}

const OrderedMap<std::string, EffectManager::Make>& EffectManager::EffectTypes() {
    return Types();
}

void EffectManager::Register(const std::string& className, Make make) {
    // A name registered twice keeps the later function.
    Types().GetOrAdd(className).value = std::move(make);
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
        // A plain effect carries the unknown class's name and text; Update below still fills its
        // base fields.
        effect = std::make_unique<Effect>();
        effect->KeepUnknownClass(name, map);
    }
    effect->Update(map);
    return effect;
}

Effect& EffectManager::AddEffect(Entity& entity, std::unique_ptr<Effect> effect) {
    Effect& added = *effect;
    auto& slot = effects.GetOrAdd(added.id);
    Effect* old = slot.value;
    slot.value = &added;
    added.entity = &entity;
    if (old != nullptr) {
        ErrorLogger::Log("Effect " + added.id + " already exists, replacing!", false);
        old->OnRemove();
        // An old effect on another bearer is destroyed here, after its OnRemove. One on this
        // bearer is replaced in the list below.
        if (old->entity != nullptr && old->entity != &entity) {
            std::erase_if(old->entity->effects, [old](const auto& carried) { return carried.get() == old; });
        }
    }
    auto same =
        std::ranges::find_if(entity.effects, [&](const auto& carried) { return carried->id == added.id; });
    if (same != entity.effects.end()) {
        // Its bearer's copy goes; the registry already points at the new one.
        *same = std::move(effect);
    } else {
        entity.effects.push_back(std::move(effect));
    }
    // Runs last, when the effect has its bearer, its entry and its place in the list.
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
    // The hook runs while the effect is still registered and owned. entity must be its bearer, as
    // the object is destroyed out of that list.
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

std::vector<Effect*> EffectManager::Get(const std::vector<std::string>& ids) const {
    std::vector<Effect*> found;
    // Unknown ids are skipped, so positions in the result need not match those in ids.
    for (const std::string& id : ids) {
        if (Effect* effect = Find(id)) {
            found.push_back(effect);
        }
    }
    return found;
}

void EffectManager::RemoveAll(const Character& character) {
    for (const auto& effect : character.effects) {
        // Drops the entries without calling OnRemove; the character keeps its effects.
        Forget(*effect);
    }
}

void EffectManager::EntityDeleted(const Entity& entity) {
    for (const auto& effect : entity.effects) {
        // An effect replaced under the same id by another object must not take the newer entry
        // with it.
        if (Find(effect->id) == effect.get()) {
            effect->OnRemove();
            effects.Erase(effect->id);
        }
    }
}

namespace {

// The bearer's effects as they are now: a hook may append records but never changes the list.
std::vector<Effect*> EffectsOf(const Entity& entity) {
    std::vector<Effect*> list;
    list.reserve(entity.effects.size());
    for (const auto& effect : entity.effects) {
        list.push_back(effect.get());
    }
    return list;
}

} // namespace

void EffectManager::StartTurnChanges(Character& character, std::vector<ChangeData>& changes) const {
    for (Effect* effect : EffectsOf(character)) {
        effect->OnTurnStart(changes);
    }
}

void EffectManager::EndTurnChanges(Character& character, std::vector<ChangeData>& changes) const {
    for (Effect* effect : EffectsOf(character)) {
        effect->OnTurnEnd(changes);
    }
}

void EffectManager::TimePassedChanges(int32_t numTurns, std::vector<ChangeData>& changes) const {
    // Goes over a copy of the list, and covers the registered effects of all bearers, not one
    // character's.
    for (Effect* effect : All()) {
        effect->OnTimePassed(numTurns, changes);
    }
}

void EffectManager::Forget(const Effect& effect) {
    if (Find(effect.id) == &effect) {
        effects.Erase(effect.id);
    }
}

std::string EffectManager::GenerateId() {
    std::string id;
    do {
        // Draws nine-digit ids until one is free; without an instance there is nothing to check
        // against.
        id = NumberText::Format(Rand::R(100000000, 999999999));
    } while (instance && instance->Find(id));
    return id;
}

} // namespace talemoot
