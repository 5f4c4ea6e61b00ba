/*
 * Feeds the canvas the window's size and the height the on-screen keyboard covers. Window and
 * input method signals all lead to Apply, which reads every value afresh, so the order in which
 * they arrive does not matter. The scale factor is fixed at 1 and the insets are default ones.
 */
#include "render/ScreenMetrics.h"

#include "ui/Canvas.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QScreen>
#include <QWindow>

namespace talemoot::app {

ScreenMetrics::ScreenMetrics(QWindow& watchedWindow, ui::Canvas& fittedCanvas)
    : window{watchedWindow}
    , canvas{fittedCanvas} {
    connect(&window, &QWindow::widthChanged, this, &ScreenMetrics::Apply);
    connect(&window, &QWindow::heightChanged, this, &ScreenMetrics::Apply);
    connect(&window, &QWindow::screenChanged, this, &ScreenMetrics::Apply);
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    connect(inputMethod, &QInputMethod::keyboardRectangleChanged, this, &ScreenMetrics::Apply);
    connect(inputMethod, &QInputMethod::visibleChanged, this, &ScreenMetrics::Apply);
    // The signals tell only of later changes, so the starting values are set here.
    Apply();
}

void ScreenMetrics::Apply() {
    canvas.SetScaleFactor(ScaleFactor(window.screen()));
    canvas.SetScreenSize(static_cast<float>(window.width()), static_cast<float>(window.height()));
    canvas.SetSafeAreaPixels(SafeAreaPixels(window));
    const QInputMethod* inputMethod = QGuiApplication::inputMethod();
    canvas.SetKeyboardHeightPixels(inputMethod->isVisible()
                                       ? KeyboardHeightPixels(inputMethod->keyboardRectangle(), window.size())
                                       : 0.0f);
}

float ScreenMetrics::ScaleFactor(const QScreen*) {
    return 1;
}

ui::Insets ScreenMetrics::SafeAreaPixels(const QWindow&) {
    return {};
}

float ScreenMetrics::KeyboardHeightPixels(const QRectF& keyboard, const QSizeF& window) {
    // Only the part over the window counts: a keyboard from y 500 to 800 on a window 600 high
    // gives 100.
    const QRectF covered = keyboard.intersected(QRectF(QPointF(0, 0), window));
    return covered.isEmpty() ? 0.0f : static_cast<float>(covered.height());
}

} // namespace talemoot::app
