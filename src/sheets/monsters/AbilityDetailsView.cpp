/*
 * Fills a monster's abilities page with one row per entry and offers the add menu. The menu's
 * labels and the editor picked from the answer both come from EditMonsterAbilityView::All, joined
 * only by their index. Build has to run before Initialize for rows to appear.
 */
#include "sheets/monsters/AbilityDetailsView.h"

#include "board/ModelManager.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sheets/monsters/AbilityDetailRow.h"
#include "sheets/monsters/AbilityForm.h"
#include "sheets/monsters/EditMonsterAbilityView.h"
#include "ui/Button.h"

namespace talemoot {
namespace {

// The editor at that place in the add menu, for the monster of that id when it is still there.
void OpenEditor(int choice, const std::string& monsterId) {
    const auto editors = EditMonsterAbilityView::All();
    // "Cancel" stands after the last editor: with 3 editors it answers 3, which this test turns
    // away. The sign is tested first because a negative choice would become a huge size.
    if (choice < 0 || static_cast<std::size_t>(choice) >= editors.size()) {
        return;
    }
    Monster* monster =
        ModelManager::instance ? ModelManager::instance->GetEntity<Monster>(monsterId) : nullptr;
    if (monster != nullptr) {
        editors[static_cast<std::size_t>(choice)]->InitializeNew(*monster);
    }
}

} // namespace

void AbilityDetailsView::Build(ui::Widget& page) {
    addButton = &Controls::AddButton(page, "Add", "Add", [this] { Add(); });
    abilitiesList = &page.AddChild("AbilitiesList");
    Controls::Column(*abilitiesList, 2);
}

void AbilityDetailsView::Initialize(const Monster& monster) {
    monsterId = monster.id;
    // Before Build the id is still kept, so only the rows are missing.
    if (abilitiesList == nullptr) {
        return;
    }
    AbilityForm::ClearRows(*abilitiesList);
    for (const MonsterAbility& ability : monster.abilities) {
        abilitiesList->AddChild<AbilityDetailRow>("AbilityDetailRow").Initialize(monster, ability);
    }
}

void AbilityDetailsView::Add() {
    std::vector<std::string> labels;
    for (const EditMonsterAbilityView* editor : EditMonsterAbilityView::All()) {
        labels.push_back(editor->EditTypeName());
    }
    labels.emplace_back("Cancel");
    // The callback takes a copy of the id, so showing another monster on the page meanwhile does
    // not redirect the answer.
    DialogView::Show("Add Ability", std::move(labels),
                     [id = monsterId](int choice, const std::string&) { OpenEditor(choice, id); },
                     {.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void AbilityDetailsView::DoAdd(int choice, const std::string& /*input*/) {
    OpenEditor(choice, monsterId);
}

} // namespace talemoot
