#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/play/HideOnDisconnect.h"
#include "sync/Player.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class LabeledToggle;

namespace ui {
class Button;
class Dropdown;
class Label;
class Widget;
} // namespace ui

// One member of the game in the GM's settings: the name, shown as written, and the kick button,
// which the GM's own row lacks.
class EditPlayerRow {
public:
    EditPlayerRow(ui::Widget& parent, std::string_view name, Player rowPlayer, bool kickable,
                  std::function<void(const Player&)> onKick);

    // Asks the GM to confirm, then the server; the row hides while it answers.
    void Kick() const;

    ui::Widget& row;
    ui::Label& nameText;
    // Null on the GM's own row.
    ui::Button* kickButton = nullptr;
    Player player;

private:
    std::function<void(const Player&)> kick;
};

// The GM's settings of the open game: after how long turns may be skipped, the members (each but
// the GM may be kicked), handing the GM role to another member, and deleting the game.
// Paths under its root "EditGameView": "Panel/Body/Viewport/Content/" then "Name",
// "SkipToggle/Toggle", "SkipSection/SkipAfter" (the dropdown), "SkipSection/Skip",
// "Save", "Players/Player0", ... (each with "Name" and "Kick"), "ChangeDM", "Delete";
// "Panel/Buttons/Close".
class EditGameView : public ScreenView, public engine::Singleton<EditGameView> {
public:
    struct SkipAfterOption {
        int32_t minutes;
        std::string_view label;
    };
    static constexpr std::array<SkipAfterOption, 9> skipAfterOptions{{{15, "15 minutes"},
                                                                      {30, "30 minutes"},
                                                                      {60, "an hour"},
                                                                      {120, "2 hours"},
                                                                      {240, "4 hours"},
                                                                      {480, "8 hours"},
                                                                      {1440, "a day"},
                                                                      {2880, "2 days"},
                                                                      {4320, "3 days"}}};
    // The skip text as built; "TIME_AMOUNT" becomes the chosen delay and "ACTION_TAKEN_SKIP" the
    // minutes a turn's owner must have been away.
    static constexpr std::string_view skipTemplate =
        "Other players may skip a turn that has lasted TIME_AMOUNT once its player has taken no "
        "action for ACTION_TAKEN_SKIP minutes.";

    // The option with those minutes, or none.
    static std::optional<std::size_t> SkipOptionIndex(int32_t minutes);
    // The option's label for the minutes, or the minutes + " minutes" when no option has them.
    static std::string SkipLabel(int32_t minutes);
    // The template with the delay's label and the open game's away limit put in.
    static std::string FillSkipTemplate(std::string_view text, std::string_view label);

    EditGameView();
    ~EditGameView() override;

    // Fills the view from the open game, then shows it; the save button hides until an edit.
    void Show();
    void Hide();
    // Any edit of the toggle or the delay.
    void Change();
    // Sends the delay, 0 with the toggle off; a refused send leaves the save button to try again.
    void Save();
    void Delete();
    void ChangeDM();

    const std::vector<std::unique_ptr<EditPlayerRow>>& Rows() const { return rows; }

    ui::Label* nameText = nullptr;
    ui::Label* skipText = nullptr;
    std::unique_ptr<LabeledToggle> skipToggle;
    ui::Dropdown* skipAfterDropdown = nullptr;
    ui::Button* saveButton = nullptr;
    ui::Widget* skipSection = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    enum class KickState { asked, kicked, refused };
    void Kick(const Player& player);
    // The row of that player, while this view still shows that game's rows: hidden while the server
    // answers, gone once it agreed, back when it refused.
    void ShowKick(std::string_view gameId, std::string_view playerId, KickState state);
    EditPlayerRow* RowOf(std::string_view gameId, std::string_view playerId) const;
    void ClearRows();
    // The skip text for the chosen option.
    void ShowSkipText();
    std::size_t ChosenIndex() const;
    // The chosen option's minutes, 0 with the toggle off.
    int32_t ChosenMinutes() const;

    // Taken from the skip text the first time the view is shown.
    std::optional<std::string> skipDefaultText;
    // The game whose rows are shown.
    std::string shownGameId;
    ui::Widget* playerList = nullptr;
    std::vector<std::unique_ptr<EditPlayerRow>> rows;
    HideOnDisconnect hider;
};

} // namespace talemoot
