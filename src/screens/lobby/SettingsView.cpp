/*
 * Builds the settings screen and passes its changes on to the touch indicator, the version
 * manager, the notification manager and the quality choice. BuildView makes the controls once,
 * OnShown then fills them from the current state, and the handlers write changes straight through,
 * so there is no save step. Switching on the beta channel sets a flag that ActiveChanged acts on
 * when the screen closes.
 */
#include "screens/lobby/SettingsView.h"

#include "board/TouchIndicator.h"
#include "screens/common/LabeledToggle.h"
#include "screens/lobby/GraphicsQualityChoice.h"
#include "screens/lobby/NotificationView.h"
#include "screens/lobby/Settings.h"
#include "sync/NotificationManager.h"
#include "sync/ScreenPort.h"
#include "sync/VersionManager.h"
#include "ui/Button.h"
#include "ui/LayoutGroup.h"
#include "ui/Toggle.h"

#include <utility>

namespace talemoot {

// The ports hold references to the stored settings and the quality object, so both must outlive
// the view.
SettingsView::SettingsView(Ports viewPorts)
    : LobbyForm("SettingsView")
    , ports(std::move(viewPorts)) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and
// destroying them needs the full types.
SettingsView::~SettingsView() = default;

void SettingsView::Show() {
    SetActive(true);
}

void SettingsView::BuildView(ui::Widget& view) {
    view.blocksInput = true;
    ui::Widget& column = AddColumn(view, "Settings");
    AddText(column, "QualityTitle", "Graphics quality");
    ui::Widget& quality = column.AddChild("Quality");
    quality.SetLayoutGroup<ui::VerticalLayoutGroup>().spacing = 4;
    qualityChoice = std::make_unique<GraphicsQualityChoice>(quality, ports.quality);
    touchIndicatorToggle = std::make_unique<LabeledToggle>(column, "ShowTouches", "Show touches");
    touchIndicatorToggle->toggle.onValueChanged.Add([this](bool on) { TouchIndicatorToggled(on); });
    betaToggle = std::make_unique<LabeledToggle>(column, "Beta", "Use beta versions");
    betaToggle->toggle.onValueChanged.Add([this](bool on) { BetaToggled(on); });
    ui::Widget& push = column.AddChild("Push");
    push.SetLayoutGroup<ui::VerticalLayoutGroup>().spacing = 8;
    pushNotificationSection = &push;
    enablePushButton = &AddButton(push, "EnablePush", "Enable notifications", [this] { EnablePush(); });
    managePushButton = &AddButton(push, "ManagePush", "Notification settings", [this] { ManagePush(); });
    AddButton(column, "TestNotification", "Show a test notification", [] {
        // Looked up at the tap, so the button does nothing while there is no banner view.
        if (NotificationView::instance) {
            NotificationView::instance->Test();
        }
    });
    AddButton(column, "Credits", "Credits", [this] { ShowCredits(); });
    AddButton(column, "Close", "Back", [this] { SetActive(false); });
}

void SettingsView::OnShown() {
    touchIndicatorToggle->toggle.SetIsOn(TouchIndicator::Enabled());
    betaToggle->toggle.SetIsOn(VersionManager::Beta(ports.settings));
    qualityChoice->Show();
    ShowPushSection();
}

void SettingsView::ShowPushSection() {
    // Both conditions are needed: an iPhone without a notification manager hides the section too,
    // and the call to PushEnabled below relies on the pointer being set.
    const bool offered = ports.platform == platform::DevicePlatform::iPhone && ports.notifications != nullptr;
    pushNotificationSection->SetActive(offered);
    if (offered) {
        const bool enabled = ports.notifications->PushEnabled();
        managePushButton->SetActive(enabled);
        enablePushButton->SetActive(!enabled);
    }
}

void SettingsView::EnablePush() {
    if (ports.notifications == nullptr) {
        return;
    }
    ports.notifications->RequestPermission();
    // The buttons swap as soon as permission is asked for, without waiting for the answer; the
    // next ShowPushSection goes by PushEnabled again.
    managePushButton->SetActive(true);
    enablePushButton->SetActive(false);
}

void SettingsView::ManagePush() {
    if (ports.notifications != nullptr) {
        ports.notifications->ManageNotificationSettings();
    }
}

void SettingsView::TouchIndicatorToggled(bool on) {
    on ? TouchIndicator::Enable() : TouchIndicator::Disable();
}

void SettingsView::BetaToggled(bool on) {
    VersionManager::SetBeta(ports.settings, on);
    if (on) {
        betaCheck = true;
    }
}

void SettingsView::ShowCredits() {
    ScreenPort::Get().Prompt("<b>Credits</b>\n\n" + ports.creditsText, {}, {.allowBackgroundCancel = true});
}

void SettingsView::ActiveChanged() {
    LobbyForm::ActiveChanged();
    // Closed with the beta channel newly on: check at once for the beta version.
    if (!ActiveSelf() && !Destroyed() && betaCheck) {
        // Cleared before the call, so that one switch-on gives one check even if the callback
        // changes this screen's active state again.
        betaCheck = false;
        if (ports.showVersionCheck) {
            ports.showVersionCheck();
        }
    }
}

} // namespace talemoot
