#include "board/AnimationManager.h"

#include "board/ColorRandomizer.h"
#include "engine/Animator.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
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

TEST(AnimationManagerTest, AGenericChangeNamesATemplateAndAPauseNeedsNone) {
    LogScene scene;
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    const Entity& chest = *scene.open.models.GetEntity("box");
    for (const char* name : {"inflictWounds", "radiantDamage", "healingAura", "speech_bubble"}) {
        EXPECT_EQ(
            scene.animations
                .GenericChange(name, std::nullopt, 0, &chest, std::nullopt, std::nullopt, 0, false, 0, false)
                .Get("animation_type"),
            name)
            << "the rules' own effects are known from the start";
    }
    EXPECT_TRUE(scene.env.Reports().empty());
    scene.animations.genericTemplates = {"aura", "radiantDamage"};
    EXPECT_EQ(Pairs(scene.animations.GenericChange("radiantDamage", engine::Vector2{2.5f, 3}, 0, nullptr,
                                                   std::nullopt, std::nullopt, 0, false, 0, true)),
              (std::vector<std::string>{"type=animation", "animation_type=radiantDamage", "position=2.5,3",
                                        "wait_after=True"}));
    EXPECT_EQ(Pairs(scene.animations.GenericChange("aura", std::nullopt, 90, &chest, std::nullopt,
                                                   engine::Color{1, 0, 0, 1}, 0.5f, true, 0, false)),
              (std::vector<std::string>{"type=animation", "animation_type=aura", "entity_id=box", "angle=90",
                                        "colors=1,0,0,1", "wait=True", "delay=0.5"}));
    EXPECT_TRUE(scene.env.Reports().empty());

    const ChangeData unknown = scene.animations.GenericChange("sparkles", std::nullopt, 0, &chest,
                                                              std::nullopt, std::nullopt, 0, false, 0, false);
    EXPECT_EQ(unknown.Get("animation_type"), "aura") << "the first template stands in";
    EXPECT_EQ(scene.env.Reports(), (std::vector<std::string>{"unknown animation name: sparkles"}));
    EXPECT_THROW(scene.animations.GenericChange("aura", std::nullopt, 0, nullptr, std::nullopt, std::nullopt,
                                                0, false, 0, false),
                 std::invalid_argument);

    EXPECT_EQ(Pairs(AnimationManager::DelayChange(0.5f)),
              (std::vector<std::string>{"type=animation", "animation_type=delay", "delay=0.5"}));
    EXPECT_EQ(Pairs(AnimationManager::DelayChange(0)),
              (std::vector<std::string>{"type=animation", "animation_type=delay"}));
    EXPECT_EQ(scene.env.Reports().size(), 1u) << "a pause is no template";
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

TEST(ColorRandomizerTest, AnObjectThatIsNoPlacedThingIsReported) {
    LogScene scene;
    auto& sign = scene.env.scene.Create<engine::SceneObject>("Sign");
    sign.AddComponent<ColorRandomizer>().Generate();
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{"Sign has no GenericEntity"});
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    Entity& chest = *scene.open.models.GetEntity("box");
    chest.AddComponent<ColorRandomizer>();
    chest.OnPlace();
    EXPECT_EQ(scene.env.Reports().size(), 1u);
}

} // namespace
} // namespace talemoot
