#pragma once

#include "engine/SceneObject.h"

namespace talemoot {

namespace ui {
class Widget;
}

// Keeps a widget of the canvas within the screen's safe area, placed once when it starts.
class SafeArea : public engine::SceneObject {
public:
    explicit SafeArea(ui::Widget& area);

protected:
    void Start() override;

private:
    ui::Widget& area;
};

} // namespace talemoot
