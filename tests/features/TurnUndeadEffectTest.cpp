#include "features/TurnUndead.h"
#include "play/MovementManager.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "support/TestCreature.h"
#include "support/TileScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using Strings = std::vector<std::string>;

// A turned ghoul of speed 6 at (15, 15) on a shown map, the cleric who turned it three squares
// west, and the movement tool that finds the ghoul's flight.
class TurnUndeadEffectTest : public ::testing::Test {
protected:
    TurnUndeadEffectTest() {
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        cleric.SetName("Cleric");
        ghoul.SetName("Ghoul");
        turned.entity = &ghoul;
    }
    // Floors the squares of rows 10 to 20 from the least x to the greatest.
    void Floor(int32_t leastX, int32_t greatestX) {
        for (int32_t x = leastX; x <= greatestX; ++x) {
            for (int32_t y = 10; y <= 20; ++y) {
                scene.maps.SetBasic({x, y}, "floor", true);
            }
        }
        scene.open.models.MapUpdated();
    }
    testing::TestCreature& Creature(const std::string& id, Vector2Int square) {
        testing::TestCreature& creature = scene.open.Place(id, std::nullopt);
        creature.mapId = "0";
        creature.SetPositionInt(square);
        return creature;
    }
    // The ghoul's turn starts: its records. A dodge draws its effect's id.
    std::vector<ChangeData> TurnStarts(bool dodges) {
        std::vector<ChangeData> changes;
        if (dodges) {
            random.QueueInts({100000090});
        }
        turned.OnTurnStart(changes);
        return changes;
    }
    static bool Dodges(const std::vector<ChangeData>& changes) {
        return std::ranges::any_of(changes, [](const ChangeData& change) {
            return change.Get("add_effect").value_or("").find("Dodging") != std::string::npos;
        });
    }
    // The square the move's records take the ghoul to, as "x,y"; empty without a move.
    static std::string MovedTo(const std::vector<ChangeData>& changes) {
        const bool moves =
            std::ranges::any_of(changes, [](const ChangeData& c) { return c.Get("type") == "move"; });
        for (const ChangeData& change : changes) {
            if (moves && change.Get("position")) {
                return *change.Get("position");
            }
        }
        return {};
    }

    testing::TileScene scene;
    testing::ScriptedRandom random;
    MovementManager& tool = scene.env.scene.Create<MovementManager>();
    testing::TestCreature& cleric = Creature("100000001", {12, 15});
    testing::TestCreature& ghoul = Creature("100000002", {15, 15});
    TurnUndeadEffect turned{cleric};
};

TEST_F(TurnUndeadEffectTest, AFlightThatNeedsTheDashTakesTheWholeTurnAndNoDodge) {
    Floor(0, 29);
    const std::vector<ChangeData> changes = TurnStarts(false);
    EXPECT_EQ(MovedTo(changes), "27,15") << ::testing::PrintToString(testing::RecordLines(changes));
    EXPECT_EQ(testing::ChatMessages(changes),
              Strings{"is turned and spends their turn moving as far away from Cleric as possible."});
    EXPECT_FALSE(Dodges(changes));
    const Strings lines = testing::RecordLines(changes);
    EXPECT_NE(std::ranges::find(lines, "modify action_used=True"), lines.end());
}

TEST_F(TurnUndeadEffectTest, AFlightWithinItsMovesLeavesTheActionForDodgingAndNoWayOutOnlyDodges) {
    // The floor ends three squares west of the cleric and three east of the ghoul: its farthest
    // square needs no dash.
    Floor(9, 18);
    std::vector<ChangeData> changes = TurnStarts(true);
    EXPECT_EQ(MovedTo(changes).substr(0, 3), "18,");
    EXPECT_EQ(
        testing::ChatMessages(changes),
        Strings{"is turned and moves as far away from Cleric as possible and spends their action dodging."});
    EXPECT_TRUE(Dodges(changes));

    // Walled in where it stands.
    for (int32_t x = 14; x <= 16; ++x) {
        for (int32_t y = 14; y <= 16; ++y) {
            if (x != 15 || y != 15) {
                scene.maps.SetBasic({x, y}, "wall", true);
            }
        }
    }
    scene.open.models.MapUpdated();
    changes = TurnStarts(true);
    EXPECT_EQ(MovedTo(changes), "");
    EXPECT_EQ(testing::ChatMessages(changes),
              Strings{"is turned, but cannot get away from Cleric and spends their action dodging"});
    EXPECT_TRUE(Dodges(changes));
}

} // namespace
} // namespace talemoot
