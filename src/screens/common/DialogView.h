#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The single modal dialog: a message and its buttons. A new prompt replaces
// one still showing; the replaced prompt's callback does not run.
class DialogView : public engine::SceneObject, public engine::Singleton<DialogView> {
public:
    DialogView();

    // Shows message with one "OK" button; callback (may be empty) runs when the dialog closes.
    // Without a dialog in the scene the message is reported instead, so it is never lost.
    static void Prompt(std::string_view message, std::function<void()> callback = {},
                       bool useVerticalButtons = false, bool allowBackgroundCancel = false);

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
    void Show(std::string_view text, std::function<void()> onClose, bool vertical, bool backgroundCancel);
    void Close();

    bool showing = false;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void()> callback;
    bool verticalButtons = false;
    bool backgroundCancels = false;
    std::vector<std::string> history;
};

} // namespace talemoot
