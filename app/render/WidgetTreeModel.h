#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QQuickView;

namespace talemoot::ui {
class Canvas;
class Widget;
} // namespace talemoot::ui

namespace talemoot::app {

// The laid-out widget tree of a canvas as a flat list for QML, parents before their children, and
// the way back for what the user does on screen. Rectangles are in the view's pixels (canvas units
// times the scale factor). The model only forwards user input; Refresh after the tree changed.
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
        PasswordRole,
        VisibleRole,
        InteractableRole,
    };

    explicit WidgetTreeModel(ui::Canvas& canvas, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lays the canvas out and brings the list up to date: rows that kept their path change in place
    // (a field being edited keeps its focus), a changed set of widgets resets the list.
    void Refresh();
    // Lays the tree out and shows it in view, each widget drawn by the component of its kind.
    void ShowIn(QQuickView& view);

    // User input from the view.
    Q_INVOKABLE void click(const QString& path);
    Q_INVOKABLE void textEdited(const QString& path, const QString& text);
    Q_INVOKABLE void submit(const QString& path);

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
        bool password = false;
        bool visible = false;
        bool interactable = false;

        friend bool operator==(const Item&, const Item&) = default;
    };

    void Collect(const ui::Widget& widget, std::vector<Item>& into) const;
    Item Describe(const ui::Widget& widget) const;

    ui::Canvas& canvas;
    std::vector<Item> items;
};

} // namespace talemoot::app
