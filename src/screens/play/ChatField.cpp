/*
 * Runs the chat input line: the text field, its buttons, and the options that choose who speaks
 * and whether the line is an emote. Start subscribes to the play, log and keyboard managers, and
 * their callbacks refresh the speaker, hide the field during loading or move text back into it.
 * Send checks the speaker and hands the line to LogManager. A line whose log is dropped returns
 * through TakeBack and is held in kept until it is sent, withdrawn or the next load completes. The
 * widgets exist only once BuildView has run, so entry points that can come earlier test View()
 * first.
 */
#include "screens/play/ChatField.h"

#include "play/PlayManager.h"
#include "rules/Character.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/common/KeyboardClickable.h"
#include "screens/common/KeyboardWatcher.h"
#include "screens/play/RollDiceView.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/Utf16.h"

#include <optional>
#include <string>
#include <utility>

namespace talemoot {

namespace {

constexpr float inputHeight = 40;
constexpr float buttonWidth = 70;

// Anchors the button to the row's right edge, with right as the gap to that edge. Clear, with
// right 148 and width 70, spans -218 to -148; Dice spans -144 to -74 and Send -70 to 0, leaving 4
// between neighbours.
ui::Button& AddInputButton(ui::Widget& row, std::string_view name, std::string_view text, float right,
                           float width) {
    auto& button = row.AddChild<ui::Button>(name);
    button.GetLabel().SetText(text);
    button.placement = {{1, 0}, {1, 1}, {-right - width, 0}, {-right, 0}};
    return button;
}

} // namespace

ChatField::ChatField()
    : ScreenView("ChatField") {}

ChatField::~ChatField() = default;

ui::Toggle& ChatField::InCharacter() const {
    return inCharacter->toggle;
}

ui::Toggle& ChatField::EmoteToggle() const {
    return emoteToggle->toggle;
}

ui::Widget& ChatField::ClearButton() const {
    return *clearButton;
}

ui::Widget& ChatField::DiceButton() const {
    return *diceButton;
}

void ChatField::BuildView(ui::Widget& root) {
    // As tall as what it shows: the panel's layout puts it along its bottom.
    auto& column = root.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {8, 6, 8, 6};
    column.spacing = 6;
    column.childForceExpandWidth = true;

    chatOptions = &root.AddChild("Options");
    auto& options = chatOptions->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    options.spacing = 14;
    options.childAlignment = ui::Alignment::middleLeft;
    inCharacter = std::make_unique<LabeledToggle>(*chatOptions, "InCharacter", "In character");
    emoteToggle = std::make_unique<LabeledToggle>(*chatOptions, "Emote", "Emote");
    chattingAsText = &chatOptions->AddChild<ui::Label>("ChattingAs");
    chattingAsText->richText = true;
    chattingAsText->wrap = false;
    chattingAsText->fontSize = 13;
    // The options stay hidden until the field gains focus; BeginEditing shows them.
    chatOptions->SetActive(false);
    for (LabeledToggle* toggle : {inCharacter.get(), emoteToggle.get()}) {
        toggle->toggle.onValueChanged.Add([this](bool) { OptionChange(); });
    }

    auto& input = root.AddChild("Input");
    input.sizeHints.preferredHeight = inputHeight;
    chatField = &input.AddChild<ui::TextField>("Field");
    chatField->placeholder = "Say something";
    chatField->alignment = ui::Alignment::middleLeft;
    chatField->fontSize = 16;
    // Stops 148 short of the right edge, which leaves room for Dice and Send only, since Clear
    // starts hidden. UpdateClearButton moves this edge later.
    chatField->placement = {{0, 0}, {1, 1}, {0, 0}, {-2 * (buttonWidth + 4), 0}};
    clearButton = &AddInputButton(input, "Clear", "Clear", 2 * (buttonWidth + 4), buttonWidth);
    diceButton = &AddInputButton(input, "Dice", "Dice", buttonWidth + 4, buttonWidth);
    auto& send = AddInputButton(input, "Send", "Send", 0, buttonWidth);
    send.onClick.Add([this] { Send(); });
    // A tap on Send that only closed the on-screen keyboard still sends.
    sendAgain = std::make_unique<KeyboardClickable>(send);
    clearButton->SetActive(false);
    // The button's state is updated by hand after SetText, as Fill does too, so it doesn't depend
    // on the edit callback firing for text set by code.
    clearButton->onClick.Add([this] {
        chatField->SetText("");
        UpdateClearButton();
    });
    diceButton->onClick.Add([] {
        if (RollDiceView::instance) {
            RollDiceView::instance->Show();
        }
    });
    chatField->onTextEdited.Add([this](const std::string&) { UpdateClearButton(); });
    // The keyboard's Done and the Return key.
    chatField->onSubmit.Add([this](const std::string&) { Send(); });
    chatField->onFocusGained.Add([this] { BeginEditing(); });
    chatField->onFocusLost.Add([this] { EndEditing(); });

    root.onBecameHidden.Add([this] { chatOptions->SetActive(false); });
}

// Each manager is looked up once, here. One that doesn't exist yet gets no subscription later, so
// the managers must be in place before this runs. The closing Refresh picks up an entity that was
// already active.
void ChatField::Start() {
    if (PlayManager* play = PlayManager::instance) {
        play->onConnectCallbacks.Add([this] { OnConnect(); });
        play->activeEntityChangedCallbacks.Add([this] { Refresh(); });
    }
    if (LogManager* logs = LogManager::instance) {
        logs->initialLoadCompleteCallbacks.Add([this] { OnLoad(); });
        logs->pendingLogDroppedCallbacks.Add([this](const Log& log) { TakeBack(log); });
        logs->droppedLogStoredCallbacks.Add([this](const Log& log) { Withdraw(log); });
    }
    if (KeyboardWatcher* keyboard = KeyboardWatcher::instance) {
        keyboard->onHeightChanged.Add([this](float height) { OnKeyboardHeightChanged(height); });
    }
    Refresh();
}

void ChatField::OnConnect() {
    // Hidden while the game loads.
    SetActive(false);
}

void ChatField::OnLoad() {
    const PlayManager* play = PlayManager::instance;
    if (View() != nullptr) {
        // A GM in GM mode starts out of character even with an active entity.
        InCharacter().SetIsOn(play != nullptr && play->activeEntity != nullptr && !play->IsGmMode());
        // A line kept for another game or player is not theirs to send here.
        if (const std::optional<Kept> line = std::exchange(kept, std::nullopt); line && !OpenNow(*line)) {
            Fill(Kept{});
        }
    }
    SetActive(true);
}

// Puts the message of a dropped log back in the field so the user can send it again. Text typed
// since then wins: the field's own text and emote setting are kept instead, and the message is
// used only when the field is empty. Either way the line is filed under the log's game and player,
// which OnLoad and Withdraw compare.
void ChatField::TakeBack(const Log& log) {
    const ChangeData* line = LogManager::ChatLine(log);
    if (View() == nullptr || line == nullptr) {
        return;
    }
    Kept keep{log.game_id, log.player_id, chatField->Text(), EmoteToggle().IsOn()};
    if (keep.text.empty()) {
        keep.text = line->Get("message").value_or("");
        keep.emote = line->GetBool("emote").value_or(false);
    }
    Fill(keep);
    kept = std::move(keep);
}

// The dropped log turned out to be stored after all, so its message leaves the field before it can
// be sent twice. This happens only while the field still holds exactly that message for the same
// game and player; a line the user has edited stays.
void ChatField::Withdraw(const Log& log) {
    const ChangeData* line = LogManager::ChatLine(log);
    if (View() == nullptr || line == nullptr || !kept || kept->gameId != log.game_id ||
        kept->playerId != log.player_id || chatField->Text() != line->Get("message").value_or("")) {
        return;
    }
    kept.reset();
    Fill(Kept{});
}

bool ChatField::OpenNow(const Kept& line) {
    const PlayManager* play = PlayManager::instance;
    const APIWrapper* api = APIWrapper::instance;
    return play != nullptr && play->currentGame && play->currentGame->id == line.gameId && api != nullptr &&
           api->currentPlayer && api->currentPlayer->id == line.playerId;
}

void ChatField::Fill(const Kept& line) {
    EmoteToggle().SetIsOn(line.emote);
    chatField->SetText(line.text);
    UpdateClearButton();
}

// Fits the in-character toggle to the active entity. With one, a player is always switched to in
// character while a GM's choice is left alone; with none, the toggle is off and locked.
void ChatField::Refresh() {
    if (View() == nullptr || !ActiveInHierarchy()) {
        return;
    }
    const PlayManager* play = PlayManager::instance;
    if (play != nullptr && play->activeEntity != nullptr) {
        InCharacter().interactable = true;
        if (!play->IsGm()) {
            InCharacter().SetIsOn(true);
        }
    } else {
        InCharacter().SetIsOn(false);
        InCharacter().interactable = false;
    }
    UpdateChattingAs();
}

void ChatField::Clear() {
    if (View() == nullptr) {
        return;
    }
    const PlayManager* play = PlayManager::instance;
    InCharacter().SetIsOn(play != nullptr && play->activeEntity != nullptr);
    // A taken-back line outlives a clear: the field is refilled from kept, and is emptied only
    // when there is none.
    Fill(kept.value_or(Kept{}));
}

void ChatField::Send() {
    if (View() == nullptr) {
        return;
    }
    const std::string text = chatField->Text();
    if (text.empty()) {
        chatOptions->SetActive(false);
        return;
    }
    const APIWrapper* api = APIWrapper::instance;
    // The conditional yields a temporary optional, which the const reference keeps alive until the
    // function ends.
    const std::optional<Player>& me = api != nullptr ? api->currentPlayer : std::nullopt;
    std::string subject = me ? me->name : std::string();
    std::optional<std::string> entityId;
    const bool emote = EmoteToggle().IsOn();
    if (InCharacter().IsOn()) {
        const Entity* entity = PlayManager::instance ? PlayManager::instance->activeEntity : nullptr;
        if (entity == nullptr) {
            DialogView::Prompt("No current entity, uncheck the box if you want to chat out of character");
            return;
        }
        if (const auto* character = dynamic_cast<const Character*>(entity); character && character->dead) {
            DialogView::Prompt(
                ui::LiteralText(entity->Name()) +
                (emote ? " can't emote because they are dead." : " can't chat because they are dead."));
            return;
        }
        // An entity with no player passes, so it can be spoken for by whoever has it active. One
        // that has a player needs a known current player with the same id.
        if (entity->player && (!me || entity->player->id != me->id)) {
            FlashView::Flash("Can't chat as another player's character.");
            return;
        }
        entityId = entity->id;
        subject = entity->Name();
    }
    LogManager* logs = LogManager::instance;
    // A refused log keeps what the user typed.
    if (logs == nullptr || !logs->Chat(text, subject, entityId, emote)) {
        return;
    }
    // Reset only after the log is accepted, so that a later Clear can't bring back a line already
    // sent. Fill also turns emote off, while the in-character choice carries over to the next
    // line.
    kept.reset();
    Fill(Kept{});
    chatOptions->SetActive(false);
}

void ChatField::UpdateChattingAs() {
    if (View() == nullptr) {
        return;
    }
    const PlayManager* play = PlayManager::instance;
    std::string shown = play != nullptr && play->viewPlayer ? play->viewPlayer->name : "No One";
    if (InCharacter().IsOn() && play != nullptr && play->activeEntity != nullptr) {
        shown = play->activeEntity->Name();
    }
    // The name is cut before the literal conversion and the bold tags are added, so the limit
    // counts only the name and can't split markup. A negative limit becomes 0 first; cast
    // directly, -1 would turn into a huge size and cut nothing.
    const std::string cut(Utf16::Prefix(shown, static_cast<std::size_t>(std::max(maxNameLength, 0))));
    chattingAsText->SetText("Chatting as: <b>" + ui::LiteralText(cut) + "</b>");
}

void ChatField::UpdateClearButton() {
    if (View() == nullptr) {
        return;
    }
    // Clear shows only when there is text and the on-screen keyboard is down. The field then ends
    // at -222 instead of -148, giving up one more button's width and gap.
    const bool shown = !keyboardShown && !chatField->Text().empty();
    clearButton->SetActive(shown);
    // The field reaches the buttons that show.
    chatField->placement.offsetMax.x = -(shown ? 3 : 2) * (buttonWidth + 4);
}

void ChatField::OnKeyboardHeightChanged(float height) {
    if (View() == nullptr) {
        return;
    }
    // A height of 0 means the keyboard has closed.
    keyboardShown = height != 0;
    UpdateClearButton();
}

void ChatField::BeginEditing() {
    UpdateChattingAs();
    chatOptions->SetActive(true);
    // A hide left over from an earlier focus loss would otherwise close the options while the user
    // types.
    CancelHide();
}

void ChatField::OptionChange() {
    UpdateChattingAs();
    CancelHide();
}

// With text in the field the options stay open. With none they close after a delay, which leaves
// time to click a toggle: its change reaches OptionChange, which cancels the hide.
void ChatField::EndEditing() {
    if (!chatField->Text().empty()) {
        return;
    }
    // Drops any earlier hide first, so at most one is pending.
    CancelHide();
    pendingHide = StartRoutine(HideOptionsLater(hideOptionsDelay));
}

// Also called when nothing is pending, so Stop has to accept an empty handle.
void ChatField::CancelHide() {
    pendingHide.Stop();
    pendingHide = {};
}

engine::Routine ChatField::HideOptionsLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The view is checked again because it may have gone during the wait.
    if (View() != nullptr) {
        chatOptions->SetActive(false);
    }
}

} // namespace talemoot
