#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ScreenPort.h"

namespace talemoot {

namespace ui {
class Widget;
}

class ActionPanel;
class GamesView;
class UpgradeView;

// The screens model code shows and hides, set once where the scene is put together.
struct Views {
    // The screen shown while no game is open.
    ui::Widget* connectionUi = nullptr;
    // The version check shown over the lobby at start.
    UpgradeView* upgradeView = nullptr;
    // The actions of the selected creature.
    ActionPanel* actionPanel = nullptr;
    GamesView* gamesView = nullptr;
};

// The screens' side of what model code asks of them: each call goes to the view of the same
// job (the dialog, the loading cover, the bottom panel, the banner, the lobby).
class ScreenHost : public engine::SceneObject, public engine::Singleton<ScreenHost>, public ScreenPort {
public:
    ScreenHost();
    ~ScreenHost() override;

    PromptId Prompt(std::string_view message, std::function<void()> callback, DialogOptions options) override;
    void ClosePrompt(PromptId prompt) override;
    void Confirm(std::string_view message, std::function<void()> confirmCallback) override;
    PromptId ShowChoice(std::string_view message, std::vector<std::string> buttons,
                        std::function<void(int32_t)> callback, DialogOptions options) override;
    void ShowLoading(std::string_view waitingFor) override;
    void HideLoading() override;
    void ShowTransferring(bool shown) override;
    void SelectChatTab() override;
    void SelectMapTab() override;
    void Flash(std::string_view message) override;
    void ShowNotification(const Notification& notification) override;
    void ShowLobby(bool shown) override;
    void ShowVersionCheck() override;
    bool GamesListLoaded() const override;
    void AutoConnect(std::string_view gameId) override;
    void RefreshTurnStatus() override;
    void RefreshBottomPanel() override;
    void ClearChatField() override;
    void HideActionPanel() override;
    void DesignateCreatures(EntityChoice choice) override;
    void PreserveLife(HpPoolRequest request) override;
    void ConfirmOrCancel(std::string_view message, std::function<void()> confirmCallback,
                         std::function<void()> cancelCallback) override;
    void PromptForString(std::string_view message, std::function<void(const std::string&)> confirmCallback,
                         std::function<void()> cancelCallback, std::string_view defaultInputVal) override;
    void ShowActionBar(std::string_view text, std::function<void()> cancelAction) override;
    void UpdateActionBarText(std::string_view text) override;
    void ShowActionBarGo(std::string_view goText, std::function<void()> goAction) override;
    void HideActionBarGo() override;
    void HideActionBar() override;
    void CancelActionBar() override;

    Views views;
};

} // namespace talemoot
