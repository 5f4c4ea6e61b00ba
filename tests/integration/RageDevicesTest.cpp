// A player's barbarian rages on its device against the real server; both devices see the rage
// lapse when it is not kept up, count the rages to the last one and forget them after a long rest.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

constexpr const char* barbarian = "101";
constexpr const char* berserker = "Barbarian\":\"level:5;Primal Path:Path of the Berserker";

// How many chat rows hold the text.
long Rows(ClientProcess& client, const std::string& text) {
    const std::vector<std::string> chat = LinesAndAnswer(client, "chat");
    return std::ranges::count_if(chat,
                                 [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

bool Raging(ClientProcess& client) {
    return std::ranges::any_of(Lines(client, "effects 101"), [](const std::string& line) {
        return line.find("effectName:RageEffect") != std::string::npos;
    });
}

class RageDevicesTest : public ::testing::Test {
protected:
    void Settle() { integration::Settle(gm, player); }
    // Ends turns until it is the barbarian's, each on the device that acts for the creature.
    void ToBarbariansTurn() {
        for (int turn = 0; turn < 4 && Current(gm) != barbarian; ++turn) {
            EXPECT_EQ(gm.Ok("end-turn"), "sent");
            Settle();
        }
        ASSERT_EQ(Current(gm), barbarian);
    }

    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
};

TEST_F(RageDevicesTest, ARageLapsesWhenNotKeptUpAndTheRagesLastUntilALongRest) {
    const TwoPlayers ids = BothInOneGame(gm, player, "Camp");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"place","model":"goblin","entity_id":"102","position":"8,1"},)j"
        R"j( {"type":"modify","entity_id":"101","hp":"50","hpMax":"50","strength":"16",)j"
        R"j("Barbarian":"level:5;Primal Path:Path of the Berserker"},)j"
        R"j( {"type":"modify","entity_id":"102","hp":"7","hpMax":"7"}])j");
    Settle();
    EXPECT_EQ(gm.Ok("initiative 101 102"), "sent");
    Settle();

    ToBarbariansTurn();
    EXPECT_EQ(player.Ok("use 101 Rage --answer Rage"), "sent");
    Settle();
    for (ClientProcess* device : {&gm, &player}) {
        EXPECT_TRUE(Raging(*device)) << device->Name();
        EXPECT_EQ(Rows(*device, "entered a rage."), 1) << device->Name();
    }
    const std::string raged = player.Ok("state 101");
    EXPECT_NE(raged.find(R"("bonus_used":"True")"), std::string::npos) << raged;
    EXPECT_NE(raged.find(std::string(berserker) + ";Rage:1\""), std::string::npos) << raged;

    // Just entered, it outlasts its first turn end; unrenewed it ends at the second.
    EXPECT_EQ(player.Ok("end-turn"), "sent");
    Settle();
    EXPECT_TRUE(Raging(gm));
    ToBarbariansTurn();
    EXPECT_EQ(player.Ok("end-turn"), "sent");
    Settle();
    for (ClientProcess* device : {&gm, &player}) {
        EXPECT_FALSE(Raging(*device)) << device->Name();
        EXPECT_EQ(Rows(*device, "is no longer raging."), 1) << device->Name();
    }
    EXPECT_EQ(gm.Ok("rest 101 long"), "nothing sent") << "not in initiative";
    EXPECT_EQ(gm.Ok("leave-initiative GM choice"), "sent");
    Settle();

    // Out of initiative three more rages, each ended at will, use up the four of level 5.
    for (int rage = 2; rage <= 4; ++rage) {
        EXPECT_EQ(player.Ok("use 101 Rage --answer Rage"), "sent") << rage;
        Settle();
        EXPECT_EQ(player.Ok("use 101 End Rage"), "sent") << rage;
        Settle();
    }
    const auto refused = player.Call("use 101 Rage --answer Rage");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Out of rages");
    const std::string spent = player.Ok("state 101");
    EXPECT_NE(spent.find(std::string(berserker) + ";Rage:4\""), std::string::npos) << spent;
    EXPECT_EQ(gm.Ok("state 101"), spent);

    EXPECT_EQ(gm.Ok("rest 101 long"), "sent");
    Settle();
    for (ClientProcess* device : {&gm, &player}) {
        const std::string rested = device->Ok("state 101");
        EXPECT_NE(rested.find(std::string(berserker) + "\""), std::string::npos) << device->Name() << rested;
    }
    EXPECT_EQ(player.Ok("state 101"), gm.Ok("state 101"));
    EXPECT_EQ(gm.Dump(), player.Dump());
    for (ClientProcess* device : {&gm, &player}) {
        for (const std::string& report : device->Reports()) {
            ADD_FAILURE() << device->Name() << " reported: " << report;
        }
    }
}

} // namespace
} // namespace talemoot::integration
