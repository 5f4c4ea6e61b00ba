#pragma once

#include "engine/PointerDispatcher.h"
#include "engine/PointerEvent.h"
#include "engine/SceneObject.h"
#include "util/DateTimeExtensions.h"

namespace talemoot {

// A scene object that takes pointer events and hands them, read as taps, double taps, drags,
// pinches and scrolls, to the pointer handler.
class PointerInteractable : public engine::SceneObject, public engine::PointerTarget {
public:
    using SceneObject::SceneObject;
    ~PointerInteractable() override = 0;

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnScroll(const engine::PointerEvent& event) override;

    static constexpr float doubleClickTime = 0.33f;
    // Shared by every pointer target: the previous two-finger event's touch distance and
    // line direction, -1 when there was none.
    static inline float lastPinchDistance = -1;
    static inline float lastTouchSlope = -1;

private:
    void TwoFingerDrag(engine::Vector2 p0, engine::Vector2 p1);

    // The first tap is never a double tap.
    DateTimeExtensions::LocalTime lastClickAt = DateTimeExtensions::LocalTime::min();
};

} // namespace talemoot
