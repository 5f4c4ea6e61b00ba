#include "screens/common/DialogView.h"

#include "engine/Color.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Widget.h"

#include <utility>

namespace talemoot {

DialogView::DialogView() : SceneObject("DialogView") { SetActive(false); }

void DialogView::Prompt(std::string_view message, std::function<void()> callback, bool useVerticalButtons,
                        bool allowBackgroundCancel) {
    if (!instance) {
        ErrorLogger::Log("no dialog to show: " + std::string(message));
        return;
    }
    std::function<void(std::size_t)> onClose;
    if (callback) {
        onClose = [callback = std::move(callback)](std::size_t) { callback(); };
    }
    instance->Show(message, {"OK"}, std::move(onClose), useVerticalButtons, allowBackgroundCancel);
}

void DialogView::Confirm(std::string_view message, std::function<void(std::size_t)> callback) {
    if (!instance) {
        ErrorLogger::Log("no dialog to show: " + std::string(message));
        return;
    }
    instance->Show(message, {"Cancel", "OK"}, std::move(callback), false, false);
}

void DialogView::Show(std::string_view text, std::vector<std::string> labels,
                      std::function<void(std::size_t)> onClose, bool vertical, bool backgroundCancel) {
    message = text;
    buttons = std::move(labels);
    callback = std::move(onClose);
    verticalButtons = vertical;
    backgroundCancels = backgroundCancel;
    showing = true;
    history.push_back(message);
    SetActive(true);
    RefreshView();
}

void DialogView::Press(std::size_t index) {
    if (showing && index < buttons.size()) {
        Close(index);
    }
}

void DialogView::CancelOnBackground() {
    if (showing && backgroundCancels) {
        Close(0);
    }
}

void DialogView::Close(std::size_t index) {
    showing = false;
    SetActive(false);
    RefreshView();
    // Taken out first: the callback may open the next dialog.
    if (auto onClose = std::exchange(callback, nullptr)) {
        onClose(index);
    }
}

ui::Widget& DialogView::AttachView(ui::Widget& host) {
    if (view != nullptr) {
        return *view;
    }
    auto& background = host.AddChild<ui::Image>("Dialog");
    background.color = engine::Color{0, 0, 0, 0.5f};
    view = &background;

    auto& panel = background.AddChild<ui::Image>("Panel");
    panel.color = engine::Color{0.96f, 0.94f, 0.9f, 1};
    panel.placement = {{0.5f, 0.35f}, {0.5f, 0.35f}, {-160, 0}, {160, 0}};
    panel.fitter.verticalFit = ui::FitMode::preferredSize;
    auto& column = panel.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {20, 20, 20, 20};
    column.spacing = 16;
    column.childForceExpandWidth = true;

    messageLabel = &panel.AddChild<ui::Label>("Message");
    messageLabel->fontSize = 16;
    messageLabel->alignment = ui::Alignment::middleCenter;

    buttonRow = &panel.AddChild("Buttons");
    RefreshView();
    return background;
}

void DialogView::RefreshView() {
    if (view == nullptr) {
        return;
    }
    view->SetActive(showing);
    messageLabel->SetText(message);
    if (verticalButtons) {
        auto& stack = buttonRow->SetLayoutGroup<ui::VerticalLayoutGroup>();
        stack.spacing = 8;
        stack.childForceExpandWidth = true;
    } else {
        auto& row = buttonRow->SetLayoutGroup<ui::HorizontalLayoutGroup>();
        row.spacing = 12;
        row.childForceExpandWidth = true;
    }
    while (buttonWidgets.size() < buttons.size()) {
        const std::size_t index = buttonWidgets.size();
        auto& button = buttonRow->AddChild<ui::Button>("Button" + std::to_string(index));
        button.sizeHints.minHeight = 44;
        button.GetLabel().fontSize = 16;
        button.GetLabel().alignment = ui::Alignment::middleCenter;
        button.onClick.Add([this, index] { Press(index); });
        buttonWidgets.push_back(&button);
    }
    for (std::size_t index = 0; index < buttonWidgets.size(); ++index) {
        const bool used = index < buttons.size();
        buttonWidgets[index]->SetActive(used);
        buttonWidgets[index]->GetLabel().SetText(used ? buttons[index] : std::string{});
    }
}

} // namespace talemoot
