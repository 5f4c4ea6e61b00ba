#pragma once

#include "render/QtTextMetrics.h"
#include "ui/Geometry.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

class QQuickView;

namespace talemoot::ui {
class Canvas;
class Widget;
} // namespace talemoot::ui

namespace talemoot::app {

class KeyRouter;

// The laid-out widget tree of a canvas as a flat list for QML, parents before their children, and
// the way back for what the user does on screen. Rectangles are in the view's pixels (canvas units
// times the scale factor). A widget inside a scroll view carries the rectangle it is clipped to (its
// viewports', intersected) and is not shown when it lies wholly outside. The model refreshes after
// the user input it forwards; Refresh after the tree changed otherwise. Each refresh tells the view
// only of the rows and roles that changed, and looks only at the widgets the canvas marked changed.
class WidgetTreeModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        KindRole,
        RectRole,
        TextRole,
        PlaceholderRole,
        FontSizeRole,
        HorizontalAlignmentRole,
        VerticalAlignmentRole,
        ColorRole,
        ContentKindRole,
        VisibleRole,
        InteractableRole,
        StyledRole,
        FontRole,
        PaddingRole,
        ClipRectRole,
        ClippedRole,
        CheckedRole,
        DraggableRole,
        // A slider's value along its track, 0 to 1.
        FractionRole,
        // An image of given pixels: its source, tinted (see TexturePictures); else empty.
        PictureRole,
    };

    explicit WidgetTreeModel(ui::Canvas& canvas, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lays the canvas out and brings the list up to date: rows that kept their path change in place
    // (a field being edited keeps its focus), a changed set of widgets resets the list.
    void Refresh();
    // The same for a tree the frame has just laid out (Canvas::Update), without laying it out again.
    // Nothing is done when nothing changed. Then a field that asked for the focus gets it.
    void Publish();
    // Lays the tree out and shows it in view, each widget drawn by the component of its kind. The
    // view's Return, Escape, Tab and Shift presses reach the canvas from then on (see KeyRouter),
    // and Tab moves the focus through the text fields.
    void ShowIn(QQuickView& view);

    // User input from the view.
    // A tap, the tapCount-th in a row (2 for a double click).
    Q_INVOKABLE void click(const QString& path, int tapCount = 1);
    // A drag on a widget that takes drags: phase 0 begins, 1 steps, 2 ends; the pointer in view pixels.
    Q_INVOKABLE void drag(const QString& path, int phase, qreal x, qreal y);
    // A press on a slider, or the pointer dragged on from it, at x in view pixels.
    Q_INVOKABLE void slide(const QString& path, qreal x);
    // A text field's drawn input gained or lost the focus.
    Q_INVOKABLE void focusChanged(const QString& path, bool focused);
    Q_INVOKABLE void textEdited(const QString& path, const QString& text);
    Q_INVOKABLE void submit(const QString& path);
    // Moves a scroll view's content up by view pixels (down when negative).
    Q_INVOKABLE bool scrollBy(const QString& path, qreal pixels);
    // A wheel turned over a scroll view, as Qt reports it: pixels where the device knows them, else
    // eighths of a degree.
    Q_INVOKABLE void wheel(const QString& path, qreal pixelDeltaY, qreal angleDeltaY);
    // The scroll view a widget is in (itself, when it is one), or nothing.
    Q_INVOKABLE QString scrollViewAt(const QString& path) const;
    // Whether a press at the scene point on the widget goes on to the board instead.
    Q_INVOKABLE bool seesThrough(const QString& path, qreal x, qreal y);

private:
    struct Item {
        QString path;
        QString kind;
        QRectF rect;
        QString text;
        QString placeholder;
        qreal fontSize = 0;
        int horizontalAlignment = 0;
        int verticalAlignment = 0;
        QColor color;
        QString contentKind;
        bool visible = false;
        bool interactable = false;
        bool styled = false;
        QFont font;
        qreal padding = 0;
        QRectF clipRect;
        bool clipped = false;
        bool checked = false;
        bool draggable = false;
        qreal fraction = 0;
        QString picture;
    };
    // The widgets of the rows, in row order.
    using Rows = std::vector<const ui::Widget*>;

    static QVariant Value(const Item& item, int role);
    static QList<int> ChangedRoles(const Item& was, const Item& now);

    // Describes the whole tree anew.
    void PublishAll();
    // Describes the widget's rows (its own and its subtree's) anew.
    void PublishBelow(const ui::Widget& widget);
    // Replaces the rows from the first on, telling the view of each role that changed.
    void Update(std::size_t first, std::vector<Item> fresh);
    void Collect(const ui::Widget& widget, const std::optional<QRectF>& clip, std::vector<Item>& into,
                 Rows& widgets) const;
    Item Describe(const ui::Widget& widget, const std::optional<QRectF>& clip) const;
    // What the widget's children are clipped to: the clip, and the viewport of a scroll view.
    std::optional<QRectF> ClipInside(const ui::Widget& widget, const std::optional<QRectF>& clip) const;
    // What the scroll views above the widget clip it to, or nothing.
    std::optional<QRectF> ClipAbove(const ui::Widget& widget) const;
    QRectF Pixels(const ui::Rect& rect) const;

    ui::Canvas& canvas;
    QtTextMetrics defaultFonts;
    // The fonts text is measured in: the canvas's own when they are Qt's.
    const QtTextMetrics& fonts;
    std::vector<Item> items;
    // The row of each widget, valid until widgets come or go (then the whole list is described anew).
    std::unordered_map<const ui::Widget*, std::size_t> rowOf;
    float publishedScale = 0;
    QPointer<KeyRouter> keys;
};

} // namespace talemoot::app
