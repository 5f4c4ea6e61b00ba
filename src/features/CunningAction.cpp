/*
 * Offers a rogue's bonus actions as a dialog and carries out the one picked. Plan shows one of two
 * button lists, ChoiceSelected maps the button's index to an action, and each action runs through
 * Do, which builds the use's changes, lets the action add its own and sends them together. The
 * button order and the switch in ChoiceSelected depend on each other and have to change together.
 */
#include "features/CunningAction.h"

#include "features/RogueAbilities.h"
#include "play/BasicActions.h"
#include "rules/Character.h"
#include "rules/D20Roll.h"
#include "rules/Skill.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/NumberText.h"

#include <stdexcept>

namespace talemoot {

// Both lists start with the same three buttons, so indexes 0 to 2 mean the same in either. Index 3
// is Cancel in the short list and Sleight of Hand in the long one.
CunningAction::CunningAction(Character* owner, const ActiveAbilityData& record, const ClassLevel* level)
    : CustomActiveAbility(owner, record, level)
    , defaultChoices{"Dash", "Disengage", "Hide", "Cancel"}
    , fastHandsChoices{"Dash",           "Disengage",  "Hide",  "Sleight of Hand",
                       "Thieves' Tools", "Use Object", "Cancel"} {}

bool CunningAction::HasFastHands() const {
    return character->HasAbility(RogueAbilities::fastHands);
}

void CunningAction::Plan() {
    // The callback captures this shared pointer to keep the ability alive while the dialog is
    // open.
    auto self = std::dynamic_pointer_cast<CunningAction>(weak_from_this().lock());
    // The callback keeps its own copy of the list, so the label is taken from the buttons that
    // were shown even if the character's features change meanwhile.
    std::vector<std::string> buttons = HasFastHands() ? fastHandsChoices : defaultChoices;
    ScreenPort::Get().ShowChoice(
        "Cunning Action:", buttons,
        [this, self, buttons](int32_t index) {
            // The sign is tested before the cast, as -1 would otherwise become a huge index. An
            // index outside the list gives an empty label.
            const bool listed = index >= 0 && static_cast<std::size_t>(index) < buttons.size();
            ChoiceSelected(index, listed ? buttons[static_cast<std::size_t>(index)] : std::string());
        },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void CunningAction::TargetSelected(const TargetSelection* /*selection*/) {
    throw std::logic_error("CunningAction.TargetSelected is not implemented");
}

// The index alone decides; the label is ignored. With Fast Hands, index 5 is Use Object and 6 is
// Cancel.
void CunningAction::ChoiceSelected(int32_t choice, std::string_view /*label*/) {
    switch (choice) {
    case 0:
        DoDash();
        break;
    case 1:
        DoDisengage();
        break;
    case 2:
        DoHide();
        break;
    case 3:
        // The short list's fourth button is its Cancel.
        if (HasFastHands()) {
            DoSleightOfHand();
        }
        break;
    case 4:
        DoThievesTools();
        break;
    case 5:
        DoUseItem();
        break;
    case 6:
    case -1:
        break;
    default:
        ErrorLogger::Log("unknown choice: " + NumberText::Format(choice), true);
    }
}

// The step runs at once, between building the list and sending it, so it can only append to
// records that already describe the use.
template <typename Step> void CunningAction::Do(Step step) {
    std::vector<ChangeData> changes = Changes(*character);
    step(changes);
    SendUse(std::move(changes));
}

void CunningAction::DoDash() {
    Do([this](auto& changes) { Dash::DoDash("used <i>Cunning Action</i> to dash.", *character, changes); });
}

void CunningAction::DoDisengage() {
    Do([this](auto& changes) {
        Disengage::DoDisengage("used <i>Cunning Action</i> to disengage.", *character, changes);
    });
}

void CunningAction::DoHide() {
    Do([this](auto& changes) { Hide::DoHide("used <i>Cunning Action</i> to hide.", *character, changes); });
}

void CunningAction::DoSleightOfHand() {
    Do([this](auto& changes) {
        // The roll gets the change list as well, so whatever it records stands ahead of the
        // message that reports its value.
        const auto roll = character->SkillRoll(Skill::sleightOfHand, changes);
        changes.push_back(MessageChange("used <i>Cunning Action</i> to do sleight of hand. Rolled: " +
                                            NumberText::Format(roll->Value()),
                                        roll->ToString()));
    });
}

// Only announces the use; no check is rolled here.
void CunningAction::DoThievesTools() {
    Do([this](auto& changes) {
        changes.push_back(MessageChange("used <i>Cunning Action</i> to use Thieves' Tools."));
    });
}

void CunningAction::DoUseItem() {
    Do([this](auto& changes) {
        changes.push_back(MessageChange("used <i>Cunning Action</i> to use item."));
    });
}

} // namespace talemoot
