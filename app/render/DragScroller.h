#pragma once

#include "render/WidgetTreeModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <utility>

class QMouseEvent;
class QPointerEvent;
class QTouchEvent;

namespace talemoot::app {

// The layer every widget of the tree is drawn in. A vertical drag that starts on a widget inside a
// scroll view (a row, a button, a field or the view itself) scrolls that view: past the drag
// distance the drag is taken from whatever the press reached, so a dragged row is not clicked.
// It follows the mouse and touches alike; the mouse events Qt makes of touches it leaves alone.
class DragScroller : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(talemoot::app::WidgetTreeModel* tree MEMBER tree)

public:
    explicit DragScroller(QQuickItem* parent = nullptr);

    // Makes the type known to QML as Talemoot.Render's DragScroller; once is enough.
    static void Register();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    // Whether the event belongs to a drag, which then takes it from the item it was for.
    bool Filter(QQuickItem* item, QPointerEvent* event);
    void Pressed(QQuickItem* item, qreal sceneY);
    // Whether the move scrolls, and so belongs to the drag.
    bool Moved(qreal sceneY);
    void Reset();
    // The widget path of the drawn item an item belongs to, or nothing.
    QString WidgetPathOf(QQuickItem* item) const;
    // The path of the widget drawn by the layer's item the item lies in, and whether it takes drags.
    std::pair<QString, bool> LayerItemOf(QQuickItem* item) const;

    QPointer<WidgetTreeModel> tree;
    QString scrollPath;
    qreal pressY{0};
    qreal lastY{0};
    bool dragging{false};
};

} // namespace talemoot::app
