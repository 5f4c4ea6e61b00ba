/*
 * Asks whether the app is still current and shows one of three panels: waiting, update required or
 * new app required. Check resets the panels and sends the question, and VersionCallback either
 * switches to the matching panel or closes the view. Both update buttons open the store address
 * saved from the last answer. Leaving the beta channel starts the check again, since the answer
 * depends on the channel.
 */
#include "screens/lobby/UpgradeView.h"

#include "platform/DeviceInfo.h"
#include "screens/common/DialogView.h"
#include "screens/common/ExternalLink.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/VersionManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <utility>

namespace talemoot {

namespace {

// One of the check's panels: a column of its own inside the view's column.
ui::Widget& AddPanel(ui::Widget& column, std::string_view name) {
    auto& panel = column.AddChild(name);
    auto& stack = panel.SetLayoutGroup<ui::VerticalLayoutGroup>();
    stack.spacing = 12;
    stack.childForceExpandWidth = true;
    return panel;
}

// Logs a missing client but still returns null, so callers have to test the result.
APIWrapper* Api() {
    if (APIWrapper::instance == nullptr) {
        ErrorLogger::Log("no APIWrapper for the version check");
    }
    return APIWrapper::instance;
}

std::string AppVersion(const APIWrapper& api) {
    return api.Device().Details().appVersion;
}

} // namespace

UpgradeView::UpgradeView(platform::UrlOpener& urlOpener)
    : LobbyForm("UpgradeView")
    , urls(urlOpener) {}

void UpgradeView::Check() {
    // The panel pointers are set in BuildView, so without a view they must not be used.
    if (!Built()) {
        return;
    }
    // A repeated check, as after StopUsingBeta, may find the update panel still up, so the panels
    // are all set here.
    checking->SetActive(true);
    updateRequired->SetActive(false);
    newAppRequired->SetActive(false);
    APIWrapper* api = Api();
    if (api == nullptr) {
        return;
    }
    currentVersionText->SetText(AppVersion(*api));
    VersionManager::CheckUpgrade(*api, api->Settings(), api->Device(),
                                 [this](std::optional<std::string> versionRequired, bool newAppAvailable,
                                        std::optional<std::string> storeUrl,
                                        std::optional<std::string> error) {
                                     VersionCallback(std::move(versionRequired), newAppAvailable,
                                                     std::move(storeUrl), std::move(error));
                                 });
}

void UpgradeView::VersionCallback(std::optional<std::string> versionRequired, bool newAppAvailable,
                                  std::optional<std::string> storeUrl, std::optional<std::string> error) {
    if (!Built()) {
        return;
    }
    // An error comes first, as the other values then say nothing about the version. The view
    // closes, so a failed check does not keep the user out of the lobby.
    if (error) {
        DialogView::Prompt("Error checking for latest version: " + *error);
        SetActive(false);
        return;
    }
    // Saved before a panel is chosen, because the buttons of both panels read it. It is empty when
    // the answer has no address.
    url = storeUrl.value_or(std::string());
    checking->SetActive(false);
    // A new app outranks an update: if both are reported, just the new-app panel shows.
    if (newAppAvailable) {
        newAppRequired->SetActive(true);
        return;
    }
    // No required version means that this one is current, so the view gives way to the lobby.
    if (!versionRequired) {
        SetActive(false);
        return;
    }
    const bool beta =
        APIWrapper::instance != nullptr && VersionManager::Beta(APIWrapper::instance->Settings());
    updateRequired->SetActive(true);
    // On the beta channel a required version of 2.1 reads "2.1 (Beta)", and the button to leave
    // the channel shows below it.
    newVersionText->SetText(*versionRequired + (beta ? " (Beta)" : ""));
    stopUsingBeta->SetActive(beta);
}

void UpgradeView::GetUpgrade() {
    OpenExternalUrl(urls, url);
}

void UpgradeView::StopUsingBeta() {
    if (APIWrapper* api = Api()) {
        // Must come before Check, so that the new question is asked with the beta channel off.
        VersionManager::SetBeta(api->Settings(), false);
    }
    Check();
}

void UpgradeView::BuildView(ui::Widget& view) {
    // The lobby below takes no input while the view is up.
    view.blocksInput = true;
    ui::Widget& column = AddColumn(view, "App version");
    AddText(column, "CurrentVersionCaption", "This app's version:");
    // Written with its caption, so that no frame shows the caption alone before the check runs.
    currentVersionText = &AddText(column, "CurrentVersion",
                                  APIWrapper::instance != nullptr ? AppVersion(*APIWrapper::instance) : "");

    checking = &AddPanel(column, "Checking");
    AddText(*checking, "Message", "Checking for a newer version...");

    updateRequired = &AddPanel(column, "UpdateRequired");
    AddText(*updateRequired, "Message", "An update is required to go on playing. The new version:");
    newVersionText = &AddText(*updateRequired, "NewVersion", {});
    AddButton(*updateRequired, "GetUpgrade", "Update", [this] { GetUpgrade(); });
    stopUsingBeta =
        &AddButton(*updateRequired, "StopUsingBeta", "Stop using beta", [this] { StopUsingBeta(); });

    newAppRequired = &AddPanel(column, "NewAppRequired");
    AddText(*newAppRequired, "Message",
            "This app has been replaced by a new one. Get the new app to go on playing.");
    AddButton(*newAppRequired, "GetUpgrade", "Get the new app", [this] { GetUpgrade(); });

    // The waiting panel is left active, so the view opens in the same state that Check sets.
    updateRequired->SetActive(false);
    newAppRequired->SetActive(false);
}

} // namespace talemoot
