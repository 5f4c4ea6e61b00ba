/*
 * Shows a bar with a line of text, a cancel button and an optional go button for the action in
 * progress. Calls from outside only change stored texts, actions and flags, and RefreshView copies
 * the texts and flags to the widgets. The bar can therefore be set up before its widgets exist,
 * since BuildView ends with the same refresh. Showing and hiding it also switches the turn-status
 * buttons off and on.
 */
#include "screens/common/ConfirmedActionView.h"

#include "engine/Color.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/PanelAtBottom.h"
#include "screens/common/ScreenHost.h"
#include "screens/play/ActionPanel.h"
#include "screens/play/TurnStatusView.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Widget.h"

#include <algorithm>
#include <utility>

namespace talemoot {

namespace {

constexpr float margin = 12;
constexpr float widestBar = 480;

// Copied first: the action may show the next bar, which replaces the stored one.
void Run(const ConfirmedActionView::Action& action) {
    // An empty action is skipped, since calling an empty std::function throws.
    if (ConfirmedActionView::Action copy = action) {
        copy();
    }
}

} // namespace

ConfirmedActionView::ConfirmedActionView()
    : ScreenView("ConfirmedActionView") {}

ConfirmedActionView::~ConfirmedActionView() {
    // The stored pointer may outlive its manager, so it is only compared until the current
    // instance proves to be the same object.
    if (disconnectList != nullptr && PlayManager::instance == disconnectList) {
        disconnectList->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void ConfirmedActionView::Show(std::string_view action, Action newCancelAction) {
    // Must come before the new values are stored: CancelClick runs the stored cancel action, which
    // still has to be the previous one, and its Hide clears the flags set below.
    if (Shown()) {
        CancelClick();
    }
    if (ScreenHost::instance != nullptr && ScreenHost::instance->views.actionPanel != nullptr) {
        ScreenHost::instance->views.actionPanel->Hide();
    }
    actionText = action;
    cancelAction = std::move(newCancelAction);
    cancelShown = true;
    textShown = true;
    if (TurnStatusView::instance != nullptr) {
        TurnStatusView::instance->HideButtons();
    }
    RefreshView();
}

void ConfirmedActionView::ShowGoButton(std::string_view newGoText, Action newGoAction) {
    // Leaves the text and the cancel button as they are, so the go button can come and go while an
    // action is in progress.
    goText = newGoText;
    goAction = std::move(newGoAction);
    goShown = true;
    RefreshView();
}

void ConfirmedActionView::HideGoButton() {
    goShown = false;
    RefreshView();
}

void ConfirmedActionView::UpdateActionText(std::string_view action) {
    actionText = action;
    RefreshView();
}

void ConfirmedActionView::GoClick() {
    Run(goAction);
    Hide();
}

void ConfirmedActionView::CancelClick() {
    Run(cancelAction);
    Hide();
}

void ConfirmedActionView::Hide() {
    goShown = false;
    cancelShown = false;
    textShown = false;
    if (TurnStatusView::instance != nullptr) {
        TurnStatusView::instance->ShowButtons();
    }
    RefreshView();
}

void ConfirmedActionView::Start() {
    if (PlayManager::instance != nullptr) {
        disconnectList = PlayManager::instance;
        disconnectToken = disconnectList->onDisconnectCallbacks.Add([this] { Hide(); });
    }
}

void ConfirmedActionView::BuildView(ui::Widget& root) {
    // The bar stands on the bottom of the screen and grows upwards with its text.
    auto& background = AddPanelAtBottom(root, "Bar", engine::Color{0.96f, 0.94f, 0.9f, 0.95f},
                                        {margin, margin, margin, margin});
    background.GetLayoutGroup()->spacing = 8;
    bar = &background;

    actionLabel = &background.AddChild<ui::Label>("ActionText");
    actionLabel->fontSize = 16;
    actionLabel->alignment = ui::Alignment::middleCenter;

    buttonRow = &background.AddChild("Buttons");
    auto& row = buttonRow->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = margin;
    row.childForceExpandWidth = true;
    // Created without a label; RefreshView fills in goText.
    goButton = &Controls::AddButton(*buttonRow, "GoButton", {}, [this] { GoClick(); });
    cancelButton = &Controls::AddButton(*buttonRow, "CancelButton", "Cancel", [this] { CancelClick(); });
    RefreshView();
}

void ConfirmedActionView::Update() {
    const ui::Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        return;
    }
    const ui::Insets safe = canvas->SafeArea();
    // Half of what is left beside a 480 wide bar. A canvas 800 wide gives 160 on each side. One
    // 390 wide gives -45, so the inset plus the margin of 12 wins.
    const float centred = (canvas->Size().x - widestBar) / 2;
    View()->GetLayoutGroup()->padding = {std::max(safe.left + margin, centred), 0,
                                         std::max(safe.right + margin, centred), safe.bottom + margin};
}

void ConfirmedActionView::RefreshView() {
    // Null until BuildView runs. As bar is assigned before the label and the buttons, BuildView
    // must not refresh before its end.
    if (bar == nullptr) {
        return;
    }
    actionLabel->SetText(actionText);
    actionLabel->SetActive(textShown);
    goButton->GetLabel().SetText(goText);
    goButton->SetActive(goShown);
    cancelButton->SetActive(cancelShown);
    // Hidden when both buttons are, so that an empty row takes no part in the bar's layout.
    buttonRow->SetActive(goShown || cancelShown);
    bar->SetActive(textShown || goShown || cancelShown);
}

} // namespace talemoot
