/*
 * Tests the dialog in which the GM sets a map's light level, hour and overcast. Opening it copies
 * the map's lighting into toggles and sliders, hides the rest of the UI and forces full vision.
 * Each change is previewed through the lighting manager, while the map itself keeps its setting.
 * Save sends one edit_map record and Cancel sends none, and closing by either way lifts the two
 * vision holds. A save is refused while another log is pending, so the tests clear the sent
 * records between saves.
 */
#include "screens/editor/EditLightingView.h"

#include "board/LightingManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "screens/common/LabeledToggle.h"
#include "screens/common/UI.h"
#include "support/LayoutChecks.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/Records.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The GM on the start map, the lighting dialog on a phone.
class EditLightingViewTest : public ::testing::Test {
protected:
    EditLightingViewTest() {
        view.AttachView(phone.canvas);
        scene.Frames(1);
        phone.canvas.Update();
    }

    Map& Shown() { return *scene.maps.VisibleMap(); }
    // Writes the lighting straight onto the map, without a record, and opens the dialog on it. The
    // update afterwards lays the widgets out, which SlideTo needs for the track's rect.
    void OpenOn(const LightingSettings& stored) {
        Shown().lighting = stored;
        EditLightingView::Show();
        phone.canvas.Update();
    }
    // A drag of the slider's handle to the value, as the user's finger does it.
    void SlideTo(ui::Slider& slider, float value) {
        const ui::Rect& track = slider.GetRect();
        // The handle's centre travels between points half the track's height in from each end. On
        // a night slider from 7 to 30, hour value 27 is 20/23 of the way; on a track 200 wide and
        // 20 high that is 10 + 0.87 * 180, about 166.5 from the left edge.
        const float inset = track.height / 2;
        const float fraction = (value - slider.MinValue()) / (slider.MaxValue() - slider.MinValue());
        slider.SlideTo(track.x + inset + fraction * (track.width - 2 * inset));
    }
    // Reads the pending records without taking them, so two calls in a row give the same lines.
    // Forget takes them, which lets the next save through.
    Strings Sent() { return testing::PendingRecordLines(scene.logs); }
    void Forget() { scene.TakeSent(); }

    // Declared first because the members below are created in its scene, and members are built in
    // the order of declaration.
    testing::LogScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    EditLightingView& view = scene.env.scene.Create<EditLightingView>();
    testing::PhoneCanvas phone;
};

TEST_F(EditLightingViewTest, OpensOnTheMapsLightingAndSavesItUnchanged) {
    struct Case {
        LightingSettings stored;
        float daySlider;
        float nightSlider;
        std::string label;
        std::string saved;
    };
    // The night slider runs from 7 to 30, so that one night is a single stretch: the hours after
    // midnight stand at hour + 24. Hour 3 opens at 27 and is saved as 27 - 24 = 3, while 20 stays
    // 20. Hours out of range are clamped and not wrapped: -3 gives 7, not 21.
    for (const Case& each : std::vector<Case>{
             {{LightLevel::dim, 3, false}, 0, 27, "Hour of Night:\n3 am", "dim,3,False"},
             {{LightLevel::dim, 0, true}, 0, 24, "Hour of Night:\nMidnight", "dim,0,True"},
             {{LightLevel::dim, 20, false}, 0, 20, "Hour of Night:\n8 pm", "dim,20,False"},
             {{LightLevel::bright, 12, false}, 12, 7, "Hour of Day:\nNoon", "bright,12,False"},
             {{LightLevel::bright, 18, true}, 18, 7, "Hour of Day:\nDusk", "bright,18,True"},
             // A peer's hour off the sliders opens at the nearest end.
             {{LightLevel::dim, 40, false}, 0, 30, "Hour of Night:\nDawn", "dim,6,False"},
             {{LightLevel::dim, -3, false}, 0, 7, "Hour of Night:\n7 am", "dim,7,False"},
             {{LightLevel::bright, 31, false}, 23, 7, "Hour of Day:\n11 pm", "bright,23,False"},
         }) {
        SCOPED_TRACE(each.stored.ToString());
        // One dialog serves all the cases, so both sliders are put at their low ends first. The
        // slider of the level not in use then has a known reading, 0 or 7.
        view.hourOfDaySlider->SetValue(0);
        view.hourOfNightSlider->SetValue(7);
        OpenOn(each.stored);
        ASSERT_TRUE(view.ActiveSelf());
        const bool dim = each.stored.lightLevel == LightLevel::dim;
        EXPECT_TRUE((dim ? view.dimToggle : view.brightToggle)->toggle.IsOn());
        EXPECT_TRUE((dim ? view.dimOvercastToggle : view.brightOvercastToggle)->toggle.IsOn() ==
                    each.stored.overcast);
        EXPECT_EQ(view.hourOfDaySlider->Value(), each.daySlider);
        EXPECT_EQ(view.hourOfNightSlider->Value(), each.nightSlider);
        EXPECT_EQ((dim ? view.hourOfNightLabel : view.hourOfDayLabel)->Text(), each.label);
        EXPECT_EQ(view.dimDetails->IsActive(), dim);
        EXPECT_EQ(view.brightDetails->IsActive(), !dim);
        view.Save();
        EXPECT_EQ(Sent(), Strings{"edit_map map_id=0 lighting=" + each.saved});
        EXPECT_FALSE(view.ActiveSelf());
        Forget();
    }
    // Every hour of a day opens and reads back unchanged, by day and by night.
    for (const LightLevel level : {LightLevel::bright, LightLevel::dim}) {
        for (int32_t hour = 0; hour <= 23; ++hour) {
            OpenOn({level, hour, false});
            // By night, hour 5 is put on the slider at 29 and must come back as 29 - 24 = 5. Hours
            // 6 and 7 lie at the opposite ends, 30 and 7.
            EXPECT_EQ(view.GetLightingSettings(), (LightingSettings{level, hour, false}))
                << EnumName(level) << " " << hour;
            // Cancel leaves no record pending, so nothing has to be forgotten before the next
            // hour.
            view.Cancel();
        }
    }
}

TEST_F(EditLightingViewTest, NamesTheHours) {
    for (const auto& [hour, text] : std::vector<std::pair<int32_t, std::string>>{{0, "Midnight"},
                                                                                 {6, "Dawn"},
                                                                                 {12, "Noon"},
                                                                                 {18, "Dusk"},
                                                                                 {5, "5 am"},
                                                                                 {11, "11 am"},
                                                                                 {13, "1 pm"},
                                                                                 {23, "11 pm"}}) {
        EXPECT_EQ(EditLightingView::HourString(hour), text) << hour;
    }
}

TEST_F(EditLightingViewTest, PreviewsEachChangeOnTheBoardAndCancelPutsTheMapsOwnBack) {
    const LightingSettings own{LightLevel::bright, 10, false};
    OpenOn(own);
    EXPECT_EQ(lighting.CurrentLighting(), own);

    view.dimToggle->ToggleToggle();
    EXPECT_TRUE(view.dimDetails->IsActive());
    EXPECT_FALSE(view.brightDetails->IsActive());
    SlideTo(*view.hourOfNightSlider, 27);
    EXPECT_EQ(view.hourOfNightLabel->Text(), "Hour of Night:\n3 am");
    EXPECT_EQ(lighting.CurrentLighting(), (LightingSettings{LightLevel::dim, 3, false}));
    view.dimOvercastToggle->ToggleToggle();
    EXPECT_TRUE(lighting.CurrentLighting().overcast);

    view.darknessToggle->ToggleToggle();
    EXPECT_FALSE(view.dimDetails->IsActive());
    EXPECT_FALSE(view.brightDetails->IsActive());
    // Darkness shows neither slider but still carries an hour: the 10 the map opened with, not the
    // 3 chosen by night.
    EXPECT_EQ(lighting.CurrentLighting(), (LightingSettings{LightLevel::darkness, 10, false}));

    view.Cancel();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_EQ(lighting.CurrentLighting(), own) << "at once";
    EXPECT_EQ(Sent(), Strings{});
    // The preview is kept in the lighting manager, so the map's own setting has nothing to be
    // restored from.
    EXPECT_EQ(Shown().lighting, own);

    OpenOn(own);
    view.darknessToggle->ToggleToggle();
    view.Save();
    EXPECT_EQ(Sent(), Strings{"edit_map map_id=0 lighting=darkness,10,False"});
    EXPECT_EQ(Shown().lighting, own) << "until the record comes back";
}

TEST_F(EditLightingViewTest, ARefusedSaveKeepsTheDialogItsChoiceAndItsHold) {
    OpenOn({LightLevel::bright, 10, false});
    view.dimToggle->ToggleToggle();
    // Another log is still on its way.
    scene.maps.Rename("0", "Cellar");
    ASSERT_TRUE(scene.logs.pendingLog);
    Strings waiting = Sent();
    view.Save();
    EXPECT_EQ(Sent(), waiting) << "nothing more was sent";
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_TRUE(view.dimToggle->toggle.IsOn());
    EXPECT_EQ(lighting.CurrentLighting().lightLevel, LightLevel::dim) << "the preview stays";
    // Both vision holds must outlast the refused save, since the dialog is still open and lifts
    // them when it closes.
    EXPECT_EQ(lighting.visionFixed.size(), 2u);

    Forget();
    view.Save();
    // The bright hour 10 is not carried over to the night: its slider was not moved and still
    // stands at its low end, 7.
    EXPECT_EQ(Sent(), Strings{"edit_map map_id=0 lighting=dim,7,False"});
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_FALSE(lighting.VisionFixed());
}

TEST_F(EditLightingViewTest, ShowsTheBoardAloneForcedToFullVisionAndGivesBothBackHoweverItCloses) {
    struct Closing {
        std::string how;
        std::function<void()> close;
    };
    for (const Closing& closing : std::vector<Closing>{
             {"save",
              [&] {
                  view.Save();
              }},
             {"cancel",
              [&] {
                  view.Cancel();
              }},
             {"lost connection",
              [&] {
                  // Runs the disconnect callbacks without closing the game, so the same scene can
                  // serve the next round.
                  scene.open.play.onDisconnectCallbacks.Run();
              }},
         }) {
        for (const bool toggled : {true, false}) {
            SCOPED_TRACE(closing.how + (toggled ? ", toggle on" : ", toggle off"));
            lighting.SetVisionToggle(toggled);
            ASSERT_FALSE(lighting.VisionFixed());
            OpenOn({LightLevel::bright, 10, false});
            EXPECT_TRUE(UI::Hidden());
            // Each entry is the vision state from before that hold. With the toggle on, the first
            // hold stores true and turns it off, the second stores false and turns it on. Lifting
            // them in reverse gives off, then on again, as the user had it.
            EXPECT_EQ(lighting.visionFixed, (std::vector<bool>{toggled, false}))
                << "forced off, then on over it";
            EXPECT_TRUE(lighting.visionToggled);

            closing.close();
            // The save leaves a record pending, which would have the save of the next round
            // refused.
            Forget();
            EXPECT_FALSE(view.ActiveSelf());
            EXPECT_FALSE(UI::Hidden());
            EXPECT_EQ(lighting.visionFixed, std::vector<bool>{});
            EXPECT_EQ(lighting.visionToggled, toggled);
        }
    }
    // A real close of the game leaves no hold behind either.
    OpenOn({LightLevel::bright, 10, false});
    scene.Close();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_FALSE(lighting.VisionFixed());
}

TEST_F(EditLightingViewTest, FitsAPhoneAndATabletAtEachLevel) {
    for (const auto& [width, height] : std::vector<std::pair<float, float>>{{390, 844}, {1280, 800}}) {
        phone.canvas.SetScreenSize(width, height);
        for (const LightLevel level : {LightLevel::bright, LightLevel::dim, LightLevel::darkness}) {
            OpenOn({level, 5, true});
            EXPECT_EQ(testing::LayoutFaults(*view.View(), phone.canvas), Strings{})
                << width << "x" << height << " " << EnumName(level);
            view.Cancel();
        }
    }
}

// Made without the fixture, which would put the dialog in the scene. Vision must not be held when
// the lookup fails, because no dialog would be there to lift the hold.
TEST(EditLightingViewLookup, AMissingDialogIsReportedAndNothingOpens) {
    testing::LogScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    scene.Frames(1);
    EditLightingView::Show();
    EXPECT_TRUE(scene.Reported("No EditLightingViews found"));
    EXPECT_FALSE(lighting.VisionFixed());
}

} // namespace
} // namespace talemoot
