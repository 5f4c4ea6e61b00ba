/*
 * Lets callers ask things of the screens whether or not there are any. Get hands out the installed
 * port, or else a fallback object that logs the call or does nothing. The one shared pointer is
 * set by Install and cleared by Uninstall, and the port it points to is not owned here.
 */
#include "sync/ScreenPort.h"

#include "sync/ErrorLogger.h"

namespace talemoot {
namespace {

// No screens: reported as the missing views are.
class NoScreens final : public ScreenPort {
public:
    // The callback is dropped, not run, so a caller must not count on it to go on.
    PromptId Prompt(std::string_view, std::function<void()>, DialogOptions) override {
        ErrorLogger::Log("no DialogView found");
        return noPrompt;
    }
    // Nothing can be open, since Prompt and ShowChoice hand out only noPrompt.
    void ClosePrompt(PromptId) override {}
    void Confirm(std::string_view, std::function<void()>) override {
        ErrorLogger::Log("no DialogView found");
    }
    void PromptForString(std::string_view, std::function<void(const std::string&)>, std::function<void()>,
                         std::string_view) override {
        ErrorLogger::Log("no DialogView found");
    }
    // The callback does not run at all, not even with the -1 of a closed dialog.
    PromptId ShowChoice(std::string_view, std::vector<std::string>, std::function<void(int32_t)>,
                        DialogOptions) override {
        ErrorLogger::Log("no DialogView found");
        return noPrompt;
    }
    void ShowLoading(std::string_view) override { ErrorLogger::Log("no Loading found"); }
    void HideLoading() override {}
    void ShowTransferring(bool) override {}
    void SelectChatTab() override {}
    void SelectMapTab() override {}
    void Flash(std::string_view message) override {
        ErrorLogger::Log("no FlashView found: " + std::string(message));
    }
    void ShowNotification(const Notification&) override { ErrorLogger::Log("NotificationView not found"); }
    void ShowLobby(bool) override {}
    void ShowVersionCheck() override {}
    // With no games list to wait for, a game is opened at once.
    bool GamesListLoaded() const override { return true; }
    void AutoConnect(std::string_view) override {}
    void RefreshTurnStatus() override {}
    void RefreshBottomPanel() override {}
    void ClearChatField() override {}
    void HideActionPanel() override {}
    // The choice's result callback is never called, which differs from calling it with no ids.
    void DesignateCreatures(EntityChoice) override {
        ErrorLogger::Log("No DesignateCreaturesView was found");
    }
    void PreserveLife(HpPoolRequest) override { ErrorLogger::Log("No PreserveLifeView was found"); }
    // Neither callback runs: a missing dialog does not count as a cancel.
    void ConfirmOrCancel(std::string_view, std::function<void()>, std::function<void()>) override {
        ErrorLogger::Log("no DialogView found");
    }
    // Without the bar a tool still works; only its text and buttons are not shown.
    void ShowActionBar(std::string_view, std::function<void()>) override {}
    void UpdateActionBarText(std::string_view) override {}
    void ShowActionBarGo(std::string_view, std::function<void()>) override {}
    void HideActionBarGo() override {}
    void HideActionBar() override {}
    void CancelActionBar() override {}
};

ScreenPort* installed = nullptr;

} // namespace

ScreenPort& ScreenPort::Get() {
    // Made on the first call and kept until the program ends, so Get always has something to
    // return.
    static NoScreens none;
    return installed != nullptr ? *installed : none;
}

void ScreenPort::Install(ScreenPort* port) {
    // A later port simply takes over; the earlier one is not remembered and does not come back
    // when the later one goes.
    installed = port;
}

void ScreenPort::Uninstall(ScreenPort* port) {
    // Only the current port can clear the pointer. If A is installed, then B, and A is then
    // destroyed, B stays in use.
    if (installed == port) {
        installed = nullptr;
    }
}

} // namespace talemoot
