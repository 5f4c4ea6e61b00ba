#pragma once

namespace talemoot {

// The play layer over the board: hidden while a full-screen board tool (the lighting editor, the
// map generator's preview) is open. Board code reads the flag as ScreensHidden::hidden.
class UI {
public:
    static bool Hidden();
    // Hides the bottom panel, the turn status, the menu button, the GM's map bar and the action
    // panel, and gives the main camera the whole screen.
    static void HideUI();
    // Shows them again; the camera's viewport comes back with the bottom panel's resize.
    static void ShowUI();
};

} // namespace talemoot
