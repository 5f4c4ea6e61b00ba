#pragma once

#include "engine/Routine.h"
#include "screens/common/ScreenView.h"
#include "sync/GamesManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Label;
class Widget;
} // namespace ui

class CreateGameView;
class JoinGameView;

// The signed-in player's games, one row each, with the app's version and the forms that create or
// join a game. Each time it comes on screen it asks the server for the list. Paths under
// "GamesView/Scroll/Viewport/Content": "Header/Title", "Header/AccountButton",
// "Version/VersionText", "Version/NotesButton", "Version/NewVersionNotification",
// "Actions/NewGameButton", "Actions/JoinGameButton", "NoGames", "RetrySection/RetryText",
// "RetrySection/RetryButton", "GamesList/Row0", "GamesList/Row1", ... (see GameListItem). The
// create and join forms are attached next to the view, and the list is hidden while one shows.
class GamesView : public ScreenView {
public:
    // Makes the create and join forms, hidden.
    GamesView();

    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    // The next list that arrives opens the listed game with this id.
    void AutoConnect(std::string_view gameId);
    // Rebuilds the rows; runs each time the games service's list changes.
    void Refresh(const GamesManager::GameList& games);
    // The answer of a list fetch.
    void GamesReceivedCallback(std::optional<std::string> error, std::optional<GamesManager::GameList> games);
    // The retry control: asks again after a short random wait.
    void Retry();
    // Marks this version's notes read and shows them.
    void ShowVersionNotes();

    CreateGameView& createGameView;
    JoinGameView& joinGameView;
    // What this version brings, shown by ShowVersionNotes.
    std::string versionNotes = "Welcome to this version of Talemoot. Your games are listed here: open one "
                               "with Play, start a new one with New game, or join a friend's game with "
                               "the invite code they share with you.";
    std::optional<std::string> autoConnectGameId;
    // Set once the first answer of a list fetch came, success or error.
    bool loaded = false;

    // The view's widgets; null before AttachView.
    ui::Widget* gamesList = nullptr;
    ui::Label* versionText = nullptr;
    ui::Widget* newVersionNotification = nullptr;
    ui::Widget* retrySection = nullptr;
    ui::Widget* noGames = nullptr;

protected:
    void Start() override;
    void Update() override;
    void ActiveChanged() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    void Fetch();
    engine::Routine FetchAfterWait();
    void OpenAutoConnectGame(const GamesManager::GameList& games);
    void BuildRows();
    // Puts the state below on the widgets.
    void ShowState();
    void Diagnostic(std::string_view line) const;

    GamesManager::GameList shownGames;
    bool noGamesShown = false;
    bool retryShown = false;
    bool notesMarkerShown = false;
    std::string versionLine;
    ui::Widget* scroll = nullptr;
};

} // namespace talemoot
