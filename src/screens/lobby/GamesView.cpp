/*
 * Keeps what the screen should show in plain members and copies it to the widgets through
 * BuildRows and ShowState, which both accept that the widgets may not exist yet. Coming on screen
 * while signed in starts a fetch under a loading cover; its answer passes through
 * GamesReceivedCallback to Refresh and then to a pending auto-connect. Updates from the games
 * service go straight to Refresh and leave the cover and the auto-connect alone. Retry repeats the
 * fetch after a random wait.
 */
#include "screens/lobby/GamesView.h"

#include "engine/Color.h"
#include "engine/Scene.h"
#include "platform/DeviceInfo.h"
#include "platform/DiagnosticLog.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/common/ScreenColumn.h"
#include "screens/lobby/CreateGameView.h"
#include "screens/lobby/GameListItem.h"
#include "screens/lobby/JoinGameView.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace talemoot {

namespace {

// The value stored here is the version whose notes were last opened, not a yes or no, so a new
// version brings the marker back by itself.
constexpr std::string_view sawVersionNotesKey = "saw_version_notes";
// The retry waits 2, 3 or 4 whole seconds.
constexpr int32_t retryMinS = 2;
constexpr int32_t retryMaxS = 4;

// Empty without an APIWrapper, which leaves the version line with no number after "version ".
std::string AppVersion() {
    return APIWrapper::instance != nullptr ? APIWrapper::instance->Device().Details().appVersion
                                           : std::string();
}

// Null stands for a widget that BuildView has not made yet, and is skipped.
void SetShown(ui::Widget* widget, bool shown) {
    if (widget != nullptr) {
        widget->SetActive(shown);
    }
}

ui::Label& AddLabel(ui::Widget& parent, std::string_view name, float fontSize, std::string_view text = {}) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = fontSize;
    label.SetText(text);
    return label;
}

ui::Button& AddButton(ui::Widget& parent, std::string_view name, std::string_view text, float width) {
    auto& button = Controls::AddButton(parent, name, text);
    button.sizeHints.preferredWidth = width;
    return button;
}

// A row of widgets, centred on the row's height.
ui::Widget& AddRow(ui::Widget& parent, std::string_view name, float spacing) {
    auto& row = parent.AddChild(name);
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = ui::Alignment::middleLeft;
    return row;
}

ui::Widget& AddColumn(ui::Widget& parent, std::string_view name, float spacing) {
    auto& column = parent.AddChild(name);
    auto& layout = column.SetLayoutGroup<ui::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.childForceExpandWidth = true;
    return column;
}

} // namespace

// Both form members are references, so the forms must exist as soon as the view does, although
// their widgets are attached only in BuildView.
GamesView::GamesView()
    : ScreenView("GamesView")
    , createGameView(engine::Hidden(GetScene().Create<CreateGameView>()))
    , joinGameView(engine::Hidden(GetScene().Create<JoinGameView>())) {}

void GamesView::Start() {
    if (GamesManager::instance != nullptr) {
        GamesManager::instance->gamesUpdatedDelegates.Add(
            [this](const GamesManager::GameList& games) { Refresh(games); });
    }
}

void GamesView::Update() {
    // The forms are drawn over the list; hidden, the list takes no taps meant for them.
    SetShown(scroll, !createGameView.ActiveSelf() && !joinGameView.ActiveSelf());
}

void GamesView::ActiveChanged() {
    ScreenView::ActiveChanged();
    // The forms are scene objects of their own with their own active state. Without this, a form
    // left open would still be active when the view is shown again.
    if (!ActiveSelf()) {
        createGameView.SetActive(false);
        joinGameView.SetActive(false);
    }
}

void GamesView::OnShown() {
    APIWrapper* api = APIWrapper::instance;
    const std::string version = AppVersion();
    versionLine = "version " + version;
    // With "1.2" stored and "1.3" running, the marker shows; opening the notes stores "1.3", and
    // the next showing leaves it off. Without an APIWrapper there is nothing to compare with, and
    // the marker shows.
    notesMarkerShown = api == nullptr || api->Settings().Find(sawVersionNotesKey) != version;
    const bool signedIn = api != nullptr && api->SignedIn();
    if (signedIn) {
        // A fresh fetch: nothing to retry meanwhile.
        retryShown = false;
        // Rows from an earlier showing go before the fetch starts, so if it fails the retry
        // section does not stand beside old games.
        shownGames.clear();
        BuildRows();
    }
    ShowState();
    // Signed out, the view only brings its version line and marker up to date; no cover goes up
    // and nothing is fetched.
    if (signedIn) {
        LoadingView::Show("Fetching your games...");
        Fetch();
    }
}

// Callers put the loading cover up first; GamesReceivedCallback takes it off when the answer
// comes.
void GamesView::Fetch() {
    if (GamesManager::instance != nullptr) {
        GamesManager::instance->Games(
            false, [this](std::optional<std::string> error, std::optional<GamesManager::GameList> games) {
                GamesReceivedCallback(std::move(error), std::move(games));
            });
    }
}

// Only records the id, and a second call replaces the first. The id waits for a fetch answered
// without an error; a list that reaches Refresh from the games service does not use it up.
void GamesView::AutoConnect(std::string_view gameId) {
    Diagnostic("setting autoconnect: " + std::string(gameId));
    autoConnectGameId = gameId;
}

// Keeps its own copy of the list, so BuildView can make the rows later from shownGames alone. The
// "no games" text is decided here and not in OnShown, because a list cleared for a fetch does not
// mean that the player has none.
void GamesView::Refresh(const GamesManager::GameList& games) {
    shownGames = games;
    noGamesShown = games.empty();
    BuildRows();
    ShowState();
}

void GamesView::GamesReceivedCallback(std::optional<std::string> error,
                                      std::optional<GamesManager::GameList> games) {
    // Done before the branches, as both an error and a list end the wait.
    LoadingView::Hide();
    loaded = true;
    // Returns without touching the auto-connect id, so a retry that succeeds still opens the
    // requested game.
    if (error) {
        DialogView::Prompt("Error fetching games: " + *error);
        retryShown = true;
        ShowState();
        return;
    }
    // An answer with neither an error nor a list counts as an empty list.
    const GamesManager::GameList listed = std::move(games).value_or(GamesManager::GameList{});
    Refresh(listed);
    OpenAutoConnectGame(listed);
}

// The retry section is hidden at once, so it cannot start a second fetch while the first one
// waits.
void GamesView::Retry() {
    retryShown = false;
    ShowState();
    StartRoutine(FetchAfterWait());
}

// A coroutine: the cover goes up at its start and stays through both the wait and the fetch, until
// the answer takes it off.
engine::Routine GamesView::FetchAfterWait() {
    LoadingView::Show("Fetching your games...");
    // Rand::R leaves out its upper bound, hence the + 1: R(2, 5) gives 2, 3 or 4.
    co_await engine::WaitSeconds(static_cast<double>(Rand::R(retryMinS, retryMaxS + 1)));
    Fetch();
}

// Without an APIWrapper the version is not stored: the marker goes now, but OnShown turns it on
// again at the next showing.
void GamesView::ShowVersionNotes() {
    if (APIWrapper::instance != nullptr) {
        APIWrapper::instance->Settings().SetString(sawVersionNotesKey, AppVersion());
    }
    notesMarkerShown = false;
    ShowState();
    DialogView::Show("<b>Version Notes</b>\n\n" + versionNotes, {"OK"}, {}, {.allowBackgroundCancel = true});
}

void GamesView::OpenAutoConnectGame(const GamesManager::GameList& games) {
    // Taken out before the search, so an id is tried once. If the list lacks that game the id is
    // dropped as well, and later lists open nothing.
    const std::optional<std::string> id = std::exchange(autoConnectGameId, std::nullopt);
    if (!id) {
        return;
    }
    const auto found = std::find_if(games.begin(), games.end(), [&id](const std::shared_ptr<Game>& game) {
        // Null entries are passed over, which also makes it right to read the found game's name
        // below without a check.
        return game && game->id == *id;
    });
    if (found == games.end()) {
        Diagnostic("AutoConnectGame not found: " + *id);
        return;
    }
    Diagnostic("autoconnecting to game: " + (*found)->name);
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->ConnectToGame(*found);
    }
}

void GamesView::BuildView(ui::Widget& root) {
    auto& background = root.AddChild<ui::Image>("Background");
    background.color = engine::Color{0.93f, 0.91f, 0.87f, 1};

    // The list scrolls across the whole screen; its rows keep to the column's width.
    auto& scrollView = root.AddChild<ui::ScrollView>("Scroll");
    // Kept so that Update can hide the whole list while a form is up.
    scroll = &scrollView;
    ui::Widget& content = scrollView.Content();
    auto& column = content.SetLayoutGroup<ScreenColumn>();
    column.padding = {Controls::margin, 24, Controls::margin, 24};
    column.spacing = 12;
    column.childForceExpandWidth = true;

    // Rows share their room out: each control gets its part of what a narrow screen leaves.
    auto& header = AddRow(content, "Header", 12);
    header.GetLayoutGroup()->childForceExpandWidth = true;
    AddLabel(header, "Title", 22, "Your games");
    AddButton(header, "AccountButton", "Account", 100).onClick.Add([] {
        if (AuthManager::instance != nullptr) {
            AuthManager::instance->ShowMyAccount();
        }
    });

    auto& version = AddRow(content, "Version", 8);
    versionText = &AddLabel(version, "VersionText", 14);
    AddButton(version, "NotesButton", "Version notes", 136).onClick.Add([this] { ShowVersionNotes(); });
    auto& marker = version.AddChild<ui::Image>("NewVersionNotification");
    marker.color = engine::Color{0.8f, 0.2f, 0.2f, 1};
    marker.SetLayoutGroup<ui::HorizontalLayoutGroup>().padding = {6, 4, 6, 4};
    AddLabel(marker, "NewText", 14, "New");
    newVersionNotification = &marker;

    auto& actions = AddRow(content, "Actions", 12);
    actions.GetLayoutGroup()->childForceExpandWidth = true;
    // The handler only activates the form; the list disappears when Update next runs and sees the
    // form active.
    AddButton(actions, "NewGameButton", "New game", 100).onClick.Add([this] {
        createGameView.SetActive(true);
    });
    AddButton(actions, "JoinGameButton", "Join game", 100).onClick.Add([this] {
        joinGameView.SetActive(true);
    });

    noGames = &AddLabel(content, "NoGames", 16,
                        "You have no games yet. Start one with New game, or join one with the invite code "
                        "your GM gave you.");

    auto& retry = AddColumn(content, "RetrySection", 8);
    AddLabel(retry, "RetryText", 16, "Your games could not be loaded.");
    AddButton(retry, "RetryButton", "Retry", 100).onClick.Add([this] { Retry(); });
    retrySection = &retry;

    gamesList = &AddColumn(content, "GamesList", 12);
    // Refresh and OnShown may have set state while the widgets were still null; these two calls
    // put it on the new ones.
    BuildRows();
    ShowState();

    // The forms lie over the list, in the same host.
    createGameView.AttachView(*root.Parent());
    // Both calls dereference the root's parent, so the root must already be in its host when
    // BuildView runs.
    joinGameView.AttachView(*root.Parent());
}

void GamesView::BuildRows() {
    // Before BuildView there is nowhere to put rows; the games stay in shownGames until it calls
    // this again.
    if (gamesList == nullptr) {
        return;
    }
    // Rows are not updated in place: the old ones are all removed, from the back, and new ones are
    // made in the order of the list.
    while (!gamesList->Children().empty()) {
        gamesList->RemoveChild(*gamesList->Children().back());
    }
    for (std::size_t i = 0; i < shownGames.size(); ++i) {
        // A null entry still gets a row, which Initialize leaves blank, so a row's number matches
        // its game's position in shownGames.
        gamesList->AddChild<GameListItem>("Row" + NumberText::Format(static_cast<int32_t>(i)))
            .Initialize(shownGames[i]);
    }
}

// Can be called at any time, since missing widgets are skipped. Code that changes one of the shown
// flags or the version line must call it afterwards, or the screen keeps the old state.
void GamesView::ShowState() {
    if (versionText != nullptr) {
        versionText->SetText(versionLine);
    }
    SetShown(newVersionNotification, notesMarkerShown);
    SetShown(retrySection, retryShown);
    SetShown(noGames, noGamesShown);
}

void GamesView::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
