#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

class Ability;
class Monster;
class Regex;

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

    // Traits that are only shown, with their stat-block text.
    static constexpr std::array<std::string_view, 17> noopAbilties{"Underwater Camouflage",
                                                                   "Hold Breath",
                                                                   "Water Breathing",
                                                                   "Amphibious",
                                                                   "Keen Sight",
                                                                   "Keen Hearing",
                                                                   "Keen Smell",
                                                                   "Keen Hearing and Sight",
                                                                   "Keen Sight and Smell",
                                                                   "Keen Hearing and Smell",
                                                                   "Keen Senses",
                                                                   "Snow Camouflage",
                                                                   "Spider Climb",
                                                                   "Variant: Hold Breath",
                                                                   "Variant: Spider Climb",
                                                                   "Web Sense",
                                                                   "Ice Walk"};
    static const Regex& packTacticsRegex();

    // The live ability the entry's text describes for the monster: the first reader that takes
    // it (the attacks, spellcasting, Pack Tactics), else a shared feature of the entry's name,
    // else a shown-only trait for a multiattack or a known trait name; none for anything else.
    std::shared_ptr<Ability> GetAbility(Monster& monster) const;

    bool operator==(const MonsterAbility&) const = default;
};

} // namespace talemoot
