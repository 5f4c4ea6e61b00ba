#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

class Ability;
class Monster;

// One entry of a stat block (an action or a trait): its name, its text and, for an attack,
// the bonus to hit. Records carry entries as name ";;" desc ";;" attack bonus, joined by ";;;".
struct MonsterAbility {
    std::string name;
    std::string desc;
    int32_t attack_bonus = 0;

    // name ";;" desc ";;" attack bonus. A name or desc that holds ";;", or begins or ends with
    // ";", would not read back from a list, so it is a programming error
    // (std::invalid_argument).
    std::string ToString() const;
    // Exactly three parts between ";;" give an entry (a bonus that is no integer reads as 0),
    // unless its name or desc begins or ends with ";", which ToString refuses; anything else
    // gives none.
    static std::optional<MonsterAbility> TryParse(std::string_view text);

    // The live ability of the entry for the monster: a feature the monsters share when the
    // entry names one, else a passive ability of the entry's own name and text. Stat-block
    // attacks are not built: an attack entry (a goblin's Scimitar) is such a passive ability,
    // which shows its text and cannot be used; its attack bonus is kept but read by nothing.
    std::shared_ptr<Ability> GetAbility(Monster& monster) const;

    bool operator==(const MonsterAbility&) const = default;
};

} // namespace talemoot
