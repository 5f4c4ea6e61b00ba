#pragma once

namespace talemoot {

namespace ui {
class Button;
class Widget;
} // namespace ui

// The movement tool's squeeze toggle over the board, "SqueezeButton": shown while the tool moves a
// creature larger than medium, labelled as the tool says. A tap flips the tool's toggle.
class SqueezeButton {
public:
    // Builds the button under the parent and follows the movement tool.
    void Attach(ui::Widget& parent);
    void Refresh();
    void Click();

    ui::Button* button = nullptr;
};

} // namespace talemoot
