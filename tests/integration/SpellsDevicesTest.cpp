// A GM's device and a player's device against the real server see the same spells and slots of a
// cleric placed with its preparation.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

TEST(SpellsDevicesTest, ACleric3WithFourPreparedSpellsListsTheSameSpellsAndSlotsOnBothDevices) {
    // Declared before the clients, so it is destroyed after them: the devices never outlive the
    // server they talk to during teardown.
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Chapel");
    // The player owns creature 101, a level 3 cleric. The first entry of used_spell_slots is 1, so
    // one of its four 1st-level slots is already spent; the slots line below has to show 3/4 for
    // it.
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"modify","entity_id":"101","wisdom":"16","variables":"used_spell_slots:1,0,0,0,0,0,0,0,0",)j"
        R"j("Cleric":"level:3;Divine Domain:Life Domain;Cantrips:Sacred Flame,Guidance;)j"
        R"j(prepared_spells:Command,Sanctuary,Shield of Faith,Guiding Bolt"}])j");
    Settle(gm, player);

    // The answer's own text comes as the last element, after the lines, which is why the expected
    // list ends in a bare number.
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
    // The closing 11 counts spells alone: 2 cantrips, 4 prepared, 4 from the domain and 1 ritual.
    // The slots line is not part of it.
    EXPECT_EQ(spells, expected);
    for (ClientProcess* device : {&gm, &player}) {
        EXPECT_TRUE(device->Reports().empty()) << device->Name();
    }
}

TEST(SpellsDevicesTest, AWizardCastsAFirstLevelSpellAtLevelThreeInInitiativeAndBothDevicesAgree) {
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Tower");
    // A level 5 wizard has slots up to 3rd level, so the level dialog offers 1, 2 and 3, and 4 can
    // serve as the wrong answer below. The goblin 102 is the target.
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"place","model":"goblin","entity_id":"102","position":"3,1"},)j"
        R"j( {"type":"modify","entity_id":"101","intelligence":"16",)j"
        R"j("Wizard":"level:5;Arcane Tradition:Evocation;prepared_spells:Magic Missile,Expeditious Retreat"}])j");
    Settle(gm, player);
    EXPECT_EQ(gm.Ok("initiative 101"), "sent");
    Settle(gm, player);

    // Only spells are cast.
    const Answer notSpell = player.Call("cast 101 Dodge");
    // The refusal comes while the name is looked up, before anything is planned, so the wizard's
    // turn is still unspent for the casts that follow.
    EXPECT_FALSE(notSpell.ok);
    EXPECT_EQ(notSpell.text, "no spell: Dodge");
    // A button that the level dialog lacks is refused and the dialog stays for another answer.
    const Answer wrong = player.Call("cast 101 Magic Missile --answer 4 102");
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.text, R"(no button "4" among "1" "2" "3" "Cancel")");
    // The words up to --answer name the spell, 3 is the button to press and 102 is the target. The
    // cast is made on the player's device, so whatever the GM's device shows afterwards has come
    // to it through the server.
    EXPECT_EQ(player.Ok("cast 101 Magic Missile --answer 3 102"), "sent");
    Settle(gm, player);

    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        const std::string state = device->Ok("state 101");
        // The slot spent is the one of the level chosen in the dialog: the third entry goes to 1,
        // while the first stays 0 although the spell itself is of 1st level.
        EXPECT_NE(state.find("used_spell_slots:0,0,1,0,0,0,0,0,0"), std::string::npos) << state;
        const std::vector<std::string> effects = LinesAndAnswer(*device, "effects 101");
        // This effect records that a levelled spell was cast this turn; the refusal of the second
        // cast below goes with it.
        EXPECT_TRUE(std::ranges::any_of(effects, [](const std::string& line) {
            return line.find("NonCantripSpellCastThisTurnEffect") != std::string::npos;
        }));
        // Five darts at level 3, each telling of its own hit.
        const std::vector<std::string> chat = LinesAndAnswer(*device, "chat");
        EXPECT_EQ(std::ranges::count_if(chat,
                                        [](const std::string& row) {
                                            return row.find("with <i>Magic Missile</i> for") !=
                                                   std::string::npos;
                                        }),
                  5);
        // A bonus action is left, but not a second levelled spell.
        const Answer second = device->Call("cast 101 Expeditious Retreat");
        // An ability that can't be used is refused before it is planned, so nothing is sent and
        // the same question can be put to both devices without changing the game.
        EXPECT_FALSE(second.ok);
        EXPECT_EQ(second.text, "You've already cast a non-cantrip spell this turn");
    }
    // The loop checks each device against fixed texts; these lines compare the devices with each
    // other, so a difference the texts don't cover still fails the test.
    EXPECT_EQ(LinesAndAnswer(gm, "effects 101"), LinesAndAnswer(player, "effects 101"));
    EXPECT_EQ(LinesAndAnswer(gm, "chat"), LinesAndAnswer(player, "chat"));
    EXPECT_EQ(gm.Dump(), player.Dump());
}

TEST(SpellsDevicesTest, AWizardsFireballOverThreeGoblinsLeavesTheSameHitPointsSavesAndChatOnBothDevices) {
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Tower");
    const std::vector<std::string> goblins{"102", "103", "104"};
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"place","model":"goblin","entity_id":"102","position":"10,10"},)j"
        R"j( {"type":"place","model":"goblin","entity_id":"103","position":"11,10"},)j"
        R"j( {"type":"place","model":"goblin","entity_id":"104","position":"10,11"},)j"
        R"j( {"type":"modify","entity_id":"101","intelligence":"16",)j"
        R"j("Wizard":"level:5;Arcane Tradition:Evocation;prepared_spells:Fireball"}])j");
    Settle(gm, player);
    // The goblins' states from before the cast, in the order of the ids. Without them the test
    // could show that the devices agree, but not that the fire did anything.
    std::vector<std::string> before;
    for (const std::string& goblin : goblins) {
        before.push_back(gm.Ok("state " + goblin));
    }

    // Two numbers are taken as a point, not as targets. The driver first looks for a spell named
    // "Fireball 10.5 10.5", then "Fireball 10.5", then "Fireball", and what is left over becomes
    // the aim.
    EXPECT_EQ(player.Ok("cast 101 Fireball 10.5 10.5"), "sent");
    Settle(gm, player);

    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        const std::vector<std::string> chat = LinesAndAnswer(*device, "chat");
        // Exactly one row: a cast applied twice on a device would show up here as 2.
        EXPECT_EQ(std::ranges::count_if(chat,
                                        [](const std::string& row) {
                                            return row.find("cast <i>Fireball</i>.") != std::string::npos;
                                        }),
                  1);
        // Each goblin's own saving throw, hit or missed.
        EXPECT_EQ(std::ranges::count_if(chat,
                                        [](const std::string& row) {
                                            return row.find("<i>Fireball</i>") != std::string::npos &&
                                                   row.find("Dex save") != std::string::npos;
                                        }),
                  3);
        EXPECT_TRUE(device->Reports().empty());
    }
    for (std::size_t i = 0; i < goblins.size(); ++i) {
        const std::string state = gm.Ok("state " + goblins[i]);
        // Damage and saves depend on dice. Equal states show that both devices applied the same
        // results instead of each rolling its own.
        EXPECT_EQ(player.Ok("state " + goblins[i]), state);
        EXPECT_NE(state, before[i]) << "every goblin took fire, saved or not";
    }
    EXPECT_EQ(LinesAndAnswer(gm, "chat"), LinesAndAnswer(player, "chat"));
}

// The ids the concentration of the creature holds, read from its effect line.
std::vector<std::string> HeldIds(ClientProcess& device, const std::string& casterId) {
    // The first effect line that speaks of concentration and carries the id list is the one used.
    // Without such a line the result is empty, which the web test relies on once the spell has
    // ended.
    for (const std::string& line : Lines(device, "effects " + casterId)) {
        const std::size_t at = line.find("temp_entity_ids:");
        if (line.find("Concentrating") == std::string::npos || at == std::string::npos) {
            continue;
        }
        const std::size_t from = at + std::string("temp_entity_ids:").size();
        // When no semicolon follows, the length is huge and substr stops at the end of the line,
        // so a list in last place is read too.
        const std::string ids = line.substr(from, line.find(';', from) - from);
        std::vector<std::string> held;
        // For "7,8" the first round takes "7" and moves start to 2, the second takes "8" and moves
        // it to 4, past the size of 3, which ends the loop. An empty list gives one empty id, not
        // none.
        for (std::size_t start = 0; start <= ids.size();) {
            const std::size_t comma = std::min(ids.find(',', start), ids.size());
            held.push_back(ids.substr(start, comma - start));
            start = comma + 1;
        }
        return held;
    }
    return {};
}

TEST(SpellsDevicesTest, AWebsSixteenEntitiesAppearOnBothDevicesAndGoWithItsConcentration) {
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Lair");
    // Lays floor on the squares 0 to 19 in both directions, which takes in the point the web is
    // cast at.
    EXPECT_EQ(gm.Ok("draw 0 0 20 20 stone_floor:0:"), "sent");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"modify","entity_id":"101","intelligence":"16",)j"
        R"j("Wizard":"level:3;Arcane Tradition:Evocation;prepared_spells:Web"}])j");
    Settle(gm, player);

    EXPECT_EQ(player.Ok("cast 101 Web 10.5 10.5"), "sent");
    Settle(gm, player);
    const std::vector<std::string> webs = HeldIds(gm, "101");
    // An ASSERT, because the loops below run over this list: with an empty one they would pass
    // without checking a single web.
    ASSERT_EQ(webs.size(), 16u);
    EXPECT_EQ(HeldIds(player, "101"), webs);
    for (ClientProcess* device : {&gm, &player}) {
        for (const std::string& web : webs) {
            const std::string state = device->Ok("state " + web);
            // Each id has to name a real web on each device; equal lists of ids alone would not
            // show that the entities were placed.
            EXPECT_NE(state.find(R"("model":"web")"), std::string::npos) << device->Name() << ": " << state;
        }
    }

    EXPECT_EQ(player.Ok(R"(use 101 "End Concentrating on - Web")"), "sent");
    Settle(gm, player);
    for (ClientProcess* device : {&gm, &player}) {
        EXPECT_TRUE(HeldIds(*device, "101").empty()) << device->Name();
        for (const std::string& web : webs) {
            // The ids were read before the concentration ended, since the effect that listed them
            // is gone by now. Asking for an entity that no longer exists is answered with an
            // error.
            const Answer gone = device->Call("state " + web);
            EXPECT_FALSE(gone.ok) << device->Name() << ": " << web;
        }
        EXPECT_TRUE(device->Reports().empty()) << device->Name();
    }
    EXPECT_EQ(gm.Dump(), player.Dump());
}

} // namespace
} // namespace talemoot::integration
