// The GM opens the add tab of a new game, picks a model by tapping its copy in the palette and
// searches the palette, with real mouse and key input.

#include "AppWindow.h"
#include "board/CameraManager.h"
#include "rules/GenericEntity.h"
#include "screens/common/BottomPanel.h"
#include "screens/editor/EntityPaletteArea.h"
#include "screens/editor/PaletteView.h"
#include "server/TestServer.h"
#include "ui/Button.h"
#include "ui/TextField.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using testing::ScreenSize;

class PaletteFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    void Shot(const QString& name) {
        const QString folder = QStringLiteral("/work/h39-shots");
        QDir().mkpath(folder);
        window.Grab().save(
            QStringLiteral("%1/%2-%3x%4.png").arg(folder, name).arg(GetParam().width).arg(GetParam().height));
    }
    // The window pixel where the palette camera shows the copy's middle.
    QPoint PixelOf(const GenericEntity& copy) {
        const engine::Camera& camera = window.Object<CameraManager>().paletteCamera;
        const engine::Vector3 at = camera.WorldToScreenPoint(copy.VerticalCenter());
        const float scale = window.app->canvas.ScaleFactor();
        return {static_cast<int>(std::lround(at.x * scale)), static_cast<int>(std::lround(at.y * scale))};
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(PaletteFlow, TheGmPicksTheGoblinInTheAddTabAndSearchesForIt) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    BottomPanel& sheet = window.Object<BottomPanel>();
    const std::string addTab = sheet.addTab->background.Path();
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(addTab); })) << "the GM's add tab";
    ASSERT_TRUE(window.Click(addTab));
    EntityPaletteArea& area = window.Object<EntityPaletteArea>();
    ASSERT_TRUE(window.RunUntil([&] { return PaletteView::Editing() && !area.models.empty(); }));
    window.RunFor(300);
    Shot("palette");

    // The row runs on past the area's corner: the search brings the goblin into sight.
    ASSERT_TRUE(window.Type(window.Object<PaletteView>().searchField->Path(), "gob"));
    window.RunFor(300);
    EXPECT_EQ(window.Object<PaletteView>().SelectedName(), std::to_string(area.models.size()) + " matched");
    ASSERT_FALSE(area.models.empty());
    EXPECT_EQ(area.models.front()->model, "goblin");
    Shot("palette-search");

    const QPoint at = PixelOf(*area.models.front());
    ASSERT_TRUE(window.PixelsOf(window.Object<PaletteView>().rectTransform->Path()).contains(at))
        << "the goblin's copy is in sight";
    window.Tap(at);
    EXPECT_EQ(window.Object<PaletteView>().SelectedName(), "Goblin (cr 0.25)");
    Shot("palette-goblin");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaletteFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
