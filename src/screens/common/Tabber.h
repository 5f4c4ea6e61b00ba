#pragma once

#include "engine/SceneObject.h"

namespace talemoot {

namespace ui {
class Canvas;
}

// Tab moves the focus to the next text field that takes input, Shift+Tab to the previous one; at
// either end the focus stays where it is.
class Tabber : public engine::SceneObject {
public:
    explicit Tabber(ui::Canvas& canvas);

protected:
    void Update() override;

private:
    ui::Canvas& canvas;
};

} // namespace talemoot
