#pragma once

#include "engine/Vector.h"
#include "play/EffectManager.h"
#include "rules/AbilityType.h"
#include "rules/Condition.h"
#include "sync/ChangeData.h"
#include "sync/StringMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Ability;
class ActiveAbility;
class Damage;
class Entity;
class Equipment;

// Timed or conditional state carried by one entity, its bearer. Effects travel only as the
// text Save writes: every device rebuilds its own object from it, so a field Save leaves out
// is lost on the way.
class Effect {
public:
    Effect() = default;
    virtual ~Effect() = default;

    // The class name Save writes under "effectName", which the registry rebuilds it by.
    virtual std::string EffectName() const;

    // The hooks, in the order of their slots.
    virtual std::string ToString() const { return name; }
    // Takes every field the map holds; a missing or unreadable key leaves its field.
    virtual void Update(const StringMap& map);
    virtual StringMap Save() const;
    // Local hooks, run on every device as the effect is registered and unregistered.
    virtual void OnAdd() {}
    virtual void OnRemove() {}
    // Records of the effect's start, before its "add_effect" record.
    virtual void OnEffectStart(std::vector<ChangeData>& /*changes*/) {}
    // The end message, then ends a parent that was waiting for its last child.
    virtual void OnEffectEnd(std::vector<ChangeData>& changes);
    // The chat line's markup: names go in as literal text.
    virtual std::string EndMessage() const;
    // The bearer used an active ability.
    virtual void OnAction(const ActiveAbility& /*ability*/, std::vector<ChangeData>& /*changes*/) {}
    virtual void OnTargetted(ActiveAbility& /*action*/, std::vector<ChangeData>& /*changes*/) {}
    virtual void OnMove(engine::Vector2Int /*newPosition*/, const std::string& /*newMapId*/,
                        std::vector<ChangeData>& /*changes*/) {}
    virtual void OnDamageReceived(Entity* /*attacker*/, const Damage& /*damage*/,
                                  std::vector<ChangeData>& /*changes*/) {}
    virtual void OnTurnStart(std::vector<ChangeData>& /*changes*/) {}
    // Conditions were added to or taken from the bearer.
    virtual void OnConditionsChanged(std::vector<ChangeData>& /*changes*/) {}
    virtual void OnEquipmentEquipped(Equipment& /*equipment*/, std::vector<ChangeData>& /*changes*/) {}
    // Counts the duration down, ending the effect once it is spent, then rolls the end-of-turn
    // save when it has one.
    virtual void OnTurnEnd(std::vector<ChangeData>& changes);
    // Counts the duration down by that many rounds, ending the effect once it is spent.
    virtual void OnTimePassed(int32_t turns, std::vector<ChangeData>& changes);
    // What the effect lets its bearer do besides its own abilities.
    // With a save made as an action: the action that rolls it.
    virtual std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const;
    virtual std::string SaveActionName() const { return "Save - " + name; }
    // Conditions its bearer has advantage on saves against.
    virtual std::vector<Condition> AdvantageAgainstConditions() const { return {}; }

    // Sets the bearer and appends the records that add the effect, giving it an id first.
    void AddChanges(Entity& bearer, std::vector<ChangeData>& changes);
    // The same for the entity of that id; an empty id is a programming error.
    void AddChanges(const std::string& entityId, std::vector<ChangeData>& changes);
    // Appends the records that end it, its children and its temporary entities; only once
    // per object, however often it is asked. onDelete: its bearer goes, or the user ended it,
    // so it posts no end message.
    void RemoveChanges(std::vector<ChangeData>& changes, bool onDelete);
    // The bearer's "update_effect" record of the keys, the effect's id added after them.
    ChangeData UpdateChange(StringMap changes) const;
    // The bearer rolls the save against the effect's DC and ends it on a success; advantage
    // names a reason to roll with advantage.
    void DoSave(std::vector<ChangeData>& changes, const std::optional<std::string>& advantage = std::nullopt);
    // Gives the effect an id when it has none.
    void GenerateId();
    bool Removed() const { return removed; }
    bool HasDuration() const { return totalDuration > 0; }
    bool HasChildren() const { return childEffectsIds.has_value(); }
    bool HasChild(const Effect& effect) const;
    // By default whether AdvantageAgainstConditions lists it.
    virtual bool AdvantageAgainstCondition(Condition condition) const;
    // The registered effects among its children, in list order.
    std::vector<Effect*> ChildEffects() const;
    // The first registered effect that lists this one among its children, or null.
    Effect* Parent() const;

    // Rounds; above 0 the effect has a duration.
    int32_t totalDuration = 0;
    int32_t durationRemaining = 0;
    // The bearer; set as the effect is registered.
    Entity* entity = nullptr;
    // Empty until the effect is first added.
    std::string id;
    std::string name;
    std::string description;
    bool messageOnEnd = false;
    bool saveAtEndOfTurn = false;
    bool saveAsAction = false;
    bool deleteWhenChildrenGone = false;
    // 0 is no save.
    int32_t saveDc = 0;
    AbilityType saveType{};
    std::optional<std::vector<std::string>> childEffectsIds;
    // Entities that go when the effect ends.
    std::vector<std::string> temporaryEntityIds;

    // Read from a record of a class this version does not know: that class name and the text
    // it was read from, so that saving it again keeps what a newer version wrote.
    void KeepUnknownClass(std::string className, const StringMap& text);

protected:
    // Kept on this device only.
    bool deleting = false;
    bool removed = false;

private:
    std::string unknownClassName;
    StringMap unknownText;
};

TALEMOOT_REGISTER_EFFECT(Effect);

} // namespace talemoot
