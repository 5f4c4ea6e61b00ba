#pragma once

namespace talemoot {

class Entity;

// What the pointer handler asks of the screens around the board: the action panel, the action
// bar, the GM's entity palette and the open container window. The screens install theirs while
// they live; without it (the board alone) nothing is shown, no bar is up and no container open.
class PointerScreens {
public:
    virtual ~PointerScreens() = default;

    // The action panel for a tapped entity.
    virtual void DisplayActionPanel(Entity& entity) = 0;
    // A modal tool's action bar is up.
    virtual bool ActionBarShown() const = 0;
    // The palette shows the picked model's name, or none.
    virtual void PaletteSelect(Entity& model) = 0;
    virtual void PaletteUnselect() = 0;
    // The container the container window shows, or none.
    virtual Entity* OpenContainer() const = 0;

    static inline PointerScreens* installed = nullptr;
};

} // namespace talemoot
