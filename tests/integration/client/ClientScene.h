#pragma once

#include "board/AnimationManager.h"
#include "board/BoardContent.h"
#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/CredentialStore.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/SecretScrubber.h"
#include "play/EffectManager.h"
#include "play/Indicator.h"
#include "play/MovementManager.h"
#include "play/PlayManager.h"
#include "play/TargetSelector.h"
#include "play/TurnManager.h"
#include "ports/QtDeviceInfo.h"
#include "ports/QtHttpClient.h"
#include "ports/QtReachability.h"
#include "ports/QtStoredSettings.h"
#include "ports/QtWebSocketClient.h"
#include "rules/CharacterClassManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/ErrorLogView.h"
#include "screens/common/FlashView.h"
#include "screens/common/LoadingView.h"
#include "screens/common/ScreenHost.h"
#include "screens/lobby/AccountScreens.h"
#include "screens/play/ChatField.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/GamesManager.h"
#include "sync/LogManager.h"
#include "sync/SavedStateManager.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

namespace talemoot::integration {

// Every diagnostic line goes to a file in the client's folder, for reading after a failed test.
class FileDiagnosticLog final : public platform::DiagnosticLog {
public:
    explicit FileDiagnosticLog(const std::filesystem::path& file)
        : out(file) {}

protected:
    void Emit(const platform::LogLine& line) override;

private:
    std::mutex mutex;
    std::ofstream out;
};

// One device: the real server client on the Qt ports, the lobby's account forms and games
// list, the game log and everything its processor applies records to, on the system clock.
// Settings and saved games live in the folder; the sign-in token only in memory.
class ClientScene {
public:
    static constexpr const char* appVersion = "1.4.2";

    ClientScene(const std::filesystem::path& folder, std::uint16_t port);

    void Tick() { scene.Tick(); }

    FileDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    ErrorLogger& errorLogger;
    ErrorLogView& errorLogView;
    ScreenHost& screens;
    AuthManager& auth;
    AccountScreens& accounts;
    GamesManager& games;
    DialogView& dialog;
    BottomPanel& bottom;
    LoadingView& loading;
    MapManager& maps;
    AnimationManager& animations;
    ChatHistory& chat;
    platform::Files files;
    LogManager& logs;
    SavedStateManager& saved;

    // Declared after the scene, so that their threads end before the scene goes.
    platform::SecretScrubber scrubber;
    app::QtHttpClient http;
    app::QtWebSocketClient webSockets;
    app::QtStoredSettings settings;
    platform::MemoryCredentialStore credentials;
    app::QtReachability reachability;
    app::QtDeviceInfo device;

    ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    APIWrapper& api;
    ModelManager& models;
    CameraManager& cameras;
    Indicator& selectedIndicator;
    Indicator& activeIndicator;
    Indicator& turnIndicator;
    PlayManager& play;
    TurnManager& turns;
    EffectManager& effects;
    // The class table: without it a record's class levels are not read.
    CharacterClassManager& classes;
    FlashView& flash;
    // In the chat tab's panel, as the app has it.
    ChatField& chatField;
    DesignateCreaturesView& chooser;
    MovementManager& movement;
    // The targeting tool and its action bar: `use` aims through them.
    TargetSelector& targeting;
    ConfirmedActionView& actionBar;
};

} // namespace talemoot::integration
