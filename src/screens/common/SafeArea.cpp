#include "screens/common/SafeArea.h"

#include "ui/Canvas.h"

namespace talemoot {

SafeArea::SafeArea(ui::Widget& placed)
    : SceneObject("SafeArea")
    , area(placed) {}

void SafeArea::Start() {
    if (const ui::Canvas* canvas = ui::CanvasOf(area)) {
        // The canvas gives the margins in canvas units already.
        const ui::Insets margins = canvas->SafeArea();
        area.placement = {{0, 0}, {1, 1}, {margins.left, margins.top}, {-margins.right, -margins.bottom}};
    }
}

} // namespace talemoot
