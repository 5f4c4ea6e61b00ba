#pragma once

#include "util/CallbackList.h"

namespace talemoot {

class MovementManager;

namespace ui {
class Button;
class Widget;
} // namespace ui

// The movement tool's squeeze toggle over the board, "SqueezeButton": shown while the tool moves a
// creature larger than medium, labelled as the tool says. A tap flips the tool's toggle.
class SqueezeButton {
public:
    SqueezeButton() = default;
    SqueezeButton(const SqueezeButton&) = delete;
    SqueezeButton& operator=(const SqueezeButton&) = delete;
    // Stops following the tool, which may outlive the screen.
    ~SqueezeButton();

    // Builds the button under the parent and follows the movement tool.
    void Attach(ui::Widget& parent);
    void Refresh();
    void Click();

    ui::Button* button = nullptr;

private:
    void StopFollowing();

    MovementManager* followed = nullptr;
    CallbackList<>::Token followToken = 0;
    CallbackList<>::Token buttonGoneToken = 0;
};

} // namespace talemoot
