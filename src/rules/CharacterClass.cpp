/*
 * Answers two questions about a playable class: whether a character's scores allow it as a further
 * class, and which of its paths bears a given name.
 */
#include "rules/CharacterClass.h"

#include "rules/Character.h"
#include "rules/CharacterClassPath.h"
#include "util/ListAndArrayExtensions.h"

#include <algorithm>
#include <ranges>

namespace talemoot {
namespace {

// Scores must lie above this, which makes 13 the lowest that passes; the 13 written in ToString
// has to change along with it.
constexpr int32_t highestFailingScore = 12;

} // namespace

bool CharacterClass::MulticlassRequirement::Meets(const Character& character) const {
    const auto qualifies = [&character](AbilityType ability) {
        return character.GetAttribute(ability) > highestFailingScore;
    };
    // With an empty list all_of lets everyone pass and any_of no one.
    return and_ ? std::ranges::all_of(abilities, qualifies) : std::ranges::any_of(abilities, qualifies);
}

std::string CharacterClass::MulticlassRequirement::ToString() const {
    return ListAndArrayExtensions::Join(
        std::views::transform(abilities, [](AbilityType ability) { return EnumName(ability) + " 13"; }),
        and_ ? " and " : " or ");
}

const CharacterClassPath* CharacterClass::GetPath(std::string_view path) const {
    const auto found =
        std::ranges::find_if(paths, [path](const CharacterClassPath* p) { return p->name == path; });
    return found == paths.end() ? nullptr : *found;
}

} // namespace talemoot
