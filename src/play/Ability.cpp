/*
 * Holds the behaviour abilities share: their order in a list, the reasons a use is refused, and
 * the way a use becomes change records sent together. Plan starts a use, either straight at the
 * target selector or through a choice dialog that leads on to Plan2. Changes collects the records,
 * and SendUse sends them. The action cost links the two ends: ActiveAbilityReasonCantUse tests the
 * flag for that cost, and UseAction sets it, both only in initiative.
 */
#include "play/Ability.h"

#include "play/TargetSelector.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace talemoot {
namespace {

// The root collation: the order of names in every language that has no rules of its own.
const icu::Collator* RootCollator() {
    // Built on first use and kept. A failed creation is kept too, as null, so later comparisons
    // all take the byte order instead of mixing the two.
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return collator.get();
}

int CompareNames(const std::string& a, const std::string& b) {
    if (const icu::Collator* collator = RootCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = collator->compareUTF8(a, b, status);
        if (U_SUCCESS(status)) {
            return static_cast<int>(result);
        }
    }
    // Plain byte order, where "Zoe" comes before "adam" because upper-case letters have smaller
    // codes.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

} // namespace

std::shared_ptr<Ability> AbilityData::GetAbility(Character& character, const ClassLevel* classLevel) const {
    // The ability keeps the record's address, not a copy, so the record must outlive it.
    return std::make_shared<BasicPassiveAbility>(&character, *this, classLevel);
}

int Ability::CompareTo(const Ability* other) const {
    if (other == nullptr) {
        return -1;
    }
    const auto* active = dynamic_cast<const ActiveAbility*>(this);
    const auto* otherActive = dynamic_cast<const ActiveAbility*>(other);
    // Usability counts only between two active abilities. Against a passive one the sort orders
    // decide, by default 25 against 99, so even an unusable active ability is listed first.
    if (active && otherActive) {
        const bool usable = active->CanUse();
        if (usable != otherActive->CanUse()) {
            return usable ? -1 : 1;
        }
    }
    if (SortOrder() != other->SortOrder()) {
        return SortOrder() < other->SortOrder() ? -1 : 1;
    }
    return SecondarySort(other);
}

int Ability::SecondarySort(const Ability* other) const {
    return other == nullptr ? -1 : CompareNames(Name(), other->Name());
}

bool Ability::HasInfo() const {
    const std::optional<std::string> longText = LongDescription();
    // By default the long description is the short one, which makes this false; a long text with
    // no short one at all still counts.
    return longText && !longText->empty() && longText != ShortDescription();
}

ChangeData Ability::MessageChange(std::optional<std::string_view> message,
                                  std::optional<std::string_view> rollString) const {
    // Only a missing message falls back to the name; an empty one is used as given. The name
    // passes through LiteralMarkup because it is placed inside a tag, while a caller's message
    // goes on unchanged.
    const std::string text = message ? std::string(*message) : "used <i>" + LiteralMarkup(Name()) + "</i>.";
    return character->MessageChange(text, rollString);
}

std::vector<ChangeData> ActiveAbility::Changes(const std::vector<Entity*>& targets) const {
    std::vector<ChangeData> changes;
    character->OnAbilityUsed(*this, changes);
    // The pointers must not be null, and an entity listed twice reacts twice. With no targets the
    // user's own record is still added.
    for (Entity* target : targets) {
        target->OnTargetted(const_cast<ActiveAbility&>(*this), changes);
    }
    changes.push_back(CharacterChange());
    return changes;
}

ChangeData ActiveAbility::CharacterChange() const {
    ChangeData change = character->ModifyChange();
    UseAction(change);
    return change;
}

void ActiveAbility::UseAction(ChangeData& characterChange) const {
    if (!TurnManager::InInitiative()) {
        return;
    }
    switch (const int32_t time = ActionTime()) {
    case bonusAction:
        characterChange.Set("bonus_used", true);
        break;
    case action:
        characterChange.Set("action_used", true);
        break;
    case reaction:
        characterChange.Set("reaction_used", true);
        break;
    case free:
        break;
    // A cost in rounds, such as 10, ends here: it is logged and sets no flag.
    // ActiveAbilityReasonCantUse refuses such a cost in initiative.
    default:
        ErrorLogger::Log("ActiveAbility.UseAction - unhandled value: " + NumberText::Format(time));
    }
}

bool ActiveAbility::IsTurn() const {
    if (!TurnManager::InInitiative()) {
        return true;
    }
    // In initiative without a manager instance it is nobody's turn.
    return TurnManager::instance && TurnManager::instance->CurrentInitiative() == character;
}

std::optional<std::string> ActiveAbility::ActiveAbilityReasonCantUse() const {
    // Asked before the initiative test, so whatever stops the creature from acting also applies
    // outside initiative, where the action cost does not matter.
    if (auto reason = character->ReasonCantTakeActions(OnlyOnTurn())) {
        return reason;
    }
    if (!TurnManager::InInitiative()) {
        return std::nullopt;
    }
    switch (ActionTime()) {
    case free:
        return std::nullopt;
    case bonusAction:
        return character->bonusUsed ? std::optional<std::string>("Bonus action already used") : std::nullopt;
    case action:
        return character->actionUsed ? std::optional<std::string>("Action already used") : std::nullopt;
    case reaction:
        return character->reactionUsed ? std::optional<std::string>("Reaction used") : std::nullopt;
    default:
        return "Can't use multi round abilities in combat";
    }
}

void ActiveAbility::ChooseTargets() {
    // Locking the weak pointer gives null for an ability no shared pointer owns, where
    // shared_from_this would throw.
    std::shared_ptr<ActiveAbility> self = std::dynamic_pointer_cast<ActiveAbility>(weak_from_this().lock());
    if (!self) {
        // Not held by a shared pointer: the aim refers to it without keeping it.
        self = std::shared_ptr<ActiveAbility>(std::shared_ptr<ActiveAbility>(), this);
    }
    TargetSelector::Choose(std::move(self));
}

bool ActiveAbility::Send(std::vector<ChangeData> changes) {
    return LogManager::SendShowingChat(std::move(changes));
}

bool ActiveAbility::SendUse(std::vector<ChangeData> changes) const {
    // A log that was not taken leaves the recent abilities as they were.
    if (!Send(std::move(changes))) {
        return false;
    }
    character->MarkRecent(*this);
    return true;
}

void ChoiceActiveAbility::Plan() {
    // Captured so that the ability lives until the dialog answers. It is null when no shared
    // pointer owns the ability, and then the owner must keep it alive, since the callback calls
    // through this.
    auto self = std::dynamic_pointer_cast<ChoiceActiveAbility>(weak_from_this().lock());
    ScreenPort::Get().ShowChoice(
        choiceMessage, choices, [this, self](int32_t index) { ChoiceMade(index); },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void ChoiceActiveAbility::ChoiceMade(int32_t index) {
    // With three choices, 0 to 2 pass, while -1 and 3 are logged. The sign is tested first because
    // the cast would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= choices.size()) {
        ErrorLogger::Log("Choice out of range");
        return;
    }
    // Stored before Plan2, so that an override can read which choice was made.
    choice = index;
    Plan2();
}

std::shared_ptr<Ability> ConditionAdvantageAbility::Data::GetAbility(Character& character,
                                                                     const ClassLevel* classLevel) const {
    return std::make_shared<ConditionAdvantageAbility>(&character, *this, classLevel);
}

bool ConditionAdvantageAbility::AdvantageOnCondition(Condition condition) const {
    // The downcast holds because the constructor accepts only this class's Data.
    const auto& listed = static_cast<const Data*>(data)->conditions;
    return std::ranges::find(listed, condition) != listed.end();
}

} // namespace talemoot
