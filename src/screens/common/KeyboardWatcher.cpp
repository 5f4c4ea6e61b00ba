/*
 * Polls the keyboard's height each frame and acts only when it differs from the last one seen. On
 * closing, the swallowed tap is repeated first, then the listeners hear the new height.
 */
#include "screens/common/KeyboardWatcher.h"

#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "screens/common/KeyboardClickable.h"
#include "ui/Canvas.h"
#include "util/NumberText.h"

namespace talemoot {

KeyboardWatcher::KeyboardWatcher(const ui::Canvas& watched)
    : SceneObject("KeyboardWatcher")
    , canvas(watched) {}

float KeyboardWatcher::Height(const ui::Canvas& canvas) {
    return canvas.KeyboardHeight() * canvas.ScaleFactor();
}

void KeyboardWatcher::Update() {
    const float height = Height(canvas) / canvas.ScaleFactor();
    if (height == lastKeyboardHeight) {
        return;
    }
    // The last height starts at 0 and an equal height has returned above, so a zero here means the
    // keyboard was open until now.
    if (height == 0) {
        // A tap that closed the keyboard may never have reached what it was on.
        const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
        GetScene().GetLog().Log(
            "pointer after keyboard disappeared: (" + NumberText::Format(pointer.position.x) + ", " +
            NumberText::Format(pointer.position.y) + ") " + (pointer.primaryDown ? "True" : "False"));
        KeyboardClickable::KeyboardClosed(canvas);
    }
    onHeightChanged.Run(height);
    // Stored last, so code run by the click or the listeners still reads the old height from
    // LastKeyboardHeight.
    lastKeyboardHeight = height;
}

} // namespace talemoot
