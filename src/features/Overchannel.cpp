/*
 * Lets a wizard pick a prepared-to-cast damaging spell and starts it with its overchannel flag
 * set. Plan gathers the candidates, warns of the cost that the use count implies, and passes
 * control to the chosen spell's own Plan. The count lives in the class level's variables; this
 * code reads it and clears it on a long rest, but does not raise it.
 */
#include "features/Overchannel.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "spells/DamagingSpellAbility.h"
#include "spells/Spell.h"
#include "spells/WizardSpellcasting.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot {

Overchannel::Data::Data(std::string recordName, std::string rulesText)
    : FeatureRecord(std::move(recordName), std::move(rulesText), ActiveAbility::free, TargetOptions::Self(),
                    false) {}

// Clears the same key that TimesUsed reads, since Name() returns this record's name.
void Overchannel::Data::LongRest(Character&, StringMap* classVariables, StringMap&,
                                 std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, name);
}

int32_t Overchannel::TimesUsed() const {
    if (!classLevel) {
        return 0;
    }
    // A stored -3 reads as 0 and 250 as 100.
    return std::clamp(classLevel->variables.GetIntDefault(Name(), 0), 0, maxTimesUsed);
}

std::optional<std::string> Overchannel::ShortDescription() const {
    const int32_t used = TimesUsed();
    if (used == 0) {
        return "Cast spell at max dmg";
    }
    // The next use is the one priced: after one use the text says 2d12, after two 3d12.
    return "Cast spell at max dmg (suffer " + std::to_string(used + 1) + "d12)";
}

std::vector<std::shared_ptr<DamagingSpellAbility>> Overchannel::Candidates() const {
    std::vector<std::shared_ptr<DamagingSpellAbility>> candidates;
    const auto spellcasting = character->GetAbility<WizardSpellcasting>();
    if (!spellcasting) {
        return candidates;
    }
    for (const auto& ability : spellcasting->SpellAbilities()) {
        auto damaging = std::dynamic_pointer_cast<DamagingSpellAbility>(ability);
        // The null check must come before the level is read; the lower bound leaves out level 0
        // spells.
        if (damaging && damaging->spell && damaging->spell->level >= 1 && damaging->spell->level <= 5 &&
            damaging->CanUse()) {
            candidates.push_back(std::move(damaging));
        }
    }
    return candidates;
}

void Overchannel::Plan() {
    const auto candidates = Candidates();
    if (candidates.empty()) {
        ScreenPort::Prompt("You have no damaging spell of levels 1 to 5 to overchannel now.");
        return;
    }
    std::string message = "<b>Choose a spell to Overchannel:</b>\nYou will cast this spell at max damage.";
    if (const int32_t used = TimesUsed(); used > 0) {
        message += "\n\nYou will take " + std::to_string(used + 1) +
                   "d12 necrotic damage per spell level to use overchannel.";
    }
    // Built in the order of the candidates, because the dialog's answer is an index into both
    // lists.
    std::vector<std::string> names;
    for (const auto& candidate : candidates) {
        names.push_back(LiteralMarkup(candidate->Name()));
    }
    ScreenPort::Get().ShowChoice(
        message, std::move(names),
        [candidates](int32_t index) {
            // An index outside the list leaves every spell unmarked.
            if (index < 0 || static_cast<std::size_t>(index) >= candidates.size()) {
                return;
            }
            const auto& chosen = candidates[static_cast<std::size_t>(index)];
            // Set before Plan, so the flag already holds when the spell's own steps begin.
            chosen->overchanneled = true;
            chosen->Plan();
        },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void Overchannel::TargetSelected(const TargetSelection*) {
    throw std::logic_error("Overchannel.TargetSelected is never reached: its Plan does not aim");
}

// Throws instead of returning options, so code that asks abilities for their targeting must not
// reach this one.
const TargetOptions& Overchannel::TargetingOptions() const {
    throw std::logic_error("Overchannel.TargetingOptions is never used: its Plan does not aim");
}

} // namespace talemoot
