#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct Notification;

// How the modal dialog lays out its buttons and whether a tap beside it closes it.
struct DialogOptions {
    bool useVerticalButtons = false;
    bool allowBackgroundCancel = false;
};

// The entity chooser's request: which of the eligible entities (by id) the user picks. The
// result gets the chosen ids, in the eligible list's order.
struct EntityChoice {
    std::string heading;
    std::vector<std::string> eligibleIds;
    std::function<void(std::vector<std::string>)> result;
    std::string message;
    std::string confirmText = "Designate";
    bool defaultSelection = false;
    bool additionalFilters = false;
    std::vector<std::string> preselectedIds;
    int32_t minimum = 0;
    // Below 0: any number.
    int32_t maximum = -1;
};

// Hit points given to one creature of a shared pool.
struct HpAllocation {
    std::string entityId;
    int32_t hp = 0;
};

// The healing pool's request: the user shares out totalHp among the candidates (by id) for the
// healer (by id). The result gets every candidate still there with what it was given, zeros
// included, in the candidates' order, and tells whether the use was sent: the dialog stays open
// with its shares when it was not. The dialog closes without an answer when the healer goes.
struct HpPoolRequest {
    std::string healerId;
    std::vector<std::string> candidateIds;
    int32_t totalHp = 0;
    std::function<bool(std::vector<HpAllocation>)> result;
};

// What model code asks of the screens. The screens implement it and install it while they
// live; without them (the game server, tests of the model alone) each call behaves as a
// missing view does: it reports where a missing view is reported, else does nothing.
class ScreenPort {
public:
    // Names one shown dialog; noPrompt names none.
    using PromptId = std::uint64_t;
    static constexpr PromptId noPrompt = 0;

    virtual ~ScreenPort() = default;

    // The modal dialog with one "OK" button; the callback (may be empty) runs when it closes.
    virtual PromptId Prompt(std::string_view message, std::function<void()> callback,
                            DialogOptions options) = 0;
    // Closes the prompt while it is still the open dialog, without running its callback; a dialog
    // shown after it stays.
    virtual void ClosePrompt(PromptId prompt) = 0;
    // "Confirm" runs the callback; any other close runs nothing.
    virtual void Confirm(std::string_view message, std::function<void()> confirmCallback) = 0;
    // One button per label, in order; the callback gets the index of the button tapped, or -1 when
    // a tap beside the dialog closed it. Names the dialog as Prompt does.
    virtual PromptId ShowChoice(std::string_view message, std::vector<std::string> buttons,
                                std::function<void(int32_t)> callback, DialogOptions options) = 0;
    // The full-screen loading cover, saying in plain words what the app waits for ("Signing in...").
    // No counting: one HideLoading undoes any ShowLoading.
    virtual void ShowLoading(std::string_view waitingFor) = 0;
    virtual void HideLoading() = 0;
    // The bottom panel's marker for a log on its way.
    virtual void ShowTransferring(bool shown) = 0;
    // Switches the bottom panel to its chat tab.
    virtual void SelectChatTab() = 0;
    // The bottom panel's map tab, where a GM starts a map.
    virtual void SelectMapTab() = 0;
    // A short message that fades by itself.
    virtual void Flash(std::string_view message) = 0;
    // Queues a push message for the in-app banner.
    virtual void ShowNotification(const Notification& notification) = 0;
    // The lobby, shown while no game is open.
    virtual void ShowLobby(bool shown) = 0;
    // The version check over the lobby at start.
    virtual void ShowVersionCheck() = 0;
    // Whether the games list screen has had a games-list result yet.
    virtual bool GamesListLoaded() const = 0;
    // The games list screen opens this game with its next result.
    virtual void AutoConnect(std::string_view gameId) = 0;
    // The play screen's panels show the open game as it is now: the turn strip, the bottom panel.
    virtual void RefreshTurnStatus() = 0;
    virtual void RefreshBottomPanel() = 0;
    // Empties the chat field of what was typed.
    virtual void ClearChatField() = 0;
    // The buttons over the entity the user tapped.
    virtual void HideActionPanel() = 0;
    // Opens the entity chooser; no answer comes without one.
    virtual void DesignateCreatures(EntityChoice choice) = 0;
    // Opens the Preserve Life dialog; no answer comes without one.
    virtual void PreserveLife(HpPoolRequest request) = 0;
    // As Confirm; any other close runs the cancel callback (may be empty).
    virtual void ConfirmOrCancel(std::string_view message, std::function<void()> confirmCallback,
                                 std::function<void()> cancelCallback) = 0;
    // A text field with "Confirm", which passes the typed text, and "Cancel"; any other close runs
    // the cancel callback (may be empty).
    virtual void PromptForString(std::string_view message,
                                 std::function<void(const std::string&)> confirmCallback,
                                 std::function<void()> cancelCallback, std::string_view defaultInputVal) = 0;
    // The action bar of a modal board tool: a text and a cancel button, which runs the cancel
    // action and hides the bar; a shown bar is cancelled first.
    virtual void ShowActionBar(std::string_view text, std::function<void()> cancelAction) = 0;
    virtual void UpdateActionBarText(std::string_view text) = 0;
    // The go button runs the go action, then hides the bar.
    virtual void ShowActionBarGo(std::string_view goText, std::function<void()> goAction) = 0;
    virtual void HideActionBarGo() = 0;
    // Hides the bar without running its actions.
    virtual void HideActionBar() = 0;
    // As the bar's cancel button.
    virtual void CancelActionBar() = 0;

    // The installed screens, or the form without screens.
    static ScreenPort& Get();
    // Shorthand for the call model code makes most.
    static PromptId Prompt(std::string_view message) { return Get().Prompt(message, {}, {}); }

protected:
    ScreenPort() = default;
    ScreenPort(const ScreenPort&) = delete;
    ScreenPort& operator=(const ScreenPort&) = delete;
    // The screens install themselves when made and go when destroyed.
    static void Install(ScreenPort* port);
    static void Uninstall(ScreenPort* port);
};

} // namespace talemoot
