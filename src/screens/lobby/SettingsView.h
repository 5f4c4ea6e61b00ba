#pragma once

#include "platform/DeviceInfo.h"
#include "screens/lobby/LobbyForm.h"

#include <functional>
#include <memory>
#include <string>

namespace talemoot {

class GraphicsQualityChoice;
class LabeledToggle;
class NotificationManager;
class Settings;

namespace platform {
class StoredSettings;
}

// The device's settings over the lobby: drawing quality, touch markers, the beta channel, push
// notifications (on the iPhone only), a test banner and the credits.
//
// Paths under its root "SettingsView": "Background", then under "Column": "Title", "QualityTitle",
// "Quality/Quality<index>", "ShowTouches", "Beta", "Push/EnablePush", "Push/ManagePush", "TestNotification",
// "Credits", "Close".
class SettingsView : public LobbyForm {
public:
    struct Ports {
        platform::StoredSettings& settings;
        Settings& quality;
        platform::DevicePlatform platform = platform::DevicePlatform::other;
        // Null where the app has no push service.
        NotificationManager* notifications = nullptr;
        std::string creditsText;
        // Shows the version check (the upgrade view), which checks again at once.
        std::function<void()> showVersionCheck;
    };

    explicit SettingsView(Ports ports);
    ~SettingsView() override;

    // Opens the screen.
    void Show();

    void EnablePush();
    void ManagePush();
    void TouchIndicatorToggled(bool on);
    void BetaToggled(bool on);
    void ShowCredits();

    // The beta channel was switched on while the screen was open.
    bool betaCheck = false;

protected:
    void BuildView(ui::Widget& view) override;
    void OnShown() override;
    void ActiveChanged() override;

private:
    void ShowPushSection();

    Ports ports;
    std::unique_ptr<GraphicsQualityChoice> qualityChoice;
    std::unique_ptr<LabeledToggle> touchIndicatorToggle;
    std::unique_ptr<LabeledToggle> betaToggle;
    ui::Widget* pushNotificationSection = nullptr;
    ui::Widget* enablePushButton = nullptr;
    ui::Widget* managePushButton = nullptr;
};

} // namespace talemoot
