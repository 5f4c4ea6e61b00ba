#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class Button;
class Label;
class Widget;
} // namespace ui

// The single modal dialog: a message and its buttons. A new prompt replaces
// one still showing; the replaced prompt's callback does not run.
class DialogView : public engine::SceneObject, public engine::Singleton<DialogView> {
public:
    DialogView();

    // Shows message with one "OK" button; callback (may be empty) runs when the dialog closes.
    // Without a dialog in the scene the message is reported instead, so it is never lost.
    static void Prompt(std::string_view message, std::function<void()> callback = {},
                       bool useVerticalButtons = false, bool allowBackgroundCancel = false);

    // Shows message with "Cancel" (index 0) and "OK" (index 1); callback (may be empty) gets the
    // index of the button that closed the dialog.
    static void Confirm(std::string_view message, std::function<void(std::size_t)> callback);

    // Builds the dialog's widgets under host ("Dialog": a dimmed background, then "Panel" with the
    // "Message" label and the "Buttons" row, "Button0", "Button1", ...) and keeps them showing what
    // the dialog shows. Once only; the host outlives the dialog.
    ui::Widget& AttachView(ui::Widget& host);

    // The user pressed the button at index (or cancelled on the background when allowed).
    void Press(std::size_t index);
    void CancelOnBackground();

    bool IsShowing() const { return showing; }
    const std::string& Message() const { return message; }
    const std::vector<std::string>& Buttons() const { return buttons; }
    bool VerticalButtons() const { return verticalButtons; }
    // Every message shown, oldest first.
    const std::vector<std::string>& History() const { return history; }

private:
    void Show(std::string_view text, std::vector<std::string> labels, std::function<void(std::size_t)> onClose,
              bool vertical, bool backgroundCancel);
    void Close(std::size_t index);
    void RefreshView();

    bool showing = false;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(std::size_t)> callback;
    bool verticalButtons = false;
    bool backgroundCancels = false;
    std::vector<std::string> history;

    ui::Widget* view = nullptr;
    ui::Widget* buttonRow = nullptr;
    ui::Label* messageLabel = nullptr;
    // Reused from one prompt to the next, so a callback that opens the next dialog never removes the
    // button it was called from.
    std::vector<ui::Button*> buttonWidgets;
};

} // namespace talemoot
