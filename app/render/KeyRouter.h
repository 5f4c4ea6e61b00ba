#pragma once

#include <QObject>
#include <functional>

class QQuickItem;
class QQuickView;

namespace talemoot::ui {
class Canvas;
enum class Key;
} // namespace talemoot::ui

namespace talemoot::app {

// Watches a view's key presses before any item sees them: Return (outside a field of several
// lines), Escape, Tab and Shift go to the canvas (Canvas::PressKey) even when a text field takes them. A key
// a widget takes there reaches no item, and the refresh runs so that the screen shows what it did. A Tab no
// widget takes goes to the frame's keys with whether Shift is held; the screens move the focus. The view owns
// it.
class KeyRouter : public QObject {
    Q_OBJECT

public:
    KeyRouter(QQuickView& view, ui::Canvas& canvas, std::function<void()> refresh);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Gives the drawn text field of the path the focus; nothing when it is not on screen.
    void Focus(const QString& path);

private:
    // Whether a widget took the key.
    bool Press(ui::Key key);
    // Whether the keyboard is in a field of several lines.
    bool FocusedTextArea();
    // The drawn text input of a widget path, or null when the field is not on screen.
    QQuickItem* InputOf(const QString& path) const;

    QQuickView& view;
    ui::Canvas& canvas;
    std::function<void()> refresh;
};

} // namespace talemoot::app
