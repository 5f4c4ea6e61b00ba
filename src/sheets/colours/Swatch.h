#pragma once

#include "engine/Color.h"

namespace talemoot {

namespace ui {
class Image;
class Widget;
} // namespace ui

// A patch of one colour in the chooser's grid; a tap gives the chooser that colour.
class Swatch {
public:
    // Under parent, as "Swatch".
    explicit Swatch(ui::Widget& parent);

    void Initialize(engine::Color value);
    void Click() const;

    ui::Image* image = nullptr;
    engine::Color color;
};

} // namespace talemoot
