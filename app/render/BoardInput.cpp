/*
 * Gathers mouse, touch and wheel events into the pointer snapshot that the engine reads. Position
 * and button state are updated in place, while movement and scroll add up until FrameDone. States
 * that a frame must not miss, such as a press and release between two frames, are copied into the
 * snapshot's pending list in order. Handlers note whether the pointer was down before they change
 * anything and pass that to Changed, which detects the press or release.
 */
#include "render/BoardInput.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QtQml/qqml.h>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

namespace talemoot::app {
namespace {

// One notch of a common wheel.
constexpr float wheelNotch = 120;

} // namespace

BoardInput::BoardInput(QQuickItem* parent)
    : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void BoardInput::Register() {
    static const int registered = qmlRegisterType<BoardInput>("Talemoot.Render", 1, 0, "BoardInput");
    static_cast<void>(registered);
}

engine::PointerSnapshot& BoardInput::Snapshot() {
    // A snapshot set on the item takes the place of the engine's shared one.
    return snapshot != nullptr ? *snapshot : engine::PointerSnapshot::Current();
}

engine::Vector2 BoardInput::CanvasPoint(QPointF scenePosition) {
    // A scale of zero or less counts as 1, which avoids a division by zero. At scale 2 the scene
    // point (300, 150) becomes (150, 75).
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    return {static_cast<float>(scenePosition.x()) / scale, static_cast<float>(scenePosition.y()) / scale};
}

void BoardInput::MoveTo(engine::Vector2 position) {
    engine::PointerSnapshot& pointer = Snapshot();
    // Adds up over the frame: x going from 10 to 14 and then to 15 leaves a movement of 5.
    pointer.movement += position - pointer.position;
    pointer.position = position;
}

bool BoardInput::Down() {
    const engine::PointerSnapshot& pointer = Snapshot();
    return pointer.primaryDown || !pointer.touches.empty();
}

void BoardInput::Pend() {
    engine::PointerSnapshot& pointer = Snapshot();
    // The list is taken out before the snapshot is copied, so that a pended copy does not carry
    // the earlier ones inside it.
    std::vector<engine::PointerSnapshot> pending = std::exchange(pointer.pending, {});
    pending.push_back(pointer);
    pointer.pending = std::move(pending);
    // Told with the state it came before.
    pointer.scroll = 0;
}

void BoardInput::CheckDrag() {
    const engine::PointerSnapshot& pointer = Snapshot();
    // Pends once for each press, at the first point beyond the threshold, so a drag that returns
    // to its start before the frame is still seen.
    if (Down() && !dragged && glm::length(pointer.position - pressAt) > dragThreshold) {
        dragged = true;
        Pend();
    }
}

void BoardInput::PendBeforeRelease() {
    const engine::PointerSnapshot& pointer = Snapshot();
    // The last position the engine is told of: that of the newest pending state or, with none,
    // where the last frame ended.
    const engine::Vector2 seen = pointer.pending.empty() ? seenAt : pointer.pending.back().position;
    if (pointer.position != seen) {
        Pend();
    }
}

void BoardInput::Changed(bool wasDown) {
    const bool down = Down();
    // A second finger landing, or one of two lifting, is no change, so the press point and the
    // drag flag stay as they are.
    if (down == wasDown) {
        return;
    }
    if (down) {
        pressAt = Snapshot().position;
        dragged = false;
    }
    Pend();
}

// To be called after the frame has read the snapshot; before that it would discard input not yet
// seen. Position and what is held down carry over.
void BoardInput::FrameDone() {
    engine::PointerSnapshot& pointer = Snapshot();
    pointer.scroll = 0;
    pointer.movement = {0, 0};
    pointer.pending.clear();
    seenAt = pointer.position;
}

void BoardInput::mousePressEvent(QMouseEvent* event) {
    const bool wasDown = Down();
    MoveTo(CanvasPoint(event->scenePosition()));
    Snapshot().primaryDown = true;
    Changed(wasDown);
    event->accept();
}

void BoardInput::mouseMoveEvent(QMouseEvent* event) {
    MoveTo(CanvasPoint(event->scenePosition()));
    CheckDrag();
    event->accept();
}

void BoardInput::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasDown = Down();
    MoveTo(CanvasPoint(event->scenePosition()));
    CheckDrag();
    // Pends the final position with the button still down, so the drag reaches it before the
    // release. If CheckDrag has just pended that position, nothing is added.
    PendBeforeRelease();
    Snapshot().primaryDown = false;
    Changed(wasDown);
    event->accept();
}

// The mouse can be taken from the item without a release event; clearing the button here keeps it
// from staying down.
void BoardInput::mouseUngrabEvent() {
    const bool wasDown = Down();
    Snapshot().primaryDown = false;
    Changed(wasDown);
}

void BoardInput::touchEvent(QTouchEvent* event) {
    engine::PointerSnapshot& pointer = Snapshot();
    pointer.touchCapable = true;
    const bool wasDown = Down();
    std::vector<engine::PointerSnapshot::Touch> held;
    for (const QEventPoint& point : event->points()) {
        if (point.state() != QEventPoint::Released) {
            held.push_back({CanvasPoint(point.scenePosition()), 0});
        }
    }
    // The taps counted so far stay with the first touch while it lasts.
    if (!held.empty() && !pointer.touches.empty()) {
        // The list is rebuilt for every event with counts of 0, so the count has to be carried
        // over by hand.
        held.front().tapCount = pointer.touches.front().tapCount;
    }
    // The last finger lifts where it was last held: where the lifted points are said to be is no
    // move of the drag.
    if (wasDown && held.empty()) {
        // Must come before the touches are replaced, so that the pended state still shows the
        // finger down.
        PendBeforeRelease();
    }
    pointer.touches = std::move(held);
    if (!pointer.touches.empty()) {
        MoveTo(pointer.touches.front().position);
        // On a new touch pressAt still belongs to the previous press until Changed sets it, so a
        // check here could report a false drag.
        if (wasDown) {
            CheckDrag();
        }
    }
    Changed(wasDown);
    event->accept();
}

void BoardInput::touchUngrabEvent() {
    const bool wasDown = Down();
    // A cancelled touch ends as a release at the last known position.
    Snapshot().touches.clear();
    Changed(wasDown);
}

// One notch away from the user is an angle of 120 and lowers scroll by 1; smaller steps count as
// fractions.
void BoardInput::wheelEvent(QWheelEvent* event) {
    MoveTo(CanvasPoint(event->scenePosition()));
    // Qt counts a turn away from the user up; the snapshot's scroll grows downwards.
    Snapshot().scroll -= static_cast<float>(event->angleDelta().y()) / wheelNotch;
    event->accept();
}

} // namespace talemoot::app
