/*
 * Carries out the details panel's buttons: delete, copy, spells, effects, level up, model, name,
 * colours and initiative. Where a dialog comes first, its callback keeps the entity's id, and the
 * answer looks the entity up again through Registered, or compares ids, before it acts. Changes to
 * the game go out as records through the LogManager, and the follow-up, such as unselecting,
 * hiding a button or opening the chat tab, waits until the send succeeds. Several steps depend on
 * GM mode, which counts as off when there is no PlayManager.
 */
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/CharacterClassManager.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/Spellbook.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sheets/colours/ColorChooser.h"
#include "sheets/creation/LevelUpView.h"
#include "sheets/creation/NameGeneratorView.h"
#include "sheets/details/AddEffectView.h"
#include "sheets/details/DetailRow.h"
#include "sheets/details/DetailsView.h"
#include "sheets/details/TextDetailRows.h"
#include "sheets/monsters/CrEstimator.h"
#include "spells/Spell.h"
#include "spells/SpellManager.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {
namespace {

bool GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

// Null for an empty id, a missing ModelManager or an id it doesn't find, so callers need a single
// test.
Entity* Registered(const std::string& id) {
    return ModelManager::instance && !id.empty() ? ModelManager::instance->GetEntity(id) : nullptr;
}

LogManager* Logs() {
    return LogManager::instance;
}

// False without a LogManager, so callers treat that like a refused send.
bool Send(std::vector<ChangeData> changes) {
    return Logs() != nullptr && Logs()->SendChanges(std::move(changes));
}

void SelectChat() {
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
}

// The entity's modify record with the model, sent; the chat tab comes up once it is taken.
void SendModel(const Entity& entity, std::string_view newModel) {
    ChangeData modify = entity.ModifyChange();
    // The view is used only during this call, so passing the entity's own originalModel is fine.
    modify.Set("model", newModel);
    if (Logs() && Logs()->SendChange(std::move(modify))) {
        SelectChat();
    }
}

} // namespace

void DetailsView::Delete() {
    if (entity == nullptr) {
        DialogView::Prompt("No entity.");
        return;
    }
    if (!GmMode()) {
        ErrorLogger::Log("players should not be able to delete entities");
        return;
    }
    // The id is copied into the callback, because the panel may show another entity, or none, by
    // the time the user answers.
    DialogView::Confirm("Delete " + entity->Name() + ", are you sure?",
                        [this, id = entity->id] { DoDelete(id); });
}

void DetailsView::DoDelete(const std::string& entityId) {
    const Entity* gone = Registered(entityId);
    if (gone == nullptr || Logs() == nullptr) {
        return;
    }
    // The selection is dropped only if the delete was accepted; otherwise the entity stays
    // selected.
    if (Logs()->Delete(*gone) && PlayManager::instance) {
        PlayManager::instance->Unselect();
    }
}

void DetailsView::Copy() {
    if (entity == nullptr) {
        DialogView::Prompt("No entity.");
        return;
    }
    if (!GmMode()) {
        ErrorLogger::Log("players should not be able to copy entities");
        return;
    }
    DialogView::Confirm("Make a copy of " + entity->Name() + "?", [this, id = entity->id] { DoCopy(id); });
}

// Looks the original up again, since it may have gone while the question was open.
void DetailsView::DoCopy(const std::string& entityId) {
    Entity* original = Registered(entityId);
    if (original == nullptr) {
        DialogView::Prompt("No entity.");
        return;
    }
    if (ModelManager::instance == nullptr) {
        return;
    }
    // The copy's records say by the pending log whether they were taken.
    const bool pendingBefore = Logs() && Logs()->pendingLog.has_value();
    ModelManager::instance->Copy(*original);
    // A pending log that appears during the copy means its records were taken, so the selection is
    // dropped. If one was pending before, its presence proves nothing and the selection stays.
    if (!pendingBefore && Logs() && Logs()->pendingLog && PlayManager::instance) {
        PlayManager::instance->Unselect();
    }
}

void DetailsView::AddSpell() {
    const auto* book = dynamic_cast<const Spellbook*>(entity);
    if (book == nullptr || SpellManager::instance == nullptr) {
        return;
    }
    std::vector<std::string> names;
    // The list is not filtered by the book's contents; DoAddSpell turns away a spell it already
    // has.
    for (const Spell* spell : SpellManager::instance->For(CharacterClassManager::wizard(), 9)) {
        names.push_back(spell->name);
    }
    DialogView::Choose<std::string>(
        "Which spell do you wish to add to the spellbook?", std::move(names),
        [this, id = book->id](std::optional<std::string> spell) { DoAddSpell(id, spell); },
        {.useVerticalButtons = true, .cancel = true, .allowBackgroundCancel = true});
}

void DetailsView::DoAddSpell(const std::string& bookId, const std::optional<std::string>& spell) {
    const auto* book = dynamic_cast<const Spellbook*>(Registered(bookId));
    // An empty choice means the dialog was cancelled. The cast also gives null when the book is
    // gone or the id now belongs to something else.
    if (!spell || book == nullptr) {
        return;
    }
    // Checked against the book as it is now, so a spell added while the list was open is caught as
    // well.
    if (std::ranges::find(book->spells, *spell) != book->spells.end()) {
        FlashView::Flash(StringExtensions::Capitalize(*spell) + " is already in " + book->Name() + ".");
        return;
    }
    ChangeData modify = book->ModifyChange();
    modify.Set("add_spells", *spell);
    if (Logs() && Logs()->SendChange(std::move(modify))) {
        // Hidden once the record is accepted; after a failed send the button stays for another
        // try.
        addSpellButton->SetActive(false);
    }
}

void DetailsView::AddEffect() {
    // A null entity fails this cast too and gets the same message, so the dereference below always
    // has an entity.
    if (dynamic_cast<Character*>(entity) == nullptr) {
        FlashView::Flash("Can't add effects to non-creatures.");
        return;
    }
    AddEffectView::Show(*entity);
}

void DetailsView::LevelUp() {
    const auto* pc = dynamic_cast<const PlayerCharacter*>(entity);
    if (pc == nullptr) {
        FlashView::Flash("Can't level up non-PC");
        return;
    }
    // Only a GM levelling a character that has a player is asked first. A player, or a GM with a
    // character nobody plays, goes straight to the level-up view.
    if (GmMode() && pc->player) {
        DialogView::Confirm(
            "As GM, are you sure you want to level up " + pc->player->name + "'s character?  It's weird.",
            [id = pc->id] {
                // The character is found again by id, and nothing opens if it is gone.
                if (const auto* still = dynamic_cast<const PlayerCharacter*>(Registered(id))) {
                    LevelUpView::Show(*still);
                }
            });
        return;
    }
    LevelUpView::Show(*pc);
}

void DetailsView::ChangeModel() {
    if (entity == nullptr || ModelManager::instance == nullptr) {
        return;
    }
    if (!entity->CanChangeModel()) {
        FlashView::Flash("You can't change " + entity->Name() + "'s model.");
        return;
    }
    std::vector<std::string> models;
    for (const ModelTemplate* candidate : ModelManager::instance->ChangableModels()) {
        // The present model is left out, so a choice from the list is a real change.
        if (candidate->model != entity->model) {
            models.push_back(candidate->model);
        }
    }
    // Plain string order, which puts capitals before lower-case letters.
    std::ranges::sort(models);
    DialogView::Choose<std::string>(
        "Change to which model?", std::move(models),
        [this, id = entity->id](std::optional<std::string> chosen) { DoChangeModel(id, chosen); },
        {.useVerticalButtons = true, .cancel = true, .allowBackgroundCancel = true});
}

// Second step of the model change: it names the entity and the chosen model and asks once more.
// Nothing is sent until that question is confirmed.
void DetailsView::DoChangeModel(const std::string& entityId, const std::optional<std::string>& newModel) {
    const Entity* changing = Registered(entityId);
    if (!newModel || changing == nullptr) {
        return;
    }
    DialogView::Confirm("Are you sure you want to change " + changing->Name() + " into a " + *newModel + "?",
                        [entityId, model = *newModel] {
                            // Another lookup, as the entity can vanish during the second dialog
                            // too. Id and model are captured by value because the parameters are
                            // references that end with this call.
                            if (const Entity* still = Registered(entityId)) {
                                SendModel(*still, model);
                            }
                        });
}

void DetailsView::ResetModel() {
    if (entity == nullptr) {
        return;
    }
    DialogView::Confirm("Change " + entity->Name() + " back into a " + entity->originalModel + "?",
                        [this, id = entity->id] { DoResetModel(id); });
}

void DetailsView::DoResetModel(const std::string& entityId) {
    if (const Entity* changing = Registered(entityId)) {
        // Reads the original model from the entity as it is at the answer, not as it was when the
        // question was asked.
        SendModel(*changing, changing->originalModel);
    }
}

void DetailsView::CREstimate() {
    if (const auto* monster = dynamic_cast<const Monster*>(entity)) {
        CrEstimator::Show(*monster);
        return;
    }
    FlashView::Flash("Not a monster");
}

void DetailsView::GenerateName() {
    if (entity == nullptr) {
        return;
    }
    // At most the matching one of these feeds the name generator: a player character gives its
    // race, a monster its type and subtype. Other entities pass a null race and empty texts.
    const auto* pc = dynamic_cast<const PlayerCharacter*>(entity);
    const auto* monster = dynamic_cast<const Monster*>(entity);
    NameGeneratorView::ChooseName(
        [this, id = entity->id](std::string chosen) {
            // Only while the panel still shows the entity it was asked for.
            if (entity == nullptr || entity->id != id) {
                return;
            }
            // The layout makes "name" a text row, so the cast finds it. With another row class
            // there, the chosen name would be dropped without a message.
            if (auto* row = dynamic_cast<TextFieldDetailRow*>(GetRow("name"))) {
                // The name goes into the row's input field; no record is sent from here.
                row->valueInputField->Edit(chosen);
            }
        },
        pc ? pc->race : nullptr, monster ? std::string_view(monster->type) : std::string_view(),
        monster ? std::string_view(monster->subtype) : std::string_view());
}

void DetailsView::EditColors() {
    if (entity == nullptr) {
        return;
    }
    // Without unsaved edits the chooser opens at once; with them the user must first agree to lose
    // them.
    if (!changes) {
        DoColors(entity->id);
        return;
    }
    DialogView::Confirm(StringExtensions::Capitalize(entity->Name()) +
                            " has unsaved changes that will be lost. Edit colors anyway?",
                        [this, id = entity->id] { DoColors(id); });
}

void DetailsView::DoColors(const std::string& entityId) {
    Entity* colouring = Registered(entityId);
    if (colouring != nullptr && ColorChooser::Instance() != nullptr) {
        ColorChooser::Instance()->ChooseColorsFor(colouring);
    }
}

void DetailsView::AddToInitiativeClick() {
    if (auto* creature = dynamic_cast<Character*>(entity)) {
        // The lambda can hold a bare pointer because SendInitiative runs it before returning, with
        // no dialog in between.
        SendInitiative(*addInitiativeButton, [creature](std::vector<ChangeData>& records) {
            TurnManager::AddToInitiativeChange(*creature, records);
        });
    }
}

void DetailsView::RemoveFromInitiativeClick() {
    // Takes any entity, unlike the two other initiative buttons, which need a Character.
    if (const Entity* leaving = entity) {
        SendInitiative(*removeInitiativeButton, [leaving](std::vector<ChangeData>& records) {
            TurnManager::RemoveFromInitiativeChange(*leaving, records);
        });
    }
}

void DetailsView::SetCurrentInitiativeClick() {
    if (auto* creature = dynamic_cast<Character*>(entity)) {
        SendInitiative(*setCurrentInitiativeButton, [creature](std::vector<ChangeData>& records) {
            TurnManager::MakeCurrentInitiativeChanges(*creature, records);
        });
    }
}

// Shared by the three initiative buttons: build fills the records, which go out together in one
// send. If there are none or the send fails, the button stays visible and the chat tab is not
// opened.
void DetailsView::SendInitiative(ui::Button& button,
                                 const std::function<void(std::vector<ChangeData>&)>& build) {
    std::vector<ChangeData> records;
    build(records);
    // Nothing to send (the turn is its own already) was prompted by the rules.
    if (!records.empty() && Send(std::move(records))) {
        button.SetActive(false);
        SelectChat();
    }
}

} // namespace talemoot
