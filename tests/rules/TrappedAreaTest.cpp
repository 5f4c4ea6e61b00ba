/*
 * Checks traps laid out as plates on the map, which spring when a creature steps on them or ends
 * its turn there. The movement and turn code append records to a list, and the tests compare those
 * as lines of text. Nothing changes on the plate until a record is applied to it. The last test
 * covers who sees a plate and its marking.
 */
#include "rules/TrappedArea.h"

#include "play/Movement.h"
#include "play/TurnManager.h"
#include "rules/Trap.h"
#include "support/LogScene.h"
#include "support/Paths.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "sync/LogManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using testing::RecordLines;
using testing::Row;
using Strings = std::vector<std::string>;

class TrappedAreaTest : public ::testing::Test {
protected:
    TrappedAreaTest() {
        rat.SetName("Rat");
        rat.mapId = "0";
        rat.hp = rat.newHp = 30;
    }

    // A plate of the catalogue's model on the square.
    TrappedArea& Plate(const std::string& model, const std::string& id, engine::Vector2Int square) {
        // The model must be in the catalogue, and the cast to a reference throws if it makes
        // something other than a trapped area.
        auto& plate = dynamic_cast<TrappedArea&>(LogScene::Catalogue().Find(model)->Make(scene.env.scene));
        plate.id = id;
        plate.mapId = "0";
        plate.SetPositionInt(square);
        // Registered with its id already set, because a record is later applied to the plate by
        // way of its entity_id.
        scene.open.models.Register(plate);
        return plate;
    }

    // Collects the records for a walk along the row from 0,0 to lastX. The path starts at 0,0
    // again on every call, wherever an earlier walk ended.
    std::vector<ChangeData> Walk(int32_t lastX) {
        std::vector<ChangeData> changes;
        LogManager::MoveChanges(rat, Row(lastX), false, changes);
        return changes;
    }

    LogScene scene;
    testing::ScriptedRandom random;
    testing::TestCreature& rat = scene.open.Place("100000001", std::nullopt);
};

TEST_F(TrappedAreaTest, APlateTriggeredOnEntryStopsTheMoverWhereItSpringsWhileItHasACharge) {
    TrappedArea& plate = Plate("pressure plate", "200000001", {2, 0});
    // 2d10 piercing, then a Dexterity save that fails.
    random.QueueInts({4, 6, 3});
    std::vector<ChangeData> changes = Walk(4);
    // The walk aimed at 4,0 but both the path and the final position end at 2,0, where the plate
    // sprang. The damage is 4 + 6 = 10, which takes the rat from 30 to 20.
    EXPECT_EQ(RecordLines(changes),
              (Strings{"move path=0,0;1,0;2,0", "modify revealed=True", "chat triggered the Pressure Plate.",
                       "modify charges=0 revealed=True", "animation trigger=trigger delay_after=0.5",
                       "chat hit Rat with <i>Pressure Plate</i> for 10 Piercing", "modify hp=20",
                       "animation trigger=hit", "modify position=2,0"}))
        << "the plate sinks as it springs";
    // The record that reveals must name the plate, not the creature that walked.
    EXPECT_EQ(changes[1].Get("entity_id"), "200000001");

    // Record 3 is the one with charges=0. Until it is applied the plate still has its charge, and
    // the second walk would be stopped as well.
    scene.open.models.ProcessModify(changes[3], nullptr, ModelManager::ModifyScope::all);
    const Trap* trap = SaveableBehaviour::PartOf<Trap>(plate);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->charges, 0);
    EXPECT_EQ(RecordLines(Walk(4)), (Strings{"move path=0,0;1,0;2,0;3,0;4,0", "modify position=4,0"}))
        << "spent, it stays as it was";
}

TEST_F(TrappedAreaTest, APlateTriggeredAtTheEndOfATurnSpringsOnlyThen) {
    Plate("venting plate", "200000001", {2, 0});
    // Just the move and the new position: stepping on this plate does not set it off.
    EXPECT_EQ(Walk(4).size(), 2u) << "walked over unharmed";

    rat.SetPositionInt({2, 0});
    std::vector<ChangeData> changes;
    TurnManager::StartTurnEffectAreaChanges(rat, changes);
    // Starting a turn on the square does nothing either, which leaves the end of the turn.
    EXPECT_TRUE(changes.empty());
    // 2d6 poison, then a Constitution save that is made: no damage at all.
    random.QueueInts({2, 5, 18});
    // The record says charges=2 because this plate holds three and spends one each time, unlike
    // the pressure plate above.
    TurnManager::EndTurnEffectAreaChanges(rat, changes);
    EXPECT_EQ(RecordLines(changes),
              (Strings{"modify revealed=True", "chat triggered the Venting Plate.",
                       "modify charges=2 revealed=True", "animation trigger=trigger delay_after=0.5",
                       "chat missed Rat with <i>Venting Plate</i>"}));
}

TEST_F(TrappedAreaTest, PlayersSeeAPlateAndItsMarkingOnlyOnceItIsRevealedAndAPlateWithoutTrapDoesNothing) {
    TrappedArea& plate = Plate("pressure plate", "200000001", {2, 0});
    ASSERT_NE(plate.trapDisplay, nullptr);
    Trap* found = SaveableBehaviour::PartOf<Trap>(plate);
    ASSERT_NE(found, nullptr);
    Trap& trap = *found;
    // The GM is the user until another signs in below, so the unrevealed plate is visible at
    // first.
    plate.RefreshVisibility();
    EXPECT_TRUE(plate.IsVisible()) << "the GM sees every trap";
    EXPECT_TRUE(plate.trapDisplay->ActiveSelf());

    scene.open.SignInAs(scene.open.ann);
    plate.RefreshVisibility();
    EXPECT_FALSE(plate.IsVisible());
    EXPECT_FALSE(plate.trapDisplay->ActiveSelf());
    trap.revealed = true;
    plate.RefreshVisibility();
    EXPECT_TRUE(plate.IsVisible());
    EXPECT_TRUE(plate.trapDisplay->ActiveSelf());
    // The marking needs a charge as well as being revealed, so it goes once the trap is spent.
    trap.charges = 0;
    plate.RefreshVisibility();
    EXPECT_FALSE(plate.trapDisplay->ActiveSelf()) << "spent";

    auto& bare = scene.Make<TrappedArea>("200000002", "Bare Plate");
    bare.mapId = "0";
    bare.SetPositionInt({1, 0});
    std::vector<ChangeData> changes;
    // Without a trap, TriggerTrap returns false and adds no records. The plate stays unseen by the
    // player who is still signed in.
    EXPECT_FALSE(bare.TriggerTrap(rat, changes));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(scene.Reported("trap not found for: Bare Plate"));
    EXPECT_FALSE(bare.IsVisible());
}

} // namespace
} // namespace talemoot
