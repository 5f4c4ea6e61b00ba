/*
 * Checks the dialog that picks one of three vision settings for a map and sends the pick as an
 * edit_map record. Show sets the toggles from the map's present setting, and Save sends a record
 * only when the choice differs from it. The dialog closes after Save unless the record is refused.
 * The scene's log refuses a record while another is pending, so the tests look at the pending
 * lines and at whether the view is still active.
 */
#include "screens/editor/MapPlayerVisionView.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "screens/common/LabeledToggle.h"
#include "screens/editor/MapsMenu.h"
#include "support/LayoutChecks.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/Records.h"
#include "ui/Label.h"
#include "ui/RichText.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class MapPlayerVisionViewTest : public ::testing::Test {
protected:
    MapPlayerVisionViewTest() {
        view.AttachView(phone.canvas);
        scene.Frames(1);
    }
    Map& Shown() { return *scene.maps.VisibleMap(); }
    // Which toggles are on, player, shared, omni.
    std::vector<bool> On() const {
        return {view.playerVisionToggle->toggle.IsOn(), view.sharedVisionToggle->toggle.IsOn(),
                view.omniVisionToggle->toggle.IsOn()};
    }
    // Reads the pending records without removing them, so a test has to call TakeSent to free the
    // log.
    Strings Sent() { return testing::PendingRecordLines(scene.logs); }

    testing::LogScene scene;
    MapPlayerVisionView& view = scene.env.scene.Create<MapPlayerVisionView>();
    testing::PhoneCanvas phone;
};

TEST_F(MapPlayerVisionViewTest, OpensOnTheMapsSettingAndSendsOnlyAChange) {
    // Set on the map itself, so the toggle found on after Show must come from the map.
    Shown().visionSetting = VisionSetting::shared;
    MapPlayerVisionView::Show(Shown());
    ASSERT_TRUE(view.ActiveSelf());
    EXPECT_EQ(view.heading->Text(), "Start Map - Vision Setting");
    EXPECT_EQ(On(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(view.VisionSetting(), VisionSetting::shared);
    view.Save();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_EQ(Sent(), Strings{}) << "unchanged";

    MapPlayerVisionView::Show(Shown());
    view.omniVisionToggle->ToggleToggle();
    EXPECT_EQ(On(), (std::vector<bool>{false, false, true})) << "one of the group";
    // The choice passes through omni before it ends on player, and the record must carry only the
    // last one.
    view.playerVisionToggle->ToggleToggle();
    view.Save();
    EXPECT_EQ(Sent(), Strings{"edit_map map_id=0 vision_setting=player"});
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_EQ(Shown().visionSetting, VisionSetting::shared) << "until the record comes back";
}

TEST_F(MapPlayerVisionViewTest, ARefusedSaveKeepsTheDialogAndItsChoice) {
    MapPlayerVisionView::Show(Shown());
    view.sharedVisionToggle->ToggleToggle();
    // The rename fills the log first, so the save after it is refused and the pending lines must
    // stay exactly the rename's.
    scene.maps.Rename("0", "Cellar");
    const Strings waiting = Sent();
    view.Save();
    EXPECT_EQ(Sent(), waiting);
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(view.VisionSetting(), VisionSetting::shared);

    scene.TakeSent();
    // The choice was kept, so the same Save goes through once the log is free.
    view.Save();
    EXPECT_EQ(Sent(), Strings{"edit_map map_id=0 vision_setting=shared"});
    EXPECT_FALSE(view.ActiveSelf());
}

TEST_F(MapPlayerVisionViewTest, ANewWorldMapOpensWithOmniAndTheNameShowsAsWritten) {
    ui::Widget menuHost;
    MapsMenu menu{menuHost};
    menu.AddNew("<b>Wilds</b>", true);
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent && sent->size() == 1);
    // The test hands the menu's add_map record to the map manager itself, which is what makes the
    // new map exist here.
    scene.maps.ProcessAddMap(sent->front());
    const Map* world = scene.maps.Get(sent->front().Get("map_id").value_or(""));
    ASSERT_NE(world, nullptr);

    MapPlayerVisionView::Show(*world);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, true}));
    // The heading is rich text, so it is parsed back to plain text: the tags in the name must come
    // out as characters, not as bold.
    EXPECT_EQ(ui::PlainText(ui::ParseRichText(view.heading->Text())), "<b>Wilds</b> - Vision Setting");
}

TEST_F(MapPlayerVisionViewTest, HidesWhenAnotherMapIsShownOrTheConnectionCloses) {
    scene.AddMap("1", "Crypt");
    MapPlayerVisionView::Show(Shown());
    scene.maps.Load("1");
    scene.maps.mapSwitchedCallbacks.Run();
    EXPECT_FALSE(view.ActiveSelf());

    MapPlayerVisionView::Show(Shown());
    scene.Close();
    EXPECT_FALSE(view.ActiveSelf());
}

TEST_F(MapPlayerVisionViewTest, FitsAPhoneAndATablet) {
    for (const auto& [width, height] : std::vector<std::pair<float, float>>{{390, 844}, {1280, 800}}) {
        phone.canvas.SetScreenSize(width, height);
        MapPlayerVisionView::Show(Shown());
        // The update follows both the resize and Show, so the rectangles checked belong to the new
        // size.
        phone.canvas.Update();
        EXPECT_EQ(testing::LayoutFaults(*view.View(), phone.canvas), Strings{}) << width << "x" << height;
    }
}

// Stands outside the fixture, which would create the very view that has to be absent.
TEST(MapPlayerVisionViewLookup, AMissingDialogIsReported) {
    testing::LogScene scene;
    MapPlayerVisionView::Show(*scene.maps.VisibleMap());
    EXPECT_TRUE(scene.Reported("No MapPlayerVisibilityView found"));
}

} // namespace
} // namespace talemoot
