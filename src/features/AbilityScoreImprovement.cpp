/*
 * Checks and applies the two ability picks of this feature. Validate refuses unknown names and
 * picks that would pass the maximum score. Modify reads the picks back and writes the new scores
 * into the pending character change, followed by the hit points that a changed Constitution
 * modifier brings. Values already pending take precedence over the character's own, so this adds
 * to what was put there earlier.
 */
#include "features/AbilityScoreImprovement.h"

#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "sync/ChangeData.h"
#include "util/EnumNames.h"
#include "util/ErrorReport.h"
#include "util/UnicodeCase.h"

namespace talemoot {

namespace {

constexpr int32_t maxScore = 20;

// The ability an option names, matched exactly.
std::optional<AbilityType> AbilityNamed(const std::string& name) {
    for (const auto& entry : EnumNames<AbilityType>::entries) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::string RefusalFor(const std::string& ability) {
    return "Can't increase " + ability + " to over " + std::to_string(maxScore);
}

} // namespace

// These texts have to match the ability type's enum names exactly, as AbilityNamed looks picks up
// by them; a differing one would be refused by Validate.
const std::array<CustomizedPassiveAbilityData::Choice, 6> AbilityScoreImprovement::abilities{
    Choice{"Strength"},     Choice{"Dexterity"}, Choice{"Constitution"},
    Choice{"Intelligence"}, Choice{"Wisdom"},    Choice{"Charisma"},
};

AbilityScoreImprovement::AbilityScoreImprovement()
    : CustomizedPassiveAbilityData(
          "Ability Score Improvement",
          {&abilities[0], &abilities[1], &abilities[2], &abilities[3], &abilities[4], &abilities[5]}, 2, true,
          false) {}

std::optional<std::string> AbilityScoreImprovement::Validate(const std::vector<std::string>& newChoices,
                                                             const ClassLevel*,
                                                             const PlayerCharacter* character) const {
    // Every name is checked before anything else, which is what allows the lookups below to be
    // dereferenced without a test.
    for (const std::string& entry : newChoices) {
        if (!AbilityNamed(entry)) {
            return "Invalid attribute: " + entry;
        }
    }
    // An unfinished selection, or one without a character to measure, passes once its names are
    // valid.
    if (newChoices.size() < 2 || character == nullptr) {
        return std::nullopt;
    }
    const std::string& first = newChoices[0];
    const std::string& second = newChoices[1];
    if (first == second) {
        // The same ability twice adds 2, so 18 is the highest score that still fits: 18 becomes
        // 20, while 19 would become 21.
        return character->GetAttribute(*AbilityNamed(first)) >= maxScore - 1
                   ? std::optional(RefusalFor(first))
                   : std::nullopt;
    }
    // Different abilities gain 1 each, so 19 is still accepted and 20 is not. The first pick is
    // tested first and names the refusal if both are full.
    for (const std::string* entry : {&first, &second}) {
        if (character->GetAttribute(*AbilityNamed(*entry)) >= maxScore) {
            return RefusalFor(*entry);
        }
    }
    return std::nullopt;
}

void AbilityScoreImprovement::Modify(Character& character, ClassLevel* classLevel,
                                     ChangeData& characterChange, std::vector<ChangeData>&) const {
    const auto* player = dynamic_cast<const PlayerCharacter*>(&character);
    std::vector<std::string> picks = ChoicesMade(classLevel, player);
    // Makes both entries exist however few picks were made; picks beyond the second are ignored.
    picks.resize(std::max<std::size_t>(picks.size(), 2));
    const std::optional<AbilityType> first = AbilityNamed(picks[0]);
    const std::optional<AbilityType> second = AbilityNamed(picks[1]);
    // Both picks are resolved before either is applied, so a bad second pick doesn't leave the
    // first one half done.
    for (const auto& [pick, ability] : {std::pair{&picks[0], first}, std::pair{&picks[1], second}}) {
        if (!ability) {
            ReportError("invalid attribute: " + *pick);
            return;
        }
    }
    const auto raise = [&](AbilityType ability, int32_t by) {
        const std::string key = UnicodeCase::Lower(EnumName(ability));
        // Starts from the pending score if there is one; writing from the character's score alone
        // would discard an earlier increase in the same change.
        const int32_t base = characterChange.GetInt(key).value_or(character.GetAttribute(ability));
        characterChange.Set(key, base + by);
    };
    if (*first == *second) {
        raise(*first, 2);
    } else {
        raise(*first, 1);
        raise(*second, 1);
    }

    // A better Constitution modifier counts for every level, the one being reached included.
    const std::optional<int32_t> constitution = characterChange.GetInt("constitution");
    // The character still holds the old score here, so comparing it with the pending one shows
    // whether the modifier moved.
    if (constitution &&
        Character::ModifierFor(*constitution) != Character::ModifierFor(character.constitution)) {
        // TotalLevels doesn't count the level being gained: 3 gives 4 points. A character that
        // isn't a player character gets 1.
        const int32_t levels = (player != nullptr ? player->TotalLevels() : 0) + 1;
        characterChange.Set("hpMax", characterChange.GetInt("hpMax").value_or(character.hpMax) + levels);
        // Current and maximum hit points rise together, so damage taken stays the same: 22 of 30
        // with 4 levels becomes 26 of 34.
        characterChange.Set("hp", characterChange.GetInt("hp").value_or(character.hp) + levels);
    }
}

} // namespace talemoot
