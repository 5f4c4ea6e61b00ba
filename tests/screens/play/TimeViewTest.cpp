/*
 * Drives the time panel by taps and typed answers and reads the result from the changes it sends.
 * A rest sends at once, while passing time goes through a dialog that asks for an amount and a
 * unit. The effect on the hero works as a gauge: the rounds that passed are 10000 minus what its
 * update has left. A send that goes through hides the panel, so a test that uses it again must
 * show it first.
 */
#include "screens/play/TimeView.h"

#include "play/Effect.h"
#include "screens/common/FlashView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::LogScene;
constexpr std::string_view body = "Canvas/TimeView/Panel/Body/Viewport/Content/";
constexpr std::string_view input = "Canvas/Dialog/Panel/Input";

// A creature whose rests leave a line naming it, so that their order shows.
class Resting final : public testing::TestCreature {
public:
    using TestCreature::TestCreature;
    // The message joins the change list that the panel sends, so it reaches Sent between the
    // rest's opening line and the effect's update.
    void LongRest(std::vector<ChangeData>& changes) override {
        changes.push_back(MessageChange("rests long"));
    }
    void ShortRest(std::vector<ChangeData>& changes) override {
        changes.push_back(MessageChange("rests short"));
    }
};

// The GM's time panel on a phone over a game where the hero and an ogre stand, the hero under an
// effect with 10,000 rounds left, which shows how many rounds pass.
class TimeViewTest : public ::testing::Test {
protected:
    TimeViewTest() {
        scene.Connect();
        hero.SetName("Hero");
        ogre.SetName("Ogre");
        auto effect = std::make_unique<Effect>();
        effect->id = "e-1";
        effect->totalDuration = effect->durationRemaining = 10000;
        scene.open.effects.AddEffect(hero, std::move(effect));
        view.AttachView(phone.canvas);
        scene.dialog.AttachView(phone.canvas);
        view.SetActive(true);
        scene.Frames(1);
    }

    bool Tap(std::string_view button) { return phone.canvas.Click(std::string(body) + std::string(button)); }
    // The time dialog answered with the text and the button of that index.
    void Answer(std::string_view text, int index) {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(scene.dialog.IsShowing());
        ASSERT_EQ(scene.dialog.Message(), "How much time do you want to pass?");
        ASSERT_TRUE(phone.canvas.TypeText(input, text));
        ASSERT_TRUE(phone.canvas.Click("Canvas/Dialog/Panel/Buttons/Button" + std::to_string(index)));
    }
    // The lines sent, the effect's update shown as the rounds it has left.
    Strings Sent() {
        Strings lines;
        for (const std::string& line :
             testing::RecordLines(scene.TakeSent().value_or(std::vector<ChangeData>{}))) {
            // The 18 is the length of "durationRemaining:", so the text kept runs from there to
            // the next semicolon or comma: "durationRemaining:5200;" becomes "left 5200". Without
            // such a mark the count is huge and substr stops at the end of the line.
            const auto left = line.find("durationRemaining:");
            lines.push_back(left == std::string::npos
                                ? line
                                : "left " +
                                      line.substr(left + 18, line.find_first_of(";,", left) - left - 18));
        }
        return lines;
    }

    LogScene scene;
    testing::PhoneCanvas phone;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    TimeView& view = scene.env.scene.Create<TimeView>();
    Resting& hero = scene.Make<Resting>("100000001", "Hero");
    Resting& ogre = scene.Make<Resting>("100000002", "Ogre");
};

TEST_F(TimeViewTest, ARestSendsItsLineTheCreaturesRestsInRegistryOrderThenItsTime) {
    ASSERT_TRUE(Tap("LongRest"));
    // Eight hours are 480 minutes of 10 rounds each, so 10000 - 4800 leaves 5200. The short rest
    // below takes one hour, 600 rounds, and still counts from 10000, because sending alone has not
    // changed the effect.
    EXPECT_EQ(Sent(), (Strings{"chat The party takes a long rest.", "chat rests long", "chat rests long",
                               "left 5200"}));
    EXPECT_FALSE(view.ActiveSelf());

    view.SetActive(true);
    ASSERT_TRUE(Tap("ShortRest"));
    EXPECT_EQ(Sent(), (Strings{"chat The party takes a short rest.", "chat rests short", "chat rests short",
                               "left 9400"}));
}

TEST_F(TimeViewTest, NoRestDuringInitiative) {
    scene.open.game->current_initiative = hero.id;
    for (const char* rest : {"LongRest", "ShortRest"}) {
        ASSERT_TRUE(Tap(rest));
        EXPECT_EQ(scene.dialog.Message(), "Can't rest - in initiative") << rest;
        EXPECT_FALSE(scene.logs.pendingLog) << rest;
        scene.dialog.Press(0);
    }
    EXPECT_TRUE(view.ActiveSelf());
}

TEST_F(TimeViewTest, TimePassesByTheDigitsRoundedUpToWholeRounds) {
    struct Case {
        std::string text;
        int button;
        Strings sent;
    };
    // In rounds, 2.5 minutes are 25, 0.01 round is raised to 1, 0.07 hours are 42 and half a day
    // is 7200. The chat line drops the fraction, so 4.2 minutes read as 4. The 0.07 case catches
    // arithmetic in doubles, where 0.07 * 600 lands just above 42 and would round up to 43.
    const Case cases[] = {
        {"2.5", 1, {"chat time passes: 2 minutes.", "left 9975"}},
        {"0.01", 0, {"chat time passes: 1 round.", "left 9999"}},
        {"0.07", 2, {"chat time passes: 4 minutes.", "left 9958"}},
        {" +0.5 ", 3, {"chat time passes: 12 hours.", "left 2800"}},
    };
    for (const Case& c : cases) {
        view.SetActive(true);
        ASSERT_TRUE(Tap("TimePasses"));
        EXPECT_TRUE(scene.dialog.VerticalButtons());
        EXPECT_EQ(scene.dialog.Buttons(),
                  (Strings{"Rounds (6 seconds)", "Minutes", "Hours", "Days", "Cancel"}));
        Answer(c.text, c.button);
        EXPECT_EQ(Sent(), c.sent) << c.text;
        EXPECT_FALSE(view.ActiveSelf()) << c.text;
    }
}

TEST_F(TimeViewTest, ATextThatIsNoPositiveDecimalIsFlashedAndAskedAgain) {
    // The C library's strtod takes 1e3, nan and inf as numbers, and 2147483648 is one more than a
    // signed 32-bit integer holds.
    for (const std::string text : {"abc", "0", "-1", "1e3", "nan", "inf", "2147483648"}) {
        ASSERT_TRUE(Tap("TimePasses"));
        const auto opened = scene.dialog.Opened();
        Answer(text, 0);
        EXPECT_EQ(flash.Messages().back(), text + " isn't a valid number");
        EXPECT_TRUE(scene.dialog.IsShowing()) << text;
        // The count tells a newly opened dialog from the first one left standing, which IsShowing
        // cannot.
        EXPECT_EQ(scene.dialog.Opened(), opened + 1) << text;
        EXPECT_EQ(scene.dialog.Message(), "How much time do you want to pass?");
        EXPECT_FALSE(scene.logs.pendingLog) << text;
        scene.dialog.Press(4);
    }
    EXPECT_FALSE(scene.dialog.IsShowing()) << "Cancel closes it";
    ASSERT_TRUE(Tap("TimePasses"));
    scene.dialog.CancelOnBackground();
    EXPECT_FALSE(scene.dialog.IsShowing());
    EXPECT_FALSE(scene.logs.pendingLog);
    EXPECT_TRUE(view.ActiveSelf());
}

TEST_F(TimeViewTest, ARefusedSendKeepsThePanelOpen) {
    ASSERT_TRUE(scene.logs.SendChange(LogScene::Chat("wait")));
    // A copy, so that the comparison below shows that the refused rest neither replaced the
    // waiting log nor added to it.
    const Log waiting = *scene.logs.pendingLog;
    ASSERT_TRUE(Tap("LongRest"));
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(*scene.logs.pendingLog, waiting);
}

TEST_F(TimeViewTest, TheViewHidesWhenTheConnectionCloses) {
    scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(view.ActiveSelf());
}

} // namespace
} // namespace talemoot
