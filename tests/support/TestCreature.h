#pragma once

#include "play/Ability.h"
#include "rules/Character.h"
#include "rules/Skill.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::testing {

// A creature whose answers to the questions every kind of creature answers are plain fields, for
// scenes that need a creature before monsters and player characters exist. Header only: the
// benchmarks use it too.
class TestCreature : public Character {
public:
    using Character::Character;
    using Character::RollSave;

    std::vector<int32_t> HitDice() const override { return hitDice; }
    bool Unarmored() const override { return true; }
    bool Proficient(const Skill& skill) const override {
        return std::ranges::find(proficientSkills, skill.name) != proficientSkills.end();
    }
    int32_t GetSkillModifier(const Skill& skill) const override {
        return Modifier(skill.abilityType, Proficient(skill), false);
    }
    bool NonProficentArmor() const override { return nonProficientArmor; }
    std::shared_ptr<D20Roll> RollSave(AbilityType type) override {
        return D20Roll::Do(Modifier(type, false, false));
    }
    int32_t BaseSpeed() const override { return baseSpeed; }
    int32_t ProficiencyBonus() const override { return proficiencyBonus; }
    // The basic actions, then the live ability of each feature record.
    AbilityList Abilities() const override {
        AbilityList abilities = BaseAbilities();
        auto* self = const_cast<TestCreature*>(this);
        for (const AbilityData* feature : features) {
            if (const auto* against = dynamic_cast<const ConditionAdvantageAbility::Data*>(feature)) {
                abilities.push_back(against->GetAbility(*self, nullptr));
            } else {
                abilities.push_back(feature->GetAbility(*self, nullptr));
            }
        }
        return abilities;
    }
    std::vector<Condition> ConditionImmunities() const override { return immunities; }
    int32_t BlindSightRange() const override { return blindSight; }

    std::vector<int32_t> hitDice;
    std::vector<const AbilityData*> features;
    std::vector<Condition> immunities;
    std::vector<std::string> proficientSkills;
    int32_t baseSpeed = 6;
    int32_t proficiencyBonus = 2;
    int32_t blindSight = 0;
    bool nonProficientArmor = false;
};

} // namespace talemoot::testing
