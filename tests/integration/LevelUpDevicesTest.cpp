// A player's device raises a wizard through the level-up's picks against the real server, and the
// GM's device sees the same class level and spellbook.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

// The id of the first spellbook placed in the logs, or empty.
std::string PlacedSpellbook(const std::vector<Log>& logs) {
    for (const Log& log : logs) {
        for (const ChangeData& change : log.changes) {
            if (change.Get("type") == "place" && change.Get("model") == "spellbook") {
                return change.Get("entity_id").value_or("");
            }
        }
    }
    return {};
}

TEST(LevelUpDevicesTest, AWizardRaisedToTwoHoldsTheSameClassLevelAndEightSpellbookSpellsOnBothDevices) {
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Academy");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId + R"j("}, {"type":"modify","entity_id":"101","intelligence":"16"}])j");
    Settle(gm, player);

    // Three cantrips, then six spellbook spells.
    EXPECT_EQ(player.Ok(R"(level-up 101 Wizard 6 "Fire Bolt" Light "Mage Hand" "Magic Missile" Shield )"
                        R"(Sleep "Detect Magic" "Burning Hands" Identify)"),
              "sent");
    Settle(gm, player);

    // The same additional spell twice is refused with a prompt, and nothing goes out.
    player.DropEvents();
    EXPECT_EQ(player.Ok("level-up 101 Wizard 4 Evocation Thunderwave Thunderwave"), "nothing sent");
    const std::optional<std::string> prompt = player.AwaitEvent("prompt ", 5000);
    ASSERT_TRUE(prompt.has_value());
    EXPECT_NE(prompt->find("Thunderwave"), std::string::npos) << *prompt;

    EXPECT_EQ(player.Ok(R"(level-up 101 Wizard 4 Evocation Thunderwave "Mage Armor")"), "sent");
    Settle(gm, player);

    const std::string bookId = PlacedSpellbook(gm.Dump());
    ASSERT_FALSE(bookId.empty());
    std::string wizard;
    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        const nlohmann::ordered_json hero = nlohmann::ordered_json::parse(device->Ok("state 101"));
        ASSERT_TRUE(hero.contains("Wizard"));
        const std::string level = hero["Wizard"].get<std::string>();
        EXPECT_NE(level.find("level:2"), std::string::npos) << level;
        EXPECT_NE(level.find("Arcane Tradition:Evocation"), std::string::npos) << level;
        if (wizard.empty()) {
            wizard = level;
        }
        EXPECT_EQ(level, wizard);
        const nlohmann::ordered_json book = nlohmann::ordered_json::parse(device->Ok("state " + bookId));
        EXPECT_EQ(book["spells"], "Magic Missile,Shield,Sleep,Detect Magic,Burning Hands,Identify,"
                                  "Thunderwave,Mage Armor");
        EXPECT_TRUE(device->Reports().empty());
    }
    EXPECT_EQ(gm.Dump(), player.Dump());
}

} // namespace
} // namespace talemoot::integration
