#pragma once

#include "engine/Color.h"
#include "engine/Vector.h"
#include "util/CallbackList.h"

namespace talemoot {

class LightingManager;
namespace ui {
class Button;
class Widget;
} // namespace ui

// The GM's vision toggle under the menu button, "VisionToggle": shown to a user in GM mode or on a
// map whose vision setting is not player's own, never while the toggle is forced nor on a world
// map; its colour says whether the toggle is on. A tap toggles it. While the menu button's bubble
// shows, it stands 5 units below the bubble's text.
class VisionToggleButton {
public:
    VisionToggleButton() = default;
    ~VisionToggleButton();
    VisionToggleButton(const VisionToggleButton&) = delete;
    VisionToggleButton& operator=(const VisionToggleButton&) = delete;

    // Builds the button under the parent's top right corner between the offsets and follows the
    // lighting manager's refreshes.
    void Attach(ui::Widget& parent, engine::Vector2 offsetMin, engine::Vector2 offsetMax);
    void Refresh();
    // Only the vertical position moves: under the bubble while it shows, else where it first stood.
    void Align();
    void Click();

    ui::Button* button = nullptr;
    engine::Color selectedColor{0.62f, 0.85f, 0.66f, 1};
    engine::Color unselectedColor{0.85f, 0.89f, 0.95f, 1};
    // The first top offset measured; 0 until then.
    float originalHeight = 0;

private:
    void StopFollowing();

    LightingManager* followed = nullptr;
    CallbackList<>::Token followToken = 0;
    CallbackList<>::Token buttonGoneToken = 0;
};

} // namespace talemoot
