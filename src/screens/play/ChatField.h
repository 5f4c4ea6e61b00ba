#pragma once

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "screens/common/KeyboardClickable.h"
#include "screens/common/LabeledToggle.h"
#include "screens/common/ScreenView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {

struct Log;

namespace ui {
class Button;
class Label;
class TextField;
class Toggle;
} // namespace ui

// The chat tab's input line under the log: the user speaks in character as the active entity, out
// of character as themself, or emotes. The options row (the two toggles and the "Chatting as" label)
// shows while the user types and hides a while after.
// Paths under its root "ChatField": "Options/InCharacter/Toggle", "Options/Emote/Toggle",
// "Options/ChattingAs", "Input/Field", "Input/Clear", "Input/Dice", "Input/Send".
class ChatField : public ScreenView, public engine::Singleton<ChatField> {
public:
    ChatField();
    ~ChatField() override;

    void Send();
    void Refresh();
    // The open game is cleared. What the field keeps of a dropped chat line stays.
    void Clear();
    void UpdateChattingAs();
    void UpdateClearButton();
    void OnKeyboardHeightChanged(float height);
    void BeginEditing();
    void EndEditing();
    void OptionChange();
    void OnConnect();
    void OnLoad();
    // The game log dropped the log unsent: a chat line of the user's goes back into the field,
    // unless the user has typed something new there, and stays through the game's clearing.
    void TakeBack(const Log& log);
    // The dropped log came back stored after all: a line still in the field as it went out leaves
    // it, so that it is not sent twice.
    void Withdraw(const Log& log);

    ui::TextField& Input() const { return *chatField; }
    ui::Toggle& InCharacter() const;
    ui::Toggle& EmoteToggle() const;
    ui::Label& ChattingAsText() const { return *chattingAsText; }
    ui::Widget& ChatOptions() const { return *chatOptions; }
    ui::Widget& ClearButton() const;
    ui::Widget& DiceButton() const;
    bool KeyboardShown() const { return keyboardShown; }

    int32_t maxNameLength = 12;
    float hideOptionsDelay = 10;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    // What the field holds for the game and player whose chat line was dropped.
    struct Kept {
        std::string gameId;
        std::string playerId;
        std::string text;
        bool emote = false;
    };

    // Puts the line and its emote into the input.
    void Fill(const Kept& line);
    // Whether the line's game is open, for its player.
    static bool OpenNow(const Kept& line);
    void CancelHide();
    engine::Routine HideOptionsLater(float seconds);

    ui::TextField* chatField = nullptr;
    ui::Label* chattingAsText = nullptr;
    ui::Widget* chatOptions = nullptr;
    ui::Button* clearButton = nullptr;
    ui::Button* diceButton = nullptr;
    std::unique_ptr<LabeledToggle> inCharacter;
    std::unique_ptr<LabeledToggle> emoteToggle;
    std::unique_ptr<KeyboardClickable> sendAgain;
    engine::RoutineHandle pendingHide;
    bool keyboardShown = false;
    std::optional<Kept> kept;
};

} // namespace talemoot
