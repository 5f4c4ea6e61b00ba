#pragma once

#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Equipment.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Armor;
class Shield;
class Weapon;
struct CharacterClass;
struct Race;

// A creature a player controls: experience and class levels, a race, proficiencies, the items it
// has equipped and the two it wields, shown on its model's hand objects, and its death saves.
class PlayerCharacter : public Character {
public:
    explicit PlayerCharacter(std::string objectName = {});
    ~PlayerCharacter() override;

    struct LevelXp {
        int32_t level;
        int32_t xp;
    };
    // The experience at which each level is reached.
    static const std::array<LevelXp, 20> levelXp;
    // What a next level asks of a character at the top level.
    static constexpr int32_t xpBeyondTopLevel = 999999999;
    // How many items each slot holds at once; a slot not listed holds 1.
    static int32_t SlotSize(Equipment::Slot slot);

    void Reset() override;
    void UpdateProperties(const ChangeData& data) override;
    ChangeData Save() override;
    int32_t AC() const override;
    std::vector<DamageType> Resistances() const override;
    // Finds the new model's hand objects first.
    void OnModelChange(Entity& old) override;
    // The hand objects of its model: "item.l" or else "LeftHandItem", "item.r" or else
    // "RightHandItem"; a hand the model lacks keeps the object it has.
    void FindHandObjects();

    std::vector<int32_t> HitDice() const override;
    bool Unarmored() const override;
    bool Proficient(const Skill& skill) const override;
    int32_t GetSkillModifier(const Skill& skill) const override;
    bool NonProficentArmor() const override;
    using Character::RollSave;
    std::shared_ptr<D20Roll> RollSave(AbilityType type) override;
    int32_t GetToolModifier(const ToolType& tool, AbilityType type) const override;
    bool WearingHeavyArmor() const override;
    int32_t AbilityCheckModifier(AbilityType type, bool proficient, bool expertise) const override;
    int32_t Modifier(AbilityType type, bool proficient, bool expertise) const override;
    int32_t BaseSpeed() const override;
    int32_t ProficiencyBonus() const override;
    // Kept until the next record is applied.
    AbilityList Abilities() const override;
    std::vector<Condition> ConditionImmunities() const override;
    // The base rest, then the rest hooks of its class features and racial traits, whose changed
    // counters go out in one record of the character.
    void ShortRest(std::vector<ChangeData>& changes) override;
    void LongRest(std::vector<ChangeData>& changes) override;

    // Levels and experience.
    bool HasClass(const CharacterClass& characterClass) const;
    const ClassLevel* GetClass(const CharacterClass& characterClass) const;
    int32_t TotalLevels() const;
    static int32_t LevelForXp(int32_t points);
    int32_t TotalLevelsEarned() const { return LevelForXp(xp); }
    bool CanLevelUp() const { return TotalLevels() < TotalLevelsEarned(); }
    bool CanLevelUpTwice() const { return TotalLevels() + 1 < TotalLevelsEarned(); }
    int32_t XPNeededToLevelUp() const;
    int32_t XPNeededToLevelUpDiff() const;

    // Equipment.
    Armor* CurrentArmor() const;
    Shield* CurrentShield() const;
    std::vector<Weapon*> CurrentWeapons() const;
    std::vector<Equipment*> EquipmentInSlot(Equipment::Slot slot) const;
    // The hand object that shows a wielded item; null for an item not wielded or a hand
    // object the model lacks.
    engine::SceneObject* GetSlot(const Equipment& item) const;

    // Proficiency texts match ignoring case; an item's proficiency is matched exactly.
    bool Proficient(std::string_view thing) const;
    bool Proficient(const Equipment* item) const { return Proficient(item, proficiencies); }
    static bool Proficient(const Equipment* item, const std::vector<std::string>& list);
    bool HasExpertise(std::string_view inThing) const;

    // Half the proficiency bonus, rounded up.
    int32_t HalfProficiencyBonus() const { return (ProficiencyBonus() + 1) / 2; }
    // Armour too heavy for its strength.
    bool ArmorMovementPenalty() const;

    int32_t xp = 0;
    int32_t deathSaveSuccess = 0;
    int32_t deathSaveFailure = 0;
    int32_t newDeathSaveFailure = 0;
    bool stable = false;
    // Further attacks left in this turn's Attack action.
    int32_t extraAttacks = 0;
    std::vector<std::string> proficiencies;
    std::vector<ClassLevel> classLevels;
    const Race* race;
    // The model's hand objects; either may be missing.
    // A destroyed item leaves the equipment and the hands of every player character that has
    // it equipped, as an unequip would; a "delete" record need not come after its "unequip".
    static void Forget(const Equipment& item);

    engine::SceneObject* rightHandItem = nullptr;
    engine::SceneObject* leftHandItem = nullptr;
    Equipment* rightHandEquipment = nullptr;
    Equipment* leftHandEquipment = nullptr;
    // Every equipped item, in the order it was equipped; the board keeps the items.
    std::vector<Equipment*> equipment;

private:
    // The player characters that exist, so that a destroyed item can leave them.
    static std::vector<PlayerCharacter*>& Live();
    void LeaveHands(const Equipment& item);
    void Equip(std::string_view itemId);
    void Unequip(std::string_view itemId);
    void Wield(Equipment& item, bool right);
    void FeatureRests(bool longRest, std::vector<ChangeData>& changes);

    mutable std::optional<AbilityList> abilities;
};

} // namespace talemoot
