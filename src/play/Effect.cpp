#include "play/Effect.h"

#include "board/ModelManager.h"
#include "play/EffectManager.h"
#include "rules/Entity.h"
#include "rules/RecordFields.h"
#include "sync/ChangeDataCodec.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot {
namespace {

// The effects of one entity record are joined by this.
constexpr std::string_view effectSeparator = ";;";

// Ids written as a list: the empty text is no id at all.
std::optional<std::vector<std::string>> ReadIds(const StringMap& map, std::string_view key) {
    auto ids = map.GetList(key);
    if (ids && ids->size() == 1 && ids->front().empty()) {
        ids->clear();
    }
    return ids;
}

} // namespace

using RecordFields::Take;

void Effect::Update(const StringMap& map) {
    Take(map.GetInt("totalDuration"), totalDuration);
    Take(map.GetInt("durationRemaining"), durationRemaining);
    Take(map.Get("id"), id);
    Take(map.Get("name"), name);
    Take(map.Get("description"), description);
    if (auto ids = map.GetList("childEffects")) {
        childEffectsIds = std::move(ids);
    }
    Take(map.GetInt("save_dc"), saveDc);
    Take(map.GetAbilityType("save_type"), saveType);
    Take(map.GetBool("message_on_end"), messageOnEnd);
    Take(ReadIds(map, "temp_entity_ids"), temporaryEntityIds);
    Take(map.GetBool("save_at_end_of_turn"), saveAtEndOfTurn);
    Take(map.GetBool("save_as_action"), saveAsAction);
    Take(map.GetBool("delete_when_children_gone"), deleteWhenChildrenGone);
    // The older single-id key.
    Take(ReadIds(map, "temp_entity_id"), temporaryEntityIds);
}

StringMap Effect::Save() const {
    StringMap map;
    map.Set("id", id);
    map.Set("name", name);
    map.Set("description", description);
    map.Set("effectName", EffectName());
    if (HasDuration()) {
        map.Set("totalDuration", totalDuration);
        map.Set("durationRemaining", durationRemaining);
    }
    if (childEffectsIds) {
        map.Set("childEffects", *childEffectsIds);
    }
    if (saveDc > 0) {
        map.Set("save_dc", saveDc);
        map.Set("save_type", saveType);
        if (saveAtEndOfTurn) {
            map.Set("save_at_end_of_turn", true);
        }
        if (saveAsAction) {
            map.Set("save_as_action", true);
        }
    }
    map.Set("message_on_end", messageOnEnd);
    map.Set("delete_when_children_gone", deleteWhenChildrenGone);
    map.Set("temp_entity_ids", temporaryEntityIds);
    return map;
}

void Effect::AddChanges(Entity& bearer, std::vector<ChangeData>& changes) {
    entity = &bearer;
    if (bearer.id.empty()) {
        throw std::invalid_argument("entityId is null/empty.");
    }
    if (id.empty()) {
        id = EffectManager::GenerateId();
    }
    OnEffectStart(changes);
    ChangeData change = bearer.ModifyChange();
    change.Set("add_effect", Save());
    changes.push_back(std::move(change));
}

void Effect::RemoveChanges(std::vector<ChangeData>& changes, bool onDelete) {
    if (removed) {
        return;
    }
    removed = true;
    deleting = onDelete;
    if (entity) {
        ChangeData change = entity->ModifyChange();
        change.Set("remove_effect", id);
        changes.push_back(std::move(change));
    }
    OnEffectEnd(changes);
    for (Effect* child : ChildEffects()) {
        child->RemoveChanges(changes, false);
    }
    for (const std::string& entityId : temporaryEntityIds) {
        if (const Entity* temporary =
                ModelManager::instance ? ModelManager::instance->GetEntity(entityId) : nullptr) {
            temporary->DeleteChanges(changes);
        }
    }
}

void Effect::OnEffectEnd(std::vector<ChangeData>& changes) {
    if (messageOnEnd && !deleting && entity && entity->InCurrentMap()) {
        changes.push_back(entity->MessageChange(EndMessage()));
    }
    Effect* parent = Parent();
    if (!parent || !parent->deleteWhenChildrenGone) {
        return;
    }
    const std::vector<Effect*> siblings = parent->ChildEffects();
    if (std::ranges::all_of(siblings, [](const Effect* child) { return child->Removed(); })) {
        parent->RemoveChanges(changes, false);
    }
}

std::vector<Effect*> Effect::ChildEffects() const {
    std::vector<Effect*> children;
    if (!childEffectsIds || !EffectManager::instance) {
        return children;
    }
    for (const std::string& childId : *childEffectsIds) {
        if (Effect* child = EffectManager::instance->Find(childId)) {
            children.push_back(child);
        }
    }
    return children;
}

Effect* Effect::Parent() const {
    if (!EffectManager::instance) {
        return nullptr;
    }
    for (Effect* other : EffectManager::instance->All()) {
        if (other->childEffectsIds &&
            std::ranges::find(*other->childEffectsIds, id) != other->childEffectsIds->end()) {
            return other;
        }
    }
    return nullptr;
}

// Effects in change records.

void ChangeData::Set(std::string_view key, const Effect& effect) {
    Set(key, effect.Save());
}

void ChangeData::Set(std::string_view key, const std::vector<std::unique_ptr<Effect>>& effects) {
    StoreText(key, ChangeDataCodec::JoinOrNone(effects, effectSeparator,
                                               [](const auto& effect) { return effect->Save().ToString(); }));
}

std::unique_ptr<Effect> ChangeData::GetEffect(std::string_view key) const {
    const auto map = GetStringMap(key);
    return map ? EffectManager::Get(*map) : nullptr;
}

std::optional<std::vector<std::unique_ptr<Effect>>> ChangeData::GetEffects(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<std::unique_ptr<Effect>> effects;
    if (*text == ChangeDataCodec::emptyList) {
        return effects;
    }
    for (const std::string& part : StringExtensions::Split(*text, effectSeparator)) {
        effects.push_back(EffectManager::Get(StringMap::Parse(part)));
    }
    return effects;
}

} // namespace talemoot
