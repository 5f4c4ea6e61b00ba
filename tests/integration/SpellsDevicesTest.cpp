// A GM's device and a player's device against the real server see the same spells and slots of a
// cleric placed with its preparation.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

TEST(SpellsDevicesTest, ACleric3WithFourPreparedSpellsListsTheSameSpellsAndSlotsOnBothDevices) {
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Chapel");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"modify","entity_id":"101","wisdom":"16","variables":"used_spell_slots:1,0,0,0,0,0,0,0,0",)j"
        R"j("Cleric":"level:3;Divine Domain:Life Domain;Cantrips:Sacred Flame,Guidance;)j"
        R"j(prepared_spells:Command,Sanctuary,Shield of Faith,Guiding Bolt"}])j");
    Settle(gm, player);

    const std::vector<std::string> spells = LinesAndAnswer(gm, "spells 101");
    EXPECT_EQ(LinesAndAnswer(player, "spells 101"), spells);
    // Cantrips, the preparation, the domain spells up to 2nd level, then the cleric's unprepared
    // rituals of those levels.
    const std::vector<std::string> expected{
        "spell 0 slot Sacred Flame",
        "spell 0 slot Guidance",
        "spell 1 slot Command",
        "spell 1 slot Sanctuary",
        "spell 1 slot Shield of Faith",
        "spell 1 slot Guiding Bolt",
        "spell 1 slot Bless",
        "spell 1 slot Cure Wounds",
        "spell 2 slot Lesser Restoration",
        "spell 2 slot Spiritual Weapon",
        "spell 1 ritual Detect Magic",
        "slots 3/4 2/2 0/0 0/0 0/0 0/0 0/0 0/0 0/0",
        "11",
    };
    EXPECT_EQ(spells, expected);
    for (ClientProcess* device : {&gm, &player}) {
        EXPECT_TRUE(device->Reports().empty()) << device->Name();
    }
}

} // namespace
} // namespace talemoot::integration
