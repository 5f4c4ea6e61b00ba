// A player's device picks things up, loots a chest and equips a sword; the GM's device copies,
// deletes and moves things to another map in a fight. Both end with the same game.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

// Holds one server and two devices for the test. The server is declared before the clients because
// they are built from its port.
class RelocationDevicesTest : public ::testing::Test {
protected:
    // The member hides the free function of the same name, so the qualified call is needed to
    // reach the one that takes two devices.
    void Settle() { integration::Settle(gm, player); }
    // The key's value in the entity's record on the device; "absent" for a key or an entity it lacks.
    static std::string Field(ClientProcess& client, const std::string& id, const std::string& key) {
        // Uses Call and not Ok because a missing entity is an expected answer here, which lets
        // tests check a deletion by reading "entity_id" and expecting "absent".
        const Answer answer = client.Call("state " + id);
        if (!answer.ok) {
            return "absent";
        }
        // With exceptions off, text that is not JSON gives a discarded value, which is no object
        // and so also ends as "absent".
        const auto record = nlohmann::ordered_json::parse(answer.text, nullptr, false);
        return record.is_object() ? record.value(key, std::string("absent")) : "absent";
    }

    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
};

TEST_F(RelocationDevicesTest, ThingsPickedUpCopiedDeletedAndMovedAreTheSameOnBothDevices) {
    const TwoPlayers ids = BothInOneGame(gm, player, "Vault");
    gm.Ok("room");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"modify","entity_id":"101","hp":"12","hpMax":"12","strength":"15"},)j"
        R"j( {"type":"place","model":"torch","entity_id":"102","position":"2,1"},)j"
        R"j( {"type":"place","model":"chest","entity_id":"103","position":"2,2"},)j"
        R"j( {"type":"place","model":"torch","entity_id":"104","parent_id":"103"},)j"
        R"j( {"type":"place","model":"torch","entity_id":"105","parent_id":"103"},)j"
        R"j( {"type":"place","model":"longsword","entity_id":"106","parent_id":"101"},)j"
        R"j( {"type":"place","model":"goblin","entity_id":"107","position":"4,2"},)j"
        R"j( {"type":"modify","entity_id":"107","hp":"7","hpMax":"7"},)j"
        R"j( {"type":"place","model":"barrel","entity_id":"108","position":"5,0"},)j"
        R"j( {"type":"add_map","map_id":"1","name":"Crypt"}])j");
    Settle();
    // The commands below name no creature, so the adventurer has to be the active one; the rest of
    // the test would mean little otherwise.
    ASSERT_EQ(player.Ok("active"), "101");

    EXPECT_EQ(player.Ok("drag-to 102 2 1"), "nothing sent") << "its own square";
    // The adventurer stands on 1,1. Square 4,3 is refused as too far, while 1,2 right beside it is
    // accepted next.
    EXPECT_EQ(player.Ok("drag-to 102 4 3"), "notice Too far.");
    EXPECT_EQ(player.Ok("drag-to 102 1 2"), "sent");
    Settle();
    EXPECT_EQ(Field(gm, "102", "position"), "1,2");
    // The loose torch is picked up before the chest is looted, so 102 is the stack that the
    // chest's torches join.
    EXPECT_EQ(player.Ok("pickup 102"), "sent");
    Settle();
    EXPECT_EQ(player.Ok("pickup-all 103"), "sent");
    Settle();
    EXPECT_EQ(player.Ok("equip 106"), "sent");
    Settle();
    EXPECT_EQ(player.Ok("equip 102"), "notice Cannot equip stack of Torch.  Split up the stack first.");
    // One torch from the floor and two from the chest, 104 and 105, make 3 under the id 102. That
    // count is also why equipping it was refused.
    EXPECT_EQ(Field(gm, "102", "count"), "3");
    EXPECT_EQ(Field(gm, "102", "parent_id"), "101");
    EXPECT_EQ(Field(gm, "104", "entity_id"), "absent") << "joined the carried torch";
    // The sword comes off, is dropped beside its carrier and put into the chest.
    EXPECT_EQ(player.Ok("unequip 106"), "sent");
    Settle();
    EXPECT_EQ(player.Ok("drop 106"), "sent");
    Settle();
    // "none" is the value stored for a thing lying free, unlike "absent", which Field returns when
    // there is nothing to read.
    EXPECT_EQ(Field(gm, "106", "parent_id"), "none");
    EXPECT_EQ(player.Ok("put 106 103"), "sent");
    Settle();
    // Read on the player's device before the chest is deleted, because the later check on 106
    // relies on the sword lying inside.
    EXPECT_EQ(Field(player, "106", "parent_id"), "103");

    // The copy's id is not known to the test, so the copy is covered by the comparison of the logs
    // at the end.
    EXPECT_EQ(gm.Ok("copy 107"), "sent");
    EXPECT_EQ(gm.Ok("multi-delete 103 108"), "sent");
    Settle();
    EXPECT_EQ(Field(player, "103", "entity_id"), "absent");
    EXPECT_EQ(Field(player, "108", "entity_id"), "absent");
    EXPECT_EQ(Field(player, "106", "entity_id"), "absent") << "with the chest it lay in";

    // The goblin joins the fight first so that its move to another map can be seen to take it out
    // of the initiative.
    EXPECT_EQ(gm.Ok("initiative 101 107"), "sent");
    Settle();
    // Map "1" has no floor yet: no free square, and it stays shown to be drawn.
    EXPECT_EQ(gm.Ok("to-map 107 1 1 1"), "nothing sent");
    // The refused move left map "1" shown, so the floor is drawn there, and the target square 1,1
    // lies within it.
    gm.Ok("draw 0 0 6 4 stone_floor:0:");
    EXPECT_EQ(gm.Ok("to-map 107 1 1 1"), "sent");
    Settle();
    EXPECT_EQ(Field(player, "107", "map_id"), "1");
    const std::string game = gm.Ok("game");
    EXPECT_EQ(player.Ok("game"), game);
    // A game without the key reads as empty text, which holds no "107" either.
    EXPECT_EQ(
        nlohmann::ordered_json::parse(game, nullptr, false).value("initiatives", std::string()).find("107"),
        std::string::npos)
        << game;

    // These are the entities left to compare: 103, 106 and 108 were deleted, and 104 and 105 went
    // into the stack 102.
    for (const char* id : {"101", "102", "107"}) {
        EXPECT_EQ(player.Ok(std::string("state ") + id), gm.Ok(std::string("state ") + id)) << id;
    }
    const std::vector<std::string> chat = LinesAndAnswer(gm, "chat");
    EXPECT_EQ(LinesAndAnswer(player, "chat"), chat);
    // Searches the GM's rows only; the player's chat was just found equal, so each hit counts for
    // both devices.
    const auto said = [&](const std::string& text) {
        return std::ranges::any_of(
            chat, [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("picked up Torch."));
    EXPECT_TRUE(said("looted Chest."));
    EXPECT_TRUE(said("equipped Longsword."));
    EXPECT_TRUE(said("unequipped Longsword."));
    EXPECT_TRUE(said("dropped Longsword."));
    EXPECT_TRUE(said("put Longsword in Chest."));
    EXPECT_EQ(gm.Dump(), player.Dump());
}

} // namespace
} // namespace talemoot::integration
