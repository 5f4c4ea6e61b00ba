/*
 * Lets a character's remaining spell slots be typed level by level, and stores them the other way
 * round, as counts of spent slots in the character's variables. DoShow builds the rows from the
 * first Spellcasting feature; Save turns the typed texts into spent counts, and both it and
 * RestoreAll finish in Send. The character is found again by id for each of these, and if it is
 * gone the window closes without sending.
 */
#include "sheets/spells/EditSpellSlotsView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sheets/spells/SpellListRow.h"
#include "spells/Spellcasting.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/StringMap.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// Spent counts of 1, 0 and 2 become "1,0,2". The text is empty only before the first count, so
// that one gets no comma.
std::string Joined(const Spellcasting::Slots& spent) {
    std::string text;
    for (int32_t count : spent) {
        text += (text.empty() ? "" : ",") + std::to_string(count);
    }
    return text;
}

PlayerCharacter* Find(const std::string& id) {
    return ModelManager::instance ? ModelManager::instance->GetEntity<PlayerCharacter>(id) : nullptr;
}

std::shared_ptr<Spellcasting> FirstFeature(const PlayerCharacter& character) {
    const auto features = character.GetAbilities<Spellcasting>();
    return features.empty() ? nullptr : features.front();
}

} // namespace

EditSpellSlotsView::EditSpellSlotsView()
    : ScreenView("EditSpellSlotsView") {
    SetActive(false);
}

void EditSpellSlotsView::Show(const PlayerCharacter& character) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no EditSpellSlotsView found.", true);
        return;
    }
    instance->DoShow(character);
}

void EditSpellSlotsView::DoShow(const PlayerCharacter& character) {
    characterId = character.id;
    SetActive(true);
    if (View() == nullptr) {
        return;
    }
    nameText->SetText(StringExtensions::Capitalize(character.Name()));
    while (!rows->Children().empty()) {
        rows->RemoveChild(*rows->Children().back());
    }
    // These pointers refer to fields inside the rows just removed, so they must go before Save
    // could read them.
    availibleSlotsField.clear();
    const auto feature = FirstFeature(character);
    if (feature == nullptr) {
        return;
    }
    const Spellcasting::Slots available = feature->AvailableSpellSlots();
    const Spellcasting::Slots total = feature->TotalSpellSlots();
    // Stops at the first level without slots: totals of 4, 3, 0 give two rows. Fields are stored
    // in the same order, so entry 0 in Save belongs to level 1.
    for (std::size_t level = 0; level < total.size() && total[level] > 0; ++level) {
        ui::Widget& row = rows->AddChild("Row");
        row.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 4;
        row.sizeHints.preferredHeight = Controls::height;
        // Reads "1 [3] of 4": the level, its slots left, then its total.
        Controls::AddText(row, "Level").SetText(std::to_string(level + 1));
        ui::TextField& field = row.AddChild<ui::TextField>("Available");
        field.sizeHints.preferredWidth = 80;
        field.sizeHints.preferredHeight = Controls::height;
        Controls::AddText(row, "Total").SetText("of " + std::to_string(total[level]));
        field.SetText(std::to_string(available[level]));
        availibleSlotsField.push_back(&field);
    }
}

void EditSpellSlotsView::Save() {
    const PlayerCharacter* character = Find(characterId);
    const auto feature = character ? FirstFeature(*character) : nullptr;
    if (feature == nullptr) {
        Hide();
        return;
    }
    std::vector<std::string> entries;
    for (const ui::TextField* field : availibleSlotsField) {
        entries.push_back(field->Text());
    }
    // The result holds either the spent counts or a refusal text to show. Totals are read afresh
    // here, not taken from the labels drawn when the window opened.
    const auto spent = SpentSlots(entries, feature->TotalSpellSlots());
    if (const auto* refusal = std::get_if<std::string>(&spent)) {
        DialogView::Prompt(*refusal);
        return;
    }
    Send(Joined(std::get<Spellcasting::Slots>(spent)));
}

void EditSpellSlotsView::RestoreAll() {
    // Restoring records nothing as spent, so whatever is typed in the fields is ignored.
    Send(Joined(Spellcasting::Slots{}));
}

void EditSpellSlotsView::Send(const std::string& used) {
    const PlayerCharacter* character = Find(characterId);
    if (character == nullptr) {
        Hide();
        return;
    }
    // Changes one key in a copy and sends the whole map, so the character's other variables are
    // kept. The character itself is not touched here; the change goes out through LogManager.
    StringMap variables = character->variables;
    variables.Set(Spellcasting::usedSpellSlotsKey, used);
    ChangeData modify = character->ModifyChange();
    modify.Set("variables", variables);
    if (LogManager::instance && LogManager::instance->SendChange(std::move(modify))) {
        Hide();
    }
}

void EditSpellSlotsView::Hide() {
    SetActive(false);
}

void EditSpellSlotsView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    nameText = &Controls::AddText(content, "Name", 18);
    // Left empty here, as DoShow refills it for each character.
    rows = &content.AddChild("Rows");
    Controls::Column(*rows, 2);
    Controls::AddButton(buttons, "Save", "Save", [this] { Save(); });
    Controls::AddButton(buttons, "RestoreAll", "Restore All", [this] { RestoreAll(); });
    Controls::AddButton(buttons, "Cancel", "Cancel", [this] { Hide(); });
}

} // namespace talemoot
