#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "sync/Player.h"
#include "util/CallbackList.h"

#include <array>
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
    LabeledToggle* skipToggle = nullptr;
    ui::Dropdown* skipAfterDropdown = nullptr;
    ui::Button* saveButton = nullptr;
    ui::Widget* skipSection = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    void Kick(const Player& player);
    // The kick's answer for the row of that player, while this view still shows that game's rows.
    void Kicked(const std::string& gameId, const std::string& playerId,
                const std::optional<std::string>& error);
    EditPlayerRow* RowOf(std::string_view playerId) const;
    void ClearRows();

    // Taken from the skip text the first time the view is shown.
    std::optional<std::string> skipDefaultText;
    // The game whose rows are shown.
    std::string shownGameId;
    std::unique_ptr<LabeledToggle> ownedToggle;
    ui::Widget* playerList = nullptr;
    std::vector<std::unique_ptr<EditPlayerRow>> rows;
    // Answers that come after the view is gone find it expired.
    std::shared_ptr<EditGameView*> self = std::make_shared<EditGameView*>(this);
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
