#pragma once

namespace talemoot {

namespace ui {
class Button;
class Widget;
} // namespace ui

// The GM's vision toggle over the board, "VisionToggle": shown to a user in GM mode or on a map
// whose vision setting is not player's own, never while the toggle is forced nor on a world map;
// its colour says whether the toggle is on. A tap toggles it.
class VisionToggleButton {
public:
    // Builds the button under the parent and follows the lighting manager's refreshes.
    void Attach(ui::Widget& parent);
    void Refresh();
    void Click();

    ui::Button* button = nullptr;
};

} // namespace talemoot
