/*
 * Carries out the actions open to characters in general, such as hiding, dodging, dashing,
 * standing up and ending an effect. Each one gathers its cost, message and effects into one list
 * of changes and sends it as a whole. ReasonCantUse answers with a text when the action is barred
 * and with nothing when it is allowed. Actions that need a confirmation, or no target at all,
 * override Plan. The static Do functions leave out the cost and the sending, so other features can
 * reuse them with their own message.
 */
#include "play/BasicActions.h"

#include "board/AnimationManager.h"
#include "board/MapManager.h"
#include "play/ActionEffects.h"
#include "play/Effect.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Skill.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/EnumNames.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/UnicodeCase.h"

#include <cmath>
#include <stdexcept>

namespace talemoot {
namespace {

// Gives null when the effect is on something that is not a character, and the actions built on it
// dereference their character without checking.
Character* BearerOf(const Effect& effect) {
    return dynamic_cast<Character*>(effect.entity);
}

} // namespace

std::optional<std::string> Hide::LongDescription() const {
    return "The GM decides when circumstances are appropriate for hiding. When you try to hide, make a "
           "Dexterity "
           "(Stealth) check. Until you are discovered or you stop hiding, that check's total is contested by "
           "the "
           "Wisdom (Perception) check of any creature that actively searches for signs of your presence.";
}

void Hide::TargetSelected(const TargetSelection* /*selection*/) {
    std::vector<ChangeData> changes = Changes(*character);
    DoHide("hid.", *character, changes);
    SendUse(std::move(changes));
}

void Hide::DoHide(std::string_view message, Character& character, std::vector<ChangeData>& changes) {
    // The roll gets the change list too, so anything it appends comes before the message.
    const auto roll = character.SkillRoll(Skill::stealth, changes);
    changes.push_back(character.MessageChange(
        std::string(message) + " Rolled: " + NumberText::Format(roll->Value()), roll->ToString()));
}

std::optional<std::string> Dodge::LongDescription() const {
    // Taken from the effect itself, so the action's text and the effect's text cannot differ.
    return Dodging().description;
}

void Dodge::TargetSelected(const TargetSelection* /*selection*/) {
    std::vector<ChangeData> changes = Changes(*character);
    changes.push_back(MessageChange("dodged."));
    Dodging dodging;
    // Set before AddChanges, so that the effect is added with this duration.
    dodging.durationRemaining = 1;
    dodging.AddChanges(*character, changes);
    SendUse(std::move(changes));
}

std::optional<std::string> Disengage::LongDescription() const {
    return DisengageEffect().description;
}

void Disengage::TargetSelected(const TargetSelection* /*selection*/) {
    std::vector<ChangeData> changes = Changes(*character);
    DoDisengage("disengaged.", *character, changes);
    SendUse(std::move(changes));
}

void Disengage::DoDisengage(std::string_view message, Character& character,
                            std::vector<ChangeData>& changes) {
    changes.push_back(character.MessageChange(message));
    DisengageEffect().AddChanges(character, changes);
}

void Dash::DoDash(std::string_view message, Character& character, std::vector<ChangeData>& changes) {
    ChangeData change = character.ModifyChange();
    // Adds to what is already there, so dashes stack: with a speed of 6, a first dash gives 6
    // additional moves and a second one 12.
    change.Set("additional_moves", character.additionalMoves + character.Speed());
    changes.push_back(std::move(change));
    changes.push_back(character.MessageChange(message));
}

const TargetOptions& Indicate::TargetingOptions() const {
    // Static because a reference is returned; a local value would be gone by the time the caller
    // reads it.
    static const TargetOptions location{.chooseLocation = true, .range = 100};
    return location;
}

std::optional<std::string> Indicate::ReasonCantUse() const {
    if (!character->InCurrentMap()) {
        return "Not in current map";
    }
    return std::nullopt;
}

void Indicate::TargetSelected(const TargetSelection* selection) {
    // Nothing has been spent yet at this point, so a missing position costs the character nothing.
    if (!selection || !selection->position) {
        ScreenPort::Prompt("No point selected");
        return;
    }
    std::vector<ChangeData> changes = Changes(*character);
    changes.push_back(MessageChange("indicates a point."));
    // Without an animation manager the point is still announced in the message, only without the
    // marker.
    if (AnimationManager::instance) {
        changes.push_back(AnimationManager::instance->GenericChange(
            "indicate", *selection->position, 0, nullptr, std::nullopt, std::nullopt, 0, false, 0, false));
    }
    SendUse(std::move(changes));
}

int32_t Stand::MoveNeeded() const {
    // Half the speed, rounded up: a speed of 5 needs 3 moves, a speed of 6 also needs 3.
    return static_cast<int32_t>(std::ceil(static_cast<double>(character->Speed()) * 0.5));
}

bool Stand::NeedsDash() const {
    // Outside initiative moves are not counted, so standing never needs a dash there. Having
    // exactly the moves needed is enough.
    return TurnManager::InInitiative() && character->MovesLeft() < MoveNeeded();
}

std::optional<std::string> Stand::ReasonCantUse() const {
    if (!character->Has({Condition::prone})) {
        return "Not prone";
    }
    if (auto reason = character->ReasonCantMove(false)) {
        return reason;
    }
    if (character->HasEffect<FitsOfLaughter>()) {
        return "Overcome with fits of laughter";
    }
    // Paying with a dash takes the action, so standing is refused only when the moves are short
    // and the action is gone too.
    if (NeedsDash() && character->actionUsed) {
        return "Not enough moves left";
    }
    return std::nullopt;
}

void Stand::Plan() {
    // The confirmation may be answered after the caller has let go of this ability. The callback
    // holds the shared pointer to keep it alive until then.
    auto self = std::dynamic_pointer_cast<Stand>(weak_from_this().lock());
    ScreenPort::Get().Confirm(NeedsDash()
                                  ? "You don't have enough movement left to stand unless you use dash. Do "
                                    "you wish to use dash to stand (this will take your action)?"
                                  : "Do you wish to stand?",
                              [this, self] { ExecuteNull(); });
}

void Stand::TargetSelected(const TargetSelection* /*selection*/) {
    ChangeData change = CharacterChange();
    if (TurnManager::InInitiative()) {
        // The full cost is charged even when a dash is needed; the additional moves set below make
        // up for the shortfall.
        change.Set("moves_used", character->movesUsed + MoveNeeded());
        if (NeedsDash()) {
            change.Set("action_used", true);
            change.Set("additional_moves", character->additionalMoves + character->BaseSpeed());
        }
    }
    std::vector<ChangeData> changes;
    // The cost, the message and the end of the prone condition travel in one list, so standing is
    // sent as a single step.
    changes.push_back(std::move(change));
    changes.push_back(MessageChange("stood."));
    character->RemoveConditionsChanges(Condition::prone, changes);
    Send(std::move(changes));
}

std::optional<std::string> DropProne::ReasonCantUse() const {
    if (!IsTurn()) {
        return "Not your turn";
    }
    if (!MapManager::instance || !MapManager::instance->VisibleMapIsCurrent()) {
        return "Not looking at current map";
    }
    if (!character->InCurrentMap()) {
        return "Not in current map";
    }
    if (character->Has({Condition::prone})) {
        return "Already prone";
    }
    // The first matching condition is the answer, shown by its own name with a capital first
    // letter, so the order of the list decides which one the player sees.
    for (const Condition condition : cantDropProneConditions) {
        if (character->Has({condition})) {
            return UnicodeCase::UpperFirst(EnumName(condition));
        }
    }
    // Checked in advance, so an immune character is told why instead of announcing a fall.
    const std::vector<Condition> immune = character->ConditionImmunities();
    if (std::ranges::find(immune, Condition::prone) != immune.end()) {
        return "Character cannot become prone";
    }
    return std::nullopt;
}

void DropProne::TargetSelected(const TargetSelection* /*selection*/) {
    std::vector<ChangeData> changes;
    changes.push_back(MessageChange("fell prone."));
    character->AddConditionsChanges(Condition::prone, changes);
    Send(std::move(changes));
}

// The effect is kept as a plain pointer, so it must outlive this ability.
EndEffectAbility::EndEffectAbility(std::string effectName, Effect& ended, int32_t time)
    : BasicAction(BearerOf(ended), "End " + effectName)
    , effect{&ended}
    , name{std::move(effectName)}
    , actionTime{time} {}

void EndEffectAbility::Plan() {
    auto self = std::dynamic_pointer_cast<EndEffectAbility>(weak_from_this().lock());
    // The name goes into marked-up text, so it is made literal first; otherwise characters in it
    // could be read as tags.
    ScreenPort::Get().Confirm("Are you sure you want to end <i>" + LiteralMarkup(name) + "</i>?",
                              [this, self] { DoEnd(); });
}

void EndEffectAbility::TargetSelected(const TargetSelection* /*selection*/) {
    // Plan leads straight to DoEnd and no target is chosen, so arriving here is a programming
    // error.
    throw std::logic_error("EndEffectAbility.TargetSelected is not implemented");
}

void EndEffectAbility::DoEnd() {
    // The cost is gathered before the effect's removal, so it comes first in the list.
    std::vector<ChangeData> changes = Changes(*character);
    effect->RemoveChanges(changes, true);
    SendUse(std::move(changes));
}

SaveAction::SaveAction(Effect& saved)
    : BasicAction(BearerOf(saved), saved.SaveActionName())
    , effect{&saved} {}

// Runs as soon as the action is picked, without a confirmation. The effect makes its own save and
// appends the outcome after the cost, so the cost is sent whether or not the save succeeds.
void SaveAction::Plan() {
    std::vector<ChangeData> changes = Changes(*character);
    effect->DoSave(changes);
    SendUse(std::move(changes));
}

void SaveAction::TargetSelected(const TargetSelection* /*selection*/) {
    throw std::logic_error("SaveAction.TargetSelected is not implemented");
}

} // namespace talemoot
