#pragma once

#include "sync/StringMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

class AbilityData;
class CharacterClassPath;
struct CharacterClass;

// A player character's levels in one class: the class and its variables, which hold "level"
// and the picks and counters of the class's features under each feature's name. Copies get
// variables of their own, so a feature can build a changed class level for a record without
// touching the character's.
class ClassLevel {
public:
    // The levels a class has.
    static constexpr int32_t maxLevel = 20;

    ClassLevel() = default;
    explicit ClassLevel(const CharacterClass& ofClass, StringMap values = {})
        : characterClass{&ofClass}
        , variables{std::move(values)} {}

    // The stored "level" held to 0 to maxLevel, so that another device's record never drives a
    // count or a table past the class's levels; 0 when absent. The variables keep the text.
    int32_t Level() const;
    void SetLevel(int32_t level);

    // The path picked at the class's choose-path feature; null before that level, and null with
    // a report when the pick names no path of the class.
    const CharacterClassPath* Path() const;
    // The class's features at this level, then the path's (a feature both grant is listed twice).
    std::vector<const AbilityData*> Abilities() const;
    // The class features new at the next level; path features left out.
    std::vector<const AbilityData*> AbilitiesForNextLevel() const;
    // The class features new at this level, then the path's that are not listed already.
    std::vector<const AbilityData*> NewAbilitiesForCurrentLevel() const;

    // The class's name, ":" and the variables' text ("Fighter:level:1", "Fighter:none").
    std::string ToString() const;

    // Null only before a class is given; such a class level has no features.
    const CharacterClass* characterClass = nullptr;
    StringMap variables;
};

} // namespace talemoot
