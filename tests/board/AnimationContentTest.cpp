/*
 * Checks animation content from its JSON text to what ends up on screen. Reading turns the JSON
 * into node templates and a list of problems, ApplyTo hands the templates to the scene's animation
 * manager, and the last test plays one effect and counts what is drawn. Two tests load the real
 * animations.json from the content folder, so an edit to that file can fail them; the others read
 * short JSON strings. The helpers look at a template's own components to tell what it would show.
 */
#include "board/AnimationContent.h"

#include "board/AnimationManager.h"
#include "engine/DrawList.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "platform/ContentFolder.h"
#include "support/LogScene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

// Returns the first particle system among the node's direct components, or null when there is
// none. The pointer is borrowed from the template, so it must not outlive the content that holds
// it.
const engine::ParticleSystem* ParticlesOf(const engine::NodeTemplate& node) {
    for (const auto& component : node.components) {
        if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(component.get())) {
            return particles;
        }
    }
    return nullptr;
}

// Tells whether the node itself has a mesh renderer. Like ParticlesOf, it does not descend into
// child nodes.
bool Drawn(const engine::NodeTemplate& node) {
    return std::ranges::any_of(node.components, [](const auto& component) {
        return dynamic_cast<const engine::MeshRenderer*>(component.get()) != nullptr;
    });
}

TEST(AnimationContentTest, TheBuildsLooksHoldEveryEffectTheRulesAskForEachWithSomethingToShow) {
    testing::TestEnvironment env;
    const AnimationContent content = AnimationContent::Load(platform::ContentFolder() / "animations.json");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    std::vector<std::string> asked{"aura",          "bubbleShrink",    "burningHands",  "charm",
                                   "colorSpray",    "condense",        "explosion",     "fireballExplosion",
                                   "healingAura",   "hypnoticPattern", "indicate",      "inflictWounds",
                                   "lightningBolt", "poisonSpray",     "radiantDamage", "sacredFlame",
                                   "shatter",       "speech_bubble",   "thunderwave"};
    // The breath weapons name the damage type and the area's size in feet.
    for (const char* type : {"Acid", "Cold", "Fire", "Force", "Lightning", "Necrotic", "Poison", "Psychic",
                             "Radiant", "Thunder"}) {
        for (const char* feet : {"15", "20", "30", "60", "90"}) {
            // Ten types and five sizes add 50 names, from "AcidBreath15" to "ThunderBreath90", to
            // the 19 listed above. A breath that lacks one size fails under its full name.
            asked.push_back(std::string(type) + "Breath" + feet);
        }
    }
    for (const std::string& name : asked) {
        const auto found = std::ranges::find(content.effects, name, &engine::NodeTemplate::name);
        // This has to be an ASSERT: the lines below dereference the iterator, which would be
        // invalid at end().
        ASSERT_NE(found, content.effects.end()) << name;
        EXPECT_TRUE(ParticlesOf(*found) || Drawn(*found)) << name << " shows nothing";
        if (const engine::ParticleSystem* particles = ParticlesOf(*found)) {
            EXPECT_TRUE(particles->startColor) << name << " has no colour to draw its particles in";
        }
    }
    // The auras gather on the body of whoever carries them.
    for (const char* name : {"aura", "healingAura"}) {
        // The result of find is dereferenced unchecked here and for the two breaths below. That
        // holds because the loop above has already asserted that all these names are present, so
        // they must stay in its list.
        const engine::ParticleSystem* particles =
            ParticlesOf(*std::ranges::find(content.effects, std::string(name), &engine::NodeTemplate::name));
        ASSERT_NE(particles, nullptr) << name;
        EXPECT_EQ(particles->shape, engine::EmissionShape::mesh) << name;
    }
    // A breath lies ahead of the breather, as far as its area reaches.
    const engine::ParticleSystem* breath = ParticlesOf(
        *std::ranges::find(content.effects, std::string("FireBreath30"), &engine::NodeTemplate::name));
    ASSERT_NE(breath, nullptr);
    // 30 feet at 0.3048 m each make 9.144 m. The offset is half of that, 4.572 m, so the area
    // begins at the breather instead of reaching behind it.
    EXPECT_NEAR(breath->shapeScale.z, 9.144f, 1e-3);
    EXPECT_NEAR(breath->shapeOffset.z, 4.572f, 1e-3);
    // Lightning is breathed in a line five feet wide.
    const engine::ParticleSystem* line = ParticlesOf(
        *std::ranges::find(content.effects, std::string("LightningBreath30"), &engine::NodeTemplate::name));
    ASSERT_NE(line, nullptr);
    // Five feet are 1.524 m. The length along z is still the full 30 feet, as for the fire breath.
    EXPECT_NEAR(line->shapeScale.x, 1.524f, 1e-3);
    EXPECT_NEAR(line->shapeScale.z, 9.144f, 1e-3);
    const engine::ParticleSystem* burst = ParticlesOf(content.burst);
    ASSERT_NE(ParticlesOf(content.projectile), nullptr);
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->duration, 0);
    EXPECT_TRUE(Drawn(content.speechBubble));
}

TEST(AnimationContentTest, ABadEffectIsReportedAndLeftOutWhileTheOthersStay) {
    const std::string good = R"({"name": "aura", "particles": {"duration": 2, "colors": [[1, 1, 0, 1]]}})";
    // The label identifies the case in a failure message, effect is the JSON of the second entry,
    // and problem is the whole text expected for it.
    struct Case {
        const char* label;
        std::string effect;
        std::string problem;
    };
    // Entries are counted from 0 in the messages. The good aura is entry 0 in each round, so the
    // faulty one is reported as entry 1.
    const std::vector<Case> cases{
        {"an unknown field", R"({"name": "glow", "sound": "hum"})",
         "animations.json: effects entry 1: \"the entry\" has an unknown field \"sound\""},
        {"no name", R"({"parts": []})", "animations.json: effects entry 1: \"the entry\" has no \"name\""},
        {"the same name twice", good, "animations.json: effects entry 1: \"name\" is empty or named twice"},
        {"three colours", R"({"name": "glow", "particles": {"colors": [[1,0,0,1],[0,1,0,1],[0,0,1,1]]}})",
         "animations.json: effects entry 1: \"colors\" is not 1 or 2 colours"},
        {"a colour out of range", R"({"name": "glow", "particles": {"colors": [[2, 0, 0, 1]]}})",
         "animations.json: effects entry 1: \"colors\" is not 4 numbers from 0 to 1"},
        {"no duration", R"({"name": "glow", "particles": {"duration": 0}})",
         "animations.json: effects entry 1: \"duration\" is not above 0 and at most 60"},
        {"an unknown emission shape", R"({"name": "glow", "particles": {"shape": "skin"}})",
         "animations.json: effects entry 1: \"shape\" is not box or mesh"},
        {"a part without a colour", R"({"name": "glow", "parts": [{"shape": "box"}]})",
         "animations.json: effects entry 1: \"a part\" has no \"color\""},
        {"an unknown part shape", R"({"name": "glow", "parts": [{"shape": "torus", "color": [1,1,1,1]}]})",
         "animations.json: effects entry 1: \"shape\" is not box, cylinder, sphere or cone"},
    };
    // The three other sections are present but empty, which is accepted, so the effect under test
    // is the sole source of problems.
    const std::string frame = R"("projectile": {}, "burst": {}, "speechBubble": {})";
    for (const Case& c : cases) {
        // A fresh environment per case keeps the reports of earlier cases out of the comparison
        // below.
        testing::TestEnvironment env;
        const AnimationContent content =
            AnimationContent::Read("{" + frame + R"(, "effects": [)" + good + "," + c.effect + "]}");
        // Exactly one problem is expected, in the content as well as in the environment's reports.
        // A fault that set off a second message would fail here.
        EXPECT_EQ(content.problems, std::vector<std::string>{c.problem}) << c.label;
        EXPECT_EQ(env.Reports(), std::vector<std::string>{c.problem}) << c.label;
        ASSERT_EQ(content.effects.size(), 1u) << c.label;
        const engine::ParticleSystem* kept = ParticlesOf(content.effects[0]);
        ASSERT_NE(kept, nullptr) << c.label;
        // The duration of 2 identifies the survivor as the good entry. For the repeated name both
        // entries are alike, and there the count of one is what matters.
        EXPECT_EQ(kept->duration, 2.0f) << c.label;
    }
    testing::TestEnvironment env;
    EXPECT_EQ(AnimationContent::Read("[").problems,
              std::vector<std::string>{"animations.json: not a JSON object"});
    // One fault does not stop the reading: all three problems come back from a single call, in the
    // order projectile, burst, speechBubble. The empty effects list is not a problem.
    EXPECT_EQ(AnimationContent::Read(R"({"burst": {"glow": 1}, "effects": []})").problems,
              (std::vector<std::string>{"animations.json: no \"projectile\"",
                                        "animations.json: burst: \"the entry\" has an unknown field \"glow\"",
                                        "animations.json: no \"speechBubble\""}));
}

TEST(AnimationContentTest, TheLooksGoToTheManagerWithItsBubbleHiddenUnderIt) {
    LogScene scene;
    // Colours may be left out of particles, and "mark" may have an empty list of parts; neither
    // counts as a problem.
    const AnimationContent content = AnimationContent::Read(R"({
        "projectile": {"particles": {"duration": 1, "colors": [[1, 0.5, 0, 1]]}},
        "burst": {"particles": {"duration": 0.5}},
        "speechBubble": {"parts": [{"shape": "sphere", "size": [0.8, 0.3, 0.5], "color": [1, 1, 1, 1]}]},
        "effects": [{"name": "glow", "particles": {"shape": "mesh"}}, {"name": "mark", "parts": []}]})");
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();
    content.ApplyTo(scene.animations);
    // The manager's names follow the order of the effects in the JSON.
    EXPECT_EQ(scene.animations.genericTemplates, (std::vector<std::string>{"glow", "mark"}));
    const engine::ParticleSystem* burst = ParticlesOf(scene.animations.explosionTemplate);
    const engine::ParticleSystem* projectile = ParticlesOf(scene.animations.fireballTemplate);
    ASSERT_TRUE(burst && projectile);
    EXPECT_EQ(burst->duration, 0.5f);
    EXPECT_EQ(projectile->startColor, (engine::Color{1, 0.5f, 0, 1}));
    ASSERT_NE(scene.animations.speechBubble, nullptr);
    // The bubble is a real scene object from the start, not a template, so it has to be inactive
    // until it is wanted.
    EXPECT_FALSE(scene.animations.speechBubble->ActiveSelf());
    EXPECT_EQ(scene.animations.speechBubble->Parent(), &scene.animations);
    const auto* renderer = scene.animations.speechBubble->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials[0u]->BaseColor(), engine::Color::White());
}

TEST(AnimationContentTest, TheBuildsHealingAuraIsDrawnOnTheBodyOfTheCreatureItPlaysOn) {
    LogScene scene;
    scene.UseCatalogue();
    // The content is a temporary that is gone after this statement, so whatever the manager needs
    // for playing must survive it.
    AnimationContent::Load(platform::ContentFolder() / "animations.json").ApplyTo(scene.animations);
    scene.open.models.ProcessPlace(LogScene::Place("hero", "adventurer"));
    const Entity& hero = *scene.open.models.GetEntity("hero");
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    // With no position given, the effect takes its place from the hero. No frame is run before the
    // draw list is filled, so the particles must be there as soon as the routine has started.
    scene.env.scene.GetScheduler().Start(scene.animations.Play(scene.animations.GenericChange(
        "healingAura", std::nullopt, 0, &hero, std::nullopt, std::nullopt, 0, false, 0, false)));
    engine::DrawList list;
    list.Update(scene.env.scene);
    std::size_t onBody = 0;
    for (const engine::DrawItem& item : list.Items()) {
        const engine::Vector3 at(item.world[3]);
        // Counts items that are strongly green but not strongly red and lie within 0.5 m of the
        // hero. The distance uses x and z only, so particles at any height on the body count.
        if (item.color.g > 0.9f && item.color.r < 0.7f &&
            std::hypot(at.x - hero.WorldPosition().x, at.z - hero.WorldPosition().z) < 0.5f) {
            ++onBody;
        }
    }
    // A handful of matching items is not enough; at least eleven are needed.
    EXPECT_GT(onBody, 10u);
}

} // namespace
} // namespace talemoot
