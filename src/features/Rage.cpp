/*
 * Starts a barbarian's rage after a choice on screen and keeps count of the uses. Plan shows the
 * dialog, and its callback calls Use, which tests ReasonCantUse again and sends the effect and its
 * message together. The count lives in the class level's variables under the feature's name:
 * CharacterChange writes it, TimesUsed reads it and a long rest clears it, so all three must use
 * the same key.
 */
#include "features/Rage.h"

#include "features/BarbarianAbilities.h"
#include "features/FeatureCounter.h"
#include "play/CreatureEffects.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "sync/ScreenPort.h"

#include <limits>
#include <stdexcept>

namespace talemoot {

Rage::Data::Data(std::string rulesText)
    : FeatureRecord("Rage", std::move(rulesText), ActiveAbility::bonusAction, TargetOptions::Self(), false) {}

void Rage::Data::LongRest(Character&, StringMap* classVariables, StringMap&, std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, name);
}

int32_t Rage::NumberAvailableAt(int32_t barbarianLevel) {
    // Tested from the highest level down, so the first match decides: level 18 fails the first
    // test and gets 6. Anything below 3 gets 2, including the 0 that stands for no class level.
    if (barbarianLevel >= 20) {
        return std::numeric_limits<int32_t>::max();
    }
    if (barbarianLevel >= 17) {
        return 6;
    }
    if (barbarianLevel >= 12) {
        return 5;
    }
    if (barbarianLevel >= 5) {
        return 4;
    }
    return barbarianLevel >= 3 ? 3 : 2;
}

int32_t Rage::NumberAvailable() const {
    return NumberAvailableAt(classLevel ? classLevel->Level() : 0);
}

int32_t Rage::TimesUsed() const {
    return FeatureCounter::Get(classLevel, data->name);
}

std::optional<std::string> Rage::ReasonCantUse() const {
    // Tested first, so a raging character with no uses left is told of the rage and not of the
    // count.
    if (character->HasEffect<RageEffect>()) {
        return "Already raging";
    }
    // The largest count stands for no limit.
    if (NumberAvailable() != std::numeric_limits<int32_t>::max() && TimesUsed() >= NumberAvailable()) {
        return "Out of rages";
    }
    return ActiveAbilityReasonCantUse();
}

void Rage::Plan() {
    // Captured by both callbacks to keep the object behind this alive while the dialog is open.
    auto self = std::dynamic_pointer_cast<Rage>(weak_from_this().lock());
    const DialogOptions options{.useVerticalButtons = false, .allowBackgroundCancel = true};
    if (character->HasAbility(BarbarianAbilities::frenzy)) {
        // A tap beside the dialog (-1) and "Cancel" do nothing.
        ScreenPort::Get().ShowChoice(
            BarbarianAbilities::frenzy.description, {"Frenzy", "Rage", "Cancel"},
            [this, self](int32_t index) {
                if (index == 0 || index == 1) {
                    Use(index == 0);
                }
            },
            options);
        return;
    }
    ScreenPort::Get().ShowChoice(
        "Enter a rage?", {"Yes", "No"},
        [this, self](int32_t index) {
            if (index == 0) {
                // A character without Frenzy can only reach Use with false.
                Use(false);
            }
        },
        options);
}

ChangeData Rage::CharacterChange() const {
    ChangeData change = CustomActiveAbility::CharacterChange();
    if (classLevel) {
        // The use is counted through this record; Use itself touches no counter.
        FeatureCounter::Write(change, *classLevel, data->name);
    }
    return change;
}

void Rage::TargetSelected(const TargetSelection*) {
    throw std::logic_error("Rage.TargetSelected is never reached: its Plan does not aim");
}

void Rage::Use(bool frenzy) {
    // The dialog may have stood open while the rage or the last use came from elsewhere.
    if (const auto reason = ReasonCantUse()) {
        ScreenPort::Get().Flash(*reason);
        return;
    }
    // The empty list means that the use names no targets.
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{});
    RageEffect rage(frenzy);
    rage.AddChanges(*character, changes);
    changes.push_back(MessageChange(frenzy ? "entered a frenzy." : "entered a rage."));
    SendUse(std::move(changes));
}

} // namespace talemoot
