/*
 * Picks out of a class's or path's grants the feature records that matter at a level, in table
 * order and as pointers, not copies.
 */
#include "rules/CharacterClassAbility.h"

#include <algorithm>

namespace talemoot::CharacterClassAbilityExtensions {
namespace {

template <typename Keep>
std::vector<const AbilityData*> AbilitiesWhere(const std::vector<CharacterClassAbility>& abilities,
                                               Keep keep) {
    std::vector<const AbilityData*> kept;
    for (const CharacterClassAbility& entry : abilities) {
        if (keep(entry.levels)) {
            kept.push_back(entry.ability);
        }
    }
    return kept;
}

} // namespace

std::vector<const AbilityData*> ForLevel(const std::vector<CharacterClassAbility>& abilities, int32_t level) {
    return AbilitiesWhere(abilities, [level](const std::vector<int32_t>& levels) {
        // Reads only the first level, so the list has to be ascending; an entry without levels is
        // skipped.
        return !levels.empty() && levels.front() <= level;
    });
}

std::vector<const AbilityData*> NewForLevel(const std::vector<CharacterClassAbility>& abilities,
                                            int32_t level) {
    return AbilitiesWhere(abilities, [level](const std::vector<int32_t>& levels) {
        // An entry for 3 and 10 is found here at exactly those levels, while ForLevel returns it
        // from 3 on.
        return std::ranges::find(levels, level) != levels.end();
    });
}

} // namespace talemoot::CharacterClassAbilityExtensions
