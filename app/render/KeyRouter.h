#pragma once

#include <QObject>

class QQuickItem;
class QQuickView;

namespace talemoot::ui {
class Canvas;
} // namespace talemoot::ui

namespace talemoot::app {

// Watches a view's key presses before any item sees them: Return, Tab and Shift go to the canvas's
// key input even when a text field takes them, and Tab (Shift+Tab) moves the focus to the next
// (previous) text field that takes input, in tree order, going round at the ends. The view owns it.
class KeyRouter : public QObject {
    Q_OBJECT

public:
    KeyRouter(QQuickView& view, ui::Canvas& canvas);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveFocus(bool forward);
    // The drawn text input of a widget path, or null when the field is not on screen.
    QQuickItem* InputOf(const QString& path) const;
    // The path of the widget whose drawn item holds the focus, or nothing.
    QString FocusedPath() const;

    QQuickView& view;
    ui::Canvas& canvas;
};

} // namespace talemoot::app
