#pragma once

#include "rules/AbilityType.h"
#include "rules/CharacterClassAbility.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class CharacterClassPath;

// One playable class, as the class table builds it.
struct CharacterClass {
    // The scores a character needs to take this class as a further class.
    struct MulticlassRequirement {
        std::vector<AbilityType> abilities;
        // Every listed score must be 13 or more; otherwise any one of them. (`and` is a keyword.)
        bool and_ = false;

        bool Meets(const Character& character) const;
        // "Strength 13 or Dexterity 13"
        std::string ToString() const;
    };

    std::string ToString() const { return name; }
    // The first path of exactly that name, capitals included; null when there is none.
    const CharacterClassPath* GetPath(std::string_view path) const;

    // As shown and stored ("Barbarian").
    std::string name;
    MulticlassRequirement multiclassRequirements;
    // What a character of this class starts proficient in; saving throws as "strength save".
    std::vector<std::string> proficiencies;
    // What taking it as a further class gives; "1 skill" and "1 musical instrument" stand for one
    // pick among availableSkills and one musical instrument.
    std::vector<std::string> multiclassProficiencies;
    // The skills offered at creation, numSkills of them to pick.
    std::vector<std::string> availableSkills;
    int32_t hitDiceSize = 0;
    int32_t numSkills = 0;
    int32_t numMusicalInstruments = 0;
    // The class features, in table order.
    std::vector<CharacterClassAbility> abilities;
    std::vector<const CharacterClassPath*> paths;
    std::vector<AbilityType> primaryAttributes;
    // One list of options per choice; a choice of one option is a fixed item. An option is one
    // or more item texts joined by ",", each an item name with an optional count before it ("4
    // javelin") and an optional " (if proficient)" after it.
    std::vector<std::vector<std::string>> startingEquipment;
};

} // namespace talemoot
