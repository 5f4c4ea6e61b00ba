#include "render/DragScroller.h"

#include "render/WidgetTreeModel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <QtQml>
#include <cmath>

namespace talemoot::app {

DragScroller::DragScroller(QQuickItem* parent)
    : QQuickItem{parent} {
    setFiltersChildMouseEvents(true);
    // Takes the mouse and touches only to own a drag it took over; a press on no widget goes nowhere.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void DragScroller::Register() {
    static const int registered = qmlRegisterType<DragScroller>("Talemoot.Render", 1, 0, "DragScroller");
    static_cast<void>(registered);
}

bool DragScroller::childMouseEventFilter(QQuickItem* item, QEvent* event) {
    if (!event->isPointerEvent()) {
        return false;
    }
    auto* pointer = static_cast<QPointerEvent*>(event);
    const auto* mouse = dynamic_cast<const QMouseEvent*>(pointer);
    if (pointer->pointCount() != 1 || (mouse != nullptr && mouse->source() != Qt::MouseEventNotSynthesized)) {
        return false;
    }
    return Filter(item, pointer);
}

bool DragScroller::Filter(QQuickItem* item, QPointerEvent* event) {
    const QEventPoint& point = event->point(0);
    const qreal sceneY = point.scenePosition().y();
    switch (point.state()) {
    case QEventPoint::Pressed:
        if (event->type() != QEvent::MouseButtonPress ||
            static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Pressed(item, sceneY);
        }
        return false;
    case QEventPoint::Updated:
        if (!Moved(sceneY)) {
            return false;
        }
        // From here on the drag is ours: whatever the press reached lets go of it, unclicked.
        event->setExclusiveGrabber(point, this);
        return true;
    case QEventPoint::Released: {
        const bool wasDragging = dragging;
        Reset();
        return wasDragging;
    }
    default:
        return false;
    }
}

void DragScroller::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

void DragScroller::mouseMoveEvent(QMouseEvent* event) {
    Moved(event->scenePosition().y());
}

void DragScroller::mouseReleaseEvent(QMouseEvent* event) {
    Moved(event->scenePosition().y());
    Reset();
}

void DragScroller::mouseUngrabEvent() {
    Reset();
}

void DragScroller::touchEvent(QTouchEvent* event) {
    if (!dragging || event->pointCount() == 0) {
        event->ignore();
        return;
    }
    const QEventPoint& point = event->point(0);
    Moved(point.scenePosition().y());
    if (point.state() == QEventPoint::Released) {
        Reset();
    }
}

void DragScroller::touchUngrabEvent() {
    Reset();
}

void DragScroller::Pressed(QQuickItem* item, qreal sceneY) {
    Reset();
    // A widget that takes drags of its own (a value dragged from slot to slot) keeps its drag.
    if (tree && !LayerItemOf(item).second) {
        scrollPath = tree->scrollViewAt(WidgetPathOf(item));
    }
    pressY = sceneY;
    lastY = sceneY;
}

bool DragScroller::Moved(qreal sceneY) {
    if (scrollPath.isEmpty() || !tree) {
        return false;
    }
    if (!dragging && std::abs(sceneY - pressY) < QGuiApplication::styleHints()->startDragDistance()) {
        return false;
    }
    // Content follows the finger: dragging up shows what is further down.
    if (!tree->scrollBy(scrollPath, lastY - sceneY)) {
        // The view takes no input now (hidden, or under an input blocker): the press keeps its way.
        Reset();
        return false;
    }
    dragging = true;
    lastY = sceneY;
    return true;
}

void DragScroller::Reset() {
    scrollPath.clear();
    dragging = false;
}

std::pair<QString, bool> DragScroller::LayerItemOf(QQuickItem* item) const {
    // Each widget is drawn by an item of this layer's own that carries the widget's path.
    while (item != nullptr && item->parentItem() != this) {
        item = item->parentItem();
    }
    if (item == nullptr) {
        return {QString{}, false};
    }
    return {item->property("path").toString(), item->property("draggable").toBool()};
}

QString DragScroller::WidgetPathOf(QQuickItem* item) const {
    return LayerItemOf(item).first;
}

} // namespace talemoot::app
