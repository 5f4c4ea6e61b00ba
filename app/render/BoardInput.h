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
// for. Each press and release, and the move that first takes a press past the drag threshold,
// leaves the pointer as it stood then among the snapshot's pending states, so that the frame sees
// a tap, a double tap or a short drag whole however many of them came since the last frame.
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
    // How far from the press, in canvas units, the pointer moves before the press is a drag; the
    // same as the pointer dispatcher's.
    static inline float dragThreshold = 10;
    // After the frame has read it: the scroll, the movement and the pending states are used up.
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
    static bool Down();
    // After a move while down: the first move past the drag threshold is pended.
    static void CheckDrag();
    // Pends the pointer as it stands now; the scroll so far goes with it.
    static void Pend();
    // Before a release: the pointer still down where it is let go, when the frame would not see it
    // there otherwise, so that the last stretch of a drag is not lost.
    static void PendBeforeRelease();
    // After a change from up to down or back.
    static void Changed(bool wasDown);

    // Where the last press was, whether it has moved past the drag threshold since, and where the
    // frame last saw the pointer.
    static inline engine::Vector2 pressAt{0, 0};
    static inline bool dragged = false;
    static inline engine::Vector2 seenAt{0, 0};
};

} // namespace talemoot::app
