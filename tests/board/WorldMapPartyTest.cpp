/*
 * Plays logged changes into a scene with one world map party and checks the figures that stand for
 * its characters and the square a walk ends on. The fixture connects the scene, names the default
 * figure and starts playback at play speed. Tests then add characters, redraw or feed in move
 * records, and step frames by hand, so the order of these calls decides what a check sees. A
 * redraw replaces the figures, so they are read from the party again after one.
 */
#include "board/WorldMapParty.h"

#include "engine/Animator.h"
#include "support/LogScene.h"
#include "support/TestCreature.h"
#include "sync/Player.h"
#include "util/Units.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using testing::TestCreature;

class WorldMapPartyTest : public ::testing::Test {
protected:
    // The default name is set before the first frame, because the first test reads that figure
    // without a redraw of its own.
    void SetUp() override {
        scene.WriteLogsFile({});
        scene.Connect();
        scene.logs.DoneRecieved();
        party.defaultCharacter.name = "wanderer";
        scene.Frames(1);
        scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    }
    // Player-owned characters "pc-0" … in the registry's order, each with an animator.
    void AddCharacters(int count) {
        // Numbering goes on from earlier calls, so ids do not repeat: after four characters,
        // AddCharacters(1) makes only pc-4.
        for (int i = made; i < made + count; ++i) {
            const std::string id = "pc-" + std::to_string(i);
            auto& character = scene.Make<TestCreature>(id, id);
            character.player = Player{"p-" + std::to_string(i), "Player"};
            character.AddComponent<engine::Animator>();
        }
        made += count;
        party.Redraw("");
    }
    // Each figure's name, distance from the centre and angle in whole degrees.
    struct Placed {
        std::string name;
        float radius;
        int angle;
    };
    std::vector<Placed> Figures() const {
        std::vector<Placed> placed;
        for (const engine::SceneObject* figure : party.Figures()) {
            const engine::Vector3 at = figure->transform.localPosition;
            // The radius leaves the height out, so lifting a figure does not change it. Negating z
            // makes angles grow from +x toward -z, the way the figures turn: x 0 and z -0.33 give
            // 90.
            placed.push_back({figure->Name(), std::hypot(at.x, at.z),
                              static_cast<int>(std::lround(std::atan2(-at.z, at.x) * 180 / 3.14159265))});
        }
        return placed;
    }
    // The id has to be the one the party is made with below. For a walk, the path lists the
    // squares entered, in order, without the one the party starts from.
    static ChangeData Move(std::vector<glm::ivec2> path) {
        ChangeData record;
        record.Set("type", "move");
        record.Set("entity_id", "party");
        record.Set("path", path);
        return record;
    }

    int made = 0;
    LogScene scene;
    // Made from scene, so it must stay declared after it.
    WorldMapParty& party = scene.Make<WorldMapParty>("party", "party");
};

// Four characters share a ring of radius 0.33 around an empty centre. With five, the first takes
// the centre and the rest stand at 0.66. Nine still give seven figures, so pc-7 and pc-8 get none.
TEST_F(WorldMapPartyTest, FiguresStandInTheCentreOrOnARing) {
    ASSERT_EQ(Figures().size(), 1u);
    EXPECT_EQ(Figures()[0].name, "wanderer") << "nobody's character: the default figure";
    EXPECT_EQ(Figures()[0].radius, 0);

    struct Case {
        int characters;
        std::vector<float> radii;
    };
    const Case cases[] = {
        {4, {0.33f, 0.33f, 0.33f, 0.33f}},
        {5, {0, 0.66f, 0.66f, 0.66f, 0.66f}},
        {9, {0, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f}},
    };
    for (const Case& c : cases) {
        // Characters add up over the cases (4, then 1 more, then 4 more), so the counts in the
        // table must not go down.
        AddCharacters(c.characters - made);
        const auto figures = Figures();
        // Stops the test on a wrong count, since the loop below indexes radii by the number of
        // figures.
        ASSERT_EQ(figures.size(), c.radii.size()) << c.characters;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(figures[i].name, "pc-" + std::to_string(i)) << c.characters;
            EXPECT_NEAR(figures[i].radius, c.radii[i], 1e-5) << c.characters << " figure " << i;
            EXPECT_EQ(party.Figures()[i]->transform.scale.Get(), 0.2f);
        }
        // With an empty centre the turn is the index times 90. With a figure in the centre, the
        // ring starts at index 1, so the last of six is turned 6 * 60 = 360 and not 0.
        if (c.characters == 4) {
            // 0, 90, 180 and 270 degrees as the engine turns: +x, then -z, -x and +z.
            std::vector<int> angles;
            for (std::size_t i = 0; i < figures.size(); ++i) {
                angles.push_back(static_cast<int>(party.Figures()[i]->transform.yaw));
            }
            EXPECT_EQ(angles, (std::vector<int>{0, 90, 180, 270}));
        }
    }
    // Seven figures: a centre and six at 360 / 6 whole degrees apart.
    EXPECT_EQ(party.Figures()[6]->transform.yaw.Get(), 360);

    // A character on a map not shown is hidden, its figure is not.
    auto& away = *scene.open.models.GetEntity("pc-1");
    away.SetActive(false);
    party.Redraw("");
    EXPECT_TRUE(party.Figures()[1]->ActiveSelf());

    // Lifted, the centre's figure and the ring's stand that high, where they stood.
    party.figureLift = 0.13f;
    party.Redraw("");
    for (std::size_t i = 0; i < Figures().size(); ++i) {
        EXPECT_EQ(party.Figures()[i]->transform.localPosition->y, 0.13f) << i;
        EXPECT_NEAR(Figures()[i].radius, i == 0 ? 0 : 0.66f, 1e-5) << i;
    }
}

TEST_F(WorldMapPartyTest, AFallenCharactersFigureStandsUprightAndOnlyAnEnabledPartyRedraws) {
    AddCharacters(1);
    auto* character = scene.open.models.GetEntity("pc-0");
    character->GetComponent<engine::Animator>()->SetBool("dead", true);
    character->GetComponent<engine::Animator>()->SetBool("prone", true);
    party.Redraw("");
    const auto* figure = party.Figures().at(0)->GetComponent<engine::Animator>();
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->GetBool("dead"));
    EXPECT_FALSE(figure->GetBool("prone"));
    EXPECT_TRUE(character->GetComponent<engine::Animator>()->GetBool("dead"))
        << "the character keeps its state";

    // The pointers to earlier figures are only compared and never followed, as a redraw replaces
    // what they point to.
    const engine::SceneObject* before = party.Figures().at(0);
    party.SetActive(false);
    scene.open.models.ProcessPlace(LogScene::Place("box", "chest"));
    EXPECT_EQ(party.Figures().at(0), before) << "disabled: not listening";
    // Enabling redraws by itself, which makes up for the change missed while the party was
    // disabled.
    party.SetActive(true);
    const engine::SceneObject* redrawn = party.Figures().at(0);
    EXPECT_NE(redrawn, before);
    // At play speed the rebuild happens within the call, so no frame is stepped before the check.
    scene.open.models.ProcessPlace(LogScene::Place("box-2", "chest"));
    const engine::SceneObject* changed = party.Figures().at(0);
    EXPECT_NE(changed, redrawn) << "any entity's change redraws";

    // Applied without being shown, many changes rebuild the figures once at the frame's end.
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    scene.open.models.ProcessPlace(LogScene::Place("box-3", "chest"));
    scene.open.models.ProcessPlace(LogScene::Place("box-4", "chest"));
    EXPECT_EQ(party.Figures().at(0), changed);
    scene.Frames(1);
    ASSERT_EQ(party.Figures().size(), 1u);
    EXPECT_NE(party.Figures().at(0), changed);
}

TEST_F(WorldMapPartyTest, AWalkEndsOnTheLastSquaresCentreAtAnySpeed) {
    AddCharacters(2);
    // The expected place uses the party's own size, as the centre of what it covers depends on
    // that as well as on the square.
    const engine::Vector3 last = Units::FT2M(engine::Vector2Int{4, 0}, party.ActualSize());
    scene.logs.LogsRecieved({LogScene::MakeLog(0, {Move({{1, 0}, {2, 0}, {3, 0}, {4, 0}})})});
    // Forty frames are too few to reach even the first of the four squares; the 120 after them
    // finish the walk.
    scene.Frames(40);
    const float midWalk = party.transform.localPosition->x;
    EXPECT_GT(midWalk, 0);
    EXPECT_LT(midWalk, Units::FT2M(engine::Vector2Int{1, 0}, party.ActualSize()).x) << "between squares";
    EXPECT_TRUE(party.Figures().at(0)->GetComponent<engine::Animator>()->GetBool("walking"));
    scene.Frames(120);
    EXPECT_EQ(party.transform.localPosition.Get(), last);
    EXPECT_FALSE(party.Figures().at(0)->GetComponent<engine::Animator>()->GetBool("walking")) << "idle";
    EXPECT_EQ(scene.logs.LastProcessedLogId(), 0);

    // Switched to fast-forward mid-walk, the party still ends on its square.
    scene.logs.LogsRecieved({LogScene::MakeLog(1, {Move({{4, 1}, {4, 2}, {4, 3}})})});
    // Half the frames that left the first walk short of its first square, so the speed changes
    // while the party is still moving.
    scene.Frames(20);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    scene.Frames(2);
    EXPECT_EQ(party.transform.localPosition.Get(), Units::FT2M(engine::Vector2Int{4, 3}, party.ActualSize()));
    // And applied without its walk at all.
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    scene.logs.LogsRecieved({LogScene::MakeLog(2, {Move({{5, 3}, {6, 3}})})});
    scene.Frames(2);
    EXPECT_EQ(party.transform.localPosition.Get(), Units::FT2M(engine::Vector2Int{6, 3}, party.ActualSize()));
    EXPECT_FALSE(party.PositionChanged()) << "recorded as its committed place";
    // Handed over directly instead of through received logs, so the party is on its square with no
    // frame stepped.
    scene.logs.ProcessChangeSync(LogScene::MakeLog(4, {}), Move({{0, 0}}));
    EXPECT_EQ(party.transform.localPosition.Get(), Units::FT2M(engine::Vector2Int{0, 0}, party.ActualSize()));
}

} // namespace
} // namespace talemoot
