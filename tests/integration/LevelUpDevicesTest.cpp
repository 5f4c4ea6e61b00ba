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
    // Scans in log order and returns at the first match. A spellbook placed without an entity_id
    // also gives the empty string, so callers have to check for it before using the id.
    for (const Log& log : logs) {
        for (const ChangeData& change : log.changes) {
            if (change.Get("type") == "place" && change.Get("model") == "spellbook") {
                return change.Get("entity_id").value_or("");
            }
        }
    }
    return {};
}

// GoogleTest builds a new fixture for each test, so each has its own server, its own two devices
// and a game without leftovers, and both tests can use the id "101".
class LevelUpDevicesTest : public ::testing::Test {
protected:
    // Both devices in one game, where the GM places the player's adventurer "101" and modifies it
    // with the keys of the JSON object's inside.
    void PlaceHero(const std::string& game, const std::string& keys) {
        const TwoPlayers ids = BothInOneGame(gm, player, game);
        // The keys are spliced in as text right after the entity_id's comma, and the closing "}]"
        // is added here. They must therefore be bare "key":"value" pairs with no braces and no
        // trailing comma.
        gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1",)j"
              R"j("player_id":")j" +
              ids.playerId + R"j("}, {"type":"modify","entity_id":"101",)j" + keys + "}]");
        // Without this the player's device could be asked to level a hero it does not hold yet.
        Settle(gm, player);
    }

    // Members are built in the order they are declared, and both clients read the server's port,
    // so the server has to stay first.
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
};

TEST_F(LevelUpDevicesTest, AWizardRaisedToTwoHoldsTheSameClassLevelAndEightSpellbookSpellsOnBothDevices) {
    PlaceHero("Academy", R"j("intelligence":"16")j");

    // Three cantrips, then six spellbook spells.
    EXPECT_EQ(player.Ok(R"(level-up 101 Wizard 6 "Fire Bolt" Light "Mage Hand" "Magic Missile" Shield )"
                        R"(Sleep "Detect Magic" "Burning Hands" Identify)"),
              "sent");
    Settle(gm, player);

    // The same additional spell twice is refused with a prompt, and nothing goes out.
    player.DropEvents();
    // The refusal must leave the wizard at level 1, as the same level-up is sent again below with
    // a different second spell.
    EXPECT_EQ(player.Ok("level-up 101 Wizard 4 Evocation Thunderwave Thunderwave"), "nothing sent");
    // Events were dropped before the command, so a prompt found here belongs to this refusal and
    // not to the first level-up.
    const std::optional<std::string> prompt = player.AwaitEvent("prompt ", 5000);
    ASSERT_TRUE(prompt.has_value());
    EXPECT_NE(prompt->find("Thunderwave"), std::string::npos) << *prompt;

    // Two more spells on top of the first level's six make the eight expected in the book.
    EXPECT_EQ(player.Ok(R"(level-up 101 Wizard 4 Evocation Thunderwave "Mage Armor")"), "sent");
    Settle(gm, player);

    // The test never chose the book's id, since the level-up placed it, so it is looked up in the
    // logs. Reading the GM's logs also shows that the record reached the other device.
    const std::string bookId = PlacedSpellbook(gm.Dump());
    ASSERT_FALSE(bookId.empty());
    // Filled on the first pass with the GM's value, so the comparison below only has force on the
    // second pass, for the player's.
    std::string wizard;
    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        const nlohmann::ordered_json hero = nlohmann::ordered_json::parse(device->Ok("state 101"));
        // Indexing a const JSON object with a key it lacks is undefined, so the key is asserted
        // before it is read.
        ASSERT_TRUE(hero.contains("Wizard"));
        const std::string level = hero["Wizard"].get<std::string>();
        EXPECT_NE(level.find("level:2"), std::string::npos) << level;
        EXPECT_NE(level.find("Arcane Tradition:Evocation"), std::string::npos) << level;
        if (wizard.empty()) {
            wizard = level;
        }
        EXPECT_EQ(level, wizard);
        const nlohmann::ordered_json book = nlohmann::ordered_json::parse(device->Ok("state " + bookId));
        // Compared whole rather than searched, so the order of the picks counts, and a cantrip or
        // the refused second Thunderwave in the book would fail.
        EXPECT_EQ(book["spells"], "Magic Missile,Shield,Sleep,Detect Magic,Burning Hands,Identify,"
                                  "Thunderwave,Mage Armor");
        EXPECT_TRUE(device->Reports().empty());
    }
    EXPECT_EQ(gm.Dump(), player.Dump());
}

TEST_F(LevelUpDevicesTest, ABardReachingTenIsToldEveryRefusalAtOnceAndThenKeepsItsSpells) {
    PlaceHero("Stage",
              R"j("charisma":"16","proficiencies":"stealth,perception,athletics,insight",)j"
              R"j("Bard":"level:9;Bard College:College of Lore;Cantrips:Vicious Mockery,Light,Mage Hand;)j"
              R"j(Expertise:Stealth,Perception;known_spells:Healing Word,Sleep")j");
    // Taken after the hero has settled on both devices, so that any record from the refused
    // level-up shows as a difference.
    const std::vector<Log> before = gm.Dump();

    // The spell change, Expertise, the cantrip, then Magical Secrets.
    player.DropEvents();
    // Two picks clash with what the bard already has: Stealth is in its Expertise and Light in its
    // Cantrips. The others are the same kind of pick as in the accepted call below.
    EXPECT_EQ(player.Ok(R"(level-up 101 Bard 5 "Do not change" Thunderwave Stealth Athletics Light )"
                        R"("Fire Bolt" "Magic Missile")"),
              "nothing sent");
    // The whole text is compared, so both refusals must come in one prompt, in the order of the
    // picks. A timeout gives no value and fails too.
    EXPECT_EQ(player.AwaitEvent("prompt ", 5000),
              "prompt Can't choose Stealth twice., Can't choose Light for Cantrips");
    // Settling before the comparison gives a wrongly sent record time to arrive.
    Settle(gm, player);
    EXPECT_EQ(gm.Dump(), before);

    player.DropEvents();
    // Only the clashing picks differ from the refused call: Athletics and Insight for Expertise,
    // Minor Illusion for the cantrip. The wait for a prompt in the failure message runs only if
    // the expectation fails.
    EXPECT_EQ(player.Ok(R"(level-up 101 Bard 5 "Do not change" Thunderwave Athletics Insight )"
                        R"("Minor Illusion" "Fire Bolt" "Magic Missile")"),
              "sent")
        << player.AwaitEvent("prompt ", 1000).value_or("");
    Settle(gm, player);
    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        const nlohmann::ordered_json hero = nlohmann::ordered_json::parse(device->Ok("state 101"));
        const std::string bard = hero["Bard"].get<std::string>();
        // New Expertise and the level's cantrip go in front of the old entries. The two last picks
        // are split by kind: Fire Bolt ends the Cantrips, Magic Missile ends known_spells.
        // Declining the spell change stores "none,none", although Thunderwave was passed with it.
        for (const char* stored :
             {"level:10", "Change Spell:none,none", "Expertise:Athletics,Insight,Stealth,Perception",
              "Cantrips:Minor Illusion,Vicious Mockery,Light,Mage Hand,Fire Bolt",
              "known_spells:Healing Word,Sleep,Magic Missile"}) {
            // Each piece is searched for on its own, so the order of the keys within the class
            // value does not matter.
            EXPECT_NE(bard.find(stored), std::string::npos) << stored << " in " << bard;
        }
        EXPECT_TRUE(device->Reports().empty());
    }
}

} // namespace
} // namespace talemoot::integration
