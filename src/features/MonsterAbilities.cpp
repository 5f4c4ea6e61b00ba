/*
 * Finds the shared feature record for a stat-block entry by its exact name, and reads the
 * blindsight distance out of a senses text.
 */
#include "features/MonsterAbilities.h"

#include "util/NumberText.h"
#include "util/Regex.h"

#include <array>

namespace talemoot::MonsterAbilities {

namespace {

const Regex& BlindsightRegex() {
    static const Regex regex{R"(blindsight (?<range>\d+) ft)"};
    return regex;
}

} // namespace

const AbilityData* Find(std::string_view entryName) {
    // packTactics is not listed here: MonsterAbility::GetAbility recognises that trait by its
    // text.
    static const std::array<const AbilityData*, 4> shared{&nimbleEscape, &aggressive, &webWalker,
                                                          &sunlightSensitivity};
    for (const AbilityData* record : shared) {
        if (record->name == entryName) {
            return record;
        }
    }
    return nullptr;
}

int32_t BlindsightRange(std::string_view senses) {
    const auto match = BlindsightRegex().Search(senses);
    if (!match) {
        return 0;
    }
    // Feet become squares by whole division, and a number that does not parse counts as 0.
    return NumberText::ParseInt((*match)[BlindsightRegex().GroupNumber("range")]).value_or(0) / 5;
}

} // namespace talemoot::MonsterAbilities
