#pragma once

#include "features/MonsterAbility.h"
#include "rules/Character.h"
#include "rules/MultiattackOption.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class DiagnosticLog;
}

// The creature of a stat block: its numbers and texts come from its template, its entries
// (actions and traits) become its abilities.
class Monster : public Character {
public:
    explicit Monster(std::string objectName = {});

    // A skill the stat block lists, with its fixed modifier.
    struct ProficientSkill {
        std::string skillName;
        int32_t modifier = 0;

        // The skill of that name; none is reported and matches no skill.
        const Skill* GetSkill() const;
        // "Stealth(+6)", the sign also for 0.
        std::string ToString() const;
    };
    using MultiattackOption = talemoot::MultiattackOption;

    static constexpr std::string_view wildcardAttack = "*";
    // The movement types a speed text may name; walking has no type word.
    static constexpr std::array<std::string_view, 4> speedTypes{"fly", "swim", "climb", "burrow"};

    std::string SearchString() const override;
    void Reset() override;
    void UpdateProperties(const ChangeData& data) override;
    ChangeData Save() override;
    // Two more while shielded by faith.
    int32_t AC() const override;
    std::vector<DamageType> Resistances() const override { return resistances; }
    std::vector<DamageType> Immunities() const override { return immunities; }
    std::vector<DamageType> Vulnerabilities() const override { return vulnerabilities; }
    // Takes over the stat block's template values from the monster it replaces.
    void OnModelChange(Entity& old) override;
    std::vector<int32_t> HitDice() const override;
    bool Unarmored() const override;
    bool Proficient(const Skill& skill) const override;
    int32_t GetSkillModifier(const Skill& skill) const override;
    bool NonProficentArmor() const override { return false; }
    using Character::RollSave;
    std::shared_ptr<D20Roll> RollSave(AbilityType type) override;
    // Squares: the walking speed, or a larger flying one.
    int32_t BaseSpeed() const override;
    int32_t ProficiencyBonus() const override { return ProficiencyBonus(cr); }
    // Each entry's ability (a spellcasting entry followed by its spells), then the basic
    // actions; built on each call.
    AbilityList Abilities() const override;
    std::vector<Condition> ConditionImmunities() const override { return conditionImmunities; }
    int32_t BlindSightRange() const override;
    // Whether an attack by that name may follow those made this turn as part of a Multiattack.
    bool CanMultiattack(std::string_view attackName) const;

    int32_t HitDiceSize() const;
    int32_t XPValue() const;
    static int32_t ProficiencyBonus(float challengeRating);
    bool CanMultiattackOption(const MultiattackOption& option, std::string_view attackName) const;
    // Whether every ", "-separated part is a speed the rules know; the first part that is not is
    // said in a diagnostic line when a log is given.
    static bool ValidateSpeedString(std::string_view text, platform::DiagnosticLog* log = nullptr);

    // From the template.
    int32_t numHitDice = 0;
    float cr = 0;
    std::vector<AbilityType> proficientSaves;
    std::vector<ProficientSkill> skills;
    std::vector<DamageType> resistances;
    std::vector<DamageType> immunities;
    std::vector<DamageType> vulnerabilities;
    std::vector<Condition> conditionImmunities;
    std::string type;
    std::string subtype;
    std::string group;
    std::string speedString;
    std::string armorDesc;
    std::string senses;
    std::vector<MultiattackOption> multiattacks;
    std::vector<MonsterAbility> abilities;
    // The names of the attacks made this turn.
    std::vector<std::string> multiattacksUsed;
};

} // namespace talemoot
