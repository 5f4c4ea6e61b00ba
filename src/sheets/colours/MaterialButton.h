#pragma once

#include "engine/Material.h"

namespace talemoot {

namespace ui {
class Image;
class Label;
class Widget;
} // namespace ui

// One featured texture of the chooser: its preview in an outline that is on while the selected
// material wears it, and its name. A tap puts it on the selected material.
class MaterialButton {
public:
    // Under parent, as "Texture".
    explicit MaterialButton(ui::Widget& parent);

    void Initialize(engine::MaterialRef texture);
    void Refresh();
    void Click();

    ui::Image* outline = nullptr;
    ui::Image* preview = nullptr;
    ui::Label* nameText = nullptr;
    engine::MaterialRef material;
};

} // namespace talemoot
