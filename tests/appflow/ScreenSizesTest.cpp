// The screens at a phone's and a tablet's size: the play screen's header spans the window with its
// button in a button's size, dialogs keep a phone's width, the compass keeps its size under a
// finger, and the sheet reaches the window's bottom with the chat field on it.
#include "AppWindow.h"
#include "screens/common/Controls.h"
#include "screens/play/Compass.h"
#include "server/TestServer.h"
#include "ui/Canvas.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

using namespace testing::paths;
using testing::ScreenSize;

const std::string sheet = "Canvas/PlayScreen/BottomPanel/Sheet";
const std::string chatInput = sheet + "/Panels/Chat/ChatField/Input";
const std::string roller = "Canvas/RollDiceView/Panel";
const std::string dialog = "Canvas/Dialog/Panel";

class ScreenSizes : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // A widget's rectangle in canvas units, which are device-independent pixels.
    ui::Rect RectOf(const std::string& path) const {
        const ui::Widget* widget = window.app->canvas.Find(path);
        EXPECT_NE(widget, nullptr) << path;
        return widget != nullptr ? widget->GetRect() : ui::Rect{};
    }
    float CanvasWidth() const { return window.app->canvas.Size().x; }
    float CanvasHeight() const { return window.app->canvas.Size().y; }

    // The drawn compass's width across its middle in canvas units: the run of pixels there that
    // differ from the board beside it.
    float DrawnCompassWidth() {
        const Compass* compass = window.app->scene.FindFirst<Compass>();
        if (compass == nullptr) {
            ADD_FAILURE() << "no compass";
            return 0;
        }
        const QImage grab = window.Grab();
        window.Save(grab, QStringLiteral("sizes-compass"));
        const QPoint middle = window.PointOf(compass->transform.localPosition);
        // The board's own colour over the rose, clear of the initiative list on the board's left.
        const QColor board =
            grab.pixelColor(middle.x(), middle.y() - static_cast<int>(60 * window.app->canvas.ScaleFactor()));
        const auto isBoard = [&](int x) {
            const QColor seen = grab.pixelColor(x, middle.y());
            return testing::ColourDistance(seen, engine::Color{static_cast<float>(board.redF()),
                                                               static_cast<float>(board.greenF()),
                                                               static_cast<float>(board.blueF())}) < 0.001f;
        };
        int left = middle.x();
        while (left > 0 && !isBoard(left - 1)) {
            --left;
        }
        int right = middle.x();
        while (right + 1 < grab.width() && !isBoard(right + 1)) {
            ++right;
        }
        return static_cast<float>(right - left + 1) / window.app->canvas.ScaleFactor();
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(ScreenSizes, TheHeaderDialogsCompassAndSheetKeepTheirSizeAndTheSheetReachesTheBottom) {
    ASSERT_TRUE(window.RunUntil(
        [&] { return window.Shows(signUp + "Email") && !window.Shows("Canvas/Lobby/UpgradeView"); }));
    window.Save(window.Grab(), QStringLiteral("sizes-lobby-sign-up"));
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    window.RunFor(500);
    window.Save(window.Grab(), QStringLiteral("sizes-play"));

    // The menu button keeps a button's size at the strip's right end, clear of the strip's texts.
    const ui::Rect strip = RectOf("Canvas/PlayScreen/TurnStatusView/Status");
    const ui::Rect button = RectOf(menuButton);
    const ui::Rect title = RectOf("Canvas/PlayScreen/TurnStatusView/Status/Turn");
    EXPECT_NEAR(button.xMax(), CanvasWidth() - Controls::margin, 1);
    EXPECT_LE(button.width, 120);
    EXPECT_GE(button.height, Controls::height);
    EXPECT_GE(button.y, strip.y);
    EXPECT_LE(button.yMax(), strip.yMax());
    EXPECT_LE(title.xMax(), button.x) << "the strip's text";
    EXPECT_LE(strip.height, 100) << "the strip leaves the board its room";

    // The compass is a fingertip's size, the same on either screen.
    const float compass = DrawnCompassWidth();
    EXPECT_GE(compass, 44) << "device-independent pixels across";
    EXPECT_LE(compass, 56) << "device-independent pixels across";

    // The sheet stands on the window's bottom, and the chat field on the sheet's.
    const ui::Rect sheetRect = RectOf(sheet);
    EXPECT_FLOAT_EQ(sheetRect.yMax(), CanvasHeight());
    EXPECT_GE(RectOf(chatInput).yMax(), CanvasHeight() - 8) << "nothing empty under the chat field";
    EXPECT_LE(RectOf(chatInput).yMax(), CanvasHeight());

    // The dice roller and the dialog over it keep a phone's width, in the window's middle.
    ASSERT_TRUE(window.Click(chatInput + "/Dice"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(roller + "/Dice/Field"); }));
    window.Save(window.Grab(), QStringLiteral("sizes-dice"));
    for (const std::string& panel : {roller, dialog}) {
        if (panel == dialog) {
            ASSERT_TRUE(window.Click(roller + "/Buttons/Help"));
            ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
            window.Save(window.Grab(), QStringLiteral("sizes-dice-help"));
        }
        const ui::Rect shown = RectOf(panel);
        EXPECT_GE(shown.width, 300) << panel;
        EXPECT_LE(shown.width, Controls::dialogWidth) << panel;
        EXPECT_NEAR(shown.x + shown.width / 2, CanvasWidth() / 2, 1) << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizes, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
