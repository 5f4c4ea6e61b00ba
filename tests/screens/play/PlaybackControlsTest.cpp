/*
 * Checks both directions between the playback controls and the log manager: a speed set on the log
 * shows in the controls, and a tap on a button sets the log's speed. The controls hear of changes
 * through the log's callback list, which they must leave when destroyed.
 */
#include "screens/play/PlaybackControls.h"

#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace talemoot {
namespace {

using Speed = LogManager::PlaybackSpeedValue;
constexpr std::string_view root = "Canvas/PlaybackControls/";

class PlaybackControlsTest : public ::testing::Test {
protected:
    PlaybackControlsTest() {
        controls.AttachView(phone.canvas);
        scene.Frames(1);
    }
    // Which button shows selected: "play", "ff", "skip", or "none".
    std::string Selected() const {
        // A button counts as selected when its background equals the controls' selected colour.
        const auto on = [&](const ui::Button* button) {
            return button->background == controls.selectedColor;
        };
        std::string found = "none";
        for (const auto& [button, name] :
             {std::pair{controls.playButtonImage, "play"}, std::pair{controls.ffButtonImage, "ff"},
              std::pair{controls.skipButtonImage, "skip"}}) {
            if (on(button)) {
                // Names are joined when several buttons are selected, so a stale highlight gives a
                // text such as "play+ff" and fails the comparison instead of being masked by the
                // first match.
                found = found == "none" ? name : found + "+" + name;
            }
        }
        return found;
    }

    testing::LogScene scene;
    testing::PhoneCanvas phone;
    PlaybackControls& controls = scene.env.scene.Create<PlaybackControls>();
};

TEST_F(PlaybackControlsTest, ShowTheSpeedTheLogPlaysAt) {
    struct Case {
        Speed speed;
        bool shown;
        bool paused;
        std::string selected;
    };
    const Case cases[] = {
        {Speed::play, true, false, "play"},
        {Speed::paused, true, true, "none"},
        {Speed::ff, true, false, "ff"},
        {Speed::skip, true, false, "skip"},
        {Speed::notPlaying, false, false, "none"},
    };
    EXPECT_FALSE(phone.Visible("Canvas/PlaybackControls"));
    for (const Case& c : cases) {
        // Writes the field directly, so every row starts from paused without announcing it. In the
        // paused row the value then does not change, yet the controls must still show it.
        scene.logs.playbackSpeed = Speed::paused;
        scene.logs.PlaybackSpeed(c.speed);
        const std::string what = EnumName(c.speed);
        EXPECT_EQ(phone.Visible("Canvas/PlaybackControls"), c.shown) << what;
        EXPECT_EQ(phone.Visible(std::string(root) + "Paused/Text"), c.paused) << what;
        if (c.shown) {
            // Skipped for hidden controls, whose highlight does not matter.
            EXPECT_EQ(Selected(), c.selected) << what;
        }
    }
    EXPECT_TRUE(scene.env.Reports().empty());

    // A value outside the handled speeds must leave the controls visible with nothing selected,
    // and add exactly one report.
    scene.logs.PlaybackSpeed(static_cast<Speed>(7));
    EXPECT_TRUE(phone.Visible("Canvas/PlaybackControls"));
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{"unhandled playback speed: 7"});
}

TEST_F(PlaybackControlsTest, PlayPausesWhilePlayingAndOtherwisePlays) {
    struct Case {
        Speed from;
        std::string button;
        Speed to;
    };
    // The play button toggles: it pauses from play and plays from any other speed listed. The
    // other two buttons set their own speed.
    const Case cases[] = {
        {Speed::play, "Play", Speed::paused},    {Speed::paused, "Play", Speed::play},
        {Speed::ff, "Play", Speed::play},        {Speed::skip, "Play", Speed::play},
        {Speed::play, "FastForward", Speed::ff}, {Speed::play, "Skip", Speed::skip},
    };
    for (const Case& c : cases) {
        scene.logs.PlaybackSpeed(c.from);
        ASSERT_TRUE(phone.canvas.Click(std::string(root) + "Buttons/" + c.button)) << c.button;
        EXPECT_EQ(scene.logs.PlaybackSpeed(), c.to) << EnumName(c.from) << " then " << c.button;
    }
}

TEST_F(PlaybackControlsTest, GoneControlsHearNoMoreSpeeds) {
    scene.logs.PlaybackSpeed(Speed::play);
    const std::size_t listening = scene.logs.playbackSpeedChangeCallback.Size();
    controls.Destroy();
    scene.Frames(1);
    // Exactly one listener must go, so the log's remaining listeners are untouched.
    EXPECT_EQ(scene.logs.playbackSpeedChangeCallback.Size(), listening - 1);
    // A callback left behind would run here on the destroyed controls.
    scene.logs.PlaybackSpeed(Speed::ff);
}

} // namespace
} // namespace talemoot
