#pragma once

#include "engine/PointerSnapshot.h"

#include <QQuickItem>

class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

namespace talemoot::app {

// The board's pointer input. The mouse, touch and wheel events that reach it (the widgets above
// it took none of them) go into the frame's pointer snapshot, in canvas units from the canvas's
// top-left corner with y growing downwards, as the screen gives them: the cameras turn that into
// their own sense of up. The scroll grows downwards too: a wheel turned away from the user is a
// negative amount. Touches come as touches; the mouse events Qt would make of them are not asked
// for.
class BoardInput : public QQuickItem {
    Q_OBJECT

public:
    explicit BoardInput(QQuickItem* parent = nullptr);

    // Makes the type known to QML as Talemoot.Render's BoardInput; once is enough.
    static void Register();

    // Screen pixels per canvas unit; the board view sets it.
    static inline float scaleFactor = 1;
    // The snapshot fed; the frame's by default.
    static inline engine::PointerSnapshot* snapshot = nullptr;
    // After the frame has read it: the scroll and the movement are used up.
    static void FrameDone();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static engine::PointerSnapshot& Snapshot();
    static engine::Vector2 CanvasPoint(QPointF scenePosition);
    static void MoveTo(engine::Vector2 position);
};

} // namespace talemoot::app
