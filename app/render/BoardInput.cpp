#include "render/BoardInput.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QtQml/qqml.h>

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
    return snapshot != nullptr ? *snapshot : engine::PointerSnapshot::Current();
}

engine::Vector2 BoardInput::CanvasPoint(QPointF scenePosition) {
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    return {static_cast<float>(scenePosition.x()) / scale, static_cast<float>(scenePosition.y()) / scale};
}

void BoardInput::MoveTo(engine::Vector2 position) {
    engine::PointerSnapshot& pointer = Snapshot();
    pointer.movement += position - pointer.position;
    pointer.position = position;
}

void BoardInput::FrameDone() {
    engine::PointerSnapshot& pointer = Snapshot();
    pointer.scroll = 0;
    pointer.movement = {0, 0};
}

void BoardInput::mousePressEvent(QMouseEvent* event) {
    MoveTo(CanvasPoint(event->scenePosition()));
    Snapshot().primaryDown = true;
    event->accept();
}

void BoardInput::mouseMoveEvent(QMouseEvent* event) {
    MoveTo(CanvasPoint(event->scenePosition()));
    event->accept();
}

void BoardInput::mouseReleaseEvent(QMouseEvent* event) {
    MoveTo(CanvasPoint(event->scenePosition()));
    Snapshot().primaryDown = false;
    event->accept();
}

void BoardInput::mouseUngrabEvent() {
    Snapshot().primaryDown = false;
}

void BoardInput::touchEvent(QTouchEvent* event) {
    engine::PointerSnapshot& pointer = Snapshot();
    pointer.touchCapable = true;
    std::vector<engine::PointerSnapshot::Touch> touches;
    for (const QEventPoint& point : event->points()) {
        if (point.state() != QEventPoint::Released) {
            touches.push_back({CanvasPoint(point.scenePosition()), 0});
        }
    }
    // The taps counted so far stay with the first touch while it lasts.
    if (!touches.empty() && !pointer.touches.empty()) {
        touches.front().tapCount = pointer.touches.front().tapCount;
    }
    if (!touches.empty()) {
        MoveTo(touches.front().position);
    }
    pointer.touches = std::move(touches);
    event->accept();
}

void BoardInput::touchUngrabEvent() {
    Snapshot().touches.clear();
}

void BoardInput::wheelEvent(QWheelEvent* event) {
    MoveTo(CanvasPoint(event->scenePosition()));
    // Qt counts a turn away from the user up; the snapshot's scroll grows downwards.
    Snapshot().scroll -= static_cast<float>(event->angleDelta().y()) / wheelNotch;
    event->accept();
}

} // namespace talemoot::app
