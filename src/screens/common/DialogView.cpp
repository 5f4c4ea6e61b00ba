/*
 * Keeps the state of one modal dialog and mirrors it into widgets. The static helpers reduce their
 * callbacks to one that takes a button index and the field's text, then reach Open through Show,
 * which overwrites the previous dialog's state in place. Button presses, keys and background taps
 * lead to Close, which hides the dialog before it runs the callback. RefreshView copies the state
 * to the widgets and does nothing until AttachView has built them, so a dialog can be opened and
 * answered without a view.
 */
#include "screens/common/DialogView.h"

#include "engine/Color.h"
#include "engine/Scene.h"
#include "screens/common/Controls.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/KeyInput.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Widget.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {

namespace {

// The message's scroll view: as tall as the message, up to half the screen; a longer message scrolls.
class MessageScroll : public ui::ScrollView {
protected:
    float ContentHeight(float width) const override {
        const float wanted = Content().PreferredHeight(width);
        const ui::Canvas* canvas = ui::CanvasOf(*this);
        // On a canvas 800 high, a message that wants 300 gets 300 and one that wants 700 gets 400.
        // Without a canvas there is no cap.
        return canvas != nullptr ? std::min(wanted, canvas->Size().y / 2) : wanted;
    }
};

// Runs action when the dialog closed by its first button, otherwise; either may be empty.
DialogView::Callback FirstButtonOrElse(std::function<void(const std::string&)> first,
                                       std::function<void()> otherwise) {
    // An empty result lets Close skip the call; a lambda around two empty functions would still
    // count as a callback.
    if (!first && !otherwise) {
        return {};
    }
    return [first = std::move(first), otherwise = std::move(otherwise)](int index, const std::string& text) {
        // Index 0 is the first label given to Show, so callers must list the confirming button
        // first. Both 1 ("Cancel") and -1 (background) take the other branch.
        if (index == 0) {
            if (first) {
                first(text);
            }
        } else if (otherwise) {
            otherwise();
        }
    };
}

} // namespace

DialogView::DialogView()
    : SceneObject("DialogView") {
    SetActive(false);
}

DialogView* DialogView::Instance() {
    // A failed lookup is logged, not thrown; Show tests the result for null and then drops the
    // dialog along with its callback.
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no DialogView found");
    }
    return instance;
}

void DialogView::Prompt(std::string_view message, std::function<void()> callback, DialogOptions options) {
    Callback onClose;
    // Wrapped only when set: calling an empty std::function from inside the lambda would throw.
    if (callback) {
        onClose = [callback = std::move(callback)](int, const std::string&) {
            callback();
        };
    }
    Show(message, {"OK"}, std::move(onClose),
         {.useVerticalButtons = options.useVerticalButtons,
          .allowBackgroundCancel = options.allowBackgroundCancel});
}

void DialogView::Confirm(std::string_view message, std::function<void()> confirmCallback,
                         std::function<void()> cancelCallback, DialogOptions options) {
    // Adapts the callback to the signature that FirstButtonOrElse shares with PromptForString,
    // dropping the field's text.
    std::function<void(const std::string&)> onConfirm;
    if (confirmCallback) {
        onConfirm = [confirmCallback = std::move(confirmCallback)](const std::string&) {
            confirmCallback();
        };
    }
    Show(message, {"Confirm", "Cancel"}, FirstButtonOrElse(std::move(onConfirm), std::move(cancelCallback)),
         {.useVerticalButtons = options.useVerticalButtons,
          .allowBackgroundCancel = options.allowBackgroundCancel});
}

void DialogView::PromptForString(std::string_view message,
                                 std::function<void(const std::string&)> confirmCallback,
                                 std::function<void()> cancelCallback,
                                 std::optional<std::string_view> defaultInputVal,
                                 bool allowBackgroundCancel) {
    Show(message, {"Confirm", "Cancel"},
         FirstButtonOrElse(std::move(confirmCallback), std::move(cancelCallback)),
         {.defaultInputVal = defaultInputVal,
          .showInputField = true,
          .allowBackgroundCancel = allowBackgroundCancel});
}

void DialogView::Show(std::string_view message, std::vector<std::string> buttonsCopy, Callback callback,
                      ShowOptions options) {
    if (DialogView* dialog = Instance()) {
        dialog->Open(message, std::move(buttonsCopy), std::move(callback), options);
    }
}

// Sets every option anew, so none carries over from the previous dialog, and refreshes the view
// last, once the state is complete.
void DialogView::Open(std::string_view text, std::vector<std::string> labels, Callback onClose,
                      const ShowOptions& options) {
    callback = std::move(onClose);
    backgroundCancels = options.allowBackgroundCancel;
    message = StringExtensions::TruncateGeneral(text);
    buttons = std::move(labels);
    verticalButtons = options.useVerticalButtons;
    // The option is only a view of the caller's text; this copy lets that text end with the call
    // to Show.
    inputText = options.defaultInputVal.value_or(std::string_view{});
    inputShown = options.showInputField;
    showing = true;
    // A fresh number per dialog makes CloseUnanswered miss a replaced one: with opened at 5, a
    // call naming 4 does nothing.
    ++opened;
    history.push_back(message);
    SetActive(true);
    RefreshView();
}

std::string DialogView::InputText() const {
    // Once the view exists, the field holds what the user typed; inputText keeps the text set on
    // opening.
    return inputField != nullptr ? inputField->Text() : inputText;
}

void DialogView::Press(std::size_t index) {
    if (showing && index < buttons.size()) {
        Close(static_cast<int>(index));
    }
}

void DialogView::CancelOnBackground() {
    if (showing && backgroundCancels) {
        Close(-1);
    }
}

void DialogView::CloseUnanswered(std::uint64_t dialog) {
    if (showing && dialog == opened) {
        callback = nullptr;
        Hide();
    }
}

bool DialogView::KeyDown(ui::Key key) {
    if (!showing) {
        return false;
    }
    switch (key) {
    case ui::Key::returnKey:
        // With two or more buttons Return picks none of them; the user has to press one.
        if (buttons.size() == 1) {
            Press(0);
        }
        return true;
    case ui::Key::escape:
        if (!backgroundCancels) {
            return false;
        }
        CancelOnBackground();
        return true;
    case ui::Key::tab:
    case ui::Key::shift:
        break;
    }
    return false;
}

void DialogView::Close(int index) {
    // A copy, because the callback may open another dialog, which overwrites the field while text
    // is still in use.
    const std::string text = InputText();
    Hide();
    // Taken out first: the callback may open the next dialog.
    if (auto onClose = std::exchange(callback, nullptr)) {
        onClose(index, text);
    }
}

// Leaves the message, labels and input in place, so they can still be read after closing.
void DialogView::Hide() {
    showing = false;
    SetActive(false);
    RefreshView();
}

ui::Widget& DialogView::AttachView(ui::Widget& host) {
    if (view != nullptr) {
        return *view;
    }
    auto& background = host.AddChild<ui::Image>("Dialog");
    background.color = engine::Color{0, 0, 0, 0.5f};
    // Modal: what lies under the dialog takes no input, and a tap beside the panel may close it.
    background.blocksInput = true;
    background.clickable = true;
    background.onClick.Add([this] { CancelOnBackground(); });
    background.onKeyDown = [this](ui::Key key) {
        return KeyDown(key);
    };
    view = &background;

    auto& panel = background.AddChild<ui::Image>("Panel");
    panel.color = engine::Color{0.96f, 0.94f, 0.9f, 1};
    // Both anchors are the same point and the offsets run from -160 to 160, so the panel is 320
    // wide; the fitter sets its height.
    panel.placement = {{0.5f, 0.35f}, {0.5f, 0.35f}, {-160, 0}, {160, 0}};
    panel.fitter.verticalFit = ui::FitMode::preferredSize;
    auto& column = panel.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {20, 20, 20, 20};
    column.spacing = 16;
    column.childForceExpandWidth = true;

    messageScroll = &panel.AddChild<MessageScroll>("MessageScroll");
    messageScroll->Content().SetLayoutGroup<ui::VerticalLayoutGroup>().childForceExpandWidth = true;
    messageLabel = &messageScroll->Content().AddChild<ui::Label>("Message");
    messageLabel->fontSize = 16;
    messageLabel->alignment = ui::Alignment::middleCenter;
    // Messages mark their headings and names with <b> and <i>.
    messageLabel->richText = true;

    inputField = &panel.AddChild<ui::TextField>("Input");
    inputField->fontSize = 16;
    inputField->sizeHints.minHeight = 36;
    // InputText reads the field as soon as it exists. Seeding it here keeps that result unchanged
    // while the dialog is hidden, when RefreshView leaves the field alone.
    inputField->SetText(inputText);

    buttonRow = &panel.AddChild("Buttons");
    // Catches up with a dialog opened before the view was built.
    RefreshView();
    return background;
}

void DialogView::RefreshView() {
    if (view == nullptr) {
        return;
    }
    view->SetActive(showing);
    messageLabel->SetText(message);
    // Only a showing dialog resets the field and scrolls to the top; hiding keeps the typed text.
    if (showing) {
        inputField->SetText(inputText);
        messageScroll->SetVerticalPosition(0);
    }
    inputField->SetActive(inputShown);
    if (verticalButtons) {
        auto& stack = buttonRow->SetLayoutGroup<ui::VerticalLayoutGroup>();
        stack.spacing = 8;
        stack.childForceExpandWidth = true;
    } else {
        auto& row = buttonRow->SetLayoutGroup<ui::HorizontalLayoutGroup>();
        row.spacing = 12;
        row.childForceExpandWidth = true;
    }
    // The pool only grows, and each handler keeps its own index. After a dialog with 3 labels and
    // then one with 1, it holds 3 widgets, of which Button1 and Button2 are inactive.
    while (buttonWidgets.size() < buttons.size()) {
        const std::size_t index = buttonWidgets.size();
        auto& button = Controls::AddButton(*buttonRow, "Button" + std::to_string(index), {},
                                           [this, index] { Press(index); });
        buttonWidgets.push_back(&button);
    }
    for (std::size_t index = 0; index < buttonWidgets.size(); ++index) {
        const bool used = index < buttons.size();
        buttonWidgets[index]->SetActive(used);
        buttonWidgets[index]->GetLabel().SetText(used ? buttons[index] : std::string{});
    }
}

} // namespace talemoot
