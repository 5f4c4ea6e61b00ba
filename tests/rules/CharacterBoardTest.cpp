/*
 * Checks how creatures behave on the board: the space they take, what they block, what they see
 * and hear, and how a logged walk moves them. The tests on CharacterBoardTest mostly set a
 * creature's fields directly and ask it questions, with the play state's active entity as the
 * viewer. Those on CharacterWalkTest mostly send logs and count frames, since a walk spreads over
 * many frames and its log is finished only after it. Conditions exist twice, as newConditions and
 * conditions, and it matters which of them a test writes.
 */
#include "board/MaterialManager.h"
#include "engine/Animator.h"
#include "engine/Renderer.h"
#include "features/RogueAbilities.h"
#include "rules/Character.h"
#include "support/CameraFocus.h"
#include "support/CreatureScene.h"
#include "support/DetailsPanel.h"
#include "support/LogScene.h"
#include "util/Units.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::TestCreature;

// The mover is the creature most questions are asked of or about. Its fields are changed in place,
// so a loop over cases has to set or clear whatever the row before left behind.
class CharacterBoardTest : public ::testing::Test {
protected:
    testing::CreatureScene scene;
    TestCreature& mover = scene.Place("100000001");
};

TEST_F(CharacterBoardTest, ASqueezingCreatureTakesOneSizeLessAndAMediumOneIsReportedOnce) {
    struct Case {
        Size size;
        engine::Vector2Int squeezed;
    };
    for (const Case& c :
         {Case{Size::large, {1, 1}}, Case{Size::huge, {2, 2}}, Case{Size::gargantuan, {3, 3}}}) {
        mover.size = c.size;
        mover.squeezed = false;
        // The side in squares is the enum's number less one, so renumbering Size would change the
        // space creatures take.
        EXPECT_EQ(mover.ActualSize(), engine::Vector2Int(static_cast<int>(c.size) - 1)) << EnumName(c.size);
        mover.squeezed = true;
        EXPECT_EQ(mover.ActualSize(), c.squeezed) << EnumName(c.size);
    }
    EXPECT_TRUE(scene.env.Reports().empty());

    TestCreature& goblin = scene.Place("100000002");
    goblin.SetName("Snik");
    goblin.squeezed = true;
    // Three rounds ask for the size and the rectangle again and again, yet a single report may
    // come of it: a question repeated on every frame must not flood the reports.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(goblin.ActualSize(), engine::Vector2Int(1, 1));
        EXPECT_EQ(goblin.RectInt().width, 1);
    }
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{"Snik is medium and cannot squeeze"});
}

// For a hostile creature the difference in size decides. Huge and tiny, both two steps from
// medium, let the mover through without letting it stop there, while small, one step away, still
// blocks. Being unconscious, on the mover's side or dead each lifts the block as well, and death
// alone leaves the square fully open.
TEST_F(CharacterBoardTest, WhatACreatureInTheWayDoesToAMediumMover) {
    struct Case {
        const char* what;
        Size size;
        // Names a side and not a feeling towards the mover: the rows with true are the mover's
        // enemies, and the row with false shares its side.
        bool friendly;
        OrderedSet<Condition> conditions;
        bool dead;
        Obstruction obstruction;
    };
    const Case cases[] = {
        {"a hostile medium one blocks", Size::medium, true, {}, false, Obstruction::Blocked()},
        {"a small one blocks too", Size::small, true, {}, false, Obstruction::Blocked()},
        {"a hostile huge one is passed", Size::huge, true, {}, false, Obstruction::DifficultCantStop()},
        {"a tiny one is passed", Size::tiny, true, {}, false, Obstruction::DifficultCantStop()},
        {"an unconscious hostile one is passed",
         Size::medium,
         true,
         {Condition::unconscious},
         false,
         Obstruction::DifficultCantStop()},
        {"a friendly one is passed", Size::medium, false, {}, false, Obstruction::DifficultCantStop()},
        {"a dead one leaves the square open", Size::medium, true, {}, true, Obstruction::Open()},
    };
    for (const Case& c : cases) {
        TestCreature& other = scene.Place("100000002");
        other.size = c.size;
        other.friendly = c.friendly;
        other.newConditions = c.conditions;
        other.dead = c.dead;
        EXPECT_EQ(other.DoesObstruct(mover), c.obstruction) << c.what;
    }
    TestCreature& ghost = scene.Place("100000003");
    ghost.friendly = true;
    // A hostile medium creature would block here, as in the first row, so the open square is due
    // to this type alone.
    ghost.obstructionType = ObstructionType::never;
    EXPECT_EQ(ghost.DoesObstruct(mover), Obstruction::Open()) << "not obstructing as a creature";
    Entity& barrel = scene.env.scene.Create<Entity>("barrel");
    EXPECT_EQ(ghost.DoesObstruct(barrel), Obstruction::Open());
    // With the type back to character, the barrel passes for one reason left: it is a plain Entity
    // and not a creature.
    ghost.obstructionType = ObstructionType::character;
    EXPECT_EQ(ghost.DoesObstruct(barrel), Obstruction::Open()) << "a thing moved is no creature";
}

// Two questions with different answers: a stunned creature may be moved but not picked up, a dead
// one allows both.
TEST_F(CharacterBoardTest, OnlyTheDeadArePickedUpAndTheHelplessDragged) {
    EXPECT_FALSE(mover.Pickup());
    EXPECT_FALSE(mover.Movable());
    mover.newConditions = {Condition::stunned};
    EXPECT_FALSE(mover.Pickup());
    EXPECT_TRUE(mover.Movable());
    mover.newConditions = {};
    mover.dead = true;
    EXPECT_TRUE(mover.Pickup());
    EXPECT_TRUE(mover.Movable());
    // The creature is still dead here, so the flag overrules death for both questions.
    mover.pickup = false;
    EXPECT_FALSE(mover.Pickup());
    EXPECT_FALSE(mover.Movable());
}

TEST_F(CharacterBoardTest, AnInvisibleCreatureIsShownOnlyToTheSensesThatReachIt) {
    TestCreature& sneak = scene.Place("100000002");
    sneak.newConditions = {Condition::invisible};
    EXPECT_FALSE(sneak.IsVisible()) << "no viewer";
    // The active entity is the viewer; without one, an invisible creature stays hidden.
    scene.open.play.SetActiveEntity(&sneak);
    EXPECT_TRUE(sneak.IsVisible()) << "itself";
    scene.open.play.SetActiveEntity(&mover);

    struct Case {
        const char* what;
        int32_t blindSight;
        bool blindSense;
        bool deafened;
        int32_t distance;
        bool visible;
    };
    // Each sense is tried at the edge of its reach and one square beyond. Blindsight reaches as
    // many squares as its number, that square included: 6 shows a creature at 6 and not at 7. The
    // blind sense reaches 2 squares and is lost when the viewer is deafened.
    const Case cases[] = {
        {"blindsight 6 at 6", 6, false, false, 6, true},   {"blindsight 6 at 7", 6, false, false, 7, false},
        {"blind sense at 2", 0, true, false, 2, true},     {"blind sense at 3", 0, true, false, 3, false},
        {"blind sense deafened", 0, true, true, 2, false}, {"blindsight 1 at 1", 1, false, false, 1, true},
        {"blindsight 1 at 2", 1, false, false, 2, false},  {"no sense", 0, false, false, 1, false},
    };
    for (const Case& c : cases) {
        mover.blindSight = c.blindSight;
        mover.features.clear();
        if (c.blindSense) {
            mover.features.push_back(&RogueAbilities::blindSense);
        }
        mover.newConditions =
            c.deafened ? OrderedSet<Condition>{Condition::deafened} : OrderedSet<Condition>{};
        sneak.SetPositionInt({c.distance, 0});
        EXPECT_EQ(sneak.IsVisible(), c.visible) << c.what;
    }
    // The last row left the mover without any sense, so the toggle alone makes the difference
    // here.
    scene.lighting.visionToggled = true;
    EXPECT_TRUE(sneak.IsVisible()) << "the vision toggle shows every invisible creature";
    // The toggle is still on: it lifts invisibility but does not overrule this flag.
    sneak.visible = false;
    EXPECT_FALSE(sneak.IsVisible()) << "what the viewer does not see stays hidden";
}

// The deleted creature is at once the active entity, the selected one and the target of the turn
// indicator. All of these must let go of it, or they would point at a creature that is gone.
TEST_F(CharacterBoardTest, AViewerThatGoesLeavesNoViewerBehind) {
    TestCreature& sneak = scene.Place("100000002");
    sneak.newConditions = {Condition::invisible};
    mover.blindSight = 6;
    scene.open.play.SetActiveEntity(&mover);
    scene.open.play.selectedEntity = &mover;
    scene.open.turnIndicator.Indicate(&mover);
    // Without this the last check would prove nothing, since the sneak could have been hidden all
    // along.
    ASSERT_TRUE(sneak.IsVisible());

    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", mover.id);
    scene.open.models.ProcessDelete(nullptr, remove);
    // The pointers are read after a frame has run; the test does not ask that they be cleared
    // sooner.
    scene.env.Frames(1);
    EXPECT_EQ(scene.open.play.activeEntity, nullptr);
    EXPECT_EQ(scene.open.play.ActiveCharacter(), nullptr);
    EXPECT_EQ(scene.open.play.selectedEntity, nullptr);
    EXPECT_EQ(scene.open.turnIndicator.Target(), nullptr);
    EXPECT_FALSE(scene.open.activeIndicator.ActiveSelf());
    EXPECT_FALSE(sneak.IsVisible());
}

// The pose follows conditions and hp, while visibility follows newConditions. The second half of
// the test therefore writes the two sets separately, to hide the creature without changing what
// its pose should show.
TEST_F(CharacterBoardTest, TheAnimatorShowsTheCommittedStateOnceVisible) {
    auto& pose = mover.AddComponent<engine::Animator>();
    pose.SetBool("walking", true);
    ChangeData record;
    record.Set("add_conditions", OrderedSet<Condition>{Condition::prone});
    mover.UpdateProperties(record);
    EXPECT_TRUE(pose.GetBool("prone"));
    EXPECT_FALSE(pose.GetBool("dead"));
    EXPECT_FALSE(pose.GetBool("walking")) << "any applied record ends a walk's pose";
    record = ChangeData();
    record.Set("hp", int32_t{0});
    mover.UpdateProperties(record);
    EXPECT_TRUE(pose.GetBool("dead"));

    // With 5 hit points the creature should no longer lie dead. The pose that stays is the old
    // one, kept because no viewer can see the creature.
    mover.hp = 5;
    mover.newConditions = {Condition::invisible};
    mover.RefreshVisibility();
    EXPECT_TRUE(pose.GetBool("dead")) << "an invisible creature the viewer cannot see keeps its pose";
    // Visible again, the creature takes its pose anew: unconscious counts as dead, and prone goes
    // because the set replaced here no longer holds it.
    mover.newConditions = {};
    mover.conditions = {Condition::unconscious};
    mover.RefreshVisibility();
    EXPECT_TRUE(pose.GetBool("dead")) << "unconscious";
    EXPECT_FALSE(pose.GetBool("prone"));
    mover.conditions = {};
    mover.RefreshVisibility();
    EXPECT_FALSE(pose.GetBool("dead"));
}

TEST_F(CharacterBoardTest, TheHelplessAndTheDeafHearNothingAndNoneHearsAcrossMaps) {
    TestCreature& other = scene.Place("100000002");
    EXPECT_TRUE(mover.CanHear(&other));
    // Without a source, the hearer's own state alone decides.
    EXPECT_TRUE(mover.CanHear(nullptr));
    other.mapId = "1";
    EXPECT_FALSE(mover.CanHear(&other));
    // The other creature stays on map 1 from here on, so the checks use no source; otherwise the
    // map would explain the silence.
    for (const Condition condition : {Condition::unconscious, Condition::deafened}) {
        mover.newConditions = {condition};
        EXPECT_FALSE(mover.CanHear(nullptr)) << EnumName(condition);
    }
    mover.newConditions = {};
    mover.dead = true;
    EXPECT_FALSE(mover.CanHear(nullptr));
}

TEST_F(CharacterBoardTest, SightIsBlindsightFirstThenEyes) {
    TestCreature& other = scene.Place("100000002", {3, 0});
    EXPECT_TRUE(mover.CanSee(other));
    EXPECT_TRUE(mover.CanSee(mover));
    other.newConditions = {Condition::invisible};
    EXPECT_FALSE(mover.CanSee(other));
    // The other stands 3 squares away, just within reach of a blindsight of 3.
    mover.blindSight = 3;
    EXPECT_TRUE(mover.CanSee(other));
    mover.blindSight = 0;
    mover.features = {&RogueAbilities::blindSense};
    other.SetPositionInt({2, 0});
    EXPECT_TRUE(mover.CanSee(other));
    // The blind sense is still there and the other is 2 squares away, within its reach, but it
    // does not make up for blinded eyes once the other is no longer invisible.
    other.newConditions = {};
    mover.newConditions = {Condition::blinded};
    EXPECT_FALSE(mover.CanSee(other));
    mover.newConditions = {};
    // The blinding was lifted first, so the map is the one thing left that prevents sight.
    other.mapId = "1";
    EXPECT_FALSE(mover.CanSee(other));
}

// LookAtChange works out a record and leaves the creature as it is; UpdateProperties does the
// turning. Angles run clockwise from the direction of growing y: the diagonal to 3,3 is 45, and a
// target to the left is 270.
TEST_F(CharacterBoardTest, TheFacingRecordTurnsTheCreatureOnlyOnceApplied) {
    TestCreature& other = scene.Place("100000002", {3, 3});
    const ChangeData change = mover.LookAtChange(other);
    EXPECT_EQ(change.Get("type"), "modify");
    EXPECT_EQ(change.Get("entity_id"), mover.id);
    EXPECT_EQ(change.Get("angle"), "45");
    EXPECT_EQ(mover.Angle(), 0);
    EXPECT_EQ(mover.LookAtChange(engine::Vector2{-2.5f, 0.5f}).Get("angle"), "270");
    EXPECT_EQ(mover.LookAtChange(mover.Position()).Get("angle"), "0") << "its own spot keeps the angle";
    mover.UpdateProperties(change);
    EXPECT_EQ(mover.Angle(), 45);
}

// A creature on the board of an open game, walked by the moves its log brings.
class CharacterWalkTest : public ::testing::Test {
protected:
    CharacterWalkTest() {
        scene.Connect();
        scene.logs.DoneRecieved();
        scene.Frames(1);
        walker.mapId = "0";
        walker.SetPositionInt({0, 0});
        // Comes after the position is set, so that the place recorded is 0,0.
        walker.RecordLocation();
    }
    // The log shows the walk at play speed, then applies the new position.
    void Walk(std::vector<engine::Vector2Int> path) {
        ChangeData move;
        move.Set("type", "move");
        move.Set("entity_id", walker.id);
        move.Set("path", path);
        // No path in these tests touches 9,9, so a creature found there was put there by this
        // record and not by its walk.
        ChangeData position = testing::LogScene::Modify(walker.id, "position", "9,9");
        scene.logs.LogsRecieved({testing::LogScene::MakeLog(nextLog++, {move, position})});
    }
    static engine::Vector3 Centre(engine::Vector2Int square) { return Units::FT2M(square, {1, 1}); }

    testing::LogScene scene;
    // Declared after the scene because it is placed in it.
    TestCreature& walker = scene.open.Place("100000001", std::nullopt);
    std::int32_t nextLog = 0;
};

// The first frame leaves the figure on its own square. After that a square gets 31 frames: at 3 /
// 60 = 0.05 metres a frame they would do for 1.55 metres, and the figure stops on the centre
// instead of passing it.
TEST_F(CharacterWalkTest, TheFigureWalksThreeMetresASecondSquareBySquare) {
    testing::DetailsPanel panel{scene.env.scene};
    DetailsView& details = panel.view;
    // The panel has to show the walker and be the one the play state knows before the walk starts,
    // so that its position row can follow the figure.
    details.entity = &walker;
    scene.open.play.selectedEntity = &walker;
    scene.open.play.detailsView = &details;
    Walk({{0, 0}, {1, 0}, {1, 1}});
    scene.Frames(1);
    EXPECT_EQ(walker.Position(), Centre({0, 0})) << "the first square is its own";
    EXPECT_EQ(panel.Row("position"), "0,0");
    EXPECT_EQ(walker.Angle(), 0);

    scene.Frames(10);
    // 10 frames of 0.05 metres.
    EXPECT_FLOAT_EQ(walker.Position().x, Centre({0, 0}).x + 0.5f) << "ten frames of a sixtieth";
    EXPECT_EQ(walker.Angle(), 90);
    EXPECT_TRUE(testing::FocusedOn(scene.open.cameras, walker));
    // With the 10 before, the 31 frames of the first step.
    scene.Frames(21);
    EXPECT_EQ(walker.Position(), Centre({1, 0}));
    EXPECT_EQ(panel.Row("position"), "1,0");
    // The turn comes with the first frame of the next step, not on arrival. That step goes towards
    // growing y, which is angle 0.
    scene.Frames(1);
    EXPECT_EQ(walker.Angle(), 0) << "turned to the next square";
    EXPECT_TRUE(walker.PositionChanged()) << "the start stays recorded until the walk ends";
    scene.Frames(30);
    EXPECT_EQ(walker.Position(), Centre({1, 1}));
    EXPECT_EQ(panel.Row("position"), "1,1");
    EXPECT_EQ(scene.logs.LastProcessedLogId(), -1) << "the log waits for the walk";
    scene.Frames(1);
    EXPECT_EQ(walker.PositionInt(), engine::Vector2Int(9, 9)) << "then the record places the creature";
    EXPECT_EQ(scene.logs.LastProcessedLogId(), 0);
}

TEST_F(CharacterWalkTest, TheWalkingPoseLastsAsLongAsTheWalk) {
    auto& pose = walker.AddComponent<engine::Animator>();
    Walk({{0, 0}, {1, 0}});
    scene.Frames(2);
    EXPECT_TRUE(pose.GetBool("walking"));
    // One frame on the first square, 31 for the step and one to end the walk make 33, of which 2
    // have passed.
    scene.Frames(31);
    EXPECT_FALSE(pose.GetBool("walking"));
}

TEST_F(CharacterWalkTest, AnInvisibleCreatureShowsTheInvisibleMaterialEverywhere) {
    scene.UseCatalogue();
    scene.open.models.ProcessPlace(testing::LogScene::Place("gob", "goblin"));
    // The barrel is used for its renderer with two materials: with one slot the test could not
    // tell whether all of them are replaced.
    scene.open.models.ProcessModify(testing::LogScene::Modify("gob", "model", "barrel"), nullptr,
                                    ModelManager::ModifyScope::all);
    Entity& goblin = *scene.open.models.GetEntity("gob");
    ASSERT_EQ(goblin.renderers.size(), 1u);
    // Taken before the change, to compare with once the condition is gone.
    const engine::Materials own = goblin.renderers[0]->sharedMaterials;
    ASSERT_EQ(own.size(), 2u);

    scene.open.models.ProcessModify(testing::LogScene::Modify("gob", "add_conditions", "invisible"), nullptr,
                                    ModelManager::ModifyScope::all);
    const engine::MaterialRef invisible = MaterialManager::instance->invisible;
    EXPECT_EQ(goblin.renderers[0]->sharedMaterials, (engine::Materials{invisible, invisible}));
    scene.open.models.ProcessModify(testing::LogScene::Modify("gob", "remove_conditions", "invisible"),
                                    nullptr, ModelManager::ModifyScope::all);
    EXPECT_EQ(goblin.renderers[0]->sharedMaterials, own);
}

TEST_F(CharacterWalkTest, TheWalkEndsAtOnceOffPlaySpeed) {
    // At play speed even the first square would need some 30 frames, so a walk that ends in the
    // next frame was cut short.
    Walk({{0, 0}, {3, 0}});
    // One frame standing and four moving: 0.2 metres, clearly between the two centres.
    scene.Frames(5);
    EXPECT_GT(walker.Position().x, Centre({0, 0}).x);
    EXPECT_LT(walker.Position().x, Centre({1, 0}).x);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    scene.Frames(1);
    EXPECT_EQ(walker.PositionInt(), engine::Vector2Int(9, 9)) << "the walk ended and the record applied";
    EXPECT_EQ(scene.logs.LastProcessedLogId(), 0);
}

TEST_F(CharacterWalkTest, ACreatureDeletedMidWalkEndsIt) {
    Walk({{0, 0}, {3, 0}});
    // Enough frames for the walk to be under way, and far too few for it to end by itself.
    scene.Frames(4);
    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", walker.id);
    scene.open.models.ProcessDelete(nullptr, remove);
    scene.Frames(2);
    // The walk notices that its creature is gone and says so once, instead of going on to move it.
    EXPECT_EQ(scene.Logged("Character was deleted while being moved"), 1u);
}

} // namespace
} // namespace talemoot
