/*
 * Sorts pointer events by timing and number of touches and passes them to
 * PointerHandler::instance; while that is null, nothing is forwarded. A drag runs through
 * OnBeginDrag, OnDrag and OnEndDrag, and an event with two touches branches into TwoFingerDrag,
 * which reports changes against the previous such event. That event's distance and slope are
 * static, shared by the targets, whereas the last click time belongs to each object.
 */
#include "rules/PointerInteractable.h"

#include "board/PointerHandler.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "util/Units.h"
#include "util/VectorExtensions.h"

#include <chrono>
#include <cmath>

namespace talemoot {
namespace {

using DateTimeExtensions::LocalTime;

// The wall clock read as the device's local calendar time.
LocalTime LocalNow(const engine::Clock& clock) {
    using namespace std::chrono;
    const engine::UtcTime now = clock.UtcNow();
    const std::tm local = engine::Clock::ToLocal(now);
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    // The remainder is negative for a time before the clock's epoch, so a second is added below:
    // -300 ms becomes 700 ms.
    const auto sinceSecond = now.time_since_epoch() % seconds{1};
    return LocalTime{day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec}} +
           duration_cast<milliseconds>(sinceSecond < milliseconds{0} ? sinceSecond + seconds{1}
                                                                     : sinceSecond);
}

} // namespace

PointerInteractable::~PointerInteractable() = default;

void PointerInteractable::OnPointerClick(const engine::PointerEvent& event) {
    if (event.dragging || !PointerHandler::instance) {
        return;
    }
    const LocalTime now = LocalNow(GetScene().GetClock());
    const auto window = std::chrono::milliseconds{static_cast<int64_t>(doubleClickTime * 1000)};
    // Quick taps on two different objects stay single. With the 330 ms window, taps at 0, 200 and
    // 400 ms give one click and two double clicks, as each tap restarts it.
    if (lastClickAt > now - window) {
        PointerHandler::instance->DoubleClick(*this);
    } else {
        PointerHandler::instance->Click(*this);
    }
    lastClickAt = now;
}

void PointerInteractable::OnBeginDrag(const engine::PointerEvent&) {
    if (PointerHandler::instance) {
        PointerHandler::instance->DragBegin(*this);
    }
    // Without this, the first two-finger event of the new drag would be measured against an older
    // gesture.
    lastTouchSlope = -1;
    lastPinchDistance = -1;
}

void PointerInteractable::OnDrag(const engine::PointerEvent& event) {
    PointerHandler* handler = PointerHandler::instance;
    if (event.touches.size() == 2) {
        TwoFingerDrag(event.touches[0], event.touches[1]);
        return;
    }
    lastTouchSlope = -1;
    lastPinchDistance = -1;
    if (!handler) {
        return;
    }
    if (event.touches.size() == 3) {
        handler->ThreeDrag(event.delta / 3.0f);
    } else {
        handler->Drag();
    }
}

void PointerInteractable::TwoFingerDrag(engine::Vector2 p0, engine::Vector2 p1) {
    PointerHandler* handler = PointerHandler::instance;
    const float distance = std::hypot(p1.x - p0.x, p1.y - p0.y);
    // Touches that coincide give no ratio; the next event compares with its own distance.
    if (handler && lastPinchDistance > 0 && distance > 0) {
        // Fingers spreading from 100 to 200 apart give 0.5; closing from 200 to 100 gives 2.
        handler->Pinch(lastPinchDistance / distance);
    }
    lastPinchDistance = distance;
    if (handler) {
        handler->PinchDrag();
    }
    const float slope = VectorExtensions::Slope(p0, p1);
    if (handler && lastTouchSlope >= 0) {
        handler->PinchRotate(Units::LineAngularDifference(slope, lastTouchSlope));
    }
    lastTouchSlope = slope;
}

void PointerInteractable::OnEndDrag(const engine::PointerEvent&) {
    if (PointerHandler::instance) {
        PointerHandler::instance->DragEnd();
    }
}

void PointerInteractable::OnScroll(const engine::PointerEvent& event) {
    if (PointerHandler::instance) {
        PointerHandler::instance->Scroll(event.scrollDelta);
    }
}

} // namespace talemoot
