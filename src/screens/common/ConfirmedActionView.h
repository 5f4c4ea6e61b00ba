#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <functional>
#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Button;
class Label;
} // namespace ui

class PlayManager;

// The action bar of a modal board tool (choosing targets, moving, the first-person view, an open
// container): a line of text, a cancel button and an optional go button. The turn-status buttons
// are hidden while it shows. A disconnect hides it without running the cancel action.
//
// Widgets: "ConfirmedActionView/Bar" at the bottom of the screen, above the safe area, holding the
// label "ActionText" and the row "Buttons" with "GoButton" and "CancelButton" ("Cancel").
class ConfirmedActionView : public ScreenView, public engine::Singleton<ConfirmedActionView> {
public:
    using Action = std::function<void()>;

    ConfirmedActionView();
    ~ConfirmedActionView() override;

    // An action is in progress: the cancel button shows.
    bool Shown() const { return cancelShown; }
    // Cancels a shown action first, as CancelClick does; then hides the action panel and shows the
    // text and the cancel button, without the go button.
    void Show(std::string_view action, Action cancelAction);
    void ShowGoButton(std::string_view goText, Action goAction);
    void HideGoButton();
    void UpdateActionText(std::string_view action);
    // The go button: its action, then Hide.
    void GoClick();
    // The cancel button; the tools also call it to make sure they are closed, so it runs the stored
    // cancel action even while the bar is idle. Then Hide.
    void CancelClick();
    // Hides the bar and shows the turn-status buttons again; the stored actions stay.
    void Hide();

    const std::string& ActionText() const { return actionText; }
    bool GoButtonShown() const { return goShown; }
    const std::string& GoText() const { return goText; }

protected:
    void BuildView(ui::Widget& root) override;
    // Joins the disconnect list.
    void Start() override;
    // Keeps the bar clear of the safe area.
    void Update() override;

private:
    void RefreshView();

    std::string actionText;
    std::string goText;
    Action goAction;
    Action cancelAction;
    bool textShown = false;
    bool goShown = false;
    bool cancelShown = false;

    PlayManager* disconnectList = nullptr;
    CallbackList<>::Token disconnectToken = 0;

    ui::Widget* bar = nullptr;
    ui::Label* actionLabel = nullptr;
    ui::Widget* buttonRow = nullptr;
    ui::Button* goButton = nullptr;
    ui::Button* cancelButton = nullptr;
};

} // namespace talemoot
