#pragma once

#include "engine/Color.h"
#include "engine/SceneObject.h"

#include <vector>

namespace talemoot {

namespace ui {
class Label;
}

// Blends a text's colour (and its outline's, when it has one) through a cycle of colours, one full
// cycle every `speed` seconds. Without colours, or with a speed that is not above 0, nothing changes.
class Pulsing : public engine::SceneObject {
public:
    explicit Pulsing(ui::Label& text, engine::Color* outline = nullptr);

    // Moves the cycle on by seconds and paints the colours of the new time.
    void Step(float seconds);

    std::vector<engine::Color> colors;
    std::vector<engine::Color> outlineColors;
    float speed = 1;
    float time = 0;

protected:
    void Update() override;

private:
    ui::Label& text;
    engine::Color* outline;
    bool warned = false;
};

} // namespace talemoot
