#pragma once

#include "platform/Files.h"
#include "platform/PushClient.h"
#include "platform/UrlOpener.h"
#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/lobby/AccountScreens.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/NotificationView.h"
#include "support/FakeServerPorts.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/GamesManager.h"
#include "sync/LogManager.h"
#include "sync/NotificationManager.h"
#include "sync/SavedStateManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// The lobby's objects over fake server ports, a ready push service and a fresh data folder.
// Arrange the stored sign-in and settings first, then Start, as the app starts.
class LobbyScene {
public:
    // A sign-in reply for the player, with the token.
    static std::string SignInReply(std::string_view id, std::string_view name, std::string_view token);
    // A games list reply with one game per id; each game's name is "Game " + id.
    static std::string GamesReply(const std::vector<std::string>& ids);

    // Makes the objects in start-up order and runs the first frame.
    void Start();
    // Starts with the sign-in of player "p-1" (token "tok-1") stored, and the server answers
    // the games list screen's fetch with these games.
    void StartSignedIn(const std::vector<std::string>& gameIds);
    // Lets the fakes' answers reach the queue, then runs the frames.
    void Frames(int count = 1);
    // Answers the oldest request still waiting and runs a frame.
    void Answer(std::int64_t code, std::string body);
    // Signs in through the account flow; the server answers with the player "p-" + name.
    // The games list the lobby then asks for is left waiting.
    void SignIn(std::string_view name, std::string_view token);

    std::vector<std::string> Logged(platform::LogKind kind = platform::LogKind::log) const;
    bool WasLogged(std::string_view line, platform::LogKind kind = platform::LogKind::log) const;
    // Whether any diagnostic line of any kind holds the text.
    bool AnyLineHolds(std::string_view text) const;
    std::vector<std::string> GameIds() const;

    TestEnvironment env;
    FakeServerPorts ports{env.scene.GetDispatchQueue()};
    // What the push service's readiness check answers; made at Start.
    platform::PushReadiness pushReadiness{true, "available"};
    std::unique_ptr<platform::MemoryPushClient> push;
    platform::MemoryUrlOpener urls;
    TempFolder folder;
    platform::Files files{folder.Path()};

    APIWrapper* api = nullptr;
    DialogView* dialog = nullptr;
    LoadingView* loading = nullptr;
    NotificationView* banner = nullptr;
    AuthManager* auth = nullptr;
    AccountScreens* accounts = nullptr;
    GamesManager* games = nullptr;
    LogManager* logs = nullptr;
    SavedStateManager* saved = nullptr;
    PlayManager* play = nullptr;
    NotificationManager* notifications = nullptr;
};

} // namespace talemoot::testing
