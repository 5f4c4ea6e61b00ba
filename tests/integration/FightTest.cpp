// A GM's device and a player's device play turns of one fight against the real server: each
// device may end only its own creature's turn, and after the fight both hold the same game.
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

// Entity ids are kept as text because the commands take them and Current returns them in that
// form.
constexpr const char* hero = "101";
constexpr const char* goblin = "102";
constexpr const char* ogre = "103";

// The fixture holds one server and two clients whose dice are seeded differently, 7 and 8. The
// tests act through one client, call Settle, and only then read the state of either.
class FightTest : public ::testing::Test {
protected:
    // The qualified name is needed: inside the class this method hides the free function of the
    // same name.
    void Settle() { integration::Settle(gm, player); }
    // The device that acts for the creature on turn ends it; the other one may not.
    void EndTheTurn() {
        // Only the hero is the player's. Whatever else Current gives, the goblin or the ogre, is
        // the GM's to end.
        ClientProcess& onTurn = Current(gm) == hero ? player : gm;
        ClientProcess& other = &onTurn == &gm ? player : gm;
        // The wrong device tries first, while the turn is still the other's. After the rightful
        // end the turn could have passed to it, and its try would succeed.
        EXPECT_EQ(other.Ok("end-turn"), "nothing sent") << other.Name();
        EXPECT_EQ(onTurn.Ok("end-turn"), "sent") << onTurn.Name();
        Settle();
    }

    // The clients take the server's port, so the server is declared before them; it is also
    // destroyed after them, when they have quit.
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
};

TEST_F(FightTest, TheGmAndAPlayerPlayAFightAndBothDevicesEndWithTheSameGame) {
    // The account's player id goes into the record that places the adventurer, which makes that
    // creature the player's own.
    const TwoPlayers ids = BothInOneGame(gm, player, "Arena");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"place","model":"goblin","entity_id":"102","position":"4,1"},)j"
        R"j( {"type":"place","model":"ogre","entity_id":"103","position":"6,4"},)j"
        R"j( {"type":"modify","entity_id":"101","hp":"12","hpMax":"12"},)j"
        R"j( {"type":"modify","entity_id":"102","hp":"7","hpMax":"7"},)j"
        R"j( {"type":"modify","entity_id":"103","hp":"59","hpMax":"59"}])j");
    Settle();

    EXPECT_EQ(gm.Ok("initiative 101 102 103"), "sent");
    Settle();
    // The dice decide who starts, so the test reads the creature on turn and requires only that
    // both devices name the same one.
    const std::string first = Current(gm);
    EXPECT_NE(first, "none");
    EXPECT_EQ(Current(player), first);

    // Four turns with three creatures go past the end of the first round, so the return to the top
    // of the order is covered as well.
    for (int turn = 0; turn < 4; ++turn) {
        EndTheTurn();
    }
    // 10 damage exceeds the goblin's 7 hit points, so it dies and must leave the order, even if
    // the turn was its own.
    EXPECT_EQ(gm.Ok("damage 102 10 Fire Burning Oil"), "sent");
    Settle();
    const std::string afterKill = Current(gm);
    EXPECT_NE(afterKill, goblin);
    // The target is the survivor that is not on turn, so the jump has to move the turn.
    const std::string target = afterKill == ogre ? hero : ogre;
    EXPECT_EQ(gm.Ok("jump " + target), "sent");
    Settle();
    EXPECT_EQ(Current(gm), target);
    EndTheTurn();
    EXPECT_EQ(gm.Ok("damage 101 5 Cold"), "sent");
    Settle();
    EXPECT_EQ(player.Ok("heal 101 3"), "sent");
    Settle();

    const std::string game = gm.Ok("game");
    EXPECT_EQ(player.Ok("game"), game);
    const auto record = nlohmann::ordered_json::parse(game, nullptr, false);
    EXPECT_EQ(record.value("slain_monsters", std::string()), "Goblin,50") << game;
    // The goblin's id must be gone from the stored order, not merely skipped when turns pass.
    EXPECT_EQ(record.value("initiatives", std::string()).find(goblin), std::string::npos) << game;
    for (const char* id : {hero, goblin, ogre}) {
        EXPECT_EQ(player.Ok(std::string("state ") + id), gm.Ok(std::string("state ") + id)) << id;
    }
    const std::vector<std::string> chat = LinesAndAnswer(gm, "chat");
    EXPECT_EQ(LinesAndAnswer(player, "chat"), chat);
    const auto said = [&](const std::string& text) {
        return std::ranges::any_of(
            chat, [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("entering initative.")) << chat.size();
    EXPECT_TRUE(said("took 10 Fire from <i>Burning Oil</i> killing them"));
    EXPECT_TRUE(said("jumped to "));
    EXPECT_TRUE(said("regained 3 hp from Healing."));
    // The adventurer started at 12, lost 5 to cold and regained 3, which leaves 10.
    EXPECT_NE(player.Ok("state 101").find(R"("hp":"10")"), std::string::npos);
    EXPECT_EQ(gm.Dump(), player.Dump());

    EXPECT_EQ(gm.Ok("leave-initiative GM choice"), "sent");
    Settle();
    EXPECT_EQ(Current(player), "none");
    // Leaving the fight must add exactly one row to the chat.
    EXPECT_EQ(LinesAndAnswer(player, "chat").size(), chat.size() + 1);
    for (ClientProcess* device : {&gm, &player}) {
        // The refused attempts in EndTheTurn are reported by the device, so that text is allowed
        // here and any other report fails.
        for (const std::string& report : device->Reports()) {
            EXPECT_EQ(report, "Can't end turn - not your turn") << device->Name();
        }
    }
}

TEST_F(FightTest, TheFighterAttacksAGoblinWithALongswordTurnAfterTurnUntilItDies) {
    const TwoPlayers ids = BothInOneGame(gm, player, "Arena");
    // The order within the list matters: the sword is placed before the record that equips it by
    // its id 104.
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"place","model":"goblin","entity_id":"102","position":"2,1"},)j"
        R"j( {"type":"place","model":"longsword","entity_id":"104","position":"1,2"},)j"
        R"j( {"type":"modify","entity_id":"101","hp":"12","hpMax":"12","strength":"16","proficiencies":"longsword",)j"
        R"j("Fighter":"level:5"},)j"
        R"j( {"type":"modify","entity_id":"101","equip":"104"},)j"
        R"j( {"type":"modify","entity_id":"102","hp":"7","hpMax":"7"}])j");
    Settle();
    EXPECT_EQ(gm.Ok("initiative 101 102"), "sent");
    Settle();

    int attacks = 0;
    // The loop ends once the goblin is out of the order. How many turns that takes depends on the
    // dice, and the limit of 80 keeps a goblin that never dies from hanging the test.
    for (int turn = 0; turn < 80; ++turn) {
        const std::string game = gm.Ok("game");
        if (nlohmann::ordered_json::parse(game, nullptr, false)
                .value("initiatives", std::string())
                .find(goblin) == std::string::npos) {
            break;
        }
        // Only the hero attacks. On the goblin's turn the loop just ends the turn, so the number
        // of attacks is lower than the number of turns.
        if (Current(gm) == hero) {
            EXPECT_EQ(player.Ok("use 101 Longsword 102"), "sent");
            ++attacks;
            Settle();
            // The attack uses the fighter's action, and Extra Attack leaves one more swing of it.
            const std::string state = player.Ok("state 101");
            // The closing quote is left out on purpose of the search, as more may follow the level
            // in that value.
            EXPECT_NE(state.find(R"("Fighter":"level:5)"), std::string::npos) << state;
            EXPECT_NE(state.find(R"("action_used":"True")"), std::string::npos) << state;
            EXPECT_NE(state.find(R"("extra_attacks":"1")"), std::string::npos) << state;
            for (const char* id : {hero, goblin}) {
                EXPECT_EQ(player.Ok(std::string("state ") + id), gm.Ok(std::string("state ") + id)) << id;
            }
        }
        EndTheTurn();
    }
    // Without this the row counts below could agree at zero attacks.
    EXPECT_GT(attacks, 0);

    const std::string game = gm.Ok("game");
    EXPECT_EQ(player.Ok("game"), game);
    const auto record = nlohmann::ordered_json::parse(game, nullptr, false);
    EXPECT_EQ(record.value("initiatives", std::string()).find(goblin), std::string::npos) << game;
    EXPECT_EQ(record.value("slain_monsters", std::string()), "Goblin,50") << game;
    const std::string goblinState = gm.Ok("state 102");
    EXPECT_NE(goblinState.find(R"("hp":"0")"), std::string::npos) << goblinState;
    EXPECT_NE(goblinState.find(R"("dead":"True")"), std::string::npos) << goblinState;
    EXPECT_EQ(player.Ok("state 102"), goblinState);

    const std::vector<std::string> chat = LinesAndAnswer(gm, "chat");
    EXPECT_EQ(LinesAndAnswer(player, "chat"), chat);
    // Counts matching rows, not matches, so a row that holds the text twice counts once.
    const auto rows = [&](const std::string& text) {
        return std::ranges::count_if(
            chat, [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_EQ(rows("Attack Roll: "), attacks);
    EXPECT_EQ(rows("with <i>Longsword</i>"), attacks);
    // Each attack must end in one row of either kind. With 5 attacks, for example, 2 misses need 3
    // hits.
    EXPECT_EQ(rows("missed Goblin with <i>Longsword</i>") + rows("hit Goblin with <i>Longsword</i> for "),
              attacks);
    // The death is announced once, by the blow that ended the loop.
    EXPECT_EQ(rows(" killing them"), 1);
    EXPECT_EQ(gm.Dump(), player.Dump());
}

} // namespace
} // namespace talemoot::integration
