/*
 * Tracks a push token through two places: tokenPendingPush holds one still to be sent, and the
 * push_token setting holds one the server has accepted. Once subscribed, a new token goes out at
 * once when signed in, otherwise at the next sign-in, and signing out turns the accepted token
 * back into a pending one. Messages take their own path, from their data to a listed game and its
 * unread count, then to an opened game or a banner. Diagnostic lines pass through the scrubber,
 * which learns each token as it turns up.
 */
#include "sync/NotificationManager.h"

#include "engine/Scene.h"
#include "platform/DeviceInfo.h"
#include "platform/DiagnosticLog.h"
#include "platform/SecretScrubber.h"
#include "platform/StoredSettings.h"
#include "platform/UrlOpener.h"
#include "play/PlayManager.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"

namespace talemoot {
namespace {

constexpr std::string_view pushTokenKey = "push_token";
constexpr std::string_view pushEnabledKey = "push_enabled";
constexpr std::string_view promptedForPushKey = "prompted_for_push";
constexpr std::string_view settingsPage = "app-settings:";

bool SameGame(const std::shared_ptr<Game>& game, const std::string& id) {
    return game && game->id == id;
}

std::string DataText(const platform::PushData& data) {
    std::string text;
    for (const auto& [key, value] : data) {
        if (!text.empty()) {
            text += ", ";
        }
        // Every pair adds at least "=", so an empty text means this is the first pair: a=1 and b=2
        // give "a=1, b=2".
        text.append(key).append("=").append(value);
    }
    return text;
}

} // namespace

NotificationManager::NotificationManager(Ports devicePorts)
    : SceneObject("NotificationManager")
    , ports(devicePorts) {}

void NotificationManager::Awake() {
    // The token stored by an earlier run is made known to the scrubber before the readiness check
    // starts, because that check's callback writes log lines.
    ports.scrubber.Add(ports.settings.GetString(pushTokenKey));
    ports.push.CheckDependencies([this](const platform::PushReadiness& readiness) { PushReady(readiness); });
}

void NotificationManager::Start() {
    if (AuthManager* auth = AuthManager::instance) {
        auth->signInDelegates.Add([this] { OnSignIn(); });
        auth->preSignOutDelegates.Add([this] { PreSignOut(); });
    }
    if (GamesManager::instance) {
        GamesManager::instance->gamesUpdatedDelegates.Add(
            [this](const GamesManager::GameList& games) { UpdateNotificationCount(games); });
    }
}

void NotificationManager::PushReady(const platform::PushReadiness& readiness) {
    if (!readiness.available) {
        GetScene().GetLog().Error(
            ports.scrubber.Scrub("push messaging is not available: " + readiness.status));
        return;
    }
    Diagnostic("push messaging ready");
    if (PushEnabled()) {
        AddCallbacks();
    }
}

bool NotificationManager::PushEnabled() const {
    // On Android this holds from the start; elsewhere it turns true when the first token arrives,
    // since OnTokenReceived stores the setting.
    return ports.device.Details().platform == platform::DevicePlatform::android ||
           ports.settings.GetString(pushEnabledKey) == "true";
}

bool NotificationManager::PromptedForPush() const {
    return ports.settings.GetString(promptedForPushKey) == "true";
}

void NotificationManager::DeclinePush() {
    ports.settings.SetString(promptedForPushKey, "true");
}

void NotificationManager::AddCallbacks() {
    // PushReady, Loaded and RequestPermission can each get here, in whatever order; the flag keeps
    // it to one subscription, and nothing in this class clears it.
    if (callbacksAdded) {
        return;
    }
    ports.push.Subscribe([this](const std::string& token) { OnTokenReceived(token); },
                         [this](const platform::PushMessage& message) { OnMessageReceived(message); });
    callbacksAdded = true;
}

void NotificationManager::RequestPermission() {
    if (PushEnabled()) {
        Diagnostic("push already enabled");
    } else if (callbacksAdded) {
        Diagnostic("callbacks already added!");
    } else {
        AddCallbacks();
    }
}

void NotificationManager::Loaded() {
    if (PushEnabled()) {
        AddCallbacks();
    }
}

void NotificationManager::ManageNotificationSettings() {
    ports.urls.Open(settingsPage);
}

void NotificationManager::OnTokenReceived(const std::string& token) {
    // Comes first, so that the log lines written from here on hide the token.
    ports.scrubber.Add(token);
    // The arrival of a token counts as push being enabled, so later starts subscribe without
    // asking again.
    ports.settings.SetString(pushEnabledKey, "true");
    // SendCallback stores this setting only after the server accepted the token, so an equal one
    // needs no second request.
    if (ports.settings.GetString(pushTokenKey) == token) {
        Diagnostic("push token already registered");
        return;
    }
    Diagnostic("push registration token received");
    tokenPendingPush = token;
    if (APIWrapper::instance && APIWrapper::instance->SignedIn()) {
        SendToken();
    } else {
        Diagnostic("not signed in, will push token when signed in");
    }
}

void NotificationManager::SendToken() {
    // The token stays pending until the answer arrives; without the server client it simply waits
    // for a later call.
    if (APIWrapper::instance && tokenPendingPush) {
        APIWrapper::instance->AddPushToken(*tokenPendingPush,
                                           [this](std::optional<std::string> error) { SendCallback(error); });
    }
}

void NotificationManager::SendCallback(std::optional<std::string> error) {
    if (error) {
        // The token is still pending here, so OnSignIn sends it again at the next sign-in.
        ScreenPort::Prompt("Error sending push notification token:\n" + *error);
        return;
    }
    if (tokenPendingPush) {
        ports.settings.SetString(pushTokenKey, *tokenPendingPush);
    }
    tokenPendingPush.reset();
}

void NotificationManager::OnSignIn() {
    if (tokenPendingPush && !tokenPendingPush->empty()) {
        SendToken();
    }
}

void NotificationManager::PreSignOut() {
    const std::string registered = ports.settings.GetString(pushTokenKey);
    // A token the server never accepted stays pending as it is, so the next account gets it.
    if (registered.empty()) {
        return;
    }
    tokenPendingPush = registered;
    // With the setting gone, the same token arriving again is no longer taken for registered, and
    // OnSignIn sends the pending copy for the next account.
    ports.settings.DeleteKey(pushTokenKey);
    if (!APIWrapper::instance) {
        return;
    }
    APIWrapper::instance->RemovePushToken(registered, [this](std::optional<std::string> error) {
        if (error) {
            ErrorLogger::Log("error removing push token: " + *error);
        }
        Diagnostic("Push token removed for sign out");
    });
}

void NotificationManager::OnMessageReceived(const platform::PushMessage& pushMessage) {
    Diagnostic(std::string("PushMessageReceived: opened: ") + (pushMessage.opened ? "True" : "False") +
               " data:" + DataText(pushMessage.data));
    Notification notification = Notification::FromData(pushMessage.data);
    if (notification.game_id && GamesManager::instance) {
        GamesManager& games = *GamesManager::instance;
        // A count is applied only to a listed game. An unlisted one leaves game null, which ends
        // HandleNotification without a banner.
        notification.game = games.Get(*notification.game_id);
        if (!notification.game) {
            Warning("game was not found: " + *notification.game_id);
        } else if (notification.game_unread_count) {
            games.UpdateUnreadCount(*notification.game_id, *notification.game_unread_count);
        }
    }
    HandleNotification(pushMessage.opened, notification);
}

void NotificationManager::HandleNotification(bool opened, const Notification& notification) {
    PlayManager* play = PlayManager::instance;
    if (!play) {
        Warning("PlayManager not yet loaded!");
        return;
    }
    if (!notification.game) {
        return;
    }
    const std::string& id = notification.game->id;
    // A match with either field counts as open. The count then becomes 0 even if the message
    // brought 3, which OnMessageReceived has just set.
    if (SameGame(play->currentGame, id) || SameGame(play->connectToGameOnDisconnect, id)) {
        Diagnostic("game is already open: " + id);
        if (GamesManager::instance) {
            GamesManager::instance->UpdateUnreadCount(id, 0);
        }
        return;
    }
    if (opened) {
        ScreenPort& screens = ScreenPort::Get();
        if (!screens.GamesListLoaded()) {
            screens.AutoConnect(id);
        } else {
            Diagnostic("auto opening game from notification: " + id);
            play->ConnectToGame(notification.game);
        }
        return;
    }
    // A message the user has not opened needs a subject or a text to be shown; a bare count update
    // stays silent.
    if (notification.subject || notification.message) {
        ScreenPort::Get().ShowNotification(notification);
    }
}

void NotificationManager::UpdateNotificationCount(const GamesManager::GameList& games) {
    // The total is built anew from the whole list and not adjusted, so counts of 2, 0 and 3 give 5
    // whatever it was before.
    std::int64_t total = 0;
    for (const auto& game : games) {
        total += game->unread_count;
    }
    SetNotificationCount(total);
}

void NotificationManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(ports.scrubber.Scrub(line));
}

void NotificationManager::Warning(std::string_view line) const {
    GetScene().GetLog().Warning(ports.scrubber.Scrub(line));
}

} // namespace talemoot
