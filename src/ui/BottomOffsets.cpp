/*
 * Converts heights counted up from the bottom into downward coordinates.
 */
#include "ui/BottomOffsets.h"

#include "ui/Canvas.h"

namespace talemoot::ui {

void PlaceTopAbove(Placement& placement, float offset) {
    // Anchor 1 is the parent's bottom; offset 30 becomes -30, above it.
    placement.anchorMin.y = 1;
    placement.offsetMin.y = -offset;
}

void PlaceBottomAbove(Placement& placement, float offset) {
    placement.anchorMax.y = 1;
    placement.offsetMax.y = -offset;
}

float OffsetAboveBottom(const Canvas& canvas, float y) {
    return canvas.Size().y - y;
}

} // namespace talemoot::ui
