#pragma once

#include "engine/Rect.h"

namespace talemoot::ui {

// A rectangle in canvas units: x, y is the top-left corner and y grows downwards, as on the screen.
using Rect = engine::Rect;

// Margins on the four sides of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(const Insets&, const Insets&) = default;
};

// Where content sits in the room it is given.
enum class Alignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

// The share of the free room left of the content: 0, 0.5 or 1.
float HorizontalFraction(Alignment alignment);
// The share of the free room above the content: 0, 0.5 or 1.
float VerticalFraction(Alignment alignment);

} // namespace talemoot::ui
