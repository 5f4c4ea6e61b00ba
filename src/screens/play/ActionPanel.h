#pragma once

#include "engine/ObjectHandle.h"
#include "screens/common/ScreenView.h"

namespace talemoot {

class Entity;

// The small panel of buttons that pops up over an entity the user tapped on the board. Starts
// hidden.
class ActionPanel : public ScreenView {
public:
    ActionPanel();

    // Shows the panel for the tapped entity.
    void Display(Entity& entity);
    void Hide();
    // The entity the panel is shown for, or none.
    Entity* Shown() const;

protected:
    void BuildView(ui::Widget& root) override;

private:
    engine::ObjectHandle<Entity> shown;
};

} // namespace talemoot
