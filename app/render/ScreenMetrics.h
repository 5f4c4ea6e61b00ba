#pragma once

#include "ui/Geometry.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>

class QScreen;
class QWindow;

namespace talemoot::ui {
class Canvas;
} // namespace talemoot::ui

namespace talemoot::app {

// Keeps a canvas fitted to the window it is shown in: the window's size, the screen's scale
// factor, the safe-area margins and the height of the on-screen keyboard, all in the window's
// logical pixels, applied now and whenever one of them changes.
class ScreenMetrics : public QObject {
    Q_OBJECT

public:
    ScreenMetrics(QWindow& window, ui::Canvas& canvas);

    void Apply();

    // Canvas units per logical pixel. Qt's logical pixels are already device-independent, so the
    // canvas works in them directly on every screen.
    static float ScaleFactor(const QScreen* screen);
    // The window's margins that rounded corners and notches cover. Qt 6.4 does not tell them, so
    // they are zero.
    static ui::Insets SafeAreaPixels(const QWindow& window);
    // How much of a window of the size the keyboard covers, given the keyboard's rectangle in the
    // window's coordinates (empty while there is none).
    static float KeyboardHeightPixels(const QRectF& keyboard, const QSizeF& window);

private:
    QWindow& window;
    ui::Canvas& canvas;
};

} // namespace talemoot::app
