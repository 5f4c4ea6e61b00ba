#pragma once

#include "screens/lobby/LobbyForm.h"

#include <optional>
#include <string>

namespace talemoot {

namespace platform {
class UrlOpener;
} // namespace platform

// The version check over the lobby: each time it comes on screen it asks whether this app is still
// current for its platform and release channel. A current app, or a failed check, takes it off the
// screen; a required update or a required new app keeps it up, covering the lobby.
//
// Paths under its root "UpgradeView": "Background", then under "Column": "CurrentVersion",
// "Checking", "UpdateRequired" (with "NewVersion", "GetUpgrade", "StopUsingBeta") and
// "NewAppRequired" (with "GetUpgrade").
class UpgradeView : public LobbyForm {
public:
    // Opens the store with the opener, which outlives the view. The settings and the app's version
    // are the server client's.
    explicit UpgradeView(platform::UrlOpener& urlOpener);

    // Shows the waiting panel and asks the server for the current versions.
    void Check();
    // The answer of the check: the newer version when this one is out of date, whether a new app is
    // required, the store address and the error text of a failed check.
    void VersionCallback(std::optional<std::string> versionRequired, bool newAppAvailable,
                         std::optional<std::string> storeUrl, std::optional<std::string> error);
    // Opens the store address of the last check.
    void GetUpgrade();
    // Leaves the beta channel and checks again.
    void StopUsingBeta();

    ui::Widget* checking = nullptr;
    ui::Widget* updateRequired = nullptr;
    ui::Widget* newAppRequired = nullptr;
    ui::Button* stopUsingBeta = nullptr;
    ui::Label* currentVersionText = nullptr;
    ui::Label* newVersionText = nullptr;
    std::string url;

protected:
    void BuildView(ui::Widget& view) override;
    void OnShown() override { Check(); }

private:
    // Off a screen there is nothing to show the check in.
    bool Built() const { return View() != nullptr; }

    platform::UrlOpener& urls;
};

} // namespace talemoot
