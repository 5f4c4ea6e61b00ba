/*
 * Shows a canvas in a window for the render tests, finds its items, sends it mouse and key events
 * and compares what it drew. Show comes first, as the items and frames exist only once the QML is
 * loaded and the window is up. Positions for clicks and pixel checks come from the canvas's
 * layout, so they are as fresh as the last model.Refresh().
 */
#include "RenderedCanvas.h"

#include "render/ItemSearch.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <cstdlib>

namespace talemoot::testing {

::testing::AssertionResult RenderedCanvas::Show(int width, int height) {
    model.ShowIn(view);
    if (view.status() != QQuickView::Ready) {
        return ::testing::AssertionFailure() << "the QML did not load";
    }
    // The size is set before the refresh, so that the first layout is already made for it.
    view.resize(width, height);
    model.Refresh();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        return ::testing::AssertionFailure() << "the window was not shown";
    }
    return ::testing::AssertionSuccess();
}

QQuickItem* RenderedCanvas::Item(const char* path) const {
    return app::FindNamed(view.rootObject(), QString::fromUtf8(path));
}

QQuickItem* RenderedCanvas::Part(const char* path, const char* name) const {
    QQuickItem* item = Item(path);
    return item != nullptr ? app::FindNamed(item, QString::fromUtf8(name)) : nullptr;
}

// The path must exist in the canvas. Rounds outwards to whole pixels: x 10.4 with width 20.2 ends
// at 30.6 and gives pixels 10 to 30.
QRect RenderedCanvas::Pixels(const char* path) {
    const ui::Rect& rect = canvas.Find(path)->GetRect();
    return QRectF(static_cast<qreal>(rect.x), static_cast<qreal>(rect.y), static_cast<qreal>(rect.width),
                  static_cast<qreal>(rect.height))
        .toAlignedRect();
}

QPoint RenderedCanvas::Centre(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

// Sends one key per byte, so the text must be ASCII.
void RenderedCanvas::Type(const char* text) {
    for (const char* key = text; *key != '\0'; ++key) {
        QTest::keyClick(&view, *key);
    }
}

void RenderedCanvas::Click(const char* path) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, Pixels(path).center());
}

QImage RenderedCanvas::Grab(const QString& name) {
    QImage frame = view.grabWindow();
    QDir().mkpath(QStringLiteral(TALEMOOT_SCREENSHOT_DIR));
    // The picture is for people to look at; the tests use the returned frame. A later grab of the
    // same name replaces it.
    frame.save(QStringLiteral(TALEMOOT_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    return frame;
}

namespace {
// Compares each channel by itself and leaves alpha out. The tolerance is inclusive.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
} // namespace

int CountColour(const QImage& image, const QRect& area, QRgb colour, int tolerance) {
    // Clipped to the image, so an area wholly outside it counts 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += Near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

int DifferingPixels(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) {
        // Images of different sizes count as different in every pixel of the first.
        return a.width() * a.height();
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += Near(a.pixel(x, y), b.pixel(x, y), tolerance) ? 0 : 1;
        }
    }
    return count;
}

} // namespace talemoot::testing
