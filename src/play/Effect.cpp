/*
 * Turns effects into record text and back, and drives their course from the start through turn
 * ends and saves to removal. The methods append records instead of applying them: a lowered
 * duration reaches the object when its update record is read back through Update, while the id,
 * removed and messageOnEnd change at once. Ending spreads both ways, since RemoveChanges ends the
 * children and OnEffectEnd may end the parent; the removed flag stops the round trip. Children and
 * parents are linked by id and looked up in EffectManager, so unregistered ones are not found.
 */
#include "play/Effect.h"

#include "board/ModelManager.h"
#include "play/BasicActions.h"
#include "play/ConditionEffects.h"
#include "play/EffectManager.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/RecordFields.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "util/MarkupText.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot {
namespace {

// The effects of one entity record are joined by this.
constexpr std::string_view effectSeparator = ";;";

// Ids written as a list: the empty text is no id at all.
std::optional<std::vector<std::string>> ReadIds(const StringMap& map, std::string_view key) {
    auto ids = map.GetList(key);
    // A missing key gives no value and leaves the field alone, while the cleared list replaces it
    // with none.
    if (ids && ids->size() == 1 && ids->front().empty()) {
        ids->clear();
    }
    return ids;
}

// Every key the base class reads or writes; an effect of an unknown class writes the rest of
// its text back after them.
constexpr std::string_view baseKeys[] = {"id",
                                         "name",
                                         "description",
                                         "effectName",
                                         "totalDuration",
                                         "durationRemaining",
                                         "childEffects",
                                         "save_dc",
                                         "save_type",
                                         "save_at_end_of_turn",
                                         "save_as_action",
                                         "message_on_end",
                                         "delete_when_children_gone",
                                         "temp_entity_ids",
                                         "temp_entity_id"};

} // namespace

using RecordFields::Take;

std::string Effect::EffectName() const {
    // An unknown class is written under its own name, so a device that knows it can rebuild it.
    return unknownClassName.empty() ? "Effect" : unknownClassName;
}

void Effect::KeepUnknownClass(std::string className, const StringMap& text) {
    unknownClassName = std::move(className);
    // The base keys are dropped because Save writes them from the fields, and old text must not
    // compete with a changed value.
    unknownText = text.Without(baseKeys);
}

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
    // The older key is read after this one, so it wins when a map holds both.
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
    // Names and descriptions may come from user text.
    map.Set("name", StringMap::SafeValue(name));
    map.Set("description", StringMap::SafeValue(description));
    map.Set("effectName", EffectName());
    if (HasDuration()) {
        map.Set("totalDuration", totalDuration);
        map.Set("durationRemaining", durationRemaining);
    }
    if (childEffectsIds) {
        map.Set("childEffects", *childEffectsIds);
    }
    // Without a DC the save's type and flags are left out. The flags are written when true; a
    // newly built effect starts with them false.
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
    // Adds nothing for a known class, whose unknownText is empty.
    map.AddAll(unknownText);
    return map;
}

void Effect::AddChanges(Entity& bearer, std::vector<ChangeData>& changes) {
    // Set first, so that OnEffectStart can use the bearer; the overload taking an id leaves entity
    // as it was.
    entity = &bearer;
    AddChanges(bearer.id, changes);
}

void Effect::AddChanges(const std::string& entityId, std::vector<ChangeData>& changes) {
    if (entityId.empty()) {
        throw std::invalid_argument("entityId is null/empty.");
    }
    // The id must exist before Save writes it and before OnEffectStart can refer to it.
    GenerateId();
    OnEffectStart(changes);
    ChangeData change;
    change.Set("entity_id", entityId);
    change.Set("type", "modify");
    change.Set("add_effect", Save());
    changes.push_back(std::move(change));
}

void Effect::GenerateId() {
    if (id.empty()) {
        id = EffectManager::GenerateId();
    }
}

ChangeData Effect::UpdateChange(StringMap changes) const {
    changes.Set("id", id);
    // Needs a bearer: entity must be set before an update is made.
    ChangeData change = entity->ModifyChange();
    change.Set("update_effect", changes);
    return change;
}

void Effect::OnTurnEnd(std::vector<ChangeData>& changes) {
    if (HasDuration()) {
        // The effect ends at the turn end that finds 0 left: with 1 remaining, this one records 0
        // and the next removes it. An effect that ends here rolls no save.
        if (durationRemaining <= 0) {
            RemoveChanges(changes, false);
            return;
        }
        StringMap left;
        left.Set("durationRemaining", durationRemaining - 1);
        changes.push_back(UpdateChange(std::move(left)));
    }
    if (saveDc > 0 && saveAtEndOfTurn) {
        DoSave(changes);
    }
}

void Effect::OnTimePassed(int32_t turns, std::vector<ChangeData>& changes) {
    if (!HasDuration()) {
        return;
    }
    // With 10 left, 3 turns record 7, and 10 or more end it. No save is rolled for the time
    // passed.
    if (turns >= durationRemaining) {
        RemoveChanges(changes, false);
        return;
    }
    StringMap left;
    left.Set("durationRemaining", durationRemaining - turns);
    changes.push_back(UpdateChange(std::move(left)));
}

void Effect::DoSave(std::vector<ChangeData>& changes, const std::optional<std::string>& advantage) {
    if (saveDc <= 0) {
        ErrorLogger::Log("attempting to save, but saveDc <= 0: " + name);
        return;
    }
    // A null bearer also fails this cast, and is logged below as no bearer.
    auto* saver = dynamic_cast<Character*>(entity);
    if (!saver) {
        // Only a creature saves; a record that gave such an effect to anything else came from
        // a faulty peer.
        ErrorLogger::Log("only a creature can save against " + name + ": " +
                         (entity ? entity->id : "no bearer"));
        return;
    }
    // A condition effect's save is against its first condition, so advantage against it counts.
    std::optional<Condition> against;
    if (const auto* held = dynamic_cast<const ConditionEffect*>(this); held && !held->conditions.empty()) {
        against = held->conditions.front();
    }
    SavingThrow save = saver->RollSave(saveType, std::nullopt, saveDc, changes, against);
    // Added before Success is asked and the roll is put into text.
    if (advantage) {
        save.roll->advantages.push_back(*advantage);
    }
    if (save.Success()) {
        // The message below already tells of the end, so OnEffectEnd must not post another.
        messageOnEnd = false;
        changes.push_back(saver->MessageChange("saved and " + EndMessage(), save.ToString()));
        RemoveChanges(changes, false);
    } else {
        changes.push_back(saver->MessageChange(
            "failed save and is still effected by <i>" + LiteralMarkup(name) + "</i>.", save.ToString()));
    }
}

std::vector<std::shared_ptr<Ability>> Effect::AdditionalAbilities() const {
    if (saveDc <= 0 || !saveAsAction) {
        return {};
    }
    if (!dynamic_cast<Character*>(entity)) {
        ErrorLogger::Log("only a creature can save against " + name + ": " +
                         (entity ? entity->id : "no bearer"));
        return {};
    }
    // The action rolls the save of this very effect.
    return {std::make_shared<SaveAction>(const_cast<Effect&>(*this))};
}

bool Effect::HasChild(const Effect& effect) const {
    return childEffectsIds && std::ranges::find(*childEffectsIds, effect.id) != childEffectsIds->end();
}

bool Effect::AdvantageAgainstCondition(Condition condition) const {
    // Kept in a local, because the iterators compared next must point into a living list.
    const std::vector<Condition> conditions = AdvantageAgainstConditions();
    return std::ranges::find(conditions, condition) != conditions.end();
}

void Effect::RemoveChanges(std::vector<ChangeData>& changes, bool onDelete) {
    if (removed) {
        return;
    }
    // Set before anything else can call back. When the last of two children ends, OnEffectEnd ends
    // the waiting parent, whose loop asks both children again; they return at once.
    removed = true;
    // Read by OnEffectEnd to suppress the message, so it is set before that call.
    deleting = onDelete;
    if (entity) {
        ChangeData change = entity->ModifyChange();
        change.Set("remove_effect", id);
        changes.push_back(std::move(change));
    }
    OnEffectEnd(changes);
    // Children are ended with onDelete false, so they may post their own end message even when
    // this one is deleted.
    for (Effect* child : ChildEffects()) {
        child->RemoveChanges(changes, false);
    }
    for (const std::string& entityId : temporaryEntityIds) {
        // A temporary entity that is not found is passed over.
        if (const Entity* temporary =
                ModelManager::instance ? ModelManager::instance->GetEntity(entityId) : nullptr) {
            temporary->DeleteChanges(changes);
        }
    }
}

std::string Effect::EndMessage() const {
    // Starts with a verb, because DoSave puts "saved and " before it and the chat line is told by
    // the bearer.
    return "is no longer affected by <i>" + LiteralMarkup(name) + "</i>";
}

// An override that does not call this one loses both the message and the ending of a waiting
// parent.
void Effect::OnEffectEnd(std::vector<ChangeData>& changes) {
    if (messageOnEnd && !deleting && entity && entity->InCurrentMap()) {
        changes.push_back(entity->MessageChange(EndMessage()));
    }
    Effect* parent = Parent();
    if (!parent || !parent->deleteWhenChildrenGone) {
        return;
    }
    const std::vector<Effect*> siblings = parent->ChildEffects();
    // Children no longer registered are not in the list and so count as gone.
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
        if (other->HasChild(*this)) {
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
    // No value means the key is missing; an empty vector means the record holds an empty list.
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<std::unique_ptr<Effect>> effects;
    // Tested apart because the loop below yields at least one effect, whatever the text.
    if (*text == ChangeDataCodec::emptyList) {
        return effects;
    }
    // Each effect's text is read where it stands in the record.
    std::string_view rest = *text;
    // Reading a;;b finds the separator at 1, takes a and drops 3 characters; then none is found,
    // the rest, b, is taken whole and the loop returns.
    for (std::size_t at = rest.find(effectSeparator);; at = rest.find(effectSeparator)) {
        effects.push_back(EffectManager::Get(StringMap::Parse(rest.substr(0, at))));
        if (at == std::string_view::npos) {
            return effects;
        }
        rest.remove_prefix(at + effectSeparator.size());
    }
}

} // namespace talemoot
