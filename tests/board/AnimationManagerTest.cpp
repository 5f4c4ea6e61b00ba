/*
 * Tests the two halves of animation handling: builders that write a change record, and Play, which
 * turns a record into a scheduler routine. Builder tests compare the record's properties as text,
 * including their order and which keys are left out. Play tests start a routine, advance the scene
 * in steps of 0.1 s and look for named objects, animator states and the manager's pending work. A
 * routine's handle and the manager's Animating() are separate signals: a record can be finished
 * while its effect is still running.
 */
#include "board/AnimationManager.h"

#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

// Flattens a record to "key=value" strings in stored order, so one comparison covers values, order
// and absent keys. A property without a value becomes "key=", the same as one with an empty
// string.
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
    // The entity's method takes both delays first and then both flags, whereas
    // AnimationManager::TriggeredChange below takes delay, wait, delay after, wait after. Mixing
    // them up can still compile, because numbers and bools convert to each other.
    EXPECT_EQ(Pairs(chest.TriggeredAnimationChange("open", 0.5f, 1.25f, true, true)),
              (std::vector<std::string>{"type=animation", "entity_id=box", "trigger=open", "wait=True",
                                        "delay=0.5", "wait_after=True", "delay_after=1.25"}));
    // A delay of -1 is left out just like 0, so a negative delay never reaches the record.
    EXPECT_EQ(
        Pairs(AnimationManager::TriggeredChange(chest, "shut", -1, false, 0, true)),
        (std::vector<std::string>{"type=animation", "entity_id=box", "trigger=shut", "wait_after=True"}));
}

TEST(AnimationManagerTest, AGenericChangeNamesATemplateAndAPauseNeedsNone) {
    LogScene scene;
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    const Entity& chest = *scene.open.models.GetEntity("box");
    // These names are looked up before the test sets any template list, so they come from the
    // manager's defaults.
    for (const char* name : {"inflictWounds", "radiantDamage", "healingAura", "speech_bubble"}) {
        EXPECT_EQ(
            scene.animations
                .GenericChange(name, std::nullopt, 0, &chest, std::nullopt, std::nullopt, 0, false, 0, false)
                .Get("animation_type"),
            name)
            << "the rules' own effects are known from the start";
    }
    EXPECT_TRUE(scene.env.Reports().empty());
    // Replaces the default names. The order matters below, because the first one is the fallback.
    scene.animations.genericTemplates = {"aura", "radiantDamage"};
    // A position alone is enough, without an entity. The angle of 0 and the delays of 0 are not
    // written.
    EXPECT_EQ(Pairs(scene.animations.GenericChange("radiantDamage", engine::Vector2{2.5f, 3}, 0, nullptr,
                                                   std::nullopt, std::nullopt, 0, false, 0, true)),
              (std::vector<std::string>{"type=animation", "animation_type=radiantDamage", "position=2.5,3",
                                        "wait_after=True"}));
    // Here the entity supplies the place. The angle is written because it is not 0, and the colour
    // as four numbers joined by commas.
    EXPECT_EQ(Pairs(scene.animations.GenericChange("aura", std::nullopt, 90, &chest, std::nullopt,
                                                   engine::Color{1, 0, 0, 1}, 0.5f, true, 0, false)),
              (std::vector<std::string>{"type=animation", "animation_type=aura", "entity_id=box", "angle=90",
                                        "colors=1,0,0,1", "wait=True", "delay=0.5"}));
    EXPECT_TRUE(scene.env.Reports().empty());

    const ChangeData unknown = scene.animations.GenericChange("sparkles", std::nullopt, 0, &chest,
                                                              std::nullopt, std::nullopt, 0, false, 0, false);
    EXPECT_EQ(unknown.Get("animation_type"), "aura") << "the first template stands in";
    EXPECT_EQ(scene.env.Reports(), (std::vector<std::string>{"unknown animation name: sparkles"}));
    // The name is known, so what is refused is the lack of both a position and an entity: the
    // effect would have no place to play.
    EXPECT_THROW(scene.animations.GenericChange("aura", std::nullopt, 0, nullptr, std::nullopt, std::nullopt,
                                                0, false, 0, false),
                 std::invalid_argument);

    EXPECT_EQ(Pairs(AnimationManager::DelayChange(0.5f)),
              (std::vector<std::string>{"type=animation", "animation_type=delay", "delay=0.5"}));
    // A pause of 0 is still a valid record; only its "delay" key is dropped.
    EXPECT_EQ(Pairs(AnimationManager::DelayChange(0)),
              (std::vector<std::string>{"type=animation", "animation_type=delay"}));
    // The one report is the earlier one about "sparkles". Delay changes are not checked against
    // the template names.
    EXPECT_EQ(scene.env.Reports().size(), 1u) << "a pause is no template";
}

TEST(AnimationManagerTest, PlayingATriggeredChangeFiresTheTriggerOnTheEntitysAnimator) {
    LogScene scene;
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    Entity& chest = *scene.open.models.GetEntity("box");
    auto& lid = scene.env.scene.Create<engine::SceneObject>("lid");
    lid.SetParent(&chest);
    // The animator sits on an inactive child, and the entity must find it all the same.
    lid.SetActive(false);
    auto& animator = lid.AddComponent<engine::Animator>();
    EXPECT_EQ(chest.Animator(), &animator);

    // No frame is run before the check: starting the routine is enough to set the trigger.
    scene.env.scene.GetScheduler().Start(scene.animations.Play(chest.TriggeredAnimationChange("open")));
    EXPECT_TRUE(animator.TriggerSet("open"));
    // An animation of a named type fires nothing.
    ChangeData delay;
    // This record carries both an animation type and a trigger. The type decides how it is played,
    // so the trigger is ignored.
    delay.Set("type", "animation");
    delay.Set("animation_type", "delay");
    delay.Set("entity_id", "box");
    delay.Set("trigger", "shut");
    scene.env.scene.GetScheduler().Start(scene.animations.Play(delay));
    EXPECT_FALSE(animator.TriggerSet("shut"));
}

// A scene whose projectile is a bare object and whose burst and "aura" are half-second particle
// effects, run at ten frames a second.
class AnimationPlayTest : public ::testing::Test {
protected:
    // The name list and the template list are filled in the same order with the same names. The
    // components of "healingAura" are cleared to get a template without particles, whose showing
    // time cannot come from a duration. One frame is run before each test body.
    void SetUp() override {
        animations.fireballTemplate.name = "projectile";
        animations.explosionTemplate = Effect("burst");
        animations.genericAnimationTemplateList = {Effect("aura"), Effect("healingAura")};
        animations.genericAnimationTemplateList.back().components.clear();
        animations.genericTemplates = {"aura", "healingAura"};
        scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
        Frames(1);
    }
    // Builds a template with a half-second particle system and leaves startColor unset, which the
    // test of faulty colours relies on.
    static engine::NodeTemplate Effect(std::string name) {
        engine::NodeTemplate effect;
        effect.name = std::move(name);
        auto particles = std::make_shared<engine::ParticleSystem>();
        particles->duration = 0.5f;
        effect.components.push_back(particles);
        return effect;
    }
    // The routine runs at once up to its first wait, so effects can be visible before any call to
    // Frames. The handle tells whether the record itself still holds, not whether its effect is
    // over.
    engine::RoutineHandle Play(const ChangeData& record) {
        return scene.env.scene.GetScheduler().Start(animations.Play(record));
    }
    // Each frame is 0.1 s, so half a second takes five frames.
    void Frames(int count) { scene.env.Frames(count, 0.1); }
    // Finds an object by the name it got from its template, or returns null. Look it up again
    // after Frames, since the object may have been destroyed by then.
    engine::SceneObject* Shown(std::string_view name) const {
        for (auto* object : scene.env.scene.FindAll<engine::SceneObject>()) {
            if (object->Name() == name) {
                return object;
            }
        }
        return nullptr;
    }

    LogScene scene;
    // Refers to a member of scene, so it must be declared after it.
    AnimationManager& animations = scene.animations;
};

TEST_F(AnimationPlayTest, TheBuildersWriteTheirKeysInOrder) {
    scene.open.models.ProcessPlace(LogScene::Place("gob", "goblin"));
    EXPECT_EQ(
        Pairs(AnimationManager::TriggeredChange(*scene.open.models.GetEntity("gob"), "punch", 0, false, 0.5f,
                                                false)),
        (std::vector<std::string>{"type=animation", "entity_id=gob", "trigger=punch", "delay_after=0.5"}));
    // Unlike "wait", "explosion" is written even when it is false. The order of the last four
    // arguments is delay, wait, delay after, wait after.
    EXPECT_EQ(Pairs(AnimationManager::FireballChange({1, 2}, {4, 2}, 1, 5, std::nullopt, false, 0, false, 0,
                                                     false)),
              (std::vector<std::string>{"type=animation", "animation_type=fireball", "start_position=1,2",
                                        "end_position=4,2", "size=1", "velocity=5", "explosion=False"}));
    // Colours are separated by semicolons and their components by commas.
    EXPECT_EQ(Pairs(AnimationManager::FireballChange({0, 0}, {1, 0}, 2, 3,
                                                     std::vector<engine::Color>{{1, 0, 0, 1}, {1, 1, 0, 1}},
                                                     true, 0, true, 0, false)),
              (std::vector<std::string>{"type=animation", "animation_type=fireball", "start_position=0,0",
                                        "end_position=1,0", "size=2", "velocity=3", "colors=1,0,0,1;1,1,0,1",
                                        "explosion=True", "wait=True"}));
    EXPECT_EQ(animations.genericTemplates, (std::vector<std::string>{"aura", "healingAura"}));
}

TEST_F(AnimationPlayTest, APauseHoldsItsSecondsShowingNothingAndFastForwardEndsIt) {
    const auto pause = Play(AnimationManager::DelayChange(10));
    // Ten seconds are 100 frames. The checks sit at 99 and 101, one frame to either side, so
    // rounding in the summed steps of 0.1 does not decide the result.
    Frames(99);
    EXPECT_TRUE(pause.Running());
    Frames(2);
    EXPECT_FALSE(pause.Running());
    EXPECT_FALSE(animations.Animating());

    // At normal speed this pause would outlast any test, so its end below can only come from the
    // fast-forward.
    const auto forever = Play(AnimationManager::DelayChange(1e9f));
    Frames(3);
    EXPECT_TRUE(forever.Running());
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    Frames(1);
    EXPECT_FALSE(forever.Running()) << "a peer's pause never holds a fast-forward";
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(AnimationPlayTest, AProjectileFliesAtFiveMetresASecondAndItsBurstEndsItsAnimation) {
    // Size and velocity are left out of this record, so the flight also shows their defaults:
    // scale 1 and 5 m/s.
    ChangeData record = AnimationManager::Change();
    record.Set("animation_type", "fireball");
    record.Set("start_position", "0,0");
    record.Set("end_position", "1,0");
    record.Set("explosion", "True");
    const auto play = Play(record);
    EXPECT_FALSE(play.Running()) << "the record does not wait for its projectile";
    // The flight goes on in a routine of its own, which the manager keeps as pending after the
    // record's handle has finished.
    ASSERT_EQ(animations.PendingRoutineIds().size(), 1u);
    std::vector<float> xs;
    while (engine::SceneObject* projectile = Shown("projectile")) {
        EXPECT_EQ(projectile->transform.scale.Get(), 1);
        EXPECT_EQ(projectile->transform.yaw.Get(), 90) << "looking along +x";
        // The position is read before the frame advances, so the first entry is the move made on
        // starting.
        xs.push_back(projectile->transform.localPosition->x);
        Frames(1);
        // Ends the loop if the projectile never arrives.
        ASSERT_LT(xs.size(), 10u);
    }
    // 1.524 m in steps of 0.5 m, the first at once: three moves, and no last partial one.
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0], 0.5f);
    EXPECT_FLOAT_EQ(xs[2], 1.5f);
    ASSERT_TRUE(Shown("burst"));
    // The burst sits at the exact end point, one unit of the record being 1.524 m, and not at 1.5
    // m where the projectile made its last move.
    EXPECT_FLOAT_EQ(Shown("burst")->transform.localPosition->x, 1.524f);
    EXPECT_TRUE(animations.Animating()) << "the burst is still part of it";
    // Five frames for the burst's half second and one more for its removal.
    Frames(6);
    EXPECT_FALSE(Shown("burst"));
    EXPECT_FALSE(animations.Animating());

    // A peer's speed of 0 would never arrive: it flies at the default instead.
    record.Set("velocity", "0");
    record.Set("explosion", "False");
    // With start and end equal there is no distance to cover. The bad velocity is reported
    // nevertheless.
    record.Set("end_position", "0,0");
    Play(record);
    EXPECT_EQ(scene.env.Reports(),
              (std::vector<std::string>{"invalid velocity in fireball animation change: 0"}));
    Frames(1);
    EXPECT_FALSE(animations.Animating()) << "start on end: ends at once";
    EXPECT_FALSE(Shown("burst"));
}

TEST_F(AnimationPlayTest, AnEffectThatWaitsStartsOnlyAfterTheRunningAnimationsEnd) {
    scene.open.models.ProcessPlace(LogScene::Place("gob", "goblin"));
    // Two animations are under way before the waiting one: this flight, done after about three
    // frames, and the half-second aura. The later end decides how long the wait lasts.
    Play(AnimationManager::FireballChange({0, 0}, {1, 0}, 1, 5, std::nullopt, false, 0, false, 0, false));
    Play(animations.GenericChange("aura", engine::Vector2{3, 0}, 0, nullptr, std::nullopt, std::nullopt, 0,
                                  false, 0, false));
    // With the wait flag set, the record's own routine stays running until the others are done, so
    // its handle can be used to count the frames.
    const auto waiting =
        Play(animations.GenericChange("healingAura", std::nullopt, 0, scene.open.models.GetEntity("gob"),
                                      std::nullopt, std::nullopt, 0, true, 0, false));
    int frames = 0;
    while (waiting.Running()) {
        EXPECT_FALSE(Shown("healingAura"));
        Frames(1);
        ASSERT_LT(++frames, 20);
    }
    EXPECT_EQ(frames, 6) << "the aura's half second, then the frame the wait sees it gone";
    EXPECT_TRUE(Shown("healingAura"));
    // Fifty frames are exactly 5 s, at which the effect is still there; the frame after that
    // removes it.
    Frames(50);
    EXPECT_TRUE(Shown("healingAura")) << "a template without particles shows 5 s";
    Frames(1);
    EXPECT_FALSE(Shown("healingAura"));
    EXPECT_FALSE(animations.Animating());
}

TEST_F(AnimationPlayTest, AnEffectsFaultsAreReportedOrLoggedAndShowNothing) {
    scene.open.models.ProcessPlace(LogScene::Place("gob", "goblin"));
    ChangeData gone = animations.GenericChange("aura", std::nullopt, 0, scene.open.models.GetEntity("gob"),
                                               std::nullopt, std::nullopt, 0, false, 0, false);
    // The builder needs an existing entity, so the id is changed afterwards to one that is not in
    // the scene.
    gone.Set("entity_id", "ghost");
    Play(gone);
    // An unknown entity is only logged, while the two faults below are reported.
    EXPECT_EQ(scene.Logged("entity was not found: ghost"), 1u);
    EXPECT_TRUE(scene.env.Reports().empty());
    EXPECT_FALSE(animations.Animating());

    ChangeData noColors = animations.GenericChange("aura", engine::Vector2{1, 1}, 0, nullptr, std::nullopt,
                                                   std::nullopt, 0, false, 0, false);
    // The text "none" yields zero colours. That is reported, but the effect still plays.
    noColors.Set("colors", "none");
    Play(noColors);
    ChangeData unknown = AnimationManager::Change();
    unknown.Set("animation_type", "sparkles");
    Play(unknown);
    EXPECT_EQ(scene.env.Reports(),
              (std::vector<std::string>{"unsupported number of colors: 0",
                                        "unhandled animation type: sparkles. This may be caused by using an "
                                        "outdated version of the client."}));
    engine::SceneObject* aura = Shown("aura");
    ASSERT_NE(aura, nullptr) << "shown without colours";
    const auto* particles = aura->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The particles keep the template's unset colour; no substitute is filled in.
    EXPECT_FALSE(particles->startColor.has_value());
}

TEST_F(AnimationPlayTest, ATriggerHoldsItsIdUntilTheStateComesBackOrCannotAnyMore) {
    scene.open.models.ProcessPlace(LogScene::Place("gob", "goblin"));
    Entity& goblin = *scene.open.models.GetEntity("gob");
    auto& animator = goblin.AddComponent<engine::Animator>();
    // The clip's 0.3 s set the timing: one frame to enter the state and three for the clip, after
    // which the animation no longer counts as running.
    animator.clipLengths["punch"] = 0.3f;
    Play(goblin.TriggeredAnimationChange("punch"));
    EXPECT_TRUE(animations.Animating());
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "punch");
    Frames(3);
    EXPECT_FALSE(animations.Animating()) << "idle again after the clip";

    // No clip for the trigger: the longest clip and a second.
    Play(goblin.TriggeredAnimationChange("wave"));
    // The longest clip is 0.3 s, so the limit is 1.3 s or 13 frames: still held after 12, released
    // after 14.
    Frames(12);
    EXPECT_TRUE(animations.Animating());
    Frames(2);
    EXPECT_FALSE(animations.Animating());

    Play(goblin.TriggeredAnimationChange("punch"));
    // The entity goes while its trigger is pending. The routine has to notice this on the next
    // frame, or the manager would count as animating for good.
    goblin.Destroy();
    Frames(1);
    EXPECT_FALSE(animations.Animating()) << "its entity deleted";
}

TEST(AnimationManagerTest, AThingFoundWithoutAnAnimatorFindsOneItsTreeGainsLater) {
    LogScene scene;
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    Entity& chest = *scene.open.models.GetEntity("box");
    // This first search finds nothing, and that result must not be kept once the tree changes.
    ASSERT_EQ(chest.Animator(), nullptr);
    auto& lid = scene.env.scene.Create<engine::SceneObject>("lid");
    lid.SetParent(&chest);
    auto& hinge = scene.env.scene.Create<engine::SceneObject>("hinge");
    hinge.SetParent(&lid);
    // Parts without an animator have joined the tree, so the search still comes up empty. The next
    // step adds the component two levels down, with no change of parent to signal it.
    EXPECT_EQ(chest.Animator(), nullptr);
    auto& animator = hinge.AddComponent<engine::Animator>();
    EXPECT_EQ(chest.Animator(), &animator) << "a part added deep in its tree";

    scene.open.models.ProcessPlace(LogScene::Place("crate", "chest"));
    Entity& crate = *scene.open.models.GetEntity("crate");
    ASSERT_EQ(crate.Animator(), nullptr);
    auto& cover = scene.env.scene.Create<engine::SceneObject>("cover");
    // The reverse order: the animator exists before its object belongs to the crate, so the crate
    // must not find it until SetParent joins the two.
    auto& coverAnimator = cover.AddComponent<engine::Animator>();
    EXPECT_EQ(crate.Animator(), nullptr);
    cover.SetParent(&crate);
    EXPECT_EQ(crate.Animator(), &coverAnimator) << "a branch that holds one, attached";
}
} // namespace
} // namespace talemoot
