#pragma once

#include "screens/common/ScreenView.h"

#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Label;
}

class Entity;

// A text bubble that follows one entity on the screen, for hints such as "I can memorize more
// spells!". Hidden at start, and again once its entity is gone or inactive.
//
// Widgets: "GenericPlayPrompt/Bubble/Message". Attach it to the canvas: the bubble is placed in
// canvas coordinates, its bottom centre 80 units above the entity's point in the main camera,
// whose viewport is in canvas units.
class GenericPlayPrompt : public ScreenView {
public:
    GenericPlayPrompt();

    // Without a target it only writes a warning and hides.
    void Show(std::string_view message, Entity* target);
    void Hide();

protected:
    void BuildView(ui::Widget& root) override;
    // Follows the target, or hides once it is gone.
    void Update() override;

private:
    bool TargetGone() const;
    void PlaceOverTarget();

    std::string text;
    Entity* target = nullptr;
    ui::Label* messageText = nullptr;
};

} // namespace talemoot
