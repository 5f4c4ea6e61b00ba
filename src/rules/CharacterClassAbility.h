#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace talemoot {

class AbilityData;

// One grant of a class or path feature: the feature's record and the levels, ascending, at
// which it is gained (the first) and improves or is granted again (the others).
struct CharacterClassAbility {
    CharacterClassAbility(int32_t level, const AbilityData& record)
        : levels{level}
        , ability{&record} {}
    CharacterClassAbility(std::vector<int32_t> atLevels, const AbilityData& record)
        : levels{std::move(atLevels)}
        , ability{&record} {}

    std::vector<int32_t> levels;
    const AbilityData* ability;
};

namespace CharacterClassAbilityExtensions {

// The features a character of that level has: every entry whose first level is at most level.
std::vector<const AbilityData*> ForLevel(const std::vector<CharacterClassAbility>& abilities, int32_t level);
// The features gained or improved at exactly that level.
std::vector<const AbilityData*> NewForLevel(const std::vector<CharacterClassAbility>& abilities,
                                            int32_t level);

} // namespace CharacterClassAbilityExtensions

} // namespace talemoot
