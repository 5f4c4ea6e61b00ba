/*
 * Searches the creature's abilities for a pick made under the fightingStyle record that equals the
 * given style.
 */
#include "features/FighterAbilities.h"

#include "features/CustomizedPassiveAbility.h"
#include "rules/Character.h"

#include <algorithm>

namespace talemoot {

bool FighterAbilities::HasFightingStyle(const Character& character, std::string_view style) {
    return character.HasAbility([style](const Ability& ability) {
        const auto* picked = dynamic_cast<const CustomizedPassiveAbility*>(&ability);
        // The record is compared by address, so the same text picked under some other customised
        // ability does not count.
        return picked && picked->data == &fightingStyle &&
               std::ranges::find(picked->choices, style) != picked->choices.end();
    });
}

} // namespace talemoot
