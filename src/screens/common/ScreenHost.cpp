/*
 * Passes model code's requests on to the views. Some are reached through the pointers in views,
 * some through their singleton instance, and the dialog, loading, flash and creature views through
 * static calls. Where a pointer or instance is tested here and found null, the request is skipped,
 * so model code can call without knowing which screens exist. Requests that open a prompt or a
 * choice give back an id, which ClosePrompt takes later.
 */
#include "screens/common/ScreenHost.h"

#include "engine/Scene.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/common/LoadingView.h"
#include "screens/lobby/GamesView.h"
#include "screens/lobby/NotificationView.h"
#include "screens/lobby/UpgradeView.h"
#include "screens/play/ActionPanel.h"
#include "screens/play/ChatField.h"
#include "screens/play/PreserveLifeView.h"
#include "screens/play/TurnStatusView.h"
#include "sync/ErrorLogger.h"
#include "ui/Widget.h"

#include <utility>

namespace talemoot {

ScreenHost::ScreenHost()
    : SceneObject("ScreenHost") {
    // Paired with Uninstall in the destructor, so that the installed port does not outlive this
    // object.
    Install(this);
}

ScreenHost::~ScreenHost() {
    Uninstall(this);
}

namespace {

// The dialog just opened, looked up (and a missing one reported) by the opening itself.
ScreenPort::PromptId ShownDialog() {
    // Gives noPrompt when no dialog came up, an id that ClosePrompt ignores.
    const DialogView* dialog = DialogView::instance;
    return dialog != nullptr && dialog->IsShowing() ? dialog->Opened() : ScreenPort::noPrompt;
}

} // namespace

ScreenPort::PromptId ScreenHost::Prompt(std::string_view message, std::function<void()> callback,
                                        DialogOptions options) {
    // The id is read after the opening, when the dialog on show is the one just asked for.
    DialogView::Prompt(message, std::move(callback), options);
    return ShownDialog();
}

void ScreenHost::ClosePrompt(PromptId prompt) {
    // A caller may hand back whatever id it was given, noPrompt included. The instance is looked
    // up before it is used, as the dialog may have gone since the prompt opened.
    if (prompt != noPrompt && engine::FindCached(DialogView::instance) != nullptr) {
        DialogView::instance->CloseUnanswered(prompt);
    }
}

void ScreenHost::Confirm(std::string_view message, std::function<void()> confirmCallback) {
    DialogView::Confirm(message, std::move(confirmCallback));
}

// Carries over the two options named here; another option would need its own line to reach the
// dialog. The dialog reports index and button text, and the caller gets the index alone.
ScreenPort::PromptId ScreenHost::ShowChoice(std::string_view message, std::vector<std::string> buttons,
                                            std::function<void(int32_t)> callback, DialogOptions options) {
    ShowOptions shown;
    shown.useVerticalButtons = options.useVerticalButtons;
    shown.allowBackgroundCancel = options.allowBackgroundCancel;
    DialogView::Show(
        message, std::move(buttons),
        [callback = std::move(callback)](int index, const std::string&) {
            // Calling an empty std::function throws, so a choice without a callback just closes.
            if (callback) {
                callback(static_cast<int32_t>(index));
            }
        },
        shown);
    return ShownDialog();
}

void ScreenHost::ShowLoading(std::string_view waitingFor) {
    LoadingView::Show(waitingFor);
}

void ScreenHost::HideLoading() {
    LoadingView::Hide();
}

void ScreenHost::ShowTransferring(bool shown) {
    // The panel can be there without its tree, so both are tested before a widget of it is
    // touched.
    if (BottomPanel::instance && BottomPanel::instance->HasTree()) {
        BottomPanel::instance->transferring.SetActive(shown);
    }
}

void ScreenHost::SelectChatTab() {
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
}

void ScreenHost::SelectMapTab() {
    if (BottomPanel::instance && BottomPanel::instance->mapTab) {
        BottomPanel::instance->mapTab->Select();
    }
}

void ScreenHost::Flash(std::string_view message) {
    FlashView::Flash(message);
}

// A message that finds no banner is logged, as it is not kept for later. The banner's queue takes
// its own copy, so the caller's message need not live on.
void ScreenHost::ShowNotification(const Notification& notification) {
    if (NotificationView::instance) {
        NotificationView::instance->Show(notification);
    } else {
        ErrorLogger::Log("NotificationView not found");
    }
}

void ScreenHost::ShowLobby(bool shown) {
    if (views.connectionUi) {
        views.connectionUi->SetActive(shown);
    }
}

// Shows the check; no call of this class hides it again.
void ScreenHost::ShowVersionCheck() {
    if (views.upgradeView) {
        views.upgradeView->SetActive(true);
    }
}

// Without a games view the list counts as loaded, so code that waits for it is not held up for
// good.
bool ScreenHost::GamesListLoaded() const {
    return views.gamesView == nullptr || views.gamesView->loaded;
}

void ScreenHost::AutoConnect(std::string_view gameId) {
    if (views.gamesView) {
        views.gamesView->AutoConnect(gameId);
    }
}

void ScreenHost::RefreshTurnStatus() {
    if (TurnStatusView::instance) {
        TurnStatusView::instance->Refresh();
    }
}

void ScreenHost::RefreshBottomPanel() {
    if (BottomPanel::instance) {
        BottomPanel::instance->Refresh();
    }
}

void ScreenHost::ClearChatField() {
    if (ChatField::instance) {
        ChatField::instance->Clear();
    }
}

void ScreenHost::HideActionPanel() {
    if (views.actionPanel) {
        views.actionPanel->Hide();
    }
}

void ScreenHost::DesignateCreatures(EntityChoice choice) {
    DesignateCreaturesView::Show(std::move(choice));
}

void ScreenHost::PreserveLife(HpPoolRequest request) {
    PreserveLifeView::Show(std::move(request));
}

// The same dialog call as Confirm, with a callback for the refusal as well.
void ScreenHost::ConfirmOrCancel(std::string_view message, std::function<void()> confirmCallback,
                                 std::function<void()> cancelCallback) {
    DialogView::Confirm(message, std::move(confirmCallback), std::move(cancelCallback));
}

void ScreenHost::PromptForString(std::string_view message,
                                 std::function<void(const std::string&)> confirmCallback,
                                 std::function<void()> cancelCallback, std::string_view defaultInputVal) {
    DialogView::PromptForString(message, std::move(confirmCallback), std::move(cancelCallback),
                                defaultInputVal);
}

// Without a bar the cancelAction is dropped without being run, so the caller must not count on
// hearing back.
void ScreenHost::ShowActionBar(std::string_view text, std::function<void()> cancelAction) {
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->Show(text, std::move(cancelAction));
    }
}

void ScreenHost::UpdateActionBarText(std::string_view text) {
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->UpdateActionText(text);
    }
}

void ScreenHost::ShowActionBarGo(std::string_view goText, std::function<void()> goAction) {
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->ShowGoButton(goText, std::move(goAction));
    }
}

void ScreenHost::HideActionBarGo() {
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->HideGoButton();
    }
}

void ScreenHost::HideActionBar() {
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->Hide();
    }
}

// Goes through the bar's CancelClick, where HideActionBar calls Hide; the two are not
// interchangeable.
void ScreenHost::CancelActionBar() {
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->CancelClick();
    }
}

} // namespace talemoot
