#pragma once

#include "ui/Widget.h"

namespace talemoot::ui {

class Canvas;

// Offsets counted upward from the bottom of the canvas, in canvas units, the way the bottom sheet
// and what follows it measure heights; placements count downward from the top. These are the one
// place that turns the one into the other.

// The widget's top edge at offset above its parent's bottom edge.
void PlaceTopAbove(Placement& placement, float offset);
// The widget's bottom edge at offset above its parent's bottom edge.
void PlaceBottomAbove(Placement& placement, float offset);
// How far above the canvas's bottom edge a point at canvas y lies.
float OffsetAboveBottom(const Canvas& canvas, float y);

} // namespace talemoot::ui
