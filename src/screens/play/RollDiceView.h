#pragma once

#include "engine/Singleton.h"
#include "screens/common/LabeledToggle.h"
#include "screens/common/ScreenView.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class RollDiceView;

namespace ui {
class Button;
class TextField;
} // namespace ui

// One of the recent expressions, as a button that rolls it.
class RollDiceRecentButton {
public:
    RollDiceRecentButton(RollDiceView& owner, ui::Button& button);

    // Keeps the expression and shows it as the label.
    void Initialize(std::string_view expression);
    void Click();

    ui::Button& text;
    std::string rollString;

private:
    RollDiceView& owner;
};

// The play screen's free dice roller: the user types an expression such as "2d6+3" or "d20,d20", or
// taps a recent one, and the roll is posted to the game's chat as the user's own action, or kept on
// this device when rolled secretly.
// Paths under its root "RollDiceView": "Panel/Dice/Field", "Panel/Dice/Clear", "Panel/Secret/Toggle",
// "Panel/Recent/Viewport/Content/Roll", "Panel/Buttons/Roll", "Panel/Buttons/Add", "Panel/Buttons/Help",
// "Panel/Buttons/Close".
class RollDiceView : public ScreenView, public engine::Singleton<RollDiceView> {
public:
    // One term of an expression: dice, or a constant when numSides is 1.
    struct RollPart {
        int32_t numSides = 1;
        // The number of dice, or the constant's value.
        int32_t numDice = 1;
        // How many of the lowest or highest dice count; 0 when not used.
        int32_t keepLowest = 0;
        int32_t keepHighest = 0;
        bool negative = false;

        // The term's value (a constant's, or the dice rolled) and its detail line.
        int64_t Do(std::string& detail) const;
        std::string ToString() const;
    };
    using Rolls = std::vector<std::vector<RollPart>>;

    class RollParseException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The most sides a die may have, and the most dice one expression may roll.
    static constexpr int32_t maxSides = 1000000;
    static constexpr int64_t maxDice = 1000;
    static constexpr std::size_t maxRecentRolls = 20;

    RollDiceView();
    ~RollDiceView() override;

    // Opens the roller with the recent expressions.
    void Show();
    void Hide();

    void DoRoll(std::string_view rollString);
    void DoRoll();
    void DoRecent(std::string_view rollString) { DoRoll(rollString); }
    void Add();
    void DoAdd(int32_t numSides);
    void DiceChanged();
    void Clear();
    void Help();

    // Parsing throws RollParseException with the error's text.
    static Rolls ParseRollString(std::string_view s);
    static std::vector<RollPart> ParseRollSection(std::string_view s, bool negative = false);
    static RollPart ParseRollPart(std::string_view s, bool negative);
    static std::string StringifyRolls(const Rolls& rolls);
    static std::vector<std::string> GetRecentRolls();
    static void SaveRecentRoll(std::string_view roll);

    ui::TextField& DiceField() const { return *diceField; }
    ui::Toggle& SecretToggle() const { return secret->toggle; }
    ui::Widget& ClearButton() const;
    const std::vector<std::unique_ptr<RollDiceRecentButton>>& RecentButtons() const { return recentButtons; }
    std::string helpText;

protected:
    void Awake() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    // Flashes a parse error's text capitalised, with a full stop.
    static void FlashError(const RollParseException& error);

    ui::TextField* diceField = nullptr;
    ui::Button* clearButton = nullptr;
    ui::Widget* recentRolls = nullptr;
    std::unique_ptr<LabeledToggle> secret;
    std::vector<std::unique_ptr<RollDiceRecentButton>> recentButtons;
};

} // namespace talemoot
