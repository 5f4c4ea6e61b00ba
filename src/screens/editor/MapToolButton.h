#pragma once

#include "engine/Color.h"

#include <vector>

namespace talemoot {

namespace ui {
class Button;
}

// One tool control of the map editor; exactly one of them looks selected.
class MapToolButton {
public:
    explicit MapToolButton(ui::Button& shown);
    ~MapToolButton();
    MapToolButton(const MapToolButton&) = delete;
    MapToolButton& operator=(const MapToolButton&) = delete;

    // Paints this button selected and every other one unselected.
    void Select();
    void Unselect();
    bool Selected() const;

    static inline std::vector<MapToolButton*> all;

    ui::Button& background;
    engine::Color selectedColor{0.55f, 0.75f, 0.95f, 1};
    engine::Color unselectedColor{0.85f, 0.87f, 0.9f, 1};
};

// The undo or redo control: it only looks disabled, and stays usable.
class MapNonToolButton {
public:
    explicit MapNonToolButton(ui::Button& shown)
        : background(shown) {}

    void SetEnabled(bool enabled);
    bool LooksEnabled() const { return enabled; }

    ui::Button& background;
    engine::Color enabledBGColor{0.85f, 0.87f, 0.9f, 1};
    engine::Color disabledBGColor{0.93f, 0.94f, 0.95f, 1};
    engine::Color enabledFGColor{0.1f, 0.12f, 0.15f, 1};
    engine::Color disabledFGColor{0.65f, 0.67f, 0.7f, 1};

private:
    bool enabled = true;
};

} // namespace talemoot
