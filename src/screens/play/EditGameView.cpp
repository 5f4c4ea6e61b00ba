/*
 * Fills a settings form from the open game and turns its buttons into requests: a new skip delay
 * goes to LogManager, a kick or a change of GM to PlayManager, a deletion to GamesManager.
 * BuildView makes the widgets and has to run before Show, which copies the game's values into them
 * and makes a row per member. An edit passes through Change, which offers the save button, and
 * Save sends the chosen minutes. Dialogs and server answers come back later, so the callbacks
 * about a member carry the game's id and compare it with the game open, or shown, at that moment.
 */
#include "screens/play/EditGameView.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/common/LabeledToggle.h"
#include "screens/play/MenuForms.h"
#include "sync/APIWrapper.h"
#include "sync/ChangeData.h"
#include "sync/Game.h"
#include "sync/GamesManager.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/RichText.h"
#include "ui/Toggle.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {

namespace {

// Replaces in place, left to right. The search resumes behind the inserted value, so a value that
// contains the placeholder is not expanded again. The placeholder must not be empty: an empty one
// matches at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// False too when no game is open, so a late answer is dropped in that case as well.
bool SameGameOpen(std::string_view gameId) {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    return game && game->id == gameId;
}

void MakeGm(const std::string& gameId, const Player& player) {
    // The choice may come after the game was closed, or another opened.
    if (!SameGameOpen(gameId)) {
        return;
    }
    PlayManager::instance->ChangeGM(player);
    if (EditGameView::instance) {
        EditGameView::instance->Hide();
    }
}

// An empty choice ends the matter. The id and the player are copied into the confirmation, because
// both parameters are references that may be gone when the GM answers.
void ConfirmGm(const std::string& gameId, const std::optional<Player>& player) {
    if (!player) {
        return;
    }
    DialogView::Confirm("Are you sure you want to make " + ui::LiteralText(player->name) +
                            " the GM? You will lose all of your game master powers and abilities, and be "
                            "demoted to a lowly player.",
                        [gameId, chosen = *player] { MakeGm(gameId, chosen); });
}

} // namespace

// Exact matches only: 60 gives index 2, while 45 gives none, even though it lies between two
// options.
std::optional<std::size_t> EditGameView::SkipOptionIndex(int32_t minutes) {
    const auto found = std::ranges::find(skipAfterOptions, minutes, &SkipAfterOption::minutes);
    if (found == skipAfterOptions.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - skipAfterOptions.begin());
}

// 1440 gives "a day"; 45, which no option has, gives "45 minutes".
std::string EditGameView::SkipLabel(int32_t minutes) {
    if (const auto index = SkipOptionIndex(minutes)) {
        return std::string(skipAfterOptions[*index].label);
    }
    return std::to_string(minutes) + " minutes";
}

std::string EditGameView::FillSkipTemplate(std::string_view text, std::string_view label) {
    std::string filled(text);
    ReplaceAll(filled, "TIME_AMOUNT", label);
    // Without a PlayManager the limit reads as 0 instead of failing. With the label "2 hours" and
    // a limit of 10, the text says "lasted 2 hours" and "for 10 minutes".
    const int32_t limit = PlayManager::instance ? PlayManager::instance->actionTakenSkipTurnLimit : 0;
    ReplaceAll(filled, "ACTION_TAKEN_SKIP", std::to_string(limit));
    return filled;
}

EditPlayerRow::EditPlayerRow(ui::Widget& parent, std::string_view name, Player rowPlayer, bool kickable,
                             std::function<void(const Player&)> onKick)
    : row(parent.AddChild(name))
    , nameText(Controls::AddText(row, "Name"))
    , player(std::move(rowPlayer))
    , kick(std::move(onKick)) {
    // The name on the left, the kick button at the right end.
    constexpr float kickWidth = 80;
    row.sizeHints.preferredHeight = Controls::height;
    // Read from the member: the parameter was moved from in the initialiser list and no longer
    // holds the name.
    nameText.SetText(StringExtensions::TruncateGeneral(player.name));
    nameText.alignment = ui::Alignment::middleLeft;
    nameText.wrap = false;
    // With a button the name ends 88 units before the row's right edge, 80 for the button and 8
    // for the gap; without one it takes the full width.
    nameText.placement = {{0, 0}, {1, 1}, {0, 0}, {kickable ? -(kickWidth + 8) : 0, 0}};
    if (kickable) {
        // The handler keeps this row's address, so the row must not move while its button lives.
        // EditGameView holds rows by unique_ptr, which keeps the address when its vector grows.
        kickButton = &Controls::AddButton(row, "Kick", "Kick", [this] { Kick(); });
        kickButton->placement = {{1, 0}, {1, 1}, {-kickWidth, 0}, {0, 0}};
    }
}

void EditPlayerRow::Kick() const {
    if (kick) {
        kick(player);
    }
}

EditGameView::EditGameView()
    : ScreenView("EditGameView") {
    SetActive(false);
}

// Defined here because the header only declares LabeledToggle, and destroying its unique_ptr needs
// the complete type.
EditGameView::~EditGameView() = default;

void EditGameView::Start() {
    hider.Watch(*this);
}

void EditGameView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    MenuForms::AddHeading(form.content, "Game settings");
    nameText = &Controls::AddText(form.content, "Name", 20);
    skipToggle = std::make_unique<LabeledToggle>(form.content, "SkipToggle", "Skip turns automatically");
    skipToggle->toggle.onValueChanged.Add([this](bool) { Change(); });
    skipSection = &form.content.AddChild("SkipSection");
    Controls::Column(*skipSection, 6);
    Controls::AddText(*skipSection, "SkipAfterCaption", 14).SetText("Skip a turn after");
    skipAfterDropdown = &skipSection->AddChild<ui::Dropdown>("SkipAfter");
    std::vector<std::string> labels;
    for (const SkipAfterOption& option : skipAfterOptions) {
        labels.emplace_back(option.label);
    }
    skipAfterDropdown->SetOptions(std::move(labels));
    skipAfterDropdown->onValueChanged.Add([this](int32_t) { Change(); });
    skipText = &Controls::AddText(*skipSection, "Skip", 14);
    // The unfilled template has to be in the label before the first Show, which reads it back as
    // the default text.
    skipText->SetText(skipTemplate);
    saveButton = &Controls::AddButton(form.content, "Save", "Save", [this] { Save(); });
    Controls::AddText(form.content, "PlayersCaption").SetText("Players");
    playerList = &form.content.AddChild("Players");
    Controls::Column(*playerList, 6);
    Controls::AddButton(form.content, "ChangeDM", "Make another player GM", [this] { ChangeDM(); });
    Controls::AddButton(form.content, "Delete", "Delete game", [this] { Delete(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
}

void EditGameView::Show() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    // Without an open game or a built view nothing is touched, and the view stays as it was.
    if (!game || !nameText || !View()) {
        return;
    }
    // Kept before ShowSkipText first writes to the label. Afterwards the placeholders are gone
    // from it, and a later delay could not be filled in.
    if (!skipDefaultText) {
        skipDefaultText = skipText->Text();
    }
    const int32_t minutes = game->skipAfterMinutes;
    skipToggle->toggle.SetIsOn(minutes > 0);
    skipSection->SetActive(minutes > 0);
    saveButton->SetActive(false);
    // A game with 0 minutes has skipping off; the dropdown then keeps its last choice, out of
    // sight with its section.
    if (minutes > 0) {
        const std::optional<std::size_t> index = SkipOptionIndex(minutes);
        if (!index) {
            GetScene().GetLog().Log("skipAfterOptions value was not found in array: " +
                                    std::to_string(minutes));
        }
        // An unlisted delay falls back to the first option: a game with 45 minutes shows "15
        // minutes", and the log tells the real value.
        skipAfterDropdown->SetIndex(static_cast<int32_t>(index.value_or(0)));
    }
    // Reads the dropdown, so it has to follow SetIndex.
    ShowSkipText();
    nameText->SetText(game->name);
    ClearRows();
    // RowOf compares against this id, so it changes together with the rows; answers about the
    // previous game then find no row.
    shownGameId = game->id;
    // With no current player known, the comparison below is true for each member, and each row
    // gets a kick button.
    const std::optional<Player> me =
        APIWrapper::instance ? APIWrapper::instance->currentPlayer : std::nullopt;
    for (const Player& player : game->players) {
        // The row's number is the count of rows made so far, which gives "Player0", "Player1" and
        // so on, and depends on the list having been cleared.
        rows.push_back(std::make_unique<EditPlayerRow>(*playerList, "Player" + std::to_string(rows.size()),
                                                       player, player != me,
                                                       [this](const Player& kicked) { Kick(kicked); }));
    }
    hider.Watch(*this);
    SetActive(true);
}

void EditGameView::Hide() {
    SetActive(false);
}

void EditGameView::Change() {
    // BuildView attaches the edit handlers before it makes the save button. The other widgets used
    // here are made earlier still, so a save button means they exist too.
    if (!saveButton) {
        return;
    }
    saveButton->SetActive(true);
    skipSection->SetActive(skipToggle->toggle.IsOn());
    ShowSkipText();
}

void EditGameView::ShowSkipText() {
    skipText->SetText(FillSkipTemplate(skipDefaultText.value_or(std::string(skipTemplate)),
                                       skipAfterOptions[ChosenIndex()].label));
}

// Brings the dropdown's index into the range of the options: -1 becomes 0, and 12 becomes 8, the
// last of nine. The negative case is handled before the cast, since -1 as an unsigned size would
// be huge and would pick the last option.
std::size_t EditGameView::ChosenIndex() const {
    return std::min(static_cast<std::size_t>(std::max(skipAfterDropdown->Index(), 0)),
                    skipAfterOptions.size() - 1);
}

// The fourth option gives 120 with the toggle on and 0 with it off, the same 0 that Show reads as
// skipping disabled.
int32_t EditGameView::ChosenMinutes() const {
    if (!skipToggle->toggle.IsOn()) {
        return 0;
    }
    return skipAfterOptions[ChosenIndex()].minutes;
}

void EditGameView::Save() {
    if (!saveButton) {
        return;
    }
    // Hidden before sending, so the same edit is not offered twice; after an accepted send it
    // stays hidden until Change shows it again.
    saveButton->SetActive(false);
    ChangeData record;
    record.Set("type", "game");
    record.Set("skip_after", ChosenMinutes());
    // Refused (no game, the GM viewing as a player, a log on its way): the edit can be saved again.
    if (!LogManager::instance || !LogManager::instance->SendChange(std::move(record))) {
        saveButton->SetActive(true);
    }
}

void EditGameView::Delete() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    if (!game) {
        return;
    }
    Hide();
    // The callback shares ownership of the game, so the deletion concerns the game that was open
    // when the button was pressed, even if another is open by the time of the answer.
    DialogView::Confirm(
        "Are you absolutely sure you want to delete this game?\n\nThis operation cannot be undone.", [game] {
            if (GamesManager::instance) {
                GamesManager::instance->DeleteGame(MenuForms::Listed(game), &MenuForms::Answered);
            }
        });
}

void EditGameView::ChangeDM() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    if (!game) {
        return;
    }
    std::vector<Player> others = game->OtherPlayers();
    if (others.empty()) {
        FlashView::Flash("No other players");
        return;
    }
    // The others are moved into the dialog; only the game's id is kept for the checks that follow
    // the choice.
    DialogView::Choose<Player>(
        "Which player do you want to make the new GM? You will not be GM anymore after you do this.",
        std::move(others),
        [gameId = game->id](const std::optional<Player>& chosen) { ConfirmGm(gameId, chosen); },
        {.useVerticalButtons = true, .cancel = true, .allowBackgroundCancel = true});
}

void EditGameView::Kick(const Player& player) {
    // A copy, because a later Show overwrites the member while the dialog is still open.
    const std::string gameId = shownGameId;
    // The player is captured by value: the reference points into a row that ClearRows may destroy
    // before the answer.
    DialogView::Confirm("Are you sure you want to kick " + ui::LiteralText(player.name) + " from the game?",
                        [gameId, player] {
                            // The confirmation may come after the game was closed, or another opened.
                            if (!SameGameOpen(gameId)) {
                                return;
                            }
                            if (instance) {
                                // The row hides before the request goes out, so that even an
                                // answer given during the call has the last word on whether it
                                // shows.
                                instance->ShowKick(gameId, player.id, KickState::asked);
                            }
                            PlayManager::instance->Kick(
                                player, [gameId, playerId = player.id](std::optional<std::string> error) {
                                    // The view may be gone, closed or showing another game by now; the error
                                    // is told all the same.
                                    if (instance) {
                                        instance->ShowKick(gameId, playerId,
                                                           error ? KickState::refused : KickState::kicked);
                                    }
                                    if (error) {
                                        DialogView::Prompt(ui::LiteralText(*error));
                                    }
                                });
                        });
}

void EditGameView::ShowKick(std::string_view gameId, std::string_view playerId, KickState state) {
    EditPlayerRow* row = RowOf(gameId, playerId);
    if (!row) {
        return;
    }
    // Asked hides the row and refused shows it again; the row object lives on in both cases, so a
    // refused kick can be repeated.
    if (state != KickState::kicked) {
        row->row.SetActive(state == KickState::refused);
        return;
    }
    // The widget goes first: the row object holds the reference to it, and the pointer is dangling
    // once the entry is erased.
    playerList->RemoveChild(row->row);
    std::erase_if(rows, [row](const auto& each) { return each.get() == row; });
}

// None when the view shows another game, when its widgets are gone, or when the player has no row,
// for instance because the list was filled again without them.
EditPlayerRow* EditGameView::RowOf(std::string_view gameId, std::string_view playerId) const {
    if (gameId != shownGameId || !View()) {
        return nullptr;
    }
    const auto found =
        std::ranges::find(rows, playerId, [](const auto& row) { return std::string_view(row->player.id); });
    return found == rows.end() ? nullptr : found->get();
}

void EditGameView::ClearRows() {
    // The widgets go with the tree when its host went first.
    if (playerList && View()) {
        for (const auto& row : rows) {
            playerList->RemoveChild(row->row);
        }
    }
    rows.clear();
}

} // namespace talemoot
