/*
 * Drives the settings screen through canvas paths as a user's taps would, and checks what the
 * toggles show, what lands in the stored settings and how often a version check is requested. Open
 * creates and shows the screen; Tap, Shown and On then address its parts below one shared path
 * prefix. The screen, the touch markers and the graphics settings are all given the same store, so
 * a test that needs a starting value writes it there before calling Open.
 */
#include "screens/lobby/SettingsView.h"

#include "board/TouchIndicator.h"
#include "platform/StoredSettings.h"
#include "screens/common/DialogView.h"
#include "screens/lobby/Settings.h"
#include "support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

constexpr const char* column = "Canvas/Lobby/SettingsView/Column/";

// The settings screen over a phone-sized lobby, with touch markers and a dialog; it counts the
// version checks it is asked for.
class SettingsViewTest : public ::testing::Test {
protected:
    void Open(platform::DevicePlatform platform) {
        view = &env.scene.Create<SettingsView>(
            SettingsView::Ports{stored, settings, platform, nullptr, "Drawn by us.", [this] {
                                    ++versionChecks;
                                }});
        // The view is inactive while it is attached, so Show is what brings it up; the update lets
        // the canvas settle before a test clicks.
        view->SetActive(false);
        view->AttachView(lobby);
        dialog.AttachView(canvas);
        view->Show();
        canvas.Update();
    }
    // False for a part that is absent as well as for one hidden by itself or by a parent.
    bool Shown(const std::string& part) {
        const ui::Widget* widget = canvas.Find(column + part);
        return widget != nullptr && widget->IsActiveInHierarchy();
    }
    bool On(const std::string& part) {
        const auto* toggle = dynamic_cast<const ui::Toggle*>(canvas.Find(column + part + "/Toggle"));
        return toggle != nullptr && toggle->IsOn();
    }
    void Tap(const std::string& part) {
        EXPECT_TRUE(canvas.Click(column + part)) << part;
        canvas.Update();
    }

    testing::TestEnvironment env;
    platform::MemoryStoredSettings stored;
    // Members initialise from top to bottom: the store comes before the objects that receive it,
    // and the metrics before the canvas.
    Settings& settings = env.scene.Create<Settings>(
        stored, GraphicsContent::Read(R"({"profiles": [{"name": "Low", "antialiasing": 0},
            {"name": "High", "antialiasing": 4}], "androidDefault": "Low", "otherDefault": "High"})"),
        platform::DevicePlatform::other);
    TouchIndicator& touches = env.scene.Create<TouchIndicator>(stored);
    DialogView& dialog = env.scene.Create<DialogView>();
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    ui::Widget& lobby = canvas.AddChild("Lobby");
    SettingsView* view = nullptr;
    int versionChecks = 0;
};

TEST_F(SettingsViewTest, TheTogglesShowTheStoredSettingsAndStoreWhatIsTapped) {
    stored.SetString("beta", "true");
    canvas.SetScreenSize(390, 844);
    Open(platform::DevicePlatform::other);
    EXPECT_TRUE(On("Beta"));
    EXPECT_FALSE(On("ShowTouches"));
    // No quality is stored yet, so the default for platforms other than Android applies: High, the
    // second profile, hence index 1.
    EXPECT_TRUE(On("Quality/Quality1"));
    EXPECT_FALSE(Shown("Push"));

    Tap("ShowTouches/Toggle");
    EXPECT_EQ(stored.Find("indicateTouches"), "on");
    Tap("Quality/Quality0/Label");
    EXPECT_EQ(stored.Find("graphicsQuality"), "Low");
    Tap("Beta/Toggle");
    // Switching beta off removes the key instead of storing a false value.
    EXPECT_FALSE(stored.Find("beta").has_value());
    // Switched off: closing runs no check.
    Tap("Close");
    EXPECT_FALSE(canvas.Find("Canvas/Lobby/SettingsView")->IsActiveInHierarchy());
    EXPECT_EQ(versionChecks, 0);
}

TEST_F(SettingsViewTest, BetaSwitchedOnChecksOnceWhenTheScreenCloses) {
    Open(platform::DevicePlatform::android);
    EXPECT_FALSE(Shown("Push"));
    Tap("Beta/Toggle");
    EXPECT_EQ(stored.Find("beta"), "true");
    // The tap stores the choice at once, but the check waits for the screen to close.
    EXPECT_EQ(versionChecks, 0);
    Tap("Close");
    EXPECT_EQ(versionChecks, 1);
    view->Show();
    canvas.Update();
    EXPECT_TRUE(On("Beta"));
    Tap("Close");
    // Beta was not touched during this second visit, so closing adds no check and the count stays
    // at 1.
    EXPECT_EQ(versionChecks, 1);
}

TEST_F(SettingsViewTest, TheCreditsOpenInADialogUnderABoldHeading) {
    Open(platform::DevicePlatform::other);
    Tap("Credits");
    EXPECT_EQ(dialog.Message(), "<b>Credits</b>\n\nDrawn by us.");
}

} // namespace
} // namespace talemoot
