/*
 * Shows one ability of a monster as a row and runs the dialogs opened from it. The row's own
 * methods hand their work to an AbilityRowTarget, a copied value that a dialog's callback can keep
 * after the row is gone. An answer therefore looks the monster up by id again, and a deletion
 * travels as a change record through LogManager before the row is taken out of its list.
 */
#include "sheets/monsters/AbilityDetailRow.h"

#include "board/ModelManager.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sheets/monsters/AbilityForm.h"
#include "sheets/monsters/EditMonsterAbilityView.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RichText.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {
namespace {

Monster* Find(const std::string& id) {
    return ModelManager::instance ? ModelManager::instance->GetEntity<Monster>(id) : nullptr;
}

// The entry cut to the text limit as a whole, its name bold; both parts shown as written.
std::string DetailsMessage(const MonsterAbility& ability) {
    const std::string head = "<b>" + ability.name + "</b>\n\n";
    // The head counts against the limit with its tags and line breaks. For the name "Bite" it is 3
    // + 4 + 4 + 2 = 13 characters, so the description starts at offset 13 of the cut text.
    const std::string cut = StringExtensions::TruncateGeneral(head + ability.desc);
    if (!cut.starts_with(head)) {
        return ui::LiteralText(cut);
    }
    // LiteralText runs only after the cut, so the offset taken from the plain head still fits.
    return "<b>" + ui::LiteralText(ability.name) + "</b>\n\n" + ui::LiteralText(cut.substr(head.size()));
}

} // namespace

void AbilityRowTarget::DetailsAction(int choice) const {
    if (choice == 0) {
        Edit();
    } else if (choice == 1) {
        Delete();
    }
}

void AbilityRowTarget::Edit() const {
    if (Monster* monster = Find(monsterId)) {
        EditMonsterAbilityView::Edit(ability, *monster);
    }
}

void AbilityRowTarget::Delete() const {
    DialogView::Confirm("Are you sure you want to delete the '" +
                            ui::LiteralText(StringExtensions::TruncateGeneral(ability.name)) + "' ability?",
                        [target = *this] { target.DoDelete(); });
}

void AbilityRowTarget::DoDelete() const {
    const Monster* monster = Find(monsterId);
    if (monster == nullptr) {
        return;
    }
    std::vector<MonsterAbility> abilities = monster->abilities;
    // Matches by value, not by position: of several equal entries the first goes, and one edited
    // since the dialog opened is no longer found.
    const auto found = std::ranges::find(abilities, ability);
    // Gone already: another edit took it.
    if (found == abilities.end()) {
        return;
    }
    abilities.erase(found);
    ChangeData record = monster->ModifyChange();
    record.Set("abilities", abilities);
    if (LogManager::instance == nullptr || !LogManager::instance->SendChange(std::move(record))) {
        return;
    }
    // The row may have been rebuilt while the dialog was open; the lock then fails and the
    // deletion stands without it.
    if (const auto shown = row.lock()) {
        AbilityForm::RemoveRow(**shown);
    }
}

AbilityDetailRow::AbilityDetailRow()
    : label{&Controls::AddButton(*this, "Details", {}, [this] { Details(); })}
    , editButton{&Controls::AddButton(*this, "Edit", "Edit", [this] { Edit(); })} {
    constexpr float editWidth = 72;
    constexpr float gap = 6;
    sizeHints.preferredHeight = Controls::height;
    // The name takes what the edit button leaves.
    label->placement = {{0, 0}, {1, 1}, {0, 0}, {-editWidth - gap, 0}};
    editButton->placement = {{1, 0}, {1, 1}, {-editWidth, 0}, {0, 0}};
    ui::Label& text = label->GetLabel();
    text.alignment = ui::Alignment::middleLeft;
    text.wrap = false;
    text.placement = {{0, 0}, {1, 1}, {Controls::margin / 2, 0}, {-Controls::margin / 2, 0}};
}

void AbilityDetailRow::Initialize(const Monster& monster, const MonsterAbility& shown) {
    monsterId = monster.id;
    ability = shown;
    // Only the label is shortened; ability keeps the full text, which DoDelete needs to find the
    // equal entry.
    label->GetLabel().SetText(StringExtensions::TruncateName(shown.name));
}

AbilityRowTarget AbilityDetailRow::Target() const {
    return AbilityRowTarget{monsterId, ability, self};
}

void AbilityDetailRow::Details() {
    const std::string message = DetailsMessage(ability);
    // DetailsAction reads the answer as a place in this list, so the labels and its numbers must
    // change together. The callback holds a target instead of this because the list may drop the
    // row before the answer.
    DialogView::Show(message, {"Edit", "Delete", "Close"},
                     [target = Target()](int choice, const std::string&) { target.DetailsAction(choice); },
                     {.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void AbilityDetailRow::DetailsAction(int choice, const std::string& /*input*/) {
    Target().DetailsAction(choice);
}

void AbilityDetailRow::Edit() {
    Target().Edit();
}

void AbilityDetailRow::Delete() {
    Target().Delete();
}

void AbilityDetailRow::DoDelete() {
    Target().DoDelete();
}

} // namespace talemoot
