/*
 * Checks the invite screen on a phone canvas: the join code it shows, the platforms that get a
 * share button, the text it shares, and a code field that undoes edits. The tests get their view
 * from Made, which attaches and shows it, and read what was shared back from an in-memory sheet.
 */
#include "screens/play/InviteView.h"

#include "platform/DeviceInfo.h"
#include "platform/ShareSheet.h"
#include "support/MenuScene.h"
#include "ui/Button.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using platform::DevicePlatform;
constexpr std::string_view body = "Canvas/InviteView/Panel/Body/Viewport/Content/";

class InviteViewTest : public ::testing::Test {
protected:
    InviteView& Made(DevicePlatform platform) {
        InviteView& view = menu.scene.env.scene.Create<InviteView>(share, platform);
        view.AttachView(menu.phone.canvas);
        view.Show();
        menu.phone.canvas.Update();
        return view;
    }

    testing::MenuScene menu;
    platform::MemoryShareSheet share;
};

TEST_F(InviteViewTest, TheCodeShowsAndOnlyPhonesHaveTheShareButton) {
    struct Case {
        DevicePlatform platform;
        bool share;
    };
    for (const Case c : {Case{DevicePlatform::iPhone, true}, Case{DevicePlatform::android, true},
                         Case{DevicePlatform::other, false}}) {
        // Each pass creates another view on the same canvas, so it hides its own at the end before
        // the next one is made.
        InviteView& view = Made(c.platform);
        EXPECT_EQ(view.inviteCodeField->Text(), "K7Q2ZD");
        EXPECT_EQ(view.shareButton->IsActiveInHierarchy(), c.share);
        view.Hide();
    }
}

TEST_F(InviteViewTest, ShareHandsTheSheetTheCodeWithTheProductSite) {
    // Set before the view is made and tapped, since the address has to turn up inside the shared
    // text.
    ASSERT_TRUE(menu.scene.open.api.SetProductSiteUrl("https://talemoot.example/"));
    Made(DevicePlatform::android);
    ASSERT_TRUE(menu.Tap(std::string(body) + "Share"));
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0], (platform::MemoryShareSheet::Shared{
                                   "Talemoot - Join Code", "Talemoot - Join Code",
                                   "Join my game:  https://talemoot.example/    \n\nGame code: K7Q2ZD"}));
}

TEST_F(InviteViewTest, AnEditOfTheCodeFieldPutsTheCodeBack) {
    InviteView& view = Made(DevicePlatform::other);
    // The edit drops the last character, so a field that accepted it would read K7Q2Z.
    view.inviteCodeField->Edit("K7Q2Z");
    EXPECT_EQ(view.inviteCodeField->Text(), "K7Q2ZD");
}

} // namespace
} // namespace talemoot
