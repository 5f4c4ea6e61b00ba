/*
 * Exercises the lighting manager's refresh, which gives occupied squares a light level, reveals
 * squares along rays from the viewers, and shows or hides creatures, things and tiles to match.
 * Tests lay out a map, choose who is acting, usually call RefreshVisibility, and then read the
 * square table, Visible or the no-vision text. Which squares are revealed changes with a refresh,
 * so that call has to follow changes to the map, the viewer or a door. One test compares the
 * refresh with a slow reference walk, and a second fixture covers tile pieces, which are switched
 * on and off.
 */
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "features/SharedAbilities.h"
#include "rules/Door.h"
#include "rules/Monster.h"
#include "rules/Openable.h"
#include "support/LogScene.h"
#include "support/TileScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using testing::LogScene;

// A room of floor on the start map, shown and dark, with Ann's hero at (1, 1) acting for her.
class VisionTest : public ::testing::Test {
protected:
    // The map's lighting is set before Reload so that the manager takes it up. The callback serves
    // as a refresh counter, since a refresh reports its no-vision text once.
    VisionTest() {
        hero.mapId = "0";
        hero.SetPositionInt({1, 1});
        hero.hp = hero.newHp = 10;
        scene.maps.visibleMap->lighting = {LightLevel::darkness, 10, false};
        lighting.Reload();
        lighting.noVisionTextCallbacks.Add([this](const std::optional<std::string>&) { ++refreshes; });
    }

    // Floor under every square of the rectangle.
    void Floor(int32_t width, int32_t height) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                Thing("floor", {x, y});
            }
        }
    }
    Entity& Thing(const std::string& model, Vector2Int square, bool blocks = false) {
        Entity& thing = scene.Make<Entity>(std::to_string(300000000 + ++made), model);
        Dress(thing, square, blocks);
        return thing;
    }
    // Also used directly for doors and creatures, which Thing cannot make. MapUpdated comes last,
    // once map, square and obscuring are set. Passing false for blocks leaves the thing's
    // obscuring as it was; it does not clear it.
    void Dress(Entity& thing, Vector2Int square, bool blocks) {
        thing.mapId = "0";
        thing.SetPositionInt(square);
        if (blocks) {
            thing.visibilityObscuring = VisiblityObscured::heavilyObscures;
        }
        scene.open.models.MapUpdated();
    }
    void ActAsAnn() {
        scene.open.SignInAs(scene.open.ann);
        scene.open.play.SetActiveEntity(&hero);
    }
    // A square without an entry gives -1, which equals no real level, so a missing square cannot
    // pass for a dark one.
    LightLevel Level(Vector2Int square) const {
        const SquareVisiblity* entry = lighting.visibleSquares.Find(square);
        return entry ? entry->lightLevel : static_cast<LightLevel>(-1);
    }

    // Must stay the first member: the manager and the hero below are created inside it and held by
    // reference.
    LogScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    testing::TestCreature& hero = scene.open.Place("100000001", scene.open.ann);
    int made = 0;
    int refreshes = 0;
};

TEST_F(VisionTest, OmniShowsEveryOccupiedSquareDimWithoutRays) {
    Floor(5, 3);
    Thing("wall", {3, 1}, true);
    lighting.SetVisionToggle(true); // the GM, in GM mode
    EXPECT_EQ(lighting.VisionSetting(), VisionSetting::omni);
    // 5 by 3 floor squares. The wall shares (3, 1) with a floor piece, and a square has one entry
    // however many things stand on it.
    EXPECT_EQ(lighting.visibleSquares.Size(), 15u);
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            EXPECT_TRUE(lighting.Visible(Vector2Int{x, y})) << x << "," << y;
            EXPECT_EQ(Level({x, y}), LightLevel::dim);
        }
    }
    EXPECT_FALSE(lighting.Visible(Vector2Int{9, 9})) << "no entry";
    EXPECT_EQ(lighting.noVisionText, std::nullopt);
}

TEST_F(VisionTest, WithoutACharacterOnTheMapNothingIsSeen) {
    Floor(3, 3);
    scene.open.SignInAs(scene.open.ann);
    // With nobody acting there is no viewer to cast rays or light its surroundings, so even Ann's
    // own hero ends up hidden.
    scene.open.play.SetActiveEntity(nullptr);
    lighting.RefreshVisibility();
    EXPECT_EQ(lighting.noVisionText, "No character in map\nvisibility restricted");
    EXPECT_FALSE(lighting.Visible(Vector2Int{1, 1}));
    EXPECT_FALSE(hero.visible);
}

TEST_F(VisionTest, AHeldTorchLightsItsRangeThroughWallsAndTheHolderSeesOnlyAlongRays) {
    Floor(20, 3);
    // The wall fills all three rows at x = 4, so no ray can slip round it and anything seen beyond
    // would be an error.
    for (int32_t y = 0; y < 3; ++y) {
        Thing("wall", {4, y}, true);
    }
    scene.UseCatalogue();
    scene.open.models.ProcessPlace(LogScene::Place("200000001", "torch"));
    Entity& torch = *scene.open.models.GetEntity("200000001");
    SaveableBehaviour::PartOf<LightSource>(torch)->Set(true);
    // The torch lies on the hero's own square, so light and sight start from the same place and
    // differ only in how they treat the wall.
    torch.mapId = "0";
    torch.SetPositionInt({1, 1});
    ActAsAnn();
    lighting.RefreshVisibility();
    // Light goes by distance alone. From x = 1, bright reaches 4 squares to x = 5, dim reaches 8
    // to x = 9, and x = 10 keeps the map's darkness. Being seen takes both light and an unblocked
    // ray, hence the difference at x = 5.
    EXPECT_EQ(Level({5, 1}), LightLevel::bright) << "4 beyond the torch, behind the wall";
    EXPECT_EQ(Level({6, 1}), LightLevel::dim);
    EXPECT_EQ(Level({9, 1}), LightLevel::dim);
    EXPECT_EQ(Level({10, 1}), LightLevel::darkness);
    EXPECT_TRUE(lighting.Visible(Vector2Int{3, 1}));
    EXPECT_TRUE(lighting.Visible(Vector2Int{4, 1})) << "the wall itself is seen";
    EXPECT_FALSE(lighting.Visible(Vector2Int{5, 1})) << "lit, but behind the wall";
    EXPECT_FALSE(lighting.Visible(Vector2Int{12, 1}));
}

TEST_F(VisionTest, InTheDarkACreatureWithoutDarkvisionSeesItsNeighbours) {
    Floor(6, 3);
    ActAsAnn();
    lighting.RefreshVisibility();
    // The hero at (1, 1) raises the squares next to it by one level, here from darkness to dim.
    // (3, 1) is two squares away and gains nothing.
    EXPECT_EQ(Level({2, 2}), LightLevel::dim) << "within its width";
    EXPECT_TRUE(lighting.Visible(Vector2Int{2, 2}));
    EXPECT_EQ(Level({3, 1}), LightLevel::darkness);
    EXPECT_FALSE(lighting.Visible(Vector2Int{3, 1}));
    EXPECT_EQ(lighting.noVisionText, std::nullopt);

    hero.features = {&SharedAbilities::darkvision};
    EXPECT_EQ(lighting.GetDarkVisionRange(hero), 12);
    lighting.RefreshVisibility();
    // (5, 1) is 4 squares from the hero, well inside the range of 12, so darkvision makes it
    // visible on a map that is still dark.
    EXPECT_TRUE(lighting.Visible(Vector2Int{5, 1}));
}

TEST_F(VisionTest, AThingReachingPastTheMapIsReportedAndLitByItsSquaresOnIt) {
    Floor(3, 3);
    ActAsAnn();
    // The only refresh in this test, made before the table exists. The IsLit calls below therefore
    // look up the table's current squares in light that is already worked out.
    lighting.RefreshVisibility();
    Entity& table = Thing("table", {0, 0});
    table.SetName("Long Table");
    table.sizeVector = {2, 2};
    table.SetPositionInt({1, 1});
    EXPECT_TRUE(lighting.IsLit(table)) << "beside the hero";
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{});

    // A 2 by 2 thing at (2, 2) covers x and y from 2 to 3, but the floor ends at 2. The squares
    // without an entry cause the report, while (2, 2), diagonal to the hero, still counts as lit.
    table.SetPositionInt({2, 2});
    EXPECT_TRUE(lighting.IsLit(table)) << "its one square on the map is lit";
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{"Long Table seems to be outside of map"});
    EXPECT_EQ(scene.env.crashReporter.Messages(), std::vector<std::string>{}) << "the error log only";
    // No square of it is on the map now, so there is nothing that could be lit.
    table.SetPositionInt({5, 5});
    EXPECT_FALSE(lighting.IsLit(table));
}

TEST_F(VisionTest, AClosedDoorIsSeenAndStopsTheRayAnOpenOneDoesNot) {
    Floor(8, 1);
    hero.SetPositionInt({0, 0});
    auto& door = scene.Make<Door>("300000900", "door");
    Dress(door, {2, 0}, true);
    // The door's open state lives in a separate part attached as its child; the door blocks sight
    // for as long as this part is closed.
    auto& lock = scene.env.scene.Create<Openable>();
    lock.SetParent(&door);
    // Bright everywhere, so light never limits what is seen and only the door can stop the view.
    scene.maps.visibleMap->lighting = {LightLevel::bright, 10, false};
    lighting.Reload();
    ActAsAnn();
    lighting.RefreshVisibility();
    EXPECT_TRUE(lighting.Visible(Vector2Int{2, 0}));
    EXPECT_FALSE(lighting.Visible(Vector2Int{3, 0}));
    // Nothing else announces the change: the next refresh has to notice by itself that the door no
    // longer blocks, even though its obscuring value is untouched.
    lock.Open = true;
    lighting.RefreshVisibility();
    EXPECT_TRUE(lighting.Visible(Vector2Int{5, 0}));
}

TEST_F(VisionTest, ForcedTogglesComeBackForTheGmAndGoOffForAPlayer) {
    lighting.SetVisionToggle(true);
    // Each FixVision saves the current toggle and forces its own. The first saves true and sets
    // false, the second saves false and sets true, so the two releases give back false and then
    // true.
    lighting.FixVision(false);
    lighting.FixVision(true);
    lighting.SetVisionToggle(false);
    EXPECT_TRUE(lighting.visionToggled) << "refused while forced";
    EXPECT_EQ(scene.Logged("could not set dmdarkvision: fixed"), 1u);
    lighting.UnfixVision();
    EXPECT_FALSE(lighting.visionToggled);
    lighting.UnfixVision();
    EXPECT_TRUE(lighting.visionToggled) << "the value before the first force";

    scene.open.SignInAs(scene.open.ann);
    // For a player the release does not bring back the earlier value; it ends with the toggle off.
    lighting.FixVision(true);
    lighting.UnfixVision();
    EXPECT_FALSE(lighting.visionToggled);
    lighting.SetVisionToggle(true);
    lighting.UnfixVision();
    EXPECT_FALSE(lighting.visionToggled) << "an empty stack turns it off";
    EXPECT_EQ(scene.Logged("vision released more often than fixed"), 1u);
}

TEST_F(VisionTest, RecordsDuringSkipLeaveOneRefreshForTheFirstFrameAfter) {
    scene.Frames(1); // the manager starts and subscribes
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    // Cleared after the first frame, so that refreshes made while starting up are not counted.
    refreshes = 0;
    // Fifty records while skipping must only mark a refresh as pending. The mark survives frames
    // spent skipping and is used up by the first frame at normal speed, giving one refresh in
    // place of fifty.
    for (int record = 0; record < 50; ++record) {
        scene.logs.ChangeProcessedCallbacks();
    }
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(lighting.RefreshPending());
    scene.Frames(2);
    EXPECT_EQ(refreshes, 0) << "still skipping";
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    scene.Frames(1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(lighting.RefreshPending());
    scene.logs.ChangeProcessedCallbacks();
    EXPECT_EQ(refreshes, 2) << "at once when not skipping";
}

TEST_F(VisionTest, SightAcrossMapsAndMonsterDarkvision) {
    auto& bat = scene.Make<Monster>("100000005", "bat");
    bat.mapId = "1";
    bat.senses = "blindsight 60 ft., darkvision 60 ft";
    // 60 feet come out as 12 squares, that is 5 feet to a square.
    EXPECT_EQ(lighting.GetDarkVisionRange(bat), 12);
    EXPECT_FALSE(LightingManager::CanSee(bat, hero)) << "another map, even with blindsight";
    // The number does not fit a 32-bit integer. The range falls back to 0 and the text is
    // reported, so a bad entry gives no darkvision rather than a wrapped value.
    bat.senses = "darkvision 99999999999 ft";
    EXPECT_EQ(lighting.GetDarkVisionRange(bat), 0);
    EXPECT_EQ(scene.env.Reports(),
              std::vector<std::string>{"darkvision out of range: darkvision 99999999999 ft"});
}

// The squares the viewers' rays reveal, walked square by square through the table's lookups as
// the rules word it, to hold the refresh's faster walk to.
std::set<std::pair<int32_t, int32_t>> ReferenceSight(const LightingManager& lighting,
                                                     const std::vector<const Character*>& viewers) {
    std::set<std::pair<int32_t, int32_t>> seen;
    const VisibleSquares& table = lighting.visibleSquares;
    // Returns the entry as well as recording the square. Null means the square is not in the
    // table, which callers use as the edge of the map.
    const auto reveal = [&](Vector2Int square) {
        const SquareVisiblity* entry = table.Find(square);
        if (entry != nullptr) {
            seen.insert({square.x, square.y});
        }
        return entry;
    };
    for (const Character* viewer : viewers) {
        const engine::RectInt rect = viewer->RectInt();
        // The viewer's own squares and the ring around them are revealed without rays or regard
        // for walls. The upper bound is inclusive: width 2 at x = 12 gives 11 to 14.
        for (int32_t x = rect.x - 1; x <= rect.x + rect.width; ++x) {
            for (int32_t y = rect.y - 1; y <= rect.y + rect.height; ++y) {
                reveal({x, y});
            }
        }
        const engine::Vector2 centre = viewer->Center();
        const auto xMin = static_cast<float>(rect.xMin());
        const auto yMin = static_cast<float>(rect.yMin());
        const auto xMax = static_cast<float>(rect.xMax());
        const auto yMax = static_cast<float>(rect.yMax());
        const engine::Vector2 origins[5] = {{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}, centre};
        const float pi = std::numbers::pi_v<float>;
        std::size_t i = 0;
        // Half a turn is enough because each angle is walked both ways. The angle is summed in
        // single precision on purpose to be left as it is: computing it from i would round
        // differently, could gain or lose the last ray, and would break an exact comparison.
        for (float angle = -pi / 2; angle <= pi / 2;
             angle += pi / static_cast<float>(lighting.numRays), ++i) {
            const engine::Vector2 origin = origins[i % 5];
            // Moves the origin a tenth of the way to the centre, so that rounding down lands
            // inside the viewer. For a viewer on (2, 3), the corner (3, 3) becomes (2.95, 3.05)
            // and gives square 2, not its neighbour 3.
            const engine::Vector2 start{origin.x + 0.1f * (centre.x - origin.x),
                                        origin.y + 0.1f * (centre.y - origin.y)};
            const float slope = std::tan(angle);
            for (const bool backwards : {false, true}) {
                const int32_t xDir = backwards ? -1 : 1;
                // A rising line goes up when walked forwards and down when walked backwards; a
                // falling one does the opposite.
                const int32_t yDir = backwards == (slope > 0) ? -1 : 1;
                const float c = start.y - start.x * slope;
                Vector2Int s{static_cast<int32_t>(std::floor(start.x)),
                             static_cast<int32_t>(std::floor(start.y))};
                while (true) {
                    // Steps sideways if the line crosses the shared edge within this row,
                    // otherwise up or down, never diagonally. From (2.05, 3.05) with slope 0.5, c
                    // is 2.025: at x = 3 the line is at 3.525, so the walk enters (3, 3); at x = 4
                    // it is at 4.025, outside row 3, so it goes to (3, 4) and then (4, 4). Walking
                    // backwards, the edge crossed is the left one, at s.x.
                    const Vector2Int candidate{s.x + xDir, s.y};
                    const float f = c + static_cast<float>(backwards ? s.x : candidate.x) * slope;
                    const auto low = static_cast<float>(candidate.y);
                    s = low <= f && f < low + 1 ? candidate : Vector2Int{s.x, s.y + yDir};
                    // Revealed before the test for blocking, so a wall or closed door is itself
                    // seen. Leaving the table also ends the walk, which keeps the loop finite.
                    const SquareVisiblity* entry = reveal(s);
                    if (entry == nullptr || entry->obscuresVision) {
                        break;
                    }
                }
            }
        }
    }
    return seen;
}

TEST_F(VisionTest, RaysRevealExactlyTheSquaresOfTheRulesWalk) {
    // Two copies of rooms of floor with walls, gaps, pillars and a door, one at the corner and one
    // far out, where the single-precision steps round differently; viewers of one and two squares.
    const Vector2Int places[2] = {{0, 0}, {67, 45}};
    std::vector<Openable*> locks;
    for (const Vector2Int at : places) {
        for (int32_t x = 0; x < 48; ++x) {
            for (int32_t y = 0; y < 32; ++y) {
                // The wall at x = 9 leaves a gap at y = 7 for the door, the one at x = 17 has gaps
                // at y = 2, 7 and 12, and the one at y = 10 has a gap at x = 4. Past x = 20 stand
                // single pillars.
                const bool wall = (x == 9 && y != 7 && y < 20) || (x == 17 && y % 5 != 2 && y < 16) ||
                                  (y == 10 && x < 9 && x != 4) || (x == 5 && y == 4) ||
                                  (x == 13 && y == 11) || (x > 20 && x % 6 == 0 && y % 6 == 3);
                Thing("floor", at + Vector2Int{x, y});
                if (wall) {
                    Thing("wall", at + Vector2Int{x, y}, true);
                }
            }
        }
        auto& door = scene.Make<Door>("30000090" + std::to_string(locks.size()), "door");
        Dress(door, at + Vector2Int{9, 7}, true);
        auto& lock = scene.env.scene.Create<Openable>();
        lock.SetParent(&door);
        locks.push_back(&lock);
    }
    scene.maps.visibleMap->lighting = {LightLevel::dim, 10, false};
    // With shared vision the sight of the friendly creatures is combined, which is why all three
    // are made friendly and all three are handed to the reference walk.
    scene.maps.visibleMap->visionSetting = VisionSetting::shared;
    lighting.Reload();
    hero.friendly = true;
    testing::TestCreature& big = scene.open.Place("100000002", scene.open.ann);
    big.mapId = "0";
    big.friendly = true;
    big.size = Size::large;
    testing::TestCreature& third = scene.open.Place("100000003", scene.open.ann);
    third.mapId = "0";
    third.friendly = true;
    ActAsAnn();
    lighting.SetVisionToggle(true);
    ASSERT_EQ(lighting.VisionSetting(), VisionSetting::shared);

    const std::vector<const Character*> viewers{&hero, &big, &third};
    // Squares are relative to the corner of the copy under test, and open applies to the doors of
    // both copies.
    struct Case {
        Vector2Int hero, big, third;
        bool open;
    };
    for (const Vector2Int at : places) {
        for (const Case& each :
             {Case{{2, 3}, {12, 5}, {20, 13}, false}, Case{{7, 12}, {10, 7}, {16, 2}, true},
              Case{{3, 7}, {14, 12}, {22, 1}, false},
              // The third in the closed doorway: a walk starts past the square it stands on.
              Case{{2, 3}, {12, 5}, {9, 7}, false}}) {
            const Vector2Int heroAt = at + each.hero;
            hero.SetPositionInt(heroAt);
            big.SetPositionInt(at + each.big);
            third.SetPositionInt(at + each.third);
            for (Openable* lock : locks) {
                lock->Open = each.open;
            }
            scene.open.models.MapUpdated();
            ASSERT_EQ(big.RectInt().width, 2) << "a footprint of two squares";
            // The first pass drops the stored rays and works them out anew; the second refreshes
            // with nothing moved and reuses them. Both must show the same squares.
            for (const bool kept : {false, true}) {
                if (!kept) {
                    lighting.ForgetRays();
                }
                lighting.RefreshVisibility();
                // The walk reads the table that was just refreshed, but only which squares exist
                // and which block sight, never what the refresh revealed, so the comparison is not
                // circular.
                const auto reference = ReferenceSight(lighting, viewers);
                // Guards against a layout in which the viewers see next to nothing and the
                // comparison proves little.
                ASSERT_GT(reference.size(), 40u);
                std::size_t seen = 0;
                // Covers both copies with a margin: the far one ends at x = 67 + 47 = 114 and y =
                // 45 + 31 = 76.
                for (int32_t x = -1; x <= 120; ++x) {
                    for (int32_t y = -1; y <= 80; ++y) {
                        const SquareVisiblity* entry = lighting.visibleSquares.Find({x, y});
                        if (entry == nullptr) {
                            continue;
                        }
                        const bool expected = reference.contains({x, y});
                        EXPECT_EQ(!entry->obscured, expected)
                            << x << "," << y << (kept ? " from kept rays" : "");
                        // Dim, and bright within a square of the acting hero, whose eyes add a level.
                        const bool near = std::abs(x - heroAt.x) <= 1 && std::abs(y - heroAt.y) <= 1;
                        EXPECT_EQ(entry->lightLevel, near ? LightLevel::bright : LightLevel::dim)
                            << x << "," << y;
                        EXPECT_EQ(lighting.Visible(Vector2Int{x, y}), expected) << x << "," << y;
                        seen += expected ? 1 : 0;
                    }
                }
                // Equal counts show that the scan met every square of the reference, none of them
                // lying outside the scanned range.
                EXPECT_EQ(seen, reference.size());
            }
        }
    }
}

TEST_F(VisionTest, LineOfSightStraightUpOrOntoItselfNeedsNoSlope) {
    Floor(3, 6);
    Thing("wall", {1, 3}, true);
    ActAsAnn();
    lighting.RefreshVisibility();
    testing::TestCreature& onlooker = scene.open.Place("100000003", std::nullopt);
    Dress(onlooker, {1, 0}, false);
    Entity& near = Thing("barrel", {1, 2});
    Entity& far = Thing("barrel", {1, 5});
    lighting.RefreshVisibility();
    // Viewpoint and target share x = 1.5, so a slope taken as rise over run would divide by zero;
    // the cases below also cover a distance of zero.
    EXPECT_TRUE(lighting.HasLineOfSightTo(engine::Vector2{1.5f, 0.5f}, near));
    EXPECT_FALSE(lighting.HasLineOfSightTo(engine::Vector2{1.5f, 0.5f}, far)) << "the wall between";
    EXPECT_TRUE(lighting.HasLineOfSightTo(engine::Vector2{1.5f, 5.5f}, far)) << "the same point";
    EXPECT_TRUE(lighting.HasLineOfSightTo(engine::Vector2{1.5f, 4.5f}, far)) << "next to it, downwards";
}

// A dark row of tile pieces, not things, under Ann's hero at (0, 0).
class VisionTilesTest : public ::testing::Test {
protected:
    VisionTilesTest() {
        // The map load gets a frame to finish before visibleMap is used below.
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        hero.mapId = "0";
        hero.SetPositionInt({0, 0});
        hero.hp = hero.newHp = 10;
        scene.maps.visibleMap->lighting = {LightLevel::darkness, 10, false};
        lighting.Reload();
    }

    testing::TileScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    testing::TestCreature& hero = scene.open.Place("100000001", scene.open.ann);
};

TEST_F(VisionTilesTest, TilesAndThingsFollowTheViewerFromRefreshToRefresh) {
    for (int32_t x = 0; x < 8; ++x) {
        scene.maps.SetBasic({x, 0}, "floor", true);
    }
    Entity& chest = scene.Make<Entity>("300000001", "chest");
    chest.mapId = "0";
    chest.SetPositionInt({5, 0});
    scene.open.models.MapUpdated();
    scene.open.SignInAs(scene.open.ann);
    scene.open.play.SetActiveEntity(&hero);
    // Dereferences the piece unchecked, so it may only be asked about squares where a tile has
    // been laid.
    const auto shown = [&](int32_t x) {
        return scene.maps.Get(Square{x, 0})->ActiveSelf();
    };
    // From (0, 0) the hero sees as far as x = 1, which leaves tile 2 and the chest at x = 5
    // hidden.
    lighting.RefreshVisibility();
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(5));
    EXPECT_FALSE(chest.visible);

    // Its sight in the dark is the squares next to it: those it left go dark again.
    hero.SetPositionInt({4, 0});
    scene.open.models.MapUpdated();
    lighting.RefreshVisibility();
    for (int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(shown(x), x >= 3 && x <= 5) << x;
    }
    EXPECT_TRUE(chest.visible);

    // A refresh with nothing moved shows the same, and a tile laid since is hidden or shown too.
    scene.maps.SetBasic({8, 0}, "floor", true);
    // The hero is still at x = 4, so the new tile at x = 8 must be hidden by this refresh although
    // no viewer moved.
    lighting.RefreshVisibility();
    for (int32_t x = 0; x < 9; ++x) {
        EXPECT_EQ(shown(x), x >= 3 && x <= 5) << x;
    }
    // Sight now covers x = 6 to 8: the tile laid later comes on, while tile 4 and the chest at x =
    // 5, both visible a moment ago, are hidden again.
    hero.SetPositionInt({7, 0});
    scene.open.models.MapUpdated();
    lighting.RefreshVisibility();
    EXPECT_TRUE(shown(8));
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(chest.visible);
}

} // namespace
} // namespace talemoot
