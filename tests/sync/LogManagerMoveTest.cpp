/*
 * Checks the change records LogManager::MoveChanges writes for a walk: a move record with the
 * path, the records of areas entered on the way, then for a creature a modify record with where it
 * ended and what it spent. Tests place areas around one hero, run a path and compare the flattened
 * records or the squares each area saw. LogManager::Move is checked on top of that for whether
 * anything is left pending to send.
 */
#include "play/Movement.h"
#include "rules/EffectArea.h"
#include "support/FlatRecords.h"
#include "support/LogScene.h"
#include "support/Paths.h"
#include "sync/LogManager.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Flat;
using testing::Path;
using testing::TestCreature;

// An area that says in the chat where it was entered and may stop the mover there, or trip it.
class SignalArea : public EffectArea {
public:
    using EffectArea::EffectArea;

    // The message goes in before the condition change, so an entry that trips writes two records
    // in that order. The return value tells the walk whether to end on this square.
    bool OnEnter(Character& character, engine::Vector2Int position,
                 std::vector<ChangeData>& changes) override {
        entered.push_back(position);
        changes.push_back(MessageChange("entered"));
        if (trips) {
            character.AddConditionsChanges(Condition::prone, changes);
        }
        return stops;
    }

    // Holds the mover's position at each entry, so its length is the number of entries.
    std::vector<engine::Vector2Int> entered;
    bool stops = false;
    bool trips = false;
};

class LogManagerMoveTest : public ::testing::Test {
protected:
    // The hero's map is the one Area uses by default; an area on another map is ignored by the
    // walk.
    LogManagerMoveTest() {
        hero.mapId = "0";
        hero.SetName("Hero");
    }

    SignalArea& Area(const std::string& id, engine::Vector2Int square, engine::Vector2Int size = {1, 1},
                     const std::string& mapId = "0") {
        SignalArea& area = scene.Make<SignalArea>(id, "area " + id);
        area.mapId = mapId;
        area.sizeVector = size;
        area.SetPositionInt(square);
        return area;
    }

    void InInitiative() { scene.open.game->current_initiative = hero.id; }

    // Clears the records of the walk before, so the result and changes hold this walk alone. The
    // hero's own state carries over between calls.
    std::vector<std::string> Move(const Movement& movement) {
        changes.clear();
        LogManager::MoveChanges(hero, movement, false, changes);
        return Flat(changes);
    }

    testing::LogScene scene;
    TestCreature& hero = scene.open.Place("100000001", std::nullopt);
    std::vector<ChangeData> changes;
};

TEST_F(LogManagerMoveTest, AnAreaThatStopsTheMoverCutsThePathAndItsRecordsComeBetweenMoveAndModify) {
    // The stop falls on the second of three squares, so 2,0 is missing from the path and the
    // modify record gives 1,0.
    Area("200000001", {1, 0}).stops = true;
    EXPECT_EQ(
        Move(Path({{0, 0}, {1, 0}, {2, 0}})),
        (std::vector<std::string>{
            R"({"type":"move","entity_id":"100000001","path":"0,0;1,0"})",
            R"({"type":"chat","emote":"True","entity_id":"200000001","chattype":"characterAction","subject":"area 200000001","message":"entered"})",
            R"({"entity_id":"100000001","type":"modify","position":"1,0"})"}));

    // A creature that cannot move at all gets no further than its start square.
    hero.newConditions = {Condition::restrained};
    // The records are still written, with a path of one square and the unchanged position.
    EXPECT_EQ(Move(Path({{0, 0}, {0, 1}})),
              (std::vector<std::string>{R"({"type":"move","entity_id":"100000001","path":"0,0"})",
                                        R"({"entity_id":"100000001","type":"modify","position":"0,0"})"}));
}

TEST_F(LogManagerMoveTest, AnAreaIsEnteredOnceAndNeverWhenStoodInAtTheStartOrOnAnotherMap) {
    // The wide area covers 1,0 and 2,0, so the second step stays inside it and must not count
    // again. The one underfoot covers 0,0 to 2,0 and is only ever left, not entered.
    SignalArea& wide = Area("200000001", {1, 0}, {2, 1});
    SignalArea& underfoot = Area("200000002", {0, 0}, {3, 1});
    SignalArea& elsewhere = Area("200000003", {2, 0}, {1, 1}, "1");
    SignalArea& offPath = Area("200000004", {0, 5});
    Move(Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(wide.entered, (std::vector<engine::Vector2Int>{{1, 0}}));
    EXPECT_TRUE(underfoot.entered.empty());
    EXPECT_TRUE(elsewhere.entered.empty());
    EXPECT_TRUE(offPath.entered.empty());
    EXPECT_EQ(changes.back().Get("position"), "3,0");

    // A large creature's footprint reaches an area its corner square never steps on.
    hero.SetPositionInt({0, 3});
    // With the corner at 0,3 the hero covers rows 3 and 4; one step on it covers 4 and 5 and so
    // touches the area at 0,5. The entry is recorded as the corner square 0,4, not the square
    // touched.
    hero.size = Size::large;
    Move(Path({{0, 3}, {0, 4}}));
    EXPECT_EQ(offPath.entered, (std::vector<engine::Vector2Int>{{0, 4}}));
}

TEST_F(LogManagerMoveTest, InInitiativeTheModifyRecordCountsTheMovesAndADashSpendsTheAction) {
    // The walk does not end squeezed, so the record takes the flag back. No moves are counted
    // while nobody has the turn.
    hero.squeezed = true;
    Movement walk = Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    EXPECT_EQ(Move(walk).back(),
              R"({"entity_id":"100000001","type":"modify","position":"4,0","squeezed":"False"})")
        << "out of initiative";

    InInitiative();
    // 2 moves used before plus 4 steps makes 6. With squeezed already false there is no change of
    // it to write.
    hero.movesUsed = 2;
    hero.squeezed = false;
    EXPECT_EQ(Move(walk).back(),
              R"({"entity_id":"100000001","type":"modify","position":"4,0","moves_used":"6"})");

    walk = testing::EndingWith(walk, true, true);
    hero.movesUsed = 0;
    // The dash grants additional moves equal to the speed, so the 6 expected below depends on
    // this.
    ASSERT_EQ(hero.Speed(), 6);
    EXPECT_EQ(Move(walk).back(),
              R"({"entity_id":"100000001","type":"modify","position":"4,0","squeezed":"True",)"
              R"("moves_used":"4","action_used":"True","additional_moves":"6"})");
}

TEST_F(LogManagerMoveTest, ADashWithoutTheActionAddsNothingAndLeavesTheMoverAsItWas) {
    Area("200000001", {1, 0}).trips = true;
    InInitiative();
    // The trip on 1,0 and the hit points set here are both pending state on the mover. After the
    // refused dash the prone condition must be gone while the 3 stays.
    hero.actionUsed = true;
    hero.newHp = 3;
    Movement dash = Path({{0, 0}, {1, 0}, {2, 0}});
    dash = testing::EndingWith(dash, true, false);

    // MoveChanges appends to a list that may already hold records, so a refusal may take back only
    // what the walk added.
    changes = {hero.MessageChange("before")};
    LogManager::MoveChanges(hero, dash, false, changes);
    EXPECT_EQ(Flat(changes), (std::vector<std::string>{Flat(hero.MessageChange("before"))}));
    EXPECT_TRUE(scene.Reported("action already used!"));
    EXPECT_TRUE(hero.newConditions.empty());
    EXPECT_EQ(hero.newHp, 3);

    // Hiding the chat panel first shows whether Move opens it, which it should do only when a log
    // is sent.
    scene.bottom.chatTab->panel.SetActive(false);
    scene.logs.Move(hero, dash);
    EXPECT_FALSE(scene.logs.pendingLog) << "nothing is sent";
    EXPECT_FALSE(scene.bottom.chatTab->panel.IsActive());

    hero.actionUsed = false;
    scene.logs.Move(hero, dash);
    ASSERT_TRUE(scene.logs.pendingLog);
    EXPECT_EQ(scene.logs.pendingLog->changes.size(), 4u) << "move, entry, prone, modify";
    EXPECT_TRUE(scene.bottom.chatTab->panel.IsActive());
}

TEST_F(LogManagerMoveTest, AThingThatIsNoCreatureWalksTheWholePathWithoutAModifyRecord) {
    Entity& party = scene.Make<Entity>("300000001", "party");
    party.mapId = "0";
    Area("200000001", {1, 0}).stops = true;
    // The area would stop a creature on 1,0, yet here it neither cuts the path nor adds its
    // message.
    LogManager::MoveChanges(party, Path({{0, 0}, {1, 0}, {2, 0}}), false, changes);
    EXPECT_EQ(Flat(changes),
              (std::vector<std::string>{R"({"type":"move","entity_id":"300000001","path":"0,0;1,0;2,0"})"}));
}

} // namespace
} // namespace talemoot
