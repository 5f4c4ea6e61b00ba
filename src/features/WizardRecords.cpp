/*
 * Handles what two wizard features do on a rest, keeping their state in the class and character
 * variables. Arcane Recovery marks itself used on a short rest and is cleared by a long one; Spell
 * Mastery turns picks into mastered spells on a long rest.
 */
#include "features/WizardRecords.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "sync/StringMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace talemoot {

void ArcaneRecoveryData::ShortRest(Character& character, StringMap* classVariables,
                                   StringMap& characterVariables, std::vector<ChangeData>& changes) const {
    if (!classVariables || classVariables->Contains(name)) {
        return;
    }
    constexpr std::size_t slotLevels = 9;
    constexpr int32_t highestRecovered = 5;
    // Adding 1 before halving rounds up: level 9 gives 5, level 4 gives 2. A missing or negative
    // level counts as 0 and frees nothing.
    int32_t budget = (std::max(classVariables->GetIntDefault("level", 0), 0) + 1) / 2;
    std::vector<int32_t> used =
        characterVariables.GetIntArray("used_spell_slots").value_or(std::vector<int32_t>{});
    // Entry 0 stands for 1st level. Padding with zeros makes the indexing below valid however
    // short the stored list is.
    used.resize(slotLevels, 0);
    std::string freed;
    for (int32_t level = highestRecovered; level >= 1; --level) {
        int32_t& slots = used[static_cast<std::size_t>(level - 1)];
        // With a budget of 5 and one used slot each of levels 3, 2 and 1, the 3 and the 2 are
        // freed and the 1 stays used.
        while (level <= budget && slots > 0) {
            --slots;
            budget -= level;
            freed += (freed.empty() ? "" : ", ") + std::to_string(level);
        }
    }
    // Leaves before the mark is set, so a rest that frees nothing does not use up the feature.
    if (freed.empty()) {
        return;
    }
    characterVariables.Set("used_spell_slots", used);
    classVariables->Set(name, "true");
    changes.push_back(character.MessageChange("used <i>Arcane Recovery</i> to recover spell slots.",
                                              "Recovered Slot Levels: " + freed));
}

void ArcaneRecoveryData::LongRest(Character&, StringMap* classVariables, StringMap&,
                                  std::vector<ChangeData>&) const {
    // Removes the mark ShortRest checks, so the next short rest can recover slots again.
    FeatureCounter::Clear(classVariables, name);
}

void SpellMasteryData::LongRest(Character&, StringMap* classVariables, StringMap&,
                                std::vector<ChangeData>&) const {
    if (!classVariables) {
        return;
    }
    for (const auto& [picked, mastered] : {std::pair{"spell1_to_master", "spell_mastered1"},
                                           std::pair{"spell2_to_master", "spell_mastered2"}}) {
        // A missing pick leaves its mastered spell alone. Picks are not erased, so later long
        // rests simply copy them again.
        if (const auto spell = classVariables->Get(picked)) {
            classVariables->Set(mastered, *spell);
        }
    }
}

} // namespace talemoot
