#pragma once

#include "engine/Clock.h"
#include "engine/PointerDispatcher.h"
#include "engine/Scene.h"
#include "platform/ContentFolder.h"
#include "platform/CrashReporter.h"
#include "platform/CredentialStore.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/PushClient.h"
#include "platform/SecretScrubber.h"
#include "platform/ShareSheet.h"
#include "ports/QtAppLifecycle.h"
#include "ports/QtDeviceInfo.h"
#include "ports/QtHttpClient.h"
#include "ports/QtReachability.h"
#include "ports/QtShareSheet.h"
#include "ports/QtStoredSettings.h"
#include "ports/QtUrlOpener.h"
#include "ports/QtWebSocketClient.h"
#include "render/QtTextMetrics.h"
#include "ui/Canvas.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {
struct BoardContent;
class APIWrapper;
class AccountScreens;
class AuthManager;
class Compass;
class DialogView;
class GamesManager;
class LoadingView;
class PlayManager;
class PlayScreen;
class ScreenHost;
namespace ui {
class Widget;
}
} // namespace talemoot

namespace talemoot::app {

// What the app is started with.
struct AppOptions {
    // The game server's address: http or https, with host and port. Plain http only to this machine.
    std::string server = "http://127.0.0.1:8080";
    // Settings and saved games.
    std::filesystem::path dataFolder;
    // The word lists and colour sets; the build copies them here.
    std::filesystem::path contentFolder = platform::ContentFolder();
    // The sign-in token is kept here; the device's keyring when none is given.
    platform::CredentialStore* credentials = nullptr;
    // How long an HTTP request waits for the server's answer.
    std::chrono::milliseconds httpTimeLimit = QtHttpClient::defaultTimeLimit;
    // The share sheet; the desktop's clipboard when none is given.
    platform::ShareSheet* shareSheet = nullptr;
    // What the app tells of the device; what Qt tells when none are given.
    std::optional<platform::DeviceDetails> deviceDetails;
    // The product's web site; content/links.json's when none is given.
    std::optional<std::string> productSite;
    // The maker's web site, which takes the contact form; content/links.json's when none is given.
    std::optional<std::string> makerSite;
    // Opens web pages; the desktop's browser when none is given.
    platform::UrlOpener* urlOpener = nullptr;
};

// The REST and channel addresses of a server address, or none when it is not one (another
// scheme, no host, a path, a query).
struct ServerEndpoints {
    std::string rest;
    std::string channel;
};
std::optional<ServerEndpoints> EndpointsOf(const std::string& server);

// The whole app on the Qt ports: every scene object in start-up order and the screens on one
// canvas, from the bottom up: the open game's screen, the lobby (the connection screen), the
// action bar, the notices, the loading cover and the dialog. Frame runs one frame of it.
class AppScene {
public:
    static constexpr const char* appVersion = TALEMOOT_APP_VERSION;

    AppScene(const AppOptions& options, platform::DiagnosticLog& log);
    ~AppScene();
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    // The scene's frame, then the screens' visibility callbacks and layout; the keys of the frame
    // are forgotten after it.
    void Frame();

    platform::DiagnosticLog& log;
    platform::MemoryCrashReporter crashReporter;
    // Before the scene: the game's log, which listens to it, goes first.
    QtAppLifecycle lifecycle;
    // Before the scene too: the screens' widgets outlive the scene objects that show them, whose
    // callbacks still run while the scene goes (a creature destroyed with it changes the active
    // entity, and the vision toggle refreshes).
    QtTextMetrics metrics;
    ui::Canvas canvas{metrics};
    engine::SystemClock clock;
    engine::Scene scene{clock, log};

    // Declared after the scene, so that their threads end before the scene goes.
    platform::SecretScrubber scrubber;
    QtHttpClient http;
    QtWebSocketClient webSockets;
    QtStoredSettings settings;
    std::unique_ptr<platform::CredentialStore> ownCredentials;
    platform::CredentialStore& credentials;
    QtReachability reachability;
    QtDeviceInfo qtDevice;
    platform::MemoryDeviceInfo givenDevice;
    // The given details, else Qt's.
    platform::DeviceInfo& device;
    QtShareSheet clipboardShare;
    platform::ShareSheet& shareSheet;
    platform::MemoryPushClient push;
    QtUrlOpener urls;
    // The given opener, else the desktop's.
    platform::UrlOpener& urlOpener;
    platform::Files files;

    APIWrapper& api;
    AuthManager& auth;
    AccountScreens& accounts;
    GamesManager& games;
    PlayManager& play;
    ScreenHost& screens;
    DialogView& dialog;
    LoadingView& loading;
    PlayScreen& playScreen;
    // The connection screen: account forms, games list, create and join, version check.
    ui::Widget* lobby = nullptr;
    // Turns the board's pointer input of each frame into taps, drags and scrolls on the board.
    engine::PointerDispatcher pointerDispatcher;

private:
    // The board's pointer: the handler, its marker and the screens it asks, and the dispatcher
    // over the board's cameras.
    void SetUpPointer(BoardContent& board);
    // The compass over the board, in the look of the board's compass model, and the first-person
    // view it opens.
    void SetUpCompass(const BoardContent& board);
    // The movement tool with the catalogue's looks of its markers.
    void SetUpMovement();
    void DispatchPointer();

    Compass* compass = nullptr;
};

} // namespace talemoot::app
