#pragma once

#include "engine/SceneObject.h"

#include <cstdint>

namespace talemoot {

namespace ui {
class ScrollView;
}

// A scroll view that grows with its content up to maxHeight and scrolls beyond it: each frame its
// preferred height follows the content's.
class ResizingScrollRect : public engine::SceneObject {
public:
    ResizingScrollRect(ui::ScrollView& view, int32_t maxHeight);

    int32_t maxHeight;

protected:
    void Update() override;

private:
    ui::ScrollView& view;
    float oldHeight = -1;
};

} // namespace talemoot
