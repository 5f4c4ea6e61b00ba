#include "screens/common/GenericPlayPrompt.h"

#include "board/CameraManager.h"
#include "rules/Entity.h"
#include "support/PhoneCanvas.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* bubble = "Canvas/GenericPlayPrompt/Bubble";

// The prompt on a phone-sized canvas over a board whose main camera looks down at the origin.
class GenericPlayPromptTest : public ::testing::Test, protected testing::PhoneCanvas {
protected:
    GenericPlayPromptTest() {
        // Straight down, north up, 32 pixels to a metre.
        cameras.mainCamera.rotation = engine::EulerRotation({90, 0, 0});
        cameras.mainCamera.viewport = {0, 0, 390, 844};
        cameras.mainCamera.orthographicSize = 844.0f / 64;
        prompt.AttachView(canvas);
    }

    void Frame() {
        env.Frames(1);
        canvas.Update();
    }
    bool BubbleShown() { return Visible(bubble); }

    testing::TestEnvironment env;
    CameraManager& cameras = env.scene.Create<CameraManager>();
    Entity& wizard = env.scene.Create<Entity>("Wizard");
    GenericPlayPrompt& prompt = env.scene.Create<GenericPlayPrompt>();
};

TEST_F(GenericPlayPromptTest, TheBubbleFollowsItsEntityEightyUnitsAboveItsScreenPointAtAnyScale) {
    Frame();
    EXPECT_FALSE(BubbleShown());
    prompt.Show("I can memorize more spells!", &wizard);
    Frame();
    ASSERT_TRUE(BubbleShown());
    EXPECT_EQ(LabelText("Canvas/GenericPlayPrompt/Bubble/Message"), "I can memorize more spells!");

    struct Case {
        float scale;
        engine::Vector3 position;
        engine::Vector3 cameraAt;
        float centreX, bottom; // canvas units
    };
    const std::vector<Case> cases{
        {1, {0, 0, 0}, {0, 0, 0}, 195, 422 - 80},
        // North is up the screen; height does not move the point.
        {1, {2, 1.5f, 3}, {0, 0, 0}, 195 + 64, 422 - 96 - 80},
        {1, {2, 0, 3}, {2, 0, 3}, 195, 422 - 80},
        // The screens keep the camera's viewport in canvas units: at twice the scale the bubble
        // stays over its entity.
        {2, {-1, 0, 0}, {0, 0, 0}, 195 - 32, 422 - 80},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        canvas.SetScreenSize(390 * c.scale, 844 * c.scale);
        canvas.SetScaleFactor(c.scale);
        cameras.mainCamera.viewport = {0, 0, 390, 844};
        cameras.mainCamera.position = c.cameraAt + engine::Vector3{0, 10, 0};
        wizard.transform.localPosition = c.position;
        Frame();
        const ui::Rect rect = canvas.Find(bubble)->GetRect();
        EXPECT_FLOAT_EQ(rect.x + rect.width / 2, c.centreX);
        EXPECT_FLOAT_EQ(rect.yMax(), c.bottom);
        EXPECT_GT(rect.height, 0);
    }
}

TEST_F(GenericPlayPromptTest, ThePromptHidesOnceItsEntityIsInactiveOrGone) {
    const std::vector<std::function<void(Entity&)>> goAway{
        [](Entity& entity) { entity.SetActive(false); },
        [this](Entity& entity) {
            auto& chest = env.scene.Create<Entity>("Closed chest");
            entity.SetParent(&chest);
            chest.SetActive(false);
        },
        // Gone at the end of a frame, after the prompt's update: its memory is freed before it looks.
        [this](Entity& entity) { env.scene.AtEndOfFrame([&entity] { entity.Destroy(); }); },
    };
    for (std::size_t i = 0; i < goAway.size(); ++i) {
        SCOPED_TRACE(i);
        Entity& target = env.scene.Create<Entity>("Target");
        prompt.Show("Hint", &target);
        Frame();
        ASSERT_TRUE(BubbleShown());
        goAway[i](target);
        Frame();
        Frame();
        EXPECT_FALSE(prompt.ActiveSelf());
        EXPECT_FALSE(BubbleShown());
    }
}

TEST_F(GenericPlayPromptTest, ANullTargetIsAWarningAndHidesThePrompt) {
    prompt.Show("Hint", &wizard);
    Frame();
    prompt.Show("Hint", nullptr);
    EXPECT_TRUE(env.Logged("can't show playprompt on null target", platform::LogKind::warning));
    EXPECT_TRUE(env.Reports().empty());
    Frame();
    EXPECT_FALSE(BubbleShown());

    prompt.Show("Hint", &wizard);
    prompt.Hide();
    Frame();
    EXPECT_FALSE(BubbleShown());
}

} // namespace
} // namespace talemoot
