#include "screens/common/DialogView.h"

#include "sync/ErrorLogger.h"

#include <utility>

namespace talemoot {

DialogView::DialogView() : SceneObject("DialogView") { SetActive(false); }

void DialogView::Prompt(std::string_view message, std::function<void()> callback, bool useVerticalButtons,
                        bool allowBackgroundCancel) {
    if (!instance) {
        ErrorLogger::Log("no dialog to show: " + std::string(message));
        return;
    }
    instance->Show(message, std::move(callback), useVerticalButtons, allowBackgroundCancel);
}

void DialogView::Show(std::string_view text, std::function<void()> onClose, bool vertical, bool backgroundCancel) {
    message = text;
    buttons = {"OK"};
    callback = std::move(onClose);
    verticalButtons = vertical;
    backgroundCancels = backgroundCancel;
    showing = true;
    history.push_back(message);
    SetActive(true);
}

void DialogView::Press(std::size_t index) {
    if (showing && index < buttons.size()) {
        Close();
    }
}

void DialogView::CancelOnBackground() {
    if (showing && backgroundCancels) {
        Close();
    }
}

void DialogView::Close() {
    showing = false;
    SetActive(false);
    // Taken out first: the callback may open the next dialog.
    if (auto onClose = std::exchange(callback, nullptr)) {
        onClose();
    }
}

} // namespace talemoot
