/*
 * Builds the rows of the effects page and the dialogs behind them. A tap on a row's button runs
 * Details, which puts the text together and hands it to ShowDetails with a callback. There the GM
 * gets a second button, and once that is confirmed the callback runs End. End sends change records
 * through LogManager and sets the row's ended flag, after which Details opens nothing.
 */
#include "sheets/details/EffectRows.h"

#include "board/ModelManager.h"
#include "play/Effect.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/ConditionDescriptions.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/RichText.h"
#include "util/EnumNames.h"
#include "util/ListAndArrayExtensions.h"
#include "util/Units.h"

namespace talemoot {
namespace {

// With no PlayManager the viewer does not count as GM, so the dialogs offer only "OK".
bool GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

// The description with "OK" and, for the GM, the button that ends it after a confirmation.
void ShowDetails(const std::string& message, const std::string& endLabel, const std::string& confirm,
                 std::function<void()> end) {
    std::vector<std::string> labels{"OK"};
    if (GmMode()) {
        labels.push_back(endLabel);
    }
    DialogView::Show(message, labels,
                     [confirm, end = std::move(end)](int index, const std::string&) {
                         // The index follows the order of the labels: "OK" is 0 and the GM's
                         // button 1. Without GM mode there is no second label, so no button leads
                         // to the confirmation.
                         if (index == 1) {
                             DialogView::Confirm(confirm, end);
                         }
                     },
                     {.allowBackgroundCancel = true});
}

ui::Button& NameButton(ui::Widget& row, std::function<void()> onClick) {
    ui::Button& button = Controls::AddButton(row, "Details", {}, std::move(onClick));
    row.sizeHints.preferredHeight = Controls::height;
    return button;
}

} // namespace

EffectRow::EffectRow(std::string id, const Effect& effect)
    : entityId{std::move(id)}
    , effectId{effect.id}
    , nameText{&NameButton(*this, [this] { Details(); })} {
    nameText->GetLabel().SetText(effect.name);
}

Effect* EffectRow::Shown() const {
    return EffectManager::instance ? EffectManager::instance->Find(effectId) : nullptr;
}

void EffectRow::Details() {
    const Effect* effect = Shown();
    // Effects are looked up anew at each tap, so one that has meanwhile left the manager opens no
    // dialog.
    if (ended || effect == nullptr) {
        return;
    }
    std::string message = "<b>" + ui::LiteralText(effect->name) + "</b>\n";
    // A total of 0 or less leaves the duration line out. A limited effect with no time remaining
    // shows a plain "0" and skips the formatting.
    if (effect->totalDuration > 0) {
        message += "Duration: " +
                   (effect->durationRemaining > 0 ? Units::FormatDuration(effect->durationRemaining) : "0") +
                   "\n";
    }
    if (effect->childEffectsIds) {
        std::vector<std::string> bearers;
        for (const std::string& childId : *effect->childEffectsIds) {
            const Effect* child = EffectManager::instance->Find(childId);
            // Each child id yields one entry: a child that is not found, or has no entity, is
            // listed as "unknown" and not dropped.
            bearers.push_back(child && child->entity ? child->entity->Name() : "unknown");
        }
        message += "Effecting: " + ui::LiteralText(ListAndArrayExtensions::ToSentence(bearers)) + "\n";
    }
    // The message carries tags, so text taken from the effect goes in through LiteralText, apart
    // from the tags written here.
    message += ui::LiteralText(effect->description);
    ShowDetails(message, "End Effect",
                "Are you sure you want to end the <i>" + ui::LiteralText(effect->name) + "</i> effect?",
                [this] { End(); });
}

void EffectRow::End() {
    Effect* effect = Shown();
    std::vector<ChangeData> records;
    if (effect != nullptr) {
        // An effect already removed adds nothing: then nothing goes out.
        effect->RemoveChanges(records, true);
    }
    if (!records.empty() && LogManager::instance) {
        LogManager::instance->SendChanges(std::move(records));
    }
    // Set even when nothing was sent, so the row stops reacting in either case.
    ended = true;
}

ConditionRow::ConditionRow(std::string id, Condition shown)
    : characterId{std::move(id)}
    , condition{shown}
    , nameText{&NameButton(*this, [this] { Details(); })} {
    nameText->GetLabel().SetText(EnumName(shown));
}

void ConditionRow::Details() {
    if (ended) {
        return;
    }
    const std::string conditionName = EnumName(condition);
    ShowDetails("<b>" + conditionName + "</b>\n" + ui::LiteralText(ConditionDescriptions::For(condition)),
                "Remove Condition",
                "Are you sure you want to end the condition: <i>" + conditionName + "</i>?",
                [this] { End(); });
}

void ConditionRow::End() {
    const Entity* creature =
        ModelManager::instance ? ModelManager::instance->GetEntity(characterId) : nullptr;
    // The removal goes out as a modify record that names the condition. If the creature is no
    // longer registered, nothing is sent, yet the row still counts as ended.
    if (creature != nullptr && LogManager::instance) {
        ChangeData modify = creature->ModifyChange();
        modify.Set("remove_conditions", EnumName(condition));
        LogManager::instance->SendChange(std::move(modify));
    }
    ended = true;
}

} // namespace talemoot
