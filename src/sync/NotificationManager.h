#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "platform/PushClient.h"
#include "sync/GamesManager.h"
#include "sync/Notification.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace platform {
class DeviceInfo;
class SecretScrubber;
class StoredSettings;
class UrlOpener;
} // namespace platform

// Connects the device to the push service: registers its token with the server for the
// signed-in account, withdraws it at sign-out, and turns each push message into unread
// counts, an opened game or a banner.
class NotificationManager : public engine::SceneObject, public engine::Singleton<NotificationManager> {
public:
    struct Ports {
        platform::PushClient& push;
        platform::StoredSettings& settings;
        platform::UrlOpener& urls;
        const platform::DeviceInfo& device;
        // The one the server client hides its secrets with; push tokens join it.
        platform::SecretScrubber& scrubber;
    };

    explicit NotificationManager(Ports devicePorts);

    bool PushEnabled() const;
    bool PromptedForPush() const;
    // The user accepted the lobby's question.
    void RequestPermission();
    // The user declined it: the question is not asked again.
    void DeclinePush();
    void ManageNotificationSettings();
    void Loaded();
    void AddCallbacks();

    // The push service's events, on the main thread.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);

    void SendToken();
    void SendCallback(std::optional<std::string> error);
    void OnSignIn();
    void PreSignOut();
    void HandleNotification(bool opened, const Notification& notification);
    void UpdateNotificationCount(const GamesManager::GameList& games);
    // The total unread count, for the app's badge.
    void SetNotificationCount(std::int64_t count) { notificationCount = count; }

    bool callbacksAdded = false;
    // A token the server has not accepted yet, or the one withdrawn at the last sign-out.
    std::optional<std::string> tokenPendingPush;
    std::int64_t notificationCount = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    void PushReady(const platform::PushReadiness& readiness);
    void Diagnostic(std::string_view line) const;
    void Warning(std::string_view line) const;

    Ports ports;
};

} // namespace talemoot
