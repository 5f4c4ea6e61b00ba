#pragma once

#include "engine/Vector.h"

#include <vector>

namespace talemoot {

namespace ui {
class Widget;
}
class GenericEntity;

// Orbit and zoom of the preview camera over a preview area: one finger orbits the point the camera
// looks at, two fingers pinch to zoom, the wheel zooms. The preview camera draws while any preview
// area's scroller is enabled.
class PreviewScroller {
public:
    // The area's drags and scrolls steer the preview camera.
    explicit PreviewScroller(ui::Widget& area);
    ~PreviewScroller();
    PreviewScroller(const PreviewScroller&) = delete;
    PreviewScroller& operator=(const PreviewScroller&) = delete;

    // The preview camera back at its start, looking at the model's vertical centre, zoomed to it.
    void FocusOn(const GenericEntity& entity);
    void SetEnabled(bool on);
    bool Enabled() const { return enabled; }

    void BeginDrag();
    // The touches on the area now and how far the drag moved since the last step.
    void Drag(const std::vector<engine::Vector2>& touches, engine::Vector2 delta);
    void Scroll(float amount);

    float lastTouchDistance = -1;
    engine::Vector3 point{0, 0, 0};
    static inline int usingCamera = 0;

private:
    bool enabled = false;
    engine::Vector2 lastPointer{0, 0};
};

} // namespace talemoot
