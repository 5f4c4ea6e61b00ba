#pragma once

#include "engine/Color.h"
#include "ui/Widget.h"

#include <string>

namespace talemoot::ui {

// A sprite by name, tinted by a colour; without a sprite a plain block of the colour.
class Image : public Widget {
public:
    std::string sprite;
    engine::Color color = engine::Color::White();
};

} // namespace talemoot::ui
