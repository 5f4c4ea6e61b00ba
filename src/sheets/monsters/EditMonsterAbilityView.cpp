/*
 * Carries the part shared by the ability editors: opening for a new or an existing entry, checking
 * number fields and saving. Edit asks the scene's editors in turn and opens the first that can
 * edit the entry. InitializeNew and InitializeEdit set monsterId and existingAbility, and Save
 * relies on these to choose between appending and replacing. Save validates the form, finds the
 * monster again and sends its whole list of abilities in one change record.
 */
#include "sheets/monsters/EditMonsterAbilityView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/Ability.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {

EditMonsterAbilityView::EditMonsterAbilityView(std::string objectName)
    : ScreenView(std::move(objectName)) {
    SetActive(false);
}

std::vector<EditMonsterAbilityView*> EditMonsterAbilityView::All() {
    return engine::Scene::current ? engine::Scene::current->FindAll<EditMonsterAbilityView>()
                                  : std::vector<EditMonsterAbilityView*>{};
}

void EditMonsterAbilityView::Edit(const MonsterAbility& ability, Monster& monster) {
    for (EditMonsterAbilityView* editor : All()) {
        if (editor->CanEdit(ability, monster)) {
            editor->InitializeEdit(ability, monster);
            return;
        }
    }
    FlashView::Flash(StringExtensions::Capitalize(ability.name) + " cannot be edited.");
}

// Flashes the first problem found and stops, so the user sees one message at a time. With min 5,
// max 120 and div5, "32" passes both bounds but leaves 32 % 5 = 2 and is refused, while "35" is
// accepted.
bool EditMonsterAbilityView::ValidateIntField(const ui::TextField& input, std::string_view name, int32_t min,
                                              int32_t max, bool div5) {
    const std::string field(name);
    const std::string& text = input.Text();
    if (text.empty()) {
        FlashView::Flash(field + " Required");
        return false;
    }
    const std::optional<int32_t> value = NumberText::ParseInt(text);
    if (!value) {
        FlashView::Flash(field + " invalid");
        return false;
    }
    if (*value > max) {
        FlashView::Flash(field + " invalid (max: " + NumberText::Format(max) + ")");
        return false;
    }
    if (*value < min) {
        FlashView::Flash(field + " invalid (min: " + NumberText::Format(min) + ")");
        return false;
    }
    if (div5 && *value % 5 != 0) {
        FlashView::Flash(field + " must be in 5ft increments.");
        return false;
    }
    return true;
}

void EditMonsterAbilityView::InitializeNew(Monster& monster) {
    monsterId = monster.id;
    // An empty existingAbility is what marks the save as an addition; without the reset, the entry
    // of an earlier edit would be replaced.
    existingAbility.reset();
    Open("Add ");
}

void EditMonsterAbilityView::InitializeEdit(const MonsterAbility& ability, Monster& monster) {
    monsterId = monster.id;
    existingAbility = ability;
    Open("Edit ");
}

void EditMonsterAbilityView::Open(std::string_view verb) {
    title = std::string(verb) + EditTypeName();
    // The label may not be built yet; title keeps the text so that BuildView can set it then.
    if (titleText) {
        titleText->SetText(title);
    }
    SetActive(true);
}

bool EditMonsterAbilityView::CanAdd(Monster& /*monster*/) {
    return true;
}

Monster* EditMonsterAbilityView::GetMonster() const {
    return ModelManager::instance ? ModelManager::instance->GetEntity<Monster>(monsterId) : nullptr;
}

void EditMonsterAbilityView::Save() {
    if (!Validate()) {
        return;
    }
    Monster* monster = GetMonster();
    // The monster, or the entry being edited, went meanwhile: there is nothing left to save into.
    if (monster == nullptr || (existingAbility && std::ranges::find(monster->abilities, *existingAbility) ==
                                                      monster->abilities.end())) {
        Hide();
        return;
    }
    const MonsterAbility entry = GetAbility();
    // The entry has to resolve to an ability on this monster before it is stored; otherwise the
    // form stays open with its input.
    if (entry.GetAbility(*monster) == nullptr) {
        GetScene().GetLog().Log("Ability failed to match: " + entry.ToString());
        FlashView::Flash("Ability invalid");
        return;
    }
    std::vector<MonsterAbility> abilities = monster->abilities;
    if (existingAbility) {
        // The check above found the entry in the monster's list, and erase must not be given end.
        // The edited entry moves to the back: editing A in A, B, C stores B, C and the new A.
        abilities.erase(std::ranges::find(abilities, *existingAbility));
    }
    abilities.push_back(entry);
    ChangeData record = monster->ModifyChange();
    record.Set("abilities", abilities);
    AddValues(record, *monster);
    // Closes only when the record was taken, so a failed save keeps the form open.
    if (LogManager::instance && LogManager::instance->SendChange(std::move(record))) {
        Hide();
    }
}

void EditMonsterAbilityView::Hide() {
    SetActive(false);
}

void EditMonsterAbilityView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    titleText = &Controls::AddText(content, "Title", 18);
    titleText->SetText(title);
    BuildForm(content);
    Controls::AddButton(buttons, "Save", "Save", [this] { Save(); });
    Controls::AddButton(buttons, "Cancel", "Cancel", [this] { Hide(); });
}

} // namespace talemoot
