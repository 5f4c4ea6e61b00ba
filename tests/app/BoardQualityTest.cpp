#include "platform/StoredSettings.h"
#include "render/BoardView.h"
#include "screens/lobby/Settings.h"
#include "support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

// The board draws with the quality in use when it is made and follows a change at once.
TEST(BoardQualityTest, TheBoardTakesTheProfileAtStartAndWhenItChanges) {
    testing::TestEnvironment env;
    platform::MemoryStoredSettings stored;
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

    QSignalSpy heard(&board, &app::BoardView::qualityChanged);
    settings.SetQuality(settings.QualitySettings()[0]);
    EXPECT_EQ(board.Antialiasing(), 0);
    EXPECT_FALSE(board.SunShadows());
    EXPECT_EQ(heard.count(), 1);
}

} // namespace
} // namespace talemoot
