/*
 * Lets a cleric type a request and rolls to see whether the deity answers. Plan asks for the text
 * and RequestAssistance rolls, writes the message and sends the changes. Two separate locks limit
 * reuse: a mark in the class level's variables, cleared by a long rest, and a seven-day effect
 * added only on success. ReasonCantUse checks both.
 */
#include "features/DivineIntervention.h"

#include "features/FeatureCounter.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Roll.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/Units.h"

namespace talemoot {

void DivineIntervention::Data::LongRest(Character&, StringMap* classVariables, StringMap&,
                                        std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, name);
}

void DivineIntervention::Plan() {
    // Held by the callback so the ability outlives the open prompt.
    auto self = std::dynamic_pointer_cast<DivineIntervention>(weak_from_this().lock());
    ScreenPort::Get().PromptForString(
        "Describe the assistance you seek:",
        [this, self](const std::string& text) { RequestAssistance(text); }, {}, "");
}

void DivineIntervention::TargetSelected(const TargetSelection*) {
    ErrorLogger::Log("DivineIntervention.TargetSelected should not be called");
}

std::optional<std::string> DivineIntervention::ReasonCantUse() const {
    if (auto reason = CustomActiveAbility::ReasonCantUse()) {
        return reason;
    }
    // Tested before the mark, so after a success the player is told of the longer wait. A long
    // rest clears the mark but not this effect.
    if (character->HasEffect<DivineInterventionEffect>()) {
        return "Must wait 7 days before using again";
    }
    if (classLevel && classLevel->variables.Get(data->name) &&
        classLevel->variables.GetBool(data->name).value_or(false)) {
        return "Must complete a long rest before using again";
    }
    return std::nullopt;
}

// The mark is written as the text "True", which ReasonCantUse reads back as a boolean. Without a
// class level there is nowhere to keep it, and none is written.
ChangeData DivineIntervention::CharacterChange() const {
    ChangeData change = CustomActiveAbility::CharacterChange();
    if (classLevel) {
        FeatureCounter::Mark(change, *classLevel, data->name, "True");
    }
    return change;
}

void DivineIntervention::RequestAssistance(const std::string& text) {
    // The dialog may have stood open while a use came from elsewhere.
    if (const auto reason = ReasonCantUse()) {
        ScreenPort::Get().Flash(*reason);
        return;
    }
    std::vector<ChangeData> changes = Changes(*character);
    std::string message = "used <i>Divine Intervention</i> and called on their deity to \"" +
                          LiteralMarkup(text) + "\" and it ";
    const std::shared_ptr<Roll> roll = Roll::Do(1, 100, 0);
    // Without a class level this is 0, which every roll from 1 to 100 exceeds, so the call fails.
    const int32_t level = classLevel ? classLevel->Level() : 0;
    // At level 12 a roll of 12 succeeds and 13 fails. From level 20 the roll is still made but
    // neither decides the result nor appears in the message.
    if (level >= 20) {
        message += "Succeeded.";
    } else if (roll->Value() > level) {
        message += "failed (rolled: " + roll->ToString() + ").";
        changes.push_back(MessageChange(message));
        SendUse(std::move(changes));
        return;
    } else {
        message += "Succeeded (rolled: " + roll->ToString() + ").";
    }
    // The effect's constructor leaves its text empty, so name, description and duration are filled
    // in before it is added to the changes.
    DivineInterventionEffect wait;
    wait.name = "Divine Intervention";
    wait.description = "You cannot use the feature again for 7 days.";
    wait.totalDuration = Units::Days(7);
    wait.durationRemaining = wait.totalDuration;
    wait.AddChanges(*character, changes);
    changes.push_back(MessageChange(message));
    SendUse(std::move(changes));
}

} // namespace talemoot
