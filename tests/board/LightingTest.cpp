/*
 * Checks the board's light from the map's settings down to single lamps. Set puts settings in
 * force and UpdateGlobalLighting draws sun, sky and ambient light from the ones it is given; each
 * light source decides in Refresh whether it shines and owns a scene light only while it does.
 * Lighting or putting out a torch by hand sends records, whereas a record that arrives changes the
 * source directly. The rest covers light cones, flicker, the light for darkvision and the board
 * file's light values. Most tests share a room with a hero and a lighting manager.
 */
#include "board/BoardContent.h"
#include "board/DarkvisionLight.h"
#include "board/FlickeringLight.h"
#include "board/LightExtensions.h"
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "engine/Light.h"
#include "rules/Equipment.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/FlashView.h"
#include "support/CatalogueRoom.h"
#include "support/LogScene.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using testing::RecordLines;
using Strings = std::vector<std::string>;

// Throws when the component is absent, since a reference cannot be null; the message names the
// object.
template <typename T> T& ComponentOf(const engine::SceneObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) {
        throw std::logic_error("no such component on " + object.Name());
    }
    return *found;
}

// The catalogue's lights on the start map, which is shown, with Ann's hero beside them.
class LightingTest : public testing::CatalogueRoom {
protected:
    static LightSource& SourceOf(Entity& thing) { return PartOf<LightSource>(thing); }
    engine::Light& Sun() const { return ComponentOf<engine::Light>(*lighting.sun); }

    // Created for each test, so reports and settings do not carry over. The scene comes from the
    // base class and exists before this member.
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
};

TEST_F(LightingTest, TheSunFollowsTheHourAndABadHourIsDrawnAsNoon) {
    struct Case {
        int32_t hour;
        float elevation;
        float about;
    };
    // The cases fit 65 / 6 degrees of height lost per hour away from noon or midnight, and 11.25
    // degrees of turn per hour. Hour 23 is one hour before midnight: 65 - 10.83 = 54.17 and 127.5
    // - 11.25 = 116.25. Hour 5 is five hours after it: 65 - 54.17 = 10.83 and 127.5 + 56.25 =
    // 183.75. Hours 6 and 18 lie on the day's arc, at 60 and 195.
    for (const Case& c : {Case{0, 65, 127.5f}, Case{12, 65, 127.5f}, Case{6, 0, 60}, Case{18, 0, 195},
                          Case{23, 65 - 65.0f / 6, 116.25f}, Case{5, 65 - 65.0f * 5 / 6, 183.75f}}) {
        const engine::Vector3 angle = LightingManager::GetAngleForTime(c.hour);
        EXPECT_NEAR(angle.x, c.elevation, 1e-4) << c.hour;
        EXPECT_NEAR(angle.y, c.about, 1e-4) << c.hour;
        EXPECT_EQ(angle.z, 0) << c.hour;
    }
    EXPECT_NEAR(LightingManager::GetAngleForTime(23).x, 54.17f, 0.01f);
    EXPECT_TRUE(scene.env.Reports().empty());
    // These are the nearest bad hours on either side of 0 to 23. Each is reported and gets the
    // angles of hour 12.
    for (const int32_t bad : {24, -1}) {
        const engine::Vector3 angle = LightingManager::GetAngleForTime(bad);
        EXPECT_FLOAT_EQ(angle.x, 65);
        EXPECT_FLOAT_EQ(angle.y, 127.5f);
    }
    EXPECT_EQ(scene.env.Reports(), (Strings{"invalid hour: 24", "invalid hour: -1"}));
}

TEST_F(LightingTest, TheSettingsChooseSunSkyAndAmbientLight) {
    struct Case {
        const char* label;
        LightingSettings settings;
        bool toggled;
        float intensity;
        std::string sky;
        float ambient;
    };
    // Dim light has the dawn sky at hours 6 and 18 when it is clear; overcast or at noon it falls
    // to 0.4 under the night sky. Overcast weakens a bright sun to 0.6 but keeps the day sky.
    // Darkness puts out sun and ambient light alike, unless the toggle is on.
    const std::vector<Case> cases{
        {"dim at dusk", {LightLevel::dim, 18, false}, false, 0.6f, "dawn", 1},
        {"dim at dawn", {LightLevel::dim, 6, false}, false, 0.6f, "dawn", 1},
        {"dim overcast at dusk", {LightLevel::dim, 18, true}, false, 0.4f, "night", 1},
        {"dim at noon", {LightLevel::dim, 12, false}, false, 0.4f, "night", 1},
        {"bright", {LightLevel::bright, 10, false}, false, 1, "day", 1},
        {"bright overcast", {LightLevel::bright, 10, true}, false, 0.6f, "day", 1},
        {"darkness", {LightLevel::darkness, 22, false}, false, 0, "darkness", 0},
        {"darkness for the GM", {LightLevel::darkness, 22, false}, true, 0.4f, "day", 1},
    };
    for (const Case& c : cases) {
        // The toggle has to be set before the update, which reads it while choosing the light.
        lighting.visionToggled = c.toggled;
        lighting.Set(c.settings);
        lighting.UpdateGlobalLighting(c.settings);
        EXPECT_FLOAT_EQ(Sun().intensity, c.intensity) << c.label;
        EXPECT_EQ(lighting.environment->sky, c.sky) << c.label;
        EXPECT_FLOAT_EQ(lighting.environment->ambientIntensity, c.ambient) << c.label;
        EXPECT_FLOAT_EQ(lighting.environment->reflectionIntensity, c.ambient) << c.label;
    }
    // The sun still stands as the last case left it. Its hour of 22 would give a height of 65 - 2
    // * 10.83 = 43.33, so 65 shows that the hour was passed over.
    EXPECT_FLOAT_EQ(Sun().rotationX, 65) << "darkness for the GM is lit from noon";
    EXPECT_FLOAT_EQ(Sun().rotationY, 127.5f);

    lighting.visionToggled = false;
    lighting.Set({LightLevel::bright, 10, false});
    // The settings drawn differ from those in force: the sky comes from the argument, the ambient
    // light from the last Set.
    lighting.UpdateGlobalLighting(lighting.blindLighting);
    EXPECT_EQ(lighting.environment->sky, "darkness") << "a blinded viewer's darkness";
    EXPECT_FLOAT_EQ(lighting.environment->ambientIntensity, 1) << "ambient follows the settings in force";
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(LightingTest, BadLevelsAndHoursAreToldOncePerSettingsInForce) {
    // Gives the sky a known look, which the bad level below must leave alone.
    lighting.UpdateGlobalLighting({LightLevel::bright, 10, false});
    const LightingSettings odd{static_cast<LightLevel>(7), 24, false};
    lighting.Set(odd);
    // A refresh can come many times for the same settings. Without a memory of what was told,
    // three rounds would give six reports instead of two.
    for (int refresh = 0; refresh < 3; ++refresh) {
        lighting.UpdateGlobalLighting(odd);
    }
    EXPECT_EQ(scene.env.Reports(), (Strings{"invalid hour: 24", "Unhandled light level: 7"}));
    EXPECT_EQ(lighting.environment->sky, "day") << "the sky keeps its last look";
    EXPECT_FLOAT_EQ(Sun().rotationX, 65);

    // Putting settings in force clears that memory even when they are equal to the old ones, so
    // two more reports make four.
    lighting.Set(odd);
    lighting.UpdateGlobalLighting(odd);
    EXPECT_EQ(scene.env.Reports().size(), 4u) << "settings put in force again are told again";
}

TEST_F(LightingTest, ConesCoverTheRanges) {
    engine::Light light;
    // The inner cone goes by the bright range alone, the outer one by bright and dim together:
    // here by 4 and by 4 + 4 = 8.
    LightExtensions::SetRange(light, 4, 4);
    EXPECT_EQ(light.innerAngle, 25);
    EXPECT_EQ(light.outerAngle, 60);
    LightExtensions::SetRange(light, 0, 0);
    EXPECT_EQ(light.innerAngle, 0);
    EXPECT_EQ(light.outerAngle, 0);
    // The sum is 4294967294, too large for 32 bits, so it has to be formed in 64 bits. A sum that
    // wrapped round would come out negative and close the cone.
    LightExtensions::SetRange(light, 2147483647, 2147483647);
    EXPECT_EQ(light.innerAngle, 120);
    EXPECT_EQ(light.outerAngle, 120) << "the total does not overflow";
    struct Case {
        int64_t distance;
        float inner;
        float outer;
    };
    // The angles go in steps, so the distances sit on both sides of a jump, such as 11 and 12 or
    // 23 and 24. Anything below 0 gives a closed cone.
    for (const Case& c :
         {Case{-3, 0, 0}, Case{1, 10, 10}, Case{2, 10, 20}, Case{3, 15, 20}, Case{5, 25, 30}, Case{6, 45, 50},
          Case{11, 60, 60}, Case{12, 95, 85}, Case{23, 95, 85}, Case{24, 120, 120}}) {
        EXPECT_EQ(LightExtensions::InnerAngleForDistance(c.distance), c.inner) << c.distance;
        EXPECT_EQ(LightExtensions::OuterAngleForDistance(c.distance), c.outer) << c.distance;
    }
    struct Dark {
        int32_t range;
        float inner;
        float outer;
    };
    // Darkvision has steps of its own. Up to 6 the inner angle is 0, so the light fades from its
    // middle, and even a range of 0 leaves a narrow cone of 10.
    for (const Dark& d : {Dark{0, 0, 10}, Dark{1, 0, 10}, Dark{2, 0, 20}, Dark{3, 0, 32}, Dark{6, 0, 50},
                          Dark{7, 45, 85}, Dark{12, 45, 85}, Dark{13, 90, 120}}) {
        LightExtensions::SetDarkvisionRange(light, d.range);
        EXPECT_EQ(light.innerAngle, d.inner) << d.range;
        EXPECT_EQ(light.outerAngle, d.outer) << d.range;
    }
}

TEST_F(LightingTest, OnlyShiningSourcesOwnALight) {
    Entity& torch = Place("torch", {2, 3});
    Entity& lantern = Place("hooded lantern", {5, 1});
    // Refresh tells whether the source shines now. Its argument says that lights are disabled, as
    // on a bright map.
    LightSource& unlit = SourceOf(torch);
    EXPECT_FALSE(unlit.Refresh(false)) << "an unlit torch";
    EXPECT_EQ(unlit.lightReference, nullptr);

    LightSource& always = SourceOf(lantern);
    ASSERT_TRUE(always.Refresh(false)) << "a lantern is not lightable and always shines";
    ASSERT_NE(always.lightReference, nullptr);
    const engine::SceneObject& light = *always.lightReference;
    // The scene light hangs under the lighting manager, not under the lantern, so its position has
    // to be copied from the thing. Only x and z are; the height is fixed.
    EXPECT_EQ(light.Parent(), &lighting);
    EXPECT_FLOAT_EQ(light.transform.localPosition->y, 40);
    EXPECT_FLOAT_EQ(light.transform.localPosition->x, lantern.WorldPosition().x);
    EXPECT_FLOAT_EQ(light.transform.localPosition->z, lantern.WorldPosition().z);
    const auto& spot = ComponentOf<engine::Light>(light);
    EXPECT_EQ(spot.innerAngle, 45) << "6 bright";
    EXPECT_EQ(spot.outerAngle, 85) << "6 bright and 6 dim";
    EXPECT_FALSE(ComponentOf<FlickeringLight>(light).enabled);
    EXPECT_TRUE(always.Refresh(false));
    // Compares addresses: a second refresh must reuse the light instead of making another one.
    EXPECT_EQ(always.lightReference, &light) << "shown again, the same light";

    EXPECT_FALSE(always.Refresh(true)) << "a bright map disables every light";
    EXPECT_EQ(always.lightReference, nullptr);
    EXPECT_TRUE(light.Destroyed());

    // With no map shown, no source can be on it. The map is put back before the torch is tried.
    scene.maps.visibleMap = nullptr;
    EXPECT_FALSE(always.Refresh(false)) << "not on the visible map";
    scene.maps.visibleMap = scene.maps.currentMap;

    unlit.UpdateProperties(LogScene::Modify(torch.id, "lit", "True"));
    ASSERT_TRUE(unlit.Refresh(false));
    // The torch's light flickers and the lantern's above does not, so flicker is a setting of the
    // source.
    EXPECT_TRUE(ComponentOf<FlickeringLight>(*unlit.lightReference).enabled);
    // Kept aside, because the source that holds the reference is about to go.
    const engine::SceneObject* torchLight = unlit.lightReference;
    lantern.Destroy();
    torch.Destroy();
    // The clean-up of the light and of the manager's list is checked after a frame has run.
    scene.Frames(1);
    EXPECT_TRUE(torchLight->Destroyed()) << "the light goes with its source";
    EXPECT_TRUE(lighting.LightSources().empty());
}

TEST_F(LightingTest, ACarriedTorchShinesOnlyInTheHand) {
    PlayerCharacter& wielder = scene.Make<PlayerCharacter>("100000002", "Wielder");
    wielder.mapId = "0";
    Entity& torch = Place("torch");
    LightSource& source = SourceOf(torch);
    source.UpdateProperties(LogScene::Modify(torch.id, "lit", "True"));
    // Being a child of the character means the torch is carried, which is not enough to shine.
    torch.SetParent(&wielder);
    EXPECT_FALSE(source.Refresh(false)) << "a lit torch in the pack";
    // The equipment list is what counts as in the hand.
    wielder.equipment.push_back(dynamic_cast<Equipment*>(&torch));
    EXPECT_TRUE(source.Refresh(false)) << "a lit torch in the hand";
    wielder.SetPositionInt({3, 4});
    source.Refresh(false);
    // A carried light takes its place from the wielder, and so does the area the source reports.
    EXPECT_FLOAT_EQ(source.lightReference->transform.localPosition->x, wielder.WorldPosition().x);
    EXPECT_EQ(source.RectInt(), wielder.RectInt());
}

TEST_F(LightingTest, TheLitKeyShowsTheFlameAndOnlyLightableSourcesTakeIt) {
    Entity& torch = Place("torch");
    LightSource& source = SourceOf(torch);
    engine::SceneObject* flame = torch.FindDescendant("flame");
    ASSERT_NE(flame, nullptr);
    // The flame is the visible part of the lit state, so it has to change together with the flag.
    EXPECT_FALSE(flame->ActiveSelf()) << "a torch is placed unlit";
    EXPECT_EQ(torch.Save().Get("lit"), "False");
    torch.UpdateProperties(LogScene::Modify(torch.id, "lit", "True"));
    EXPECT_TRUE(source.on);
    EXPECT_TRUE(flame->ActiveSelf());
    EXPECT_EQ(torch.Save().Get("lit"), "True");

    Entity& lantern = Place("hooded lantern");
    // A source that cannot be lit or put out saves no key at all, so the record does not suggest a
    // choice.
    EXPECT_EQ(lantern.Save().Get("lit"), std::nullopt);
    lantern.UpdateProperties(LogScene::Modify(lantern.id, "lit", "False"));
    // A record with the key is refused with a line in the log, while the direct calls below make
    // reports.
    EXPECT_EQ(scene.Logged("Can't set lit property on non lightable: Hooded Lantern"), 1u);
    SourceOf(lantern).Set(false);
    SourceOf(lantern).Light();
    EXPECT_EQ(scene.env.Reports(),
              (Strings{"Hooded Lantern is not lightable.", "Hooded Lantern is not lightable."}));
    // Applying a record must not send one in turn, or clients would answer each other without end.
    // The refused calls send nothing either.
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(LightingTest, ASourcesTextsNameItsEntityAsARecordLastNamedIt) {
    // A bright map disables every light, so the map is made dark before the torch can get one.
    scene.maps.visibleMap->lighting = {LightLevel::darkness, 10, false};
    lighting.Reload();
    Entity& torch = Place("torch", {2, 3});
    Entity& lantern = Place("hooded lantern", {5, 1});
    LightSource& flame = SourceOf(torch);
    LightSource& hooded = SourceOf(lantern);
    flame.Set(true);
    // Gives an empty text when nothing was written, which then fails the comparison instead of
    // reading past the end.
    const auto last = [](const Strings& lines) {
        return lines.empty() ? std::string() : lines.back();
    };
    struct Case {
        const char* name;
        bool aboutTorch;
        std::string before;
        std::string after;
        // Makes the text and gives it.
        std::function<std::string()> text;
    };
    // Each case brings about its text and returns the newest one. The torch's name or the
    // lantern's stands between before and after.
    const std::vector<Case> cases{
        {"the shining source's scene light", true, "", "Light",
         [&] {
             // Hides the source first, so that its light is made anew and takes the entity's
             // present name.
             flame.Hide();
             flame.Refresh(false);
             return flame.lightReference ? flame.lightReference->Name() : std::string();
         }},
        {"a lit key on a source that is not lightable", false,
         "Can't set lit property on non lightable: ", "",
         [&] {
             lantern.UpdateProperties(LogScene::Modify(lantern.id, "lit", "True"));
             return last(scene.env.log.Texts(platform::LogKind::log));
         }},
        {"lighting a source that is not lightable", false, "", " is not lightable.",
         [&] {
             hooded.Light();
             return last(scene.env.Reports());
         }},
        {"a negative range", true, "negative value for lightsouce: ", " - -1",
         [&] {
             // The range is bad only for this one refresh. It is put back to 4, because the cases
             // run again under the second pair of names.
             flame.brightLightRange = -1;
             lighting.RefreshVisibility();
             flame.brightLightRange = 4;
             return last(scene.env.Reports());
         }},
    };
    // The first pair below has to equal the names as placed, or the first round would already be a
    // rename.
    ASSERT_EQ(torch.Name(), "Torch");
    ASSERT_EQ(lantern.Name(), "Hooded Lantern");
    // As placed, then after a record renames both.
    const std::vector<std::pair<std::string, std::string>> names{{"Torch", "Hooded Lantern"},
                                                                 {"Brand", "Shuttered Lamp"}};
    for (const auto& [torchName, lanternName] : names) {
        torch.UpdateProperties(LogScene::Modify(torch.id, "name", torchName));
        lantern.UpdateProperties(LogScene::Modify(lantern.id, "name", lanternName));
        for (const Case& c : cases) {
            EXPECT_EQ(c.text(), c.before + (c.aboutTorch ? torchName : lanternName) + c.after)
                << c.name << ", " << torchName;
        }
    }
}

TEST_F(LightingTest, LightingIsSentAsOneLogOrRefused) {
    Entity& torch = Place("torch");
    ActAsAnn();
    // One flag serves the whole stack, so a stack of three cannot have a single torch lit and has
    // to be split first.
    torch.count = 3;
    SourceOf(torch).Light();
    EXPECT_EQ(flash.Messages().back(), "Cannot light a stack of Torch.  Split the stack first.");
    SourceOf(torch).Extinguish();
    EXPECT_EQ(flash.Messages().back(), "Cannot extinguish a stack of Torch.  Split the stack first.");
    EXPECT_EQ(Sent(), Strings{});

    torch.count = 1;
    // The count is back to 1, so each refusal from here on has one reason: the condition, then the
    // absence of an active character.
    hero.newConditions = {Condition::stunned};
    SourceOf(torch).Light();
    EXPECT_EQ(flash.Messages().back(), "Stunned.");
    hero.newConditions = {};
    scene.open.play.SetActiveEntity(nullptr);
    SourceOf(torch).Light();
    EXPECT_EQ(flash.Messages().back(), "No active character.");
    EXPECT_EQ(Sent(), Strings{});

    scene.open.play.SetActiveEntity(&hero);
    // While the hero has the initiative, lighting costs the action. That is why a third record
    // follows the change and the chat line.
    scene.open.game->current_initiative = hero.id;
    SourceOf(torch).Light();
    EXPECT_EQ(Sent(), (Strings{"modify lit=True", "chat lit Torch.", "modify action_used=True"}));

    // Empties the logs, so the next comparison sees just what putting the torch out sends.
    scene.logs.Clear();
    scene.open.play.currentGame = scene.open.game;
    // Nobody has the initiative now, so no action is marked as used.
    scene.open.game->current_initiative = "none";
    // Away from the hero the change is still sent, but without the chat line.
    torch.SetPositionInt({6, 6});
    SourceOf(torch).Extinguish();
    EXPECT_EQ(Sent(), (Strings{"modify lit=False"})) << "from afar, no message";
}

TEST_F(LightingTest, AFlickerStaysNearItsBaseAndAZeroPeriodGivesNoNan) {
    engine::SceneObject& holder = scene.env.scene.Create<engine::SceneObject>("flickering");
    auto& light = holder.AddComponent<engine::Light>();
    light.intensity = 2;
    auto& flicker = holder.AddComponent<FlickeringLight>();
    // Begin takes the present intensity of 2 as the base, so it has to be set beforehand.
    flicker.Begin(light);
    for (int frame = 0; frame < 200; ++frame) {
        flicker.Tick(1.0f / 60);
        // The flicker stays within a tenth of the base, from 1.8 to 2.2, with a little room for
        // rounding. Steps built on the last value instead of the base could drift away over 200
        // frames.
        ASSERT_GE(light.intensity, 2 * 0.9f - 1e-5f);
        ASSERT_LE(light.intensity, 2 * 1.1f + 1e-5f);
    }
    flicker.minFlickerSpeed = flicker.maxFlickerSpeed = 0;
    // With no time left, the next tick has to choose a new target and a period, which is now 0.
    // Dividing by that period is what could give a value that is no number.
    flicker.timeLeft = 0;
    for (int frame = 0; frame < 5; ++frame) {
        flicker.Tick(1.0f / 60);
        ASSERT_TRUE(std::isfinite(light.intensity));
        EXPECT_FLOAT_EQ(light.intensity, flicker.targetIntensity) << "a zero period jumps to its target";
    }
}

TEST_F(LightingTest, TheDarkvisionLightFollowsItsCharacterUntilItIsGone) {
    // The manager keeps one such light and shows it when needed, so it exists but is inactive at
    // first.
    DarkvisionLight& dark = *lighting.darkvisionLight;
    EXPECT_FALSE(dark.ActiveSelf());
    hero.SetPositionInt({4, 2});
    dark.Show(hero, 12);
    EXPECT_TRUE(dark.ActiveSelf());
    // A range of 12 is the last one with an inner angle of 45 in the darkvision steps.
    EXPECT_EQ(dark.Light().innerAngle, 45);
    hero.SetPositionInt({5, 2});
    // Show is not called again; the light moves by itself in the frame.
    scene.Frames(1);
    EXPECT_FLOAT_EQ(dark.transform.localPosition->x, hero.WorldPosition().x);
    EXPECT_FLOAT_EQ(dark.transform.localPosition->y, hero.WorldPosition().y + DarkvisionLight::height);
    hero.Destroy();
    scene.Frames(2);
    EXPECT_FALSE(dark.ActiveSelf());
    // The light must let go of the destroyed character, or later frames would read its position.
    EXPECT_EQ(dark.FollowedCharacter(), nullptr);
}

TEST(LightingContentTest, BoardLightValuesAreReadAndABadRayCountIsMended) {
    const BoardContent read = BoardContent::Read(
        R"({"numRays": 90, "skies": {"day": [1, 1, 1], "dawn": [0.5, 0, 0], "night": [0, 0, 0.5],
            "darkness": [0, 0, 0]}, "lightTemplate": {"color": [1, 0.5, 0], "intensity": 2},
            "flicker": {"amount": 0.2, "minSpeed": 0.1, "maxSpeed": 0.3}})");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.lighting.numRays, 90);
    // The file gives three numbers for a colour; the fourth part is filled in as 1.
    EXPECT_EQ(read.lighting.dawnSky, (engine::Color{0.5f, 0, 0, 1}));
    EXPECT_FLOAT_EQ(read.lighting.lightTemplate.intensity, 2);
    EXPECT_FLOAT_EQ(read.lighting.maxFlickerSpeed, 0.3f);
    // Unlike other bad values, a ray count that is not above 0 is replaced by 1, the smallest that
    // works, and the replacement is reported.
    for (const char* bad : {R"({"numRays": 0})", R"({"numRays": -5})"}) {
        const BoardContent mended = BoardContent::Read(bad);
        EXPECT_EQ(mended.lighting.numRays, 1) << bad;
        EXPECT_EQ(mended.problems, (Strings{"board.json: \"numRays\" is not above 0; 1 is used"})) << bad;
    }
    // The slowest speed of 0.6 lies above the fastest of 0.2, so the entry is refused although
    // each number could stand alone.
    const BoardContent wrong =
        BoardContent::Read(R"({"flicker": {"amount": 0.1, "minSpeed": 0.6, "maxSpeed": 0.2}})");
    EXPECT_EQ(wrong.problems.size(), 1u);
    EXPECT_FLOAT_EQ(wrong.lighting.minFlickerSpeed, 0.2f) << "a bad entry keeps the defaults";
}

} // namespace
} // namespace talemoot
