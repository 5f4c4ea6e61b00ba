#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ScreenPort.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

namespace ui {
enum class Key;
class Button;
class Label;
class ScrollView;
class TextField;
class Widget;
} // namespace ui

// Choose's layout: a "Cancel" button after the choices only when cancel is set.
struct ChooseOptions {
    bool useVerticalButtons = false;
    bool cancel = false;
    bool allowBackgroundCancel = false;
};

// Show's input field and layout.
struct ShowOptions {
    std::optional<std::string_view> defaultInputVal = std::nullopt;
    bool useVerticalButtons = false;
    bool showInputField = false;
    bool allowBackgroundCancel = false;
};

// The single modal dialog: a message, its buttons and an optional input field. A new dialog
// replaces one still showing; the replaced dialog's callback never runs. A missing callback is
// skipped; the dialog still closes.
class DialogView : public engine::SceneObject, public engine::Singleton<DialogView> {
public:
    // Gets the index of the button that closed the dialog (-1 for an allowed background tap) and
    // the text of the input field at that moment.
    using Callback = std::function<void(int, const std::string&)>;

    DialogView();

    // The dialog in the scene, hidden or not; reports "no DialogView found" when there is none.
    static DialogView* Instance();

    // One "OK" button; callback runs whenever the dialog closes.
    static void Prompt(std::string_view message, std::function<void()> callback = {},
                       DialogOptions options = {});

    // "Confirm" runs confirmCallback; any other close runs cancelCallback.
    static void Confirm(std::string_view message, std::function<void()> confirmCallback,
                        std::function<void()> cancelCallback = {}, DialogOptions options = {});

    // One button per choice, labelled with its ChoiceText, then "Cancel" when cancel is set. The
    // callback gets the chosen value, or nothing for "Cancel" and a background tap.
    template <typename T>
    static void Choose(std::string_view message, std::vector<T> choices,
                       std::function<void(std::optional<T>)> callback, ChooseOptions options = {});

    // "Confirm" runs confirmCallback with the field's text (empty included); any other close runs
    // cancelCallback.
    static void PromptForString(std::string_view message,
                                std::function<void(const std::string&)> confirmCallback,
                                std::function<void()> cancelCallback = {},
                                std::optional<std::string_view> defaultInputVal = std::nullopt,
                                bool allowBackgroundCancel = false);

    // One button per label, in order. Without a shown field the callback's text is the one Show set:
    // defaultInputVal or the empty text.
    static void Show(std::string_view message, std::vector<std::string> buttonsCopy, Callback callback = {},
                     ShowOptions options = {});

    // Builds the dialog's widgets under host ("Dialog": a dimmed background, then "Panel" with the
    // "MessageScroll" (its "Viewport/Content/Message" label), the "Input" field and the "Buttons" row,
    // "Button0", "Button1", ...) and keeps them showing what the dialog shows. Once only; the host outlives
    // the dialog.
    ui::Widget& AttachView(ui::Widget& host);

    // The user pressed the button at index, or tapped the background (closes only when allowed).
    void Press(std::size_t index);
    void CancelOnBackground();
    // Closes the dialog without running its callback, while the dialog Opened named is still open.
    void CloseUnanswered(std::uint64_t dialog);

    // Counts the dialogs shown: names the open one, or the last one shown.
    std::uint64_t Opened() const { return opened; }

    // A key went down while the dialog shows: Return presses its only button, Escape closes it as a
    // tap on the background does. Gives whether the dialog took the key: Escape when it closed it,
    // and every Return, so that none reaches a form under the dialog.
    bool KeyDown(ui::Key key);

    bool IsShowing() const { return showing; }
    const std::string& Message() const { return message; }
    const std::vector<std::string>& Buttons() const { return buttons; }
    bool VerticalButtons() const { return verticalButtons; }
    bool InputFieldShown() const { return inputShown; }
    std::string InputText() const;
    // Every message shown, oldest first.
    const std::vector<std::string>& History() const { return history; }

private:
    void Open(std::string_view text, std::vector<std::string> labels, Callback onClose,
              const ShowOptions& options);
    void Close(int index);
    void Hide();
    void RefreshView();

    bool showing = false;
    std::uint64_t opened = 0;
    std::string message;
    std::vector<std::string> buttons;
    Callback callback;
    bool verticalButtons = false;
    bool backgroundCancels = false;
    bool inputShown = false;
    std::string inputText;
    std::vector<std::string> history;

    ui::Widget* view = nullptr;
    ui::Widget* buttonRow = nullptr;
    ui::ScrollView* messageScroll = nullptr;
    ui::Label* messageLabel = nullptr;
    ui::TextField* inputField = nullptr;
    // Reused from one dialog to the next, so a callback that opens the next dialog never removes the
    // button it was called from.
    std::vector<ui::Button*> buttonWidgets;
};

// The label of a choice: text as it is; other types give theirs through a ToString found by
// argument-dependent lookup (a player's or an entity's name).
template <typename T> std::string ChoiceText(const T& choice) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(choice));
    } else {
        return ToString(choice);
    }
}

template <typename T>
void DialogView::Choose(std::string_view message, std::vector<T> choices,
                        std::function<void(std::optional<T>)> callback, ChooseOptions options) {
    std::vector<std::string> labels;
    labels.reserve(choices.size() + 1);
    for (const T& choice : choices) {
        labels.push_back(ChoiceText(choice));
    }
    if (options.cancel) {
        labels.emplace_back("Cancel");
    }
    Callback onClose;
    if (callback) {
        onClose = [choices = std::move(choices), callback = std::move(callback)](int index,
                                                                                 const std::string&) {
            if (index >= 0 && static_cast<std::size_t>(index) < choices.size()) {
                callback(choices[static_cast<std::size_t>(index)]);
            } else {
                callback(std::nullopt);
            }
        };
    }
    Show(message, std::move(labels), std::move(onClose),
         {.useVerticalButtons = options.useVerticalButtons,
          .allowBackgroundCancel = options.allowBackgroundCancel});
}

} // namespace talemoot
