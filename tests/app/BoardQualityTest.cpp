/*
 * Follows a graphics profile from the stored settings through the board to the QML scene that
 * draws it, first at start and then after a switch. Each stage is checked at both ends: the
 * board's own values and what the loaded View3D reports.
 */
#include "DrawnQuality.h"
#include "platform/StoredSettings.h"
#include "render/BoardView.h"
#include "screens/lobby/Settings.h"
#include "support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <QQuickView>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

namespace talemoot {
namespace {

// The board draws with the quality in use when it is made and follows a change at once: the
// View3D's environment and sun take it too.
TEST(BoardQualityTest, TheBoardTakesTheProfileAtStartAndWhenItChanges) {
    testing::TestEnvironment env;
    platform::MemoryStoredSettings stored;
    // Stored before Settings is created, and different from the "Low" default, so the values
    // expected below can only come from the stored choice.
    stored.SetString(Settings::qualityKey, "High");
    Settings& settings = env.scene.Create<Settings>(
        stored, GraphicsContent::Read(R"({"profiles": [{"name": "Low", "antialiasing": 0},
            {"name": "High", "antialiasing": 4, "sunShadows": true}], "androidDefault": "Low", "otherDefault": "Low"})"),
        platform::DevicePlatform::other);
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    app::BoardView board{env.scene, canvas};
    EXPECT_EQ(board.Antialiasing(), 4);
    EXPECT_TRUE(board.SunShadows());
    QQuickView view;
    board.ShowIn(view);
    view.setSource(QUrl(QStringLiteral("qrc:/talemoot/render/Board.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    std::optional<testing::DrawnQuality> drawn = testing::QualityDrawn(view.rootObject());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->mode, "MSAA");
    EXPECT_EQ(drawn->quality, "High");
    EXPECT_TRUE(drawn->sunShadows);

    // The spy starts after the board is set up, so its count covers the switch alone.
    QSignalSpy heard(&board, &app::BoardView::qualityChanged);
    // Index 0 is "Low", the first profile in the JSON. It has no sunShadows entry, and shadows are
    // expected to be off.
    settings.SetQuality(settings.QualitySettings()[0]);
    EXPECT_EQ(board.Antialiasing(), 0);
    EXPECT_FALSE(board.SunShadows());
    EXPECT_EQ(heard.count(), 1);
    // Read again from the same loaded view, without setting the source anew, so the change must
    // have reached the live scene.
    drawn = testing::QualityDrawn(view.rootObject());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->mode, "NoAA");
    EXPECT_FALSE(drawn->sunShadows);
}

} // namespace
} // namespace talemoot
