#include "board/AnimationManager.h"

#include "engine/Animator.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

std::vector<std::string> Pairs(const ChangeData& record) {
    std::vector<std::string> pairs;
    for (const auto& prop : record.GetProperties()) {
        pairs.push_back(prop.key + "=" + prop.value.value_or(""));
    }
    return pairs;
}

TEST(AnimationManagerTest, ATriggeredChangeCarriesOnlyTheWaitsAndDelaysThatAreSet) {
    LogScene scene;
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    const Entity& chest = *scene.open.models.GetEntity("box");
    EXPECT_EQ(Pairs(chest.TriggeredAnimationChange("open")),
              (std::vector<std::string>{"type=animation", "entity_id=box", "trigger=open"}));
    EXPECT_EQ(Pairs(chest.TriggeredAnimationChange("open", 0.5f, 1.25f, true, true)),
              (std::vector<std::string>{"type=animation", "entity_id=box", "trigger=open", "wait=True",
                                        "delay=0.5", "wait_after=True", "delay_after=1.25"}));
    EXPECT_EQ(
        Pairs(AnimationManager::TriggeredChange(chest, "shut", -1, false, 0, true)),
        (std::vector<std::string>{"type=animation", "entity_id=box", "trigger=shut", "wait_after=True"}));
}

TEST(AnimationManagerTest, PlayingATriggeredChangeFiresTheTriggerOnTheEntitysAnimator) {
    LogScene scene;
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    Entity& chest = *scene.open.models.GetEntity("box");
    auto& lid = scene.env.scene.Create<engine::SceneObject>("lid");
    lid.SetParent(&chest);
    lid.SetActive(false);
    auto& animator = lid.AddComponent<engine::Animator>();
    EXPECT_EQ(chest.Animator(), &animator);

    scene.env.scene.GetScheduler().Start(scene.animations.Play(chest.TriggeredAnimationChange("open")));
    EXPECT_TRUE(animator.TriggerSet("open"));
    // An animation of a named type fires nothing.
    ChangeData delay;
    delay.Set("type", "animation");
    delay.Set("animation_type", "delay");
    delay.Set("entity_id", "box");
    delay.Set("trigger", "shut");
    scene.env.scene.GetScheduler().Start(scene.animations.Play(delay));
    EXPECT_FALSE(animator.TriggerSet("shut"));
}

} // namespace
} // namespace talemoot
