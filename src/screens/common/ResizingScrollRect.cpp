/*
 * Writes the content's height, capped at maxHeight, as the view's preferred height.
 */
#include "screens/common/ResizingScrollRect.h"

#include "ui/ScrollView.h"

#include <algorithm>

namespace talemoot {

ResizingScrollRect::ResizingScrollRect(ui::ScrollView& grown, int32_t most)
    : SceneObject("ResizingScrollRect")
    , maxHeight(most)
    , view(grown) {}

void ResizingScrollRect::Update() {
    const float height = std::min(view.Content().GetRect().height, static_cast<float>(maxHeight));
    // oldHeight starts at -1, so even a first height of 0 is written.
    if (height != oldHeight) {
        oldHeight = height;
        view.sizeHints.preferredHeight = height;
    }
}

} // namespace talemoot
