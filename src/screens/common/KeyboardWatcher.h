#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/CallbackList.h"

namespace talemoot {

namespace ui {
class Canvas;
}

// Tells of the on-screen keyboard's height, in canvas units, each time it changes.
class KeyboardWatcher : public engine::SceneObject, public engine::Singleton<KeyboardWatcher> {
public:
    explicit KeyboardWatcher(const ui::Canvas& canvas);

    // The keyboard's height in screen pixels, as the platform reports it to the canvas.
    static float Height(const ui::Canvas& canvas);

    CallbackList<float> onHeightChanged;
    float LastKeyboardHeight() const { return lastKeyboardHeight; }

protected:
    void Update() override;

private:
    const ui::Canvas& canvas;
    float lastKeyboardHeight = 0;
};

} // namespace talemoot
