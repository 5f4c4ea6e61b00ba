/*
 * Defines the skills as shared constants, each tying a shown name to one ability, and lists them
 * in a fixed array. Code can point at a single skill by its member or walk them through the array.
 * Because a skill is also an IChoice, the same objects can be offered wherever a feature lets the
 * player pick.
 */
#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "rules/AbilityType.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace talemoot {

// One of the eighteen skills with the ability it is rolled with; also a pick of features
// such as Expertise.
class Skill final : public CustomizedPassiveAbilityData::IChoice {
public:
    Skill(std::string skillName, AbilityType ability)
        : name{std::move(skillName)}
        , abilityType{ability} {}

    std::string Name() const override { return name; }
    // A skill offers no text beyond its name, so a caller must handle the empty optional.
    std::optional<std::string> Description() const override { return std::nullopt; }
    std::string ToString() const { return name; }

    std::string name;
    AbilityType abilityType;

    // Only declared here, since the class is still incomplete inside its own body; the definitions
    // follow the class. A new skill needs a declaration, a definition and an entry in the array.
    static const Skill acrobatics;
    static const Skill animalHandling;
    static const Skill arcana;
    static const Skill athletics;
    static const Skill deception;
    static const Skill history;
    static const Skill insight;
    static const Skill intimidate;
    static const Skill investigation;
    static const Skill medicine;
    static const Skill nature;
    static const Skill perception;
    static const Skill performance;
    static const Skill persuasion;
    static const Skill religion;
    static const Skill sleightOfHand;
    static const Skill stealth;
    static const Skill survival;
    // Alphabetical.
    static const std::array<const Skill*, 18> all;
};

// These are inline so that every source file including this header shares one object per skill,
// which keeps their addresses usable as identities.
inline const Skill Skill::acrobatics{"Acrobatics", AbilityType::Dexterity};
inline const Skill Skill::animalHandling{"Animal Handling", AbilityType::Wisdom};
inline const Skill Skill::arcana{"Arcana", AbilityType::Intelligence};
inline const Skill Skill::athletics{"Athletics", AbilityType::Strength};
inline const Skill Skill::deception{"Deception", AbilityType::Charisma};
inline const Skill Skill::history{"History", AbilityType::Intelligence};
inline const Skill Skill::insight{"Insight", AbilityType::Wisdom};
// The shown name is longer than the member's: a lookup by text must use "Intimidation".
inline const Skill Skill::intimidate{"Intimidation", AbilityType::Charisma};
inline const Skill Skill::investigation{"Investigation", AbilityType::Intelligence};
inline const Skill Skill::medicine{"Medicine", AbilityType::Wisdom};
inline const Skill Skill::nature{"Nature", AbilityType::Intelligence};
inline const Skill Skill::perception{"Perception", AbilityType::Wisdom};
inline const Skill Skill::performance{"Performance", AbilityType::Charisma};
inline const Skill Skill::persuasion{"Persuasion", AbilityType::Charisma};
inline const Skill Skill::religion{"Religion", AbilityType::Intelligence};
inline const Skill Skill::sleightOfHand{"Sleight of Hand", AbilityType::Dexterity};
inline const Skill Skill::stealth{"Stealth", AbilityType::Dexterity};
inline const Skill Skill::survival{"Survival", AbilityType::Wisdom};

// Holds addresses, not copies, so an entry equals the address of its named constant. The size is
// fixed at 18: a further entry does not compile until it is raised, and a missing one would leave
// a null pointer at the end.
inline const std::array<const Skill*, 18> Skill::all{
    &acrobatics,  &animalHandling, &arcana,        &athletics,     &deception, &history,
    &insight,     &intimidate,     &investigation, &medicine,      &nature,    &perception,
    &performance, &persuasion,     &religion,      &sleightOfHand, &stealth,   &survival,
};

} // namespace talemoot
