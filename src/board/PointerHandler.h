#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

namespace talemoot {

class PointerInteractable;

// The one receiver of what the board's pointer targets make of their events: selection,
// panning, zooming and turning the camera. Each entry point does nothing yet.
class PointerHandler : public engine::SceneObject, public engine::Singleton<PointerHandler> {
public:
    PointerHandler()
        : SceneObject("PointerHandler") {}

    virtual void Click(PointerInteractable&) {}
    virtual void DoubleClick(PointerInteractable&) {}
    virtual void DragBegin(PointerInteractable&) {}
    virtual void Drag() {}
    virtual void DragEnd() {}
    // A two-finger pan, on every two-finger event.
    virtual void PinchDrag() {}
    // Above 1 when the fingers moved together.
    virtual void Pinch(float) {}
    // Degrees, -90 to 90.
    virtual void PinchRotate(float) {}
    virtual void ThreeDrag(engine::Vector2) {}
    virtual void Scroll(float) {}
};

} // namespace talemoot
