#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "platform/HttpClient.h"
#include "sync/Game.h"
#include "sync/Player.h"
#include "sync/TutorialsResponse.h"
#include "sync/VersionResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::engine {
class DispatchQueue;
}

namespace talemoot::platform {
class CredentialStore;
class DeviceInfo;
class Reachability;
class SecretScrubber;
class StoredSettings;
class WebSocketClient;
class WebSocketConnection;
struct WebSocketError;
struct WebSocketEvents;
} // namespace talemoot::platform

namespace talemoot {

class IGameConnectionDelegate;
struct Log;
struct QueryValue;

// The one client of the game server: its REST calls, the stored sign-in and the open game's
// channel. Every result and channel event reaches its receiver on the main thread.
class APIWrapper : public engine::SceneObject, public engine::Singleton<APIWrapper> {
public:
    // The device facilities it talks through. The HTTP and WebSocket clients hide the
    // secrets of the same scrubber.
    struct Ports {
        platform::HttpClient& http;
        platform::WebSocketClient& webSockets;
        platform::StoredSettings& settings;
        platform::CredentialStore& credentials;
        const platform::Reachability& reachability;
        const platform::DeviceInfo& device;
        platform::SecretScrubber& scrubber;
    };

    // The bytes of a server message its diagnostic line keeps; a longer one is cut there and
    // its length follows, so a batch of thousands of logs is not copied and scrubbed whole.
    static constexpr std::size_t messageHeadBytes = 500;
    // The most of the error log, in UTF-16 units, that the contact form sends: its newest whole lines.
    static constexpr std::size_t contactErrorsUnits = 6000;

    // The HTTP status, -1 for none, and the reply body or the error text.
    using StatusCallback = std::function<void(std::int64_t code, std::string text)>;
    using ErrorCallback = std::function<void(std::optional<std::string> error)>;
    using GameCallback = std::function<void(std::optional<std::string> error, std::optional<Game> game)>;
    using GamesCallback =
        std::function<void(std::optional<std::string> error, std::optional<std::vector<Game>> games)>;
    using TutorialsCallback =
        std::function<void(std::optional<TutorialsResponse> tutorials, std::optional<std::string> error)>;
    using VersionCallback =
        std::function<void(std::optional<VersionResponse> version, std::optional<std::string> error)>;

    // Restores the stored sign-in.
    explicit APIWrapper(Ports devicePorts);
    ~APIWrapper() override;

    bool SignedIn() const { return !token.empty() && currentPlayer.has_value(); }

    // The device's stored settings and its details (the app's version among them), for the
    // screens that show or keep them.
    platform::StoredSettings& Settings() const { return ports.settings; }
    const platform::DeviceInfo& Device() const { return ports.device; }

    // The endpoints. An address that is neither encrypted nor on this machine is refused:
    // the setter reports it, keeps the old one and answers false.
    // The REST endpoint followed by "prod/".
    const std::string& BaseUrl() const { return baseUrl; }
    bool SetBaseUrl(std::string_view url);
    // The WebSocket endpoint followed by "prod".
    const std::string& BaseWebsocketUrl() const { return baseWebsocketUrl; }
    bool SetBaseWebsocketUrl(std::string_view url);
    // The product's web site, up to and with its last "/"; it serves "tutorials.json".
    const std::string& ProductSiteUrl() const { return productSiteUrl; }
    bool SetProductSiteUrl(std::string_view url);
    // The maker's web site, up to and with its last "/"; it serves "contact.json".
    const std::string& MakerSiteUrl() const { return makerSiteUrl; }
    bool SetMakerSiteUrl(std::string_view url);

    void APICall(std::string url, platform::HttpMethod method, StatusCallback callback);
    // Adds the sign-in to the query; signed out, the callback gets "Client not signed in." at once.
    void AuthenticatedAPICall(std::string url, platform::HttpMethod method, StatusCallback callback);

    void SignIn(std::string_view emailAddress, std::string_view password, ErrorCallback callback);
    void SignUp(std::string_view emailAddress, std::string_view password, ErrorCallback callback);
    void Verify(std::string_view verificationToken, ErrorCallback callback);
    void ResetPasswordRequest(std::string_view emailAddress, ErrorCallback callback);
    void ResendResetPasswordRequest(ErrorCallback callback);
    void ResetPassword(std::string_view resetPasswordToken, std::string_view password,
                       ErrorCallback callback);
    // Closes the game channel and forgets the stored sign-in; no request.
    void SignOut();

    void CreateGame(std::string_view gameName, GameCallback callback);
    void JoinGame(std::string_view invite_code, GameCallback callback);
    void LeaveGame(const Game& game, ErrorCallback callback);
    void DeleteGame(const Game& game, ErrorCallback callback);
    void KickPlayer(const Game& game, const Player& player, GameCallback callback);
    void ChangeGM(const Game& game, const Player& player, GameCallback callback);
    void AddPushToken(std::string_view pushToken, ErrorCallback callback);
    void RemovePushToken(std::string_view pushToken, ErrorCallback callback);
    void MyGames(GamesCallback callback);
    void CheckVersion(VersionCallback callback);
    // Without a product site (or a maker's site for Contact) the callback gets an error at once and
    // nothing is sent.
    void GetTutorials(TutorialsCallback callback);
    void Contact(std::string_view subject, std::string_view message, ErrorCallback callback);

    // Opens the game's channel. After connections that closed without ever opening, the
    // connect waits 1, 2, 4 … up to 30 seconds; an open connection resets the wait.
    void ConnectToGame(const Game& game, IGameConnectionDelegate& gameConnectionDelegate);
    // Closes the channel, if any; the receiver learns of the end through Disconnected.
    void DisconnectFromGame();
    void GetLogs(std::int32_t lastLogId);
    void SendLog(const Log& log);
    // The same, for the log's JSON text as its sender made it.
    void SendLogJson(std::string json);

    std::function<void()> presignOutCallback;
    std::function<void()> signedOutCallback;
    std::function<void()> signedInCallback;
    // The e-mail of the account being signed in, verified or reset.
    std::string email;
    // The player of the last sign-in; none when nothing was ever stored.
    std::optional<Player> currentPlayer;
    engine::DispatchQueue& dispatchQueue;

private:
    engine::Routine APICallRoutine(std::string url, platform::HttpMethod method, StatusCallback callback);
    std::string Address(std::string_view path, std::initializer_list<QueryValue> values) const;
    StatusCallback ErrorReply(ErrorCallback callback) const;
    StatusCallback GameReply(GameCallback callback) const;
    StatusCallback SignInReply(ErrorCallback callback);
    void HandleSignInUpReponse(std::string_view body);
    std::string ContactBody(std::string_view subject, std::string_view message) const;
    bool SetEndpoint(std::string& endpoint, std::string_view url);

    void Open(const std::string& address);
    engine::Routine ConnectAfter(std::string address, std::int32_t delayS);
    engine::Routine Pinger();
    std::int32_t ConnectDelayS() const;
    platform::WebSocketEvents EventsOf(std::uint64_t connection);
    bool Current(std::uint64_t connection) const { return connection == connectionNumber; }
    void WebSocketOpened(std::uint64_t connection);
    void WebSocketClosed(std::uint64_t connection, std::int32_t code, const std::string& reason);
    void WebSocketMessage(std::uint64_t connection, std::string text);
    void WebSocketError(std::uint64_t connection, const platform::WebSocketError& error);
    void Transmit(std::string text, std::string notSentReport, bool closeWhenNotSent);

    // Secrets hidden, on the main thread.
    void Diagnostic(std::string_view line) const;
    void Report(std::string_view text) const;
    std::string Scrubbed(std::string_view text) const;

    Ports ports;
    std::string token;
    std::string baseUrl;
    std::string baseWebsocketUrl;
    std::string productSiteUrl;
    std::string makerSiteUrl;

    IGameConnectionDelegate* gameConnectionDelegate = nullptr;
    std::unique_ptr<platform::WebSocketConnection> webSocket;
    engine::RoutineHandle pinger;
    // A connect that waits out the delay after failed connections.
    engine::RoutineHandle pendingConnect;
    // Counts ConnectToGame calls, so that the events of an earlier connection are told apart.
    std::uint64_t connectionNumber = 0;
    bool connectionOpened = false;
    // Connections in a row that closed without ever opening.
    std::int32_t failedConnects = 0;
};

} // namespace talemoot
