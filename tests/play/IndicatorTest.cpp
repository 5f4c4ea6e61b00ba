/*
 * Checks where a marker stands, what it points at and when it is drawn. Indicate sets a square, a
 * point or an object as the target, and later frames keep the marker in step with it, so most
 * tests change something, run a frame and look again. Three outside states matter: the model
 * registry, the playback speed of the log, and the list of markers that share a target.
 */
#include "play/Indicator.h"

#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "platform/Files.h"
#include "support/OpenGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/LogManager.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class IndicatorTest : public ::testing::Test {
protected:
    // The body runs after all members below are built, so this first frame already sees the game
    // and the log manager.
    IndicatorTest() { env.Frames(1); }

    // A marker with a renderer of its own, as its recipe gives it.
    Indicator& Marker(const std::string& name, std::int32_t priority) {
        Indicator& marker = env.scene.Create<Indicator>(name);
        marker.AddComponent<engine::MeshRenderer>();
        marker.heightOffset = 0.5f;
        marker.priority = priority;
        return marker;
    }
    // Two switches are involved: the marker object may be inactive, or it may be active with its
    // renderer off. Tests look at ActiveSelf as well where the difference matters.
    static bool Drawn(const Indicator& marker) {
        const auto* renderer = marker.GetComponent<engine::MeshRenderer>();
        return marker.ActiveInHierarchy() && renderer != nullptr && renderer->enabled;
    }
    // A creature two metres tall standing at the square.
    testing::TestCreature& Creature(const std::string& id, engine::Vector2Int square) {
        testing::TestCreature& creature = open.Place(id, std::nullopt);
        auto& collider = creature.AddComponent<engine::BoxCollider>();
        // Centre 1 and height 2 put the collider's top at 2, so a marker with offset 0.5 belongs
        // at 2.5.
        collider.center = {0, 1, 0};
        collider.size = {0.5f, 2, 0.5f};
        creature.SetPositionInt(square);
        return creature;
    }

    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    testing::TempFolder folder;
    platform::Files files{folder.Path()};
    LogManager& logs = env.scene.Create<LogManager>(files);
};

TEST_F(IndicatorTest, ASquareTargetPlacesTheMarkerOnItsCentreAboveTheGroundAndFollowsNothing) {
    Indicator& marker = Marker("target", 1);
    marker.Indicate(engine::Vector2Int{3, 4});
    EXPECT_TRUE(Drawn(marker));
    // A square is 1.524 wide and the marker goes to its middle: 3.5 * 1.524 = 5.334 and 4.5 *
    // 1.524 = 6.858.
    EXPECT_NEAR(marker.transform.localPosition->x, 5.334f, 1e-4f);
    EXPECT_NEAR(marker.transform.localPosition->y, 0.5f, 1e-6f);
    EXPECT_NEAR(marker.transform.localPosition->z, 6.858f, 1e-4f);
    EXPECT_EQ(marker.Target(), nullptr);
    env.Frames(2);
    EXPECT_NEAR(marker.transform.localPosition->x, 5.334f, 1e-4f);

    // A float position is taken as given, without the half square: 1 * 1.524 and 2 * 1.524.
    marker.Indicate(engine::Vector2{1.0f, 2.0f});
    EXPECT_NEAR(marker.transform.localPosition->x, 1.524f, 1e-4f);
    EXPECT_NEAR(marker.transform.localPosition->z, 3.048f, 1e-4f);
    marker.Indicate(nullptr);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(IndicatorTest, AnEntityIsFollowedAboveItsCollidersAndTheMarkerGoesWithIt) {
    Indicator& marker = Marker("turn", 1);
    auto& orc = Creature("100000001", {0, 0});
    marker.Indicate(&orc);
    EXPECT_EQ(marker.Target(), &orc);
    EXPECT_NEAR(marker.transform.localPosition->y, 2.5f, 1e-5f);
    orc.SetPositionInt({2, 0});
    env.Frames(1);
    EXPECT_NEAR(marker.transform.localPosition->x, orc.Position().x, 1e-5f);

    // Hiding the target must leave the marker active, because it has to notice on a later frame
    // that the target is back.
    orc.SetActive(false);
    env.Frames(1);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_FALSE(Drawn(marker)) << "a hidden target hides the marker's look only";
    orc.SetActive(true);
    env.Frames(1);
    EXPECT_TRUE(Drawn(marker));

    // Gone from the registry: the marker hides on the next frame and points at nothing.
    open.models.entitiesById.erase(orc.id);
    EXPECT_EQ(marker.Target(), nullptr);
    env.Frames(1);
    EXPECT_FALSE(marker.ActiveSelf());
}

// With no id to look up, the marker must notice the destruction itself and not hand out a dangling
// pointer.
TEST_F(IndicatorTest, AThingWithoutIdIsFollowedUntilItIsDestroyed) {
    Indicator& marker = Marker("tile", 1);
    MapPiece& tile = env.scene.Create<MapPiece>();
    marker.Indicate(&tile);
    EXPECT_EQ(marker.Target(), &tile);
    tile.Destroy();
    EXPECT_EQ(marker.Target(), nullptr);
    env.Frames(2);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(IndicatorTest, WhileSkippingOnlyTheLastTargetIsPlacedOnceAndAHideCancelsIt) {
    Indicator& marker = Marker("active", 1);
    auto& orc = Creature("100000001", {0, 0});
    auto& elf = Creature("100000002", {5, 5});
    // While the log is skipped a target is just remembered, and each new one replaces the last.
    // The first frame at normal speed places the elf and neither of the earlier two.
    logs.playbackSpeed = LogManager::PlaybackSpeedValue::skip;
    marker.Indicate(&orc);
    marker.Indicate(engine::Vector2Int{9, 9});
    marker.Indicate(&elf);
    env.Frames(3);
    EXPECT_EQ(marker.Target(), nullptr) << "nothing is placed while skipping";
    logs.playbackSpeed = LogManager::PlaybackSpeedValue::play;
    env.Frames(1);
    EXPECT_EQ(marker.Target(), &elf);
    EXPECT_NEAR(marker.transform.localPosition->x, elf.Position().x, 1e-5f);

    logs.playbackSpeed = LogManager::PlaybackSpeedValue::skip;
    marker.Indicate(&orc);
    // Hide has to drop the remembered orc too, or it would appear once playback resumes.
    marker.Hide();
    logs.playbackSpeed = LogManager::PlaybackSpeedValue::play;
    env.Frames(2);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_EQ(marker.Target(), nullptr);
}

TEST_F(IndicatorTest, OnOneEntityOnlyTheHigherPriorityIsDrawnAndTheLowerReturnsWhenItHides) {
    Indicator& low = Marker("active", 1);
    Indicator& high = Marker("turn", 2);
    Indicator& same = Marker("selected", 2);
    auto& orc = Creature("100000001", {0, 0});
    low.Indicate(&orc);
    high.Indicate(&orc);
    same.Indicate(&orc);
    // Who is drawn is settled on a frame, after all three have been told their target.
    env.Frames(1);
    EXPECT_FALSE(Drawn(low));
    EXPECT_TRUE(Drawn(high)) << "equal priorities suppress neither";
    EXPECT_TRUE(Drawn(same));
    high.Hide();
    same.Hide();
    env.Frames(1);
    EXPECT_TRUE(Drawn(low));
    // Hidden markers stay in the list, in the order they were created.
    EXPECT_EQ(Indicator::All(), (std::vector<Indicator*>{&low, &high, &same}));
}

TEST_F(IndicatorTest, ADestroyedMarkerLeavesTheList) {
    Indicator& marker = Marker("gone", 1);
    marker.Indicate(engine::Vector2Int{0, 0});
    // The list is shared by all markers, so exactly one entry also shows that markers of earlier
    // tests are gone.
    ASSERT_EQ(Indicator::All().size(), 1u);
    marker.Destroy();
    env.Frames(1);
    EXPECT_TRUE(Indicator::All().empty());
}

} // namespace
} // namespace talemoot
