#pragma once

#include "board/PointerScreens.h"
#include "engine/SceneObject.h"

namespace talemoot {

// The screens' side of what the pointer handler asks: the action panel, the action bar, the
// GM's palette and the container window, each looked up in the scene when asked. Installed
// while it lives.
class BoardScreens : public engine::SceneObject, public PointerScreens {
public:
    BoardScreens();
    ~BoardScreens() override;

    void DisplayActionPanel(Entity& entity) override;
    bool ActionBarShown() const override;
    void PaletteSelect(Entity& model) override;
    void PaletteUnselect() override;
    Entity* OpenContainer() const override;
};

} // namespace talemoot
