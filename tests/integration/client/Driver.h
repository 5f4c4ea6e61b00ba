#pragma once

#include "ClientScene.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::integration {

// The line protocol of the test client. Commands arrive one at a time; each gets exactly one
// answer, "ok …" or "error …", possibly frames later; "dump" writes its "log …" lines before
// its answer. Between answers the client writes what happened on its own as "event …" lines:
// "connected", "closed CODE", "get_logs LAST_LOG_ID", "out_of_sequence" (the pending log's id was
// taken), "prompt TEXT", "gm_changed" (the game named another GM). Every error report goes to
// standard error as "report: TEXT".
//
//   signup EMAIL PASSWORD       ok PLAYER_ID
//   signin EMAIL PASSWORD       ok PLAYER_ID
//   ui-signup EMAIL PASSWORD    ok PLAYER_ID, through the lobby's sign-up form (switched to
//                               when another form shows), or error DIALOG_TEXT
//   ui-signin EMAIL PASSWORD    the same through the sign-in form
//   form                        ok SCREEN …: the lobby screens showing, of signin, signup,
//                               reset-request, reset, verify and games; "none" when none is
//   games                       game GAME_ID NAME … then ok COUNT, the list fetched afresh
//   signout                     ok, once signed out through the account flows
//   files                       file NAME … then ok COUNT, every file in the data folder
//   create NAME                 ok GAME_ID INVITE_CODE
//   join INVITE_CODE            ok GAME_ID
//   connect GAME_ID             ok, once the game's logs are loaded
//   send COUNT TAG              ok ACKNOWLEDGED, chat logs "TAG COUNT", one pending at a time
//   idle COUNT                  ok PROCESSED, once at least COUNT logs are processed and
//                               nothing is queued or pending
//   dump                        log JSON … then ok PROCESSED
//   room                        ok, once the GM's device has drawn a room on the shown map
//                               and its save is acknowledged
//   tiles                       tile X Y TEXT … then ok COUNT, the shown map's grid
//   records JSON                ok, once the JSON list of change records (objects of text
//                               values, keys in order), sent as one log,
//                               is acknowledged
//   state ENTITY_ID             ok RECORD_JSON, the entity's record on this device, in the form
//                               records takes
//   active                      ok ENTITY_ID, the entity this device acts for, or ok none
//   select ENTITY_ID            ok, the entity selected on this device
//   role                        ok gm or ok player, then " viewing" while the board is viewed as
//                               another player
//   view-as PLAYER_ID           ok, the board viewed as that player of the open game (one not
//                               in it is passed on as none, and answered with an error)
//   view-reset                  ok, back to the signed-in player's own view
//   kick PLAYER_ID              ok PLAYER_ID …, the players of the open game's record once the
//                               server took the player out of it, else error TEXT
//   change-gm PLAYER_ID         ok, once the GM role went to the player and this device closed
//                               the game, else error PROMPT_TEXT
//   chat                        row ROW_JSON … then ok COUNT, this device's chat rows, oldest
//                               first, each as the saved snapshot keeps it
//   quit                        ok, then the process ends
class Driver {
public:
    explicit Driver(ClientScene& client);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Not while Busy.
    void Take(const std::string& line);
    // After each frame.
    void Update();
    bool Busy() const { return static_cast<bool>(waiting); }
    bool Quit() const { return quit; }

    // How long one command may take before it is answered with an error.
    static constexpr double commandTimeoutS = 40;

private:
    void Answer(const std::string& line);
    void Event(const std::string& line);
    void Wait(std::string what, std::function<bool()> done);
    void SignInOrUp(bool signUp, const std::string& email, const std::string& password);
    void SignInOrUpOnForm(bool signUp, const std::string& email, const std::string& password);
    void ListGames();
    std::string ShownScreens() const;
    void Connect(const std::string& gameId);
    void Kick(const std::string& playerId);
    void ChangeGm(const std::string& playerId);
    // The open game's player of that id, or none.
    std::optional<Player> GamePlayer(const std::string& playerId) const;
    void SendRecords(const std::string& json);
    // Uses the creature's ability as a user would: its plan, every dialog answered with its first
    // button, the aim completed with the point or the targets.
    void Use(const std::vector<std::string>& words);
    // Sends the records of passing time, when there are any.
    void TimePasses(int32_t turns);
    // Answers once the log sent last came back; "ok" + what was said when nothing went.
    void WaitForSent(const std::string& command, const std::string& nothingSent);
    void Send(int count, const std::string& tag);
    void DrawRoom();
    bool LogsSettled(std::size_t count) const;
    void PassEventsOn();
    void Noted(const std::string& diagnostic);

    ClientScene& client;
    std::function<bool()> waiting;
    std::string waitingFor;
    double deadline = 0;
    bool quit = false;

    int toSend = 0;
    int sent = 0;
    int acknowledged = 0;
    std::string sendTag;

    std::size_t subscription = 0;
    std::mutex notedMutex;
    std::vector<std::string> noted;
    std::size_t promptsSeen = 0;
    std::size_t reportsSeen = 0;
};

} // namespace talemoot::integration
