/*
 * Ends one disease or condition on a creature, chosen through a dialog. TargetSelected turns what
 * the target suffers from into button labels. ChoiceMade takes the pressed index back to its label
 * and looks that up again on the target, since the game may have moved on while the dialog was
 * open. RemoveEffect and RemoveCondition then gather the cast, its message and the removal in one
 * list of changes and send it with a single SendUse.
 */
#include "spells/catalogue/LesserRestoration.h"

#include "board/AnimationManager.h"
#include "board/ModelManager.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "rules/Character.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {

// TargetSelected and ChoiceMade both read this list, so a condition added here is both offered and
// accepted.
const std::vector<Condition> LesserRestoration::eligibleConditions{Condition::blinded, Condition::deafened,
                                                                   Condition::paralyzed, Condition::poisoned};

namespace {

// The pointer is borrowed from target.effects, and null means no live disease has that name. Of
// two diseases with the same name the first is returned, whichever of their buttons was pressed.
Effect* FirstDisease(Character& target, const std::string& name) {
    for (const auto& effect : target.effects) {
        if (dynamic_cast<const Disease*>(effect.get()) != nullptr && !effect->Removed() &&
            effect->name == name) {
            return effect.get();
        }
    }
    return nullptr;
}

} // namespace

// Without targets the base records go back alone, because the gesture and the aura both need a
// first target.
std::vector<ChangeData> LesserRestoration::Changes(const std::vector<Entity*>& targets) const {
    std::vector<ChangeData> changes = SpellAbility::Changes(targets);
    if (targets.empty()) {
        return changes;
    }
    Entity& first = *targets.front();
    changes.push_back(character->LookAtChange(first));
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    // The aura is left out when there is no animation manager; the cast itself goes on.
    if (AnimationManager::instance != nullptr) {
        changes.push_back(AnimationManager::instance->GenericChange(
            "healingAura", std::nullopt, 0, &first, std::nullopt, std::nullopt, 0, false, 0, false));
    }
    return changes;
}

// The names pass through LiteralMarkup, while the italic tags are joined on outside it because
// they are meant as markup.
ChangeData LesserRestoration::MessageChange(const Entity& target, std::string_view what) const {
    return SpellAbility::MessageChange("cast <i>" + LiteralMarkup(Name()) + "</i> on " +
                                       LiteralMarkup(target.Name()) + " and removed <i>" +
                                       LiteralMarkup(what) + "</i>.");
}

void LesserRestoration::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    // A null selection, an empty one and a first entity that is no creature all end in the same
    // message, since dynamic_cast of a null pointer gives null.
    Entity* first =
        selection == nullptr || selection->entities.empty() ? nullptr : selection->entities.front();
    auto* target = dynamic_cast<Character*>(first);
    if (target == nullptr) {
        ScreenPort::Get().Flash("Can't target a non-creature.");
        return;
    }
    std::vector<std::string> choices;
    for (const auto& effect : target->effects) {
        if (dynamic_cast<const Disease*>(effect.get()) != nullptr && !effect->Removed()) {
            choices.push_back(effect->name);
        }
    }
    for (const Condition condition : eligibleConditions) {
        if (target->Has({condition})) {
            choices.push_back(EnumName(condition));
        }
    }
    // This test has to come before Cancel is added, as the list is never empty afterwards.
    if (choices.empty()) {
        ScreenPort::Prompt(LiteralMarkup(StringExtensions::Capitalize(target->Name())) +
                           " has no eligible conditions for Lesser Restoration.");
        return;
    }
    choices.emplace_back("Cancel");
    // The callback carries its own copy of the labels, so the index is read against the buttons
    // that were shown even if the target's effects have changed since.
    ScreenPort::Get().ShowChoice(
        "Which condition do you want to remove?", choices,
        [this, self = Self(), targetId = target->id, choices](int32_t index) {
            ChoiceMade(targetId, choices, index);
        },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = false});
}

// With a disease, a condition and Cancel there are three labels: 0 and 1 pass, 2 stops. The
// negative test comes first because the cast to size_t would turn -1 into a huge number, and
// adding 1 to the index avoids the wraparound that size() - 1 has on an empty list.
void LesserRestoration::ChoiceMade(const std::string& targetId, const std::vector<std::string>& choices,
                                   int32_t index) {
    // The last button is Cancel, whatever a disease happens to be called.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= choices.size() || !CasterPresent()) {
        return;
    }
    auto* target = dynamic_cast<Character*>(ModelManager::instance->GetEntity(targetId));
    if (target == nullptr) {
        return;
    }
    const std::string& answer = choices[static_cast<std::size_t>(index)];
    // Diseases are tried first, so one that shares its name with a condition wins. A disease that
    // ended while the dialog was open is not found here and falls through to the condition lookup.
    if (Effect* disease = FirstDisease(*target, answer)) {
        RemoveEffect(*target, *disease);
        return;
    }
    const auto condition =
        std::ranges::find(eligibleConditions, answer, [](Condition each) { return EnumName(each); });
    if (condition == eligibleConditions.end()) {
        ScreenPort::Prompt("Invalid condition: " + LiteralMarkup(answer));
        return;
    }
    RemoveCondition(*target, *condition);
}

void LesserRestoration::RemoveEffect(Character& target, Effect& effect) {
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{&target});
    changes.push_back(MessageChange(target, effect.name));
    effect.RemoveChanges(changes, false);
    SendUse(std::move(changes));
}

// Ending an effect ends all it holds: if one effect holds paralyzed and poisoned and the user
// picks poisoned, the whole effect goes and the message gives the effect's name. The search stops
// there, so a second effect with the same condition stays.
void LesserRestoration::RemoveCondition(Character& target, Condition condition) {
    for (const auto& effect : target.effects) {
        const auto* held = dynamic_cast<const ConditionEffect*>(effect.get());
        if (held != nullptr && !effect->Removed() &&
            std::ranges::find(held->conditions, condition) != held->conditions.end()) {
            RemoveEffect(target, *effect);
            return;
        }
    }
    // Reached when no live effect accounts for the condition, so the condition itself is removed
    // and named in the message.
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{&target});
    changes.push_back(MessageChange(target, EnumName(condition)));
    target.RemoveConditionsChanges(condition, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
