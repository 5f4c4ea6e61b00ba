#pragma once

#include "engine/Routine.h"
#include "rules/AbilityType.h"
#include "rules/Condition.h"
#include "rules/D20Roll.h"
#include "rules/DamageType.h"
#include "rules/Entity.h"
#include "rules/SavingThrow.h"
#include "rules/Size.h"
#include "sync/StringMap.h"
#include "util/OrderedSet.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace talemoot {

class Ability;
class AbilityData;
class ActiveAbility;
class Skill;
class ToolType;
struct Initiative;

// A creature: an entity with ability scores, a size and conditions that takes turns. Rule code
// reads and writes the pending values (newHp, newDead, newConditions) so that the records of one
// action see each other; an applied record sets each committed value with its pending twin.
class Character : public Entity {
public:
    explicit Character(std::string objectName = {});
    using AbilityList = std::vector<std::shared_ptr<Ability>>;

    static constexpr std::array turnSkippingConditions{Condition::stunned, Condition::paralyzed,
                                                       Condition::incapacitated, Condition::petrified,
                                                       Condition::unconscious};
    static constexpr std::array moveStoppingConditions{Condition::stunned, Condition::paralyzed,
                                                       Condition::petrified, Condition::unconscious,
                                                       Condition::restrained};
    static constexpr int32_t recentAbilitiesLimit = 20;

    // What a creature template starts with.
    virtual void Reset();

    engine::Vector2Int OriginalSize() const override;
    engine::Vector2Int ActualSize() const override;
    // The footprint while squeezing; asked of a creature that cannot squeeze, it is reported
    // once for the creature.
    engine::Vector2Int SqueezeSize() const;
    Obstruction DoesObstruct(const Entity& entity) const override;
    // Only a dead creature is picked up; a helpless one may still be dragged.
    bool Pickup() const override;
    bool Movable() const override;
    const Character* AsCharacter() const override { return this; }

    void UpdateProperties(const ChangeData& data) override;
    ChangeData Save() override;
    // Halved from the fourth level of exhaustion.
    int32_t HPMax() const override;
    // Whether this device's viewer sees it: an invisible creature only through the viewer's
    // blindsight or blind sense, or while the vision toggle is on.
    bool IsVisible() const override;
    // Once visible it shows the pose of its committed state.
    void RefreshVisibility() override;
    // An invisible creature shows the invisible material on every renderer.
    void RestoreMaterials() override;
    std::optional<std::string> CantInsertReason(const Entity& other) const override;
    void ResetNewVals() override;
    // Leaves initiative first when it is in it.
    void DeleteChanges(std::vector<ChangeData>& changes) const override;
    // Keeps the size of the creature it replaces.
    void OnModelChange(Entity& old) override;

    // Supplied by each kind of creature.
    virtual std::vector<int32_t> HitDice() const = 0;
    virtual bool Unarmored() const = 0;
    virtual bool Proficient(const Skill& skill) const = 0;
    virtual int32_t GetSkillModifier(const Skill& skill) const = 0;
    virtual bool NonProficentArmor() const = 0;
    // The bare saving-throw roll.
    virtual std::shared_ptr<D20Roll> RollSave(AbilityType type) = 0;
    virtual int32_t GetToolModifier(const ToolType& tool, AbilityType type) const;
    virtual bool WearingHeavyArmor() const { return false; }
    virtual std::shared_ptr<D20Roll> AbilityRoll(AbilityType type, bool proficient);
    virtual int32_t AbilityCheckModifier(AbilityType type, bool proficient, bool expertise) const;
    virtual int32_t Modifier(AbilityType type, bool proficient, bool expertise) const;
    virtual int32_t BaseSpeed() const = 0;
    virtual int32_t ProficiencyBonus() const = 0;
    // Every ability it has, built anew on each call.
    virtual AbilityList Abilities() const = 0;
    virtual std::vector<Condition> ConditionImmunities() const = 0;
    virtual int32_t BlindSightRange() const { return 0; }
    virtual void ShortRest(std::vector<ChangeData>& changes);
    virtual void LongRest(std::vector<ChangeData>& changes);

    // In the open game's initiative order.
    bool InInitiative() const;
    // Spends the turn's free item interaction, or the action once that is spent.
    ChangeData InteractWithItemChange() const;

    // The actions every creature has, then what its effects grant.
    AbilityList BaseAbilities() const;
    // One built from that very feature record.
    bool HasAbility(const AbilityData& abilityData) const;
    bool HasAbility(const std::function<bool(const Ability&)>& filter) const;
    std::shared_ptr<Ability> GetAbility(const std::function<bool(const Ability&)>& filter) const;
    template <std::derived_from<Ability> T> bool HasAbility() const { return GetAbility<T>() != nullptr; }
    template <std::derived_from<Ability> T> std::shared_ptr<T> GetAbility() const {
        for (const auto& ability : Abilities()) {
            if (auto found = std::dynamic_pointer_cast<T>(ability)) {
                return found;
            }
        }
        return nullptr;
    }
    template <std::derived_from<Ability> T> std::vector<std::shared_ptr<T>> GetAbilities() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& ability : Abilities()) {
            if (auto each = std::dynamic_pointer_cast<T>(ability)) {
                found.push_back(std::move(each));
            }
        }
        return found;
    }

    // While the records of a use of an active ability are built: its effects hear of it.
    void OnAbilityUsed(const ActiveAbility& ability, std::vector<ChangeData>& changes);
    // Once the use's log was taken: the ability goes to the front of this device's recent list
    // for its model.
    void MarkRecent(const ActiveAbility& ability);
    std::vector<std::string> RecentAbilities() const;

    // Weights, in the unit of entity weights.
    float CarryingCapacity() const;
    float RemainingCarryCapacity() const;
    float PushDragLift() const;

    // Conditions, as rule code sees them: the pending set.
    bool Has(std::span<const Condition> cs) const;
    bool Has(std::initializer_list<Condition> cs) const { return Has(std::span(cs.begin(), cs.size())); }
    bool ImmuneToCondition(Condition condition) const;
    // Records adding those it neither has nor is immune to; nothing when none is left.
    void AddConditionsChanges(std::span<const Condition> conditionsToAdd, std::vector<ChangeData>& changes);
    void AddConditionsChanges(Condition condition, std::vector<ChangeData>& changes);
    void AddConditionsChanges(Condition first, Condition second, std::vector<ChangeData>& changes);
    // Records removing those it has; nothing when it has none of them.
    void RemoveConditionsChanges(std::span<const Condition> conditionsToRemove,
                                 std::vector<ChangeData>& changes);
    void RemoveConditionsChanges(Condition condition, std::vector<ChangeData>& changes);
    Condition NextExhaustionLevel() const;
    std::optional<Condition> MaxExhaustionLevel() const;
    // One level more; beyond the fifth the creature dies.
    void IncreaseExhaustion(std::vector<ChangeData>& changes);
    void DecreaseExhaustion(std::vector<ChangeData>& changes);

    // Checks and saves.
    static int32_t ModifierFor(int32_t score);
    // The score of the ability; a value that names no ability is reported and scores 3.
    int32_t GetAttribute(AbilityType type) const;
    std::shared_ptr<D20Roll> AbilityRoll(AbilityType type, int32_t modifier);
    std::shared_ptr<D20Roll> AbilityCheckRoll(AbilityType type, int32_t modifier,
                                              std::vector<ChangeData>& changes);
    std::shared_ptr<D20Roll> NonproficientAbilityCheckRoll(AbilityType type,
                                                           std::vector<ChangeData>& changes);
    std::shared_ptr<D20Roll> SkillRoll(const Skill& skill, std::vector<ChangeData>& changes);
    std::shared_ptr<D20Roll> ToolRoll(const ToolType& tool, AbilityType type,
                                      std::vector<ChangeData>& changes);
    Initiative RollInitiative();
    // A saving throw with every rule of the creature applied; damageType and condition say what
    // it is against.
    SavingThrow RollSave(AbilityType type, std::optional<DamageType> damageType, int32_t dc,
                         std::vector<ChangeData>& changes, std::optional<Condition> condition = std::nullopt);

    // Squares.
    int32_t Speed() const;
    int32_t MovesLeft() const;
    // Why it may not move or act now; none when it may. forced: the GM or an effect moves it.
    std::optional<std::string> ReasonCantMove(bool forced) const;
    bool CanMove(bool forced) const { return !ReasonCantMove(forced); }
    std::optional<std::string> ReasonCantTakeActions(bool andIsTurn) const;
    bool CanTakeTurn() const;

    // Senses.
    bool CanSee(const Entity& entity) const;
    // Whether it hears the other creature; none stands for a sound from anywhere on its map.
    bool CanHear(const Character* character) const;

    // A record that turns it to face the point; it keeps its angle until the record is applied.
    ChangeData LookAtChange(engine::Vector3 pos);
    // The point in squares.
    ChangeData LookAtChange(engine::Vector2 pos);
    ChangeData LookAtChange(const Entity& entity);
    // Shows a move along the squares, frame by frame, while the log plays at play speed. The
    // position itself arrives in a record.
    engine::Routine Move(std::vector<engine::Vector2Int> path);

    int32_t strength = 10;
    int32_t dexterity = 10;
    int32_t constitution = 10;
    int32_t intelligence = 10;
    int32_t wisdom = 10;
    int32_t charisma = 10;
    // Squares moved this turn, and extra squares granted for it.
    int32_t movesUsed = 0;
    int32_t additionalMoves = 0;
    // Two creatures with the same flag are on the same side.
    bool friendly = false;
    // The sides of each hit die spent.
    std::vector<int32_t> hitDiceUsed;
    bool dead = false;
    // Spent this turn; reset when its next turn starts.
    bool actionUsed = false;
    bool bonusUsed = false;
    bool reactionUsed = false;
    bool itemActionUsed = false;
    bool newDead = false;
    // Squeezing through a space smaller than its footprint.
    bool squeezed = false;
    std::string alignment;
    std::string languages;
    Size size = Size::medium;
    OrderedSet<Condition> conditions;
    OrderedSet<Condition> newConditions;
    StringMap variables;

private:
    // The effects it bears of that class, in their order.
    template <typename T> std::vector<T*> EffectsOf() const {
        std::vector<T*> found;
        for (const auto& effect : effects) {
            if (auto* each = dynamic_cast<T*>(effect.get())) {
                found.push_back(each);
            }
        }
        return found;
    }
    // The modify record of an added or removed set of conditions, before the effects hear of it.
    ChangeData ConditionsChange(std::string_view key, const OrderedSet<Condition>& changed) const;
    void TellEffectsConditionsChanged(std::vector<ChangeData>& changes);
    // The d4 of a blessing, a bane, guidance or resistance, rolled as it is made.
    static std::shared_ptr<Roll> D4();
    bool IsVisibleToViewer() const;
    // The animator's "dead" and "prone" poses of the committed state, when it has an animator.
    void ShowPose();
    void SetWalking(bool walking);

    mutable bool squeezeReported = false;
};

} // namespace talemoot
