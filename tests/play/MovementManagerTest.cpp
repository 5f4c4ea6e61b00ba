/*
 * Checks how far a creature may move on a tile map, which squares are offered for it, and what the
 * move tool shows and sends. A fixture builds a floored map with one mover, and its helpers add
 * creatures, walls and things before a search is run and gathered into a map keyed by square. The
 * first tests read costs, flags and paths straight from those searches, or the squares chosen by
 * flight, forced movement and pushes. The later ones open the tool on the board, tap squares and
 * look at the markers, the action bar and the records sent, then at what closes the tool. The last
 * one checks a single marker without a map.
 */
#include "play/MovementManager.h"

#include "board/LightingManager.h"
#include "board/PointerHandler.h"
#include "engine/Renderer.h"
#include "features/BarbarianAbilities.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/MovementSquare.h"
#include "screens/common/ConfirmedActionView.h"
#include "support/FlatRecords.h"
#include "support/TestCreature.h"
#include "support/TestEnvironment.h"
#include "support/TileScene.h"
#include "util/Units.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using testing::TestCreature;

// Orders squares by x and then by y, so two squares compare as equivalent exactly when both
// coordinates match, which is what the map's keys need.
struct SquareOrder {
    bool operator()(Vector2Int a, Vector2Int b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};
using Found = std::map<Vector2Int, Movement, SquareOrder>;

// A shown map floored from (0, 0) to (29, 29) with the mover, a medium creature of speed 6, at
// (15, 15), and the movement tool.
class MovementManagerTest : public ::testing::Test {
protected:
    // The map has to be loaded and a frame run before tiles are set, and the floor is laid before
    // the mover is placed on it. The mover pointer is null until this has run.
    void SetUp() override {
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        for (int32_t x = 0; x < 30; ++x) {
            for (int32_t y = 0; y < 30; ++y) {
                scene.maps.SetBasic({x, y}, "floor", true);
            }
        }
        mover = &Creature("100000001", {15, 15});
        mover->friendly = true;
    }

    // Map, size and square are set before the models are told of the change. A test that later
    // moves a creature by hand has to call MapUpdated itself, as the one with the large mover
    // does. Callers set the side afterwards, through the returned reference.
    TestCreature& Creature(const std::string& id, Vector2Int square, Size size = Size::medium) {
        TestCreature& creature = scene.open.Place(id, std::nullopt);
        creature.mapId = "0";
        creature.size = size;
        creature.SetPositionInt(square);
        models.MapUpdated();
        return creature;
    }
    // Overwrites the floor tile at that square, then has the models take the new map into account.
    void Wall(Vector2Int square) {
        scene.maps.SetBasic(square, "wall", true);
        models.MapUpdated();
    }
    // Builds the thing from a placing record, as a logged one would be, then sets its obstruction
    // directly on the entity. The pointer looked up by id is dereferenced unchecked, so the record
    // must have produced an entity under that id.
    Entity& Thing(const std::string& id, Vector2Int square, ObstructionType type) {
        ChangeData record = testing::LogScene::Place(id, "chest");
        record.Set("position", square);
        models.ProcessPlace(record);
        Entity& entity = *models.GetEntity(id);
        entity.obstructionType = type;
        models.MapUpdated();
        return entity;
    }
    void InInitiative() { scene.open.game->current_initiative = mover->id; }

    // The search for the mover, by square.
    Found Search(int32_t movesLeft, bool ignoreDifficultAndProne = false) {
        tool.SetMover(*mover);
        Found found;
        for (Movement& movement : tool.PossibleMovements(movesLeft, false, ignoreDifficultAndProne)) {
            // The square is copied out before the movement is moved from, so the key doesn't
            // depend on a record already given away. emplace keeps the first entry for a square,
            // so the size of the result counts distinct squares.
            const Vector2Int square = movement.position;
            found.emplace(square, std::move(movement));
        }
        return found;
    }

    testing::TileScene scene;
    // The models and the tool are references into the scene, so the scene has to stay declared
    // above them.
    ModelManager& models = scene.open.models;
    MovementManager& tool = scene.env.scene.Create<MovementManager>();
    TestCreature* mover = nullptr;
};

// Distance in steps when a diagonal costs the same as a straight step: from (15, 15) to (18, 17)
// it is the larger of 3 and 2, so 3.
int32_t Chebyshev(Vector2Int a, Vector2Int b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

TEST_F(MovementManagerTest, ASpeedOfSixReachesSixSquaresPlainAndSixMoreWithADashWhileTheActionIsFree) {
    struct Case {
        const char* name;
        bool initiative;
        bool actionUsed;
        int32_t reach;
    };
    // The budget passed in is 6 each time. The second six come on top while the action is unused,
    // and being outside initiative gives the same reach as having a free action in it.
    for (const Case c : {Case{"in initiative", true, false, 12}, Case{"action used", true, true, 6},
                         Case{"outside initiative", false, false, 12}}) {
        SCOPED_TRACE(c.name);
        scene.open.game->current_initiative = c.initiative ? mover->id : "";
        mover->actionUsed = c.actionUsed;
        const auto found = Search(6);
        int32_t within = 0;
        for (int32_t x = 0; x < 30; ++x) {
            for (int32_t y = 0; y < 30; ++y) {
                const int32_t distance = Chebyshev({x, y}, {15, 15});
                // Counts the squares expected by brute force, leaving out the start at distance 0.
                // A reach of 6 gives 13 * 13 - 1 = 168 and a reach of 12 gives 25 * 25 - 1 = 624;
                // both fit on the map, as 15 - 12 = 3 and 15 + 12 = 27.
                within += distance >= 1 && distance <= c.reach ? 1 : 0;
            }
        }
        EXPECT_EQ(static_cast<int32_t>(found.size()), within);
        for (const auto& [square, movement] : found) {
            const int32_t distance = Chebyshev(square, {15, 15});
            ASSERT_LE(distance, c.reach);
            EXPECT_EQ(movement.movesUsed, distance) << "diagonals cost one like straight steps";
            EXPECT_EQ(movement.dash, distance > 6);
            EXPECT_FALSE(movement.difficult);
            // The path holds the starting square as well, so a square three steps away has four
            // entries.
            EXPECT_EQ(movement.path.size(), static_cast<std::size_t>(distance + 1));
            EXPECT_EQ(movement.path.Steps().front()->position, (Vector2Int{15, 15}));
            EXPECT_EQ(movement.path.back().position, square);
        }
        EXPECT_FALSE(found.contains({15, 15})) << "the start is never offered";
    }
}

TEST_F(MovementManagerTest, LongerWaysShareTheStepsOfShorterOnes) {
    const auto found = Search(6);
    const Movement& one = found.at({16, 15});
    const Movement& two = found.at({17, 15});
    ASSERT_EQ(two.path.size(), 3u);
    // Steps() yields pointers, so this compares addresses and not the contents of the steps.
    EXPECT_EQ(two.path.Steps()[1], one.path.Steps()[1]) << "the step is the same record, not a copy";
    EXPECT_EQ(two.path.Steps()[1]->position, (Vector2Int{16, 15}));
}

TEST_F(MovementManagerTest, ProneAndDifficultTerrainCostMoreAndTheHighestSurchargeCounts) {
    // With the action used there is no dash, so the budget is exactly 6. At two a step that makes
    // three steps: (18, 18) is three diagonals away, while (19, 15) would need 8.
    mover->actionUsed = true;
    InInitiative();
    mover->newConditions.Insert(Condition::prone);
    auto found = Search(6);
    EXPECT_TRUE(found.contains({18, 18}));
    EXPECT_FALSE(found.contains({19, 15})) << "two a step";
    EXPECT_EQ(found.at({16, 15}).movesUsed, 2);
    EXPECT_TRUE(std::ranges::all_of(found, [](const auto& entry) { return entry.second.difficult; }));
    found = Search(6, true);
    EXPECT_EQ(found.at({21, 15}).movesUsed, 6) << "forced movement ignores being prone";
    EXPECT_FALSE(found.at({21, 15}).difficult);
    mover->newConditions.Erase(Condition::prone);

    Thing("200000001", {16, 15}, ObstructionType::difficultTerrain);
    Thing("200000002", {17, 15}, ObstructionType::difficultTerrain);
    Thing("200000003", {17, 15}, ObstructionType::difficultTerrain);
    found = Search(6);
    EXPECT_EQ(found.at({16, 15}).movesUsed, 2);
    EXPECT_TRUE(found.at({16, 15}).difficult);
    // The cheapest way goes diagonally over plain (16, 14) or (16, 16) for 1 and then enters for
    // 2, making 3. Going straight through (16, 15) would cost 4, and a surcharge for each thing on
    // the square would make even the diagonal way cost 4.
    EXPECT_EQ(found.at({17, 15}).movesUsed, 3) << "two difficult things on one square cost 2, not 3";
    EXPECT_FALSE(found.at({17, 16}).difficult) << "around it";
    EXPECT_EQ(found.at({17, 16}).movesUsed, 2);
}

TEST_F(MovementManagerTest, AlliesAreCrossedButNeverOfferedEnemiesBlockAndTheWayAroundIsFound) {
    mover->actionUsed = true;
    InInitiative();
    // A row of walls at x = 17 from y = 10 to 20 with an ally in its gap at (17, 15), and an enemy
    // beside the mover.
    for (int32_t y = 10; y <= 20; ++y) {
        // The ends of the row are too far to matter: getting level with y = 9 or y = 21 takes all
        // 6 moves, so within this budget the gap is the one way to the far side.
        if (y != 15) {
            Wall({17, y});
        }
    }
    TestCreature& ally = Creature("100000002", {17, 15});
    ally.friendly = true;
    TestCreature& enemy = Creature("100000003", {15, 16});
    enemy.friendly = false;
    auto found = Search(6);
    EXPECT_FALSE(found.contains({17, 15})) << "an ally's square is never offered";
    ASSERT_TRUE(found.contains({18, 15}));
    // One step to (16, 15), two for the ally's square at (17, 15) and one more to (18, 15).
    EXPECT_EQ(found.at({18, 15}).movesUsed, 4) << "crossing the ally costs 2";
    EXPECT_FALSE(found.contains({15, 16})) << "an enemy's square cannot be entered";
    EXPECT_FALSE(found.contains({17, 12})) << "a wall";
    ASSERT_TRUE(found.contains({15, 17}));
    // Two diagonals, by way of (14, 16) or (16, 16), cost no more than a straight line of two
    // steps.
    EXPECT_EQ(found.at({15, 17}).movesUsed, 2) << "around the enemy";

    ally.friendly = false;
    found = Search(6);
    EXPECT_FALSE(found.contains({18, 15})) << "an enemy in the gap blocks it";

    // A creature two sizes smaller can be crossed, never stopped on.
    enemy.size = Size::tiny;
    found = Search(6);
    EXPECT_FALSE(found.contains({15, 16}));
    EXPECT_EQ(found.at({15, 17}).movesUsed, 2);
}

TEST_F(MovementManagerTest, ASquareBehindDifficultTerrainIsReachedTheCheaperWayAround) {
    mover->actionUsed = true;
    InInitiative();
    // Difficult terrain east of the mover at x = 16 to 20 on its row: straight through costs 2 a step.
    for (int32_t x = 16; x <= 20; ++x) {
        // Adding 10 to x gives ids from 200000026 to 200000030, one for each thing and all of nine
        // digits.
        Thing("2000000" + std::to_string(10 + x), {x, 15}, ObstructionType::difficultTerrain);
    }
    const auto found = Search(6);
    ASSERT_TRUE(found.contains({21, 15}));
    // Five steps along row 14 or 16, then a diagonal onto (21, 15), make 6. Straight through would
    // be five squares at 2 and a last one at 1, so 11, which is beyond the budget.
    EXPECT_EQ(found.at({21, 15}).movesUsed, 6) << "along the next row and back down";
    for (const Movement* step : found.at({21, 15}).path.Steps()) {
        EXPECT_FALSE(step->difficult);
    }
}

TEST_F(MovementManagerTest, ALargeCreatureSqueezesThroughAOneSquareCorridor) {
    // The mover, large, at (10, 15) to (11, 16); walls from x = 12 to 14 across the whole map but
    // for a corridor at y = 15.
    mover->size = Size::large;
    // The mover was placed as a medium creature at (15, 15), so its new size and square have to be
    // followed by MapUpdated before anything is searched.
    mover->SetPositionInt({10, 15});
    models.MapUpdated();
    for (int32_t x = 12; x <= 14; ++x) {
        for (int32_t y = 0; y < 30; ++y) {
            if (y != 15) {
                Wall({x, y});
            }
        }
    }
    mover->actionUsed = true;
    InInitiative();
    mover->baseSpeed = 10;
    const auto found = Search(10);
    ASSERT_TRUE(found.contains({12, 15}));
    // At (11, 15) a footprint of two by two would cover (12, 16), which is wall, so squeezing
    // begins one square before the corridor.
    EXPECT_TRUE(found.at({11, 15}).squeeze) << "its footprint would reach into the wall";
    EXPECT_TRUE(found.at({12, 15}).squeeze);
    EXPECT_EQ(found.at({12, 15}).movesUsed, 4);
    EXPECT_EQ(found.at({13, 15}).movesUsed, 6) << "one extra a squeezed step";
    ASSERT_TRUE(found.contains({15, 15}));
    EXPECT_FALSE(found.at({15, 15}).squeeze) << "out of the corridor";
    // Four squeezed steps, from x = 11 to x = 14, cost 2 each and the step out costs 1, so 9. That
    // leaves one move of the ten, which gets to x = 16 and not to 17.
    EXPECT_EQ(found.at({15, 15}).movesUsed, 9);
    EXPECT_FALSE(found.contains({17, 15}));

    // The tool with the toggle off: no squeezed square, the open squares beyond still offered.
    scene.open.play.activeEntity = mover;
    scene.open.game->current_initiative = "";
    mover->actionUsed = false;
    MovementManager::StartMove();
    ASSERT_TRUE(tool.Shown());
    EXPECT_TRUE(tool.SqueezeButtonShown());
    EXPECT_EQ(tool.SqueezeButtonText(), "Squeeze");
    const auto offered = [&](Vector2Int square) {
        return std::ranges::any_of(
            tool.Squares(), [&](const MovementSquare* s) { return s->GetMovement().position == square; });
    };
    EXPECT_FALSE(offered({13, 15}));
    // The way here still runs through the squeezed squares. The toggle filters the squares offered
    // as destinations, not the route behind them.
    EXPECT_TRUE(offered({15, 15}));
    tool.SqueezeButtonClick();
    EXPECT_EQ(tool.SqueezeButtonText(), "Unsqueeze");
    EXPECT_TRUE(offered({13, 15}));
    const auto squeezed = std::ranges::find_if(tool.Squares(), [](const MovementSquare* s) {
        return s->GetMovement().position == Vector2Int{13, 15};
    });
    // The marker of a squeezed square covers one square, although the creature is large.
    EXPECT_EQ((*squeezed)->Size(), (Vector2Int{1, 1}));
    tool.Cancel();
    EXPECT_FALSE(tool.SqueezeButtonShown());
}

TEST_F(MovementManagerTest, AFrightenedCreatureNeverComesNearerItsFearUnlessMindlesslyRaging) {
    TestCreature& ogre = Creature("100000004", {25, 15});
    ogre.friendly = false;
    mover->effects.push_back(std::make_unique<Frightened>(ogre, 10));
    // Nearer than the mover's centre now, (15.5, 15.5), to the ogre's, (25.5, 15.5).
    const auto nearer = [&](const Found& found) {
        // Compares squared distances between centres, 10 squared being 100, so the present
        // distance doesn't count as nearer. (16, 15) gives 81 and is nearer, while (16, 21) gives
        // 81 + 36 = 117 and isn't. In dy the two halves cancel out, leaving y - 15.
        return std::ranges::count_if(found, [](const auto& entry) {
            const float dx = static_cast<float>(entry.first.x) + 0.5f - 25.5f;
            const float dy = static_cast<float>(entry.first.y) - 15.0f;
            return dx * dx + dy * dy < 100.0f;
        });
    };
    auto found = Search(6);
    EXPECT_EQ(nearer(found), 0);
    EXPECT_TRUE(found.contains({9, 15}));
    EXPECT_TRUE(found.contains({16, 21})) << "as far or farther is allowed";

    // Both parts are supplied, the feature and the running rage, before the same search is
    // repeated with the fear still in place.
    mover->features.push_back(&BarbarianAbilities::mindlessRage);
    mover->effects.push_back(std::make_unique<RageEffect>());
    found = Search(6);
    EXPECT_GT(nearer(found), 0);
}

TEST_F(MovementManagerTest, ForcedMovementAndFlightGoFarthestAndFlightChangesNothingOfTheCreature) {
    TestCreature& ogre = Creature("100000004", {12, 15});
    InInitiative();
    // The moves and the action are spent beforehand, so a result at full range shows that flight
    // doesn't count them. The two checks after it show that the creature comes out with the same
    // values.
    mover->movesUsed = 6;
    mover->actionUsed = true;
    const std::optional<Movement> flight = tool.AutoMove(*mover, ogre);
    ASSERT_TRUE(flight);
    // Speed 6 and a dash of 6 from x = 15 give 27, on the side away from the ogre at x = 12.
    EXPECT_EQ(flight->position.x, 27) << "a whole speed and a dash away from the ogre";
    EXPECT_EQ(mover->movesUsed, 6);
    EXPECT_TRUE(mover->actionUsed);

    const std::optional<Movement> forced = tool.ForcedMovement(*mover, ogre, 2, true);
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->position.x, 17);
    // From the ogre at (12, 15), the corner (17, 17) is at squared distance 25 + 4 = 29, against
    // 25 for (17, 15). (17, 13) is just as far, so either is accepted.
    EXPECT_EQ(std::abs(forced->position.y - 15), 2) << "a corner of the reach, the farthest";
    EXPECT_EQ(forced->movesUsed, 2);

    for (const Vector2Int direction : Units::directions) {
        Wall(Vector2Int{15, 15} + direction);
    }
    // With every neighbouring square walled off, both calls give an empty result instead of the
    // creature's own square.
    EXPECT_FALSE(tool.AutoMove(*mover, ogre));
    EXPECT_FALSE(tool.ForcedMovement(*mover, ogre, 2, false));
}

TEST_F(MovementManagerTest, APushNeverLandsInOrPassesAWallAndHasNoDestinationWhenBoxedIn) {
    Entity& barrel = Thing("200000001", {15, 20}, ObstructionType::obstruct);
    // A wall east of the barrel from y = 18 to 22.
    for (int32_t y = 18; y <= 22; ++y) {
        Wall({16, y});
    }
    // The answer is a destination; the barrel itself stays at (15, 20), which the walls put round
    // that square further down rely on.
    const std::optional<Vector2Int> pushed = tool.Push(barrel, *mover, 3);
    ASSERT_TRUE(pushed);
    // From the pusher at (15, 15) the squared distance is 9 + 64 = 73, more than the 64 of
    // straight down to (15, 23). The mirrored corner (18, 23) would be as far, but the diagonal
    // towards it runs into the wall at (16, 21).
    EXPECT_EQ(*pushed, (Vector2Int{12, 23})) << "the farthest from the pusher below it";
    const std::vector<Vector2Int> places = tool.PossiblePushLocations(barrel, 3);
    EXPECT_FALSE(std::ranges::any_of(places, [](Vector2Int square) {
        return square.x >= 16 && square.y >= 18 && square.y <= 22;
    })) << "neither on nor beyond the wall";
    EXPECT_FALSE(
        std::ranges::any_of(places, [](Vector2Int square) { return square.x > 16 && square.y == 20; }));

    for (const Vector2Int direction : Units::directions) {
        const Vector2Int square = Vector2Int{15, 20} + direction;
        // The neighbours at x = 16 are already part of the wall built above, so only the others
        // are added.
        if (square.x != 16) {
            Wall(square);
        }
    }
    EXPECT_TRUE(tool.PossiblePushLocations(barrel, 3).empty());
    EXPECT_FALSE(tool.Push(barrel, *mover, 3));
}

// The tool on the board: the action bar, the markers, the go button and the move it sends.
class MovementToolTest : public MovementManagerTest {
protected:
    // The base has to run first, because it creates the mover that is made the active entity here.
    void SetUp() override {
        MovementManagerTest::SetUp();
        scene.open.play.activeEntity = mover;
        scene.open.game->current_initiative = "";
    }
    // Counts the markers on the board by their dash flag, so the two calls together cover all the
    // squares offered.
    std::size_t Offered(bool dash) const {
        return static_cast<std::size_t>(std::ranges::count_if(
            tool.Squares(), [&](const MovementSquare* s) { return s->GetMovement().dash == dash; }));
    }

    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    PointerHandler& pointer = scene.env.scene.Create<PointerHandler>();
};

TEST_F(MovementToolTest, OutsideInitiativeDashSquaresReadDashAndTheMoveSendsThePathAndTheSquare) {
    int toggles = 0;
    // Registered before the tool opens, so that both the opening and the closing are counted.
    tool.toggledCallbacks.Add([&] { ++toggles; });
    MovementManager::StartMove();
    ASSERT_TRUE(MovementManager::Enabled());
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(bar.ActionText(), "Moving");
    EXPECT_EQ(pointer.selectionHandler, &tool);
    EXPECT_EQ(Offered(false), 168u);
    // The reach of 12 offers 624 squares, and the 168 within plain speed are taken off, leaving
    // 456 that need a dash.
    EXPECT_EQ(Offered(true), 624u - 168u);
    EXPECT_FALSE(tool.SqueezeButtonShown()) << "medium";

    // The tap falls in square (23, 15), eight steps away and so beyond the speed of 6. There are
    // eight path markers because the starting square gets none, unlike the path sent below, which
    // lists it.
    EXPECT_TRUE(tool.Click(engine::Vector2{23.4f, 15.6f}));
    EXPECT_TRUE(bar.GoButtonShown());
    EXPECT_EQ(bar.GoText(), "Dash");
    EXPECT_EQ(tool.PathMarkers().size(), 8u);

    EXPECT_TRUE(tool.Click(engine::Vector2{18.5f, 15.5f}));
    EXPECT_EQ(tool.PathMarkers().size(), 3u) << "redrawn";
    EXPECT_EQ(bar.GoText(), "Move");
    bar.GoClick();
    EXPECT_FALSE(MovementManager::Enabled());
    EXPECT_EQ(toggles, 2);
    EXPECT_TRUE(tool.Squares().empty());
    EXPECT_TRUE(tool.PathMarkers().empty());
    EXPECT_EQ(pointer.selectionHandler, nullptr);
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    // The path goes out ahead of the change of position, both in one batch.
    ASSERT_EQ(sent->size(), 2u);
    EXPECT_EQ(sent->at(0).Get("path"), "15,15;16,15;17,15;18,15");
    EXPECT_EQ(sent->at(1).Get("position"), "18,15");
    EXPECT_EQ(testing::Flat(sent->at(1)), R"({"entity_id":"100000001","type":"modify","position":"18,15"})")
        << "outside initiative no moves are counted";
    EXPECT_FALSE(tool.Click(engine::Vector2{18.5f, 15.5f})) << "no markers";
}

TEST_F(MovementToolTest, InInitiativeOnlyTheCurrentCombatantMovesAndALogClosesTheTool) {
    // The initiative belongs to another id than the mover's, so the tool stays closed and a
    // message is shown instead.
    scene.open.game->current_initiative = "100000007";
    MovementManager::StartMove();
    EXPECT_FALSE(tool.Shown());
    EXPECT_EQ(scene.dialog.Message(), "Can't move right now");

    InInitiative();
    mover->movesUsed = 2;
    MovementManager::StartMove();
    ASSERT_TRUE(tool.Shown());
    // Speed 6 less the 2 moves used leaves 4, and 9 * 9 - 1 = 80. The tap that follows is seven
    // squares away, so it needs a dash although it is close to the plain speed.
    EXPECT_EQ(Offered(false), 80u) << "four moves left";
    EXPECT_TRUE(tool.Click(engine::Vector2{22.5f, 15.5f}));
    EXPECT_EQ(bar.GoText(), "Dash");
    scene.logs.logReceivedCallbacks.Run();
    EXPECT_FALSE(tool.Shown()) << "any log applied closes the tool";
    EXPECT_FALSE(bar.Shown());
    EXPECT_TRUE(tool.Squares().empty());
    EXPECT_TRUE(tool.PathMarkers().empty());
    // A destination was already chosen when the log came in; closing this way drops it without
    // sending anything.
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(MovementToolTest, AChangeOfActiveEntityOrOfTheMapClosesTheToolAndTheToolIsFoundWhenNotPublished) {
    MovementManager::StartMove();
    ASSERT_TRUE(tool.Shown());
    scene.open.play.activeEntityChangedCallbacks.Run();
    EXPECT_FALSE(tool.Shown());
    MovementManager::StartMove();
    ASSERT_TRUE(tool.Shown());
    scene.maps.NotifyDelegates();
    EXPECT_FALSE(tool.Shown());
    EXPECT_TRUE(tool.Squares().empty());
    // Run again with the tool closed, to show that closing has taken its callbacks off both lists.
    scene.maps.NotifyDelegates();
    scene.logs.logReceivedCallbacks.Run();
    EXPECT_FALSE(tool.Shown()) << "and nothing of it is registered any more";

    MovementManager& second = scene.env.scene.Create<MovementManager>();
    // With the published pointer cleared, the lookup has to search the scene. Of the two tools
    // there it returns the one created first and reports that there were several.
    MovementManager::instance = nullptr;
    EXPECT_EQ(MovementManager::Instance(), &tool);
    EXPECT_TRUE(scene.Reported("multiple instances of MovementManager were found!"));
    second.Destroy();
    tool.Destroy();
    // Both tools are destroyed and a frame is run before the next lookup, and the pointer is
    // cleared again so that it can't answer with a destroyed tool. The fixture's reference must
    // not be used after this.
    scene.Frames(1);
    MovementManager::instance = nullptr;
    EXPECT_EQ(MovementManager::Instance(), nullptr);
    EXPECT_TRUE(scene.Reported("no instances of MovementManager were found!"));
}

TEST_F(MovementToolTest, SquaresTheViewerCannotSeeAreNotOfferedAndWithoutSquaresNoTapIsTaken) {
    // The other tests have no lighting manager and get their squares unfiltered. With one present
    // but no sight worked out, every square is held back.
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    MovementManager::StartMove();
    ASSERT_TRUE(tool.Shown()) << "it opens all the same";
    EXPECT_TRUE(lighting.VisionFixed());
    EXPECT_TRUE(tool.Squares().empty()) << "nobody's sight has been worked out: nothing is seen";
    EXPECT_FALSE(tool.Click(engine::Vector2{16.5f, 15.5f}));
    EXPECT_FALSE(bar.GoButtonShown());
    tool.Hide();
    EXPECT_FALSE(tool.Shown());
    // Vision is held fixed while the tool is open and let go when it is hidden.
    EXPECT_FALSE(lighting.VisionFixed());
}

TEST(MovementSquareTest, AMarkerStandsOnItsFootprintInTheMaterialOfItsStep) {
    testing::TestEnvironment env;
    const auto material = [](const char* name) {
        return std::make_shared<const engine::Material>(engine::Material{name, engine::Color::White()});
    };
    const engine::MaterialRef own = material("own");
    struct Case {
        bool difficult;
        bool dash;
        const char* material;
    };
    for (const Case c : {Case{false, false, "own"}, Case{true, false, "difficult"}, Case{false, true, "dash"},
                         Case{true, true, "both"}}) {
        SCOPED_TRACE(c.material);
        auto& marker = env.scene.Create<MovementSquare>("square");
        auto& renderer = marker.AddComponent<engine::MeshRenderer>();
        // The renderer's own material is what a plain step keeps; the other three are given to the
        // marker before Initialize, which picks one by the two flags.
        renderer.sharedMaterials = {own};
        marker.difficultTerrainMaterial = material("difficult");
        marker.dashMaterial = material("dash");
        marker.dashDifficultTerrainMaterial = material("both");
        Movement movement;
        movement.position = {3, 4};
        movement.difficult = c.difficult;
        movement.dash = c.dash;
        marker.Initialize(movement, {2, 2});
        EXPECT_EQ(renderer.sharedMaterials.front()->name, c.material);
        // The position is the low corner of the footprint, so the centre is (3, 4) plus half of
        // (2, 2), which is (4, 5).
        EXPECT_EQ(marker.Center(), (engine::Vector2{4, 5}));
        // The world position is converted back into squares before comparing, hence the small
        // tolerance for rounding.
        const engine::Vector2 placed = Units::M2FTFloats(marker.WorldPosition());
        EXPECT_NEAR(placed.x, 4, 1e-4);
        EXPECT_NEAR(placed.y, 5, 1e-4);
    }
}

} // namespace
} // namespace talemoot
