#pragma once

#include "render/QtTextMetrics.h"
#include "render/ScreenMetrics.h"
#include "render/WidgetTreeModel.h"
#include "ui/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QQuickView>
#include <QRect>
#include <QRgb>
#include <QString>
#include <gtest/gtest.h>
#include <string>

class QQuickItem;

namespace talemoot::testing {

// A window size a screen is drawn at: a phone's and a desktop's, say.
struct ScreenSize {
    int width;
    int height;
};

// "390x844": the name of a test case of that size.
inline std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

// A widget tree drawn in a real window, the canvas fitted to it, for tests to act on as a user.
class RenderedCanvas {
public:
    // Shows the tree in a window of the size and waits until it is on screen.
    ::testing::AssertionResult Show(int width, int height);

    // The drawn item of a widget, at the widget's rectangle, by its path; null when there is none.
    QQuickItem* Item(const char* path) const;
    // A named part of a widget's drawn item: "text" of a label, "input" of a text field.
    QQuickItem* Part(const char* path, const char* name) const;
    // The widget's rectangle in the window's pixels.
    QRect Pixels(const char* path);

    static QPoint Centre(const QQuickItem& item);
    // Key by key, as a user types.
    void Type(const char* text);
    void Click(const char* path);
    // The window as drawn now, also saved under the name in the screenshots folder.
    QImage Grab(const QString& name);

    app::QtTextMetrics metrics;
    ui::Canvas canvas{metrics};
    app::WidgetTreeModel model{canvas};
    QQuickView view;
    app::ScreenMetrics screen{view, canvas};
};

// How many pixels of the area of the image are of the colour, give or take a little.
int CountColour(const QImage& image, const QRect& area, QRgb colour, int tolerance = 24);

// How many pixels of two images of one size differ by more than the tolerance in any channel; every
// pixel when the sizes differ.
int DifferingPixels(const QImage& a, const QImage& b, int tolerance);

// The colour the window shows where no widget is drawn.
constexpr QRgb backgroundColour = 0xff2b3038;

} // namespace talemoot::testing
