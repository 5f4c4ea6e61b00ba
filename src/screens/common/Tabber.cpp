/*
 * On a Tab press, finds the focused field in the canvas's list of input fields and focuses its
 * neighbour; the list's order is the tab order.
 */
#include "screens/common/Tabber.h"

#include "ui/Canvas.h"
#include "ui/TextField.h"

#include <algorithm>

namespace talemoot {

Tabber::Tabber(ui::Canvas& keyCanvas)
    : SceneObject("Tabber")
    , canvas(keyCanvas) {}

void Tabber::Update() {
    if (!canvas.keyInput.GetKeyDown(ui::Key::tab)) {
        return;
    }
    const std::vector<ui::TextField*> fields = canvas.InputFields();
    const auto focused =
        std::ranges::find_if(fields, [](const ui::TextField* field) { return field->IsFocused(); });
    // Without a focused field there is no place to start from, so Tab does nothing.
    if (focused == fields.end()) {
        return;
    }
    const bool back = canvas.keyInput.GetKey(ui::Key::shift);
    if (back && focused != fields.begin()) {
        (*std::prev(focused))->Focus();
    } else if (!back && std::next(focused) != fields.end()) {
        (*std::next(focused))->Focus();
    }
}

} // namespace talemoot
