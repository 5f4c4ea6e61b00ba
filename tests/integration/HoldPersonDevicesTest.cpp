// A player's cleric holds goblins against the real server: the GM's device and the player's see
// the same saves, the same held goblins and one concentration over the held ones, and ending the
// concentration frees them on both.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

// The lines of the effects command that hold the text.
std::vector<std::string> EffectsWith(ClientProcess& device, const std::string& id, const std::string& text) {
    // A plain substring match, so the text decides how much is caught. "Hold Person" also finds
    // the caster's "name:Concentrating on - Hold Person;", while "name:Hold Person;" does not,
    // because there "name:" is followed by another word.
    std::vector<std::string> found;
    for (const std::string& line : Lines(device, "effects " + id)) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(HoldPersonDevicesTest, HoldPersonAtLevelFourHoldsTheFailedGoblinsAlikeOnBothDevicesUntilItEnds) {
    // The server comes first because both clients need its port, and locals are destroyed in
    // reverse order, so the clients go before it.
    ServerProcess server;
    ClientProcess gm{"gwen", server.Port(), 7u};
    ClientProcess player{"piet", server.Port(), 8u};
    const TwoPlayers ids = BothInOneGame(gm, player, "Crypt");
    // Save DC 8 + 3 + 10 = 21: Wisdom 1 (-5) never makes it, Wisdom 50 (+20) always does.
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        ids.playerId +
        R"j("}, {"type":"place","model":"goblin","entity_id":"102","position":"3,1"},)j"
        R"j( {"type":"place","model":"goblin","entity_id":"103","position":"4,1"},)j"
        R"j( {"type":"place","model":"goblin","entity_id":"104","position":"5,1"},)j"
        R"j( {"type":"modify","entity_id":"102","wisdom":"1"}, {"type":"modify","entity_id":"103","wisdom":"50"},)j"
        R"j( {"type":"modify","entity_id":"104","wisdom":"1"},)j"
        R"j( {"type":"modify","entity_id":"101","wisdom":"30",)j"
        R"j("Cleric":"level:7;Divine Domain:Life Domain;prepared_spells:Hold Person"}])j");
    // The cast below names creatures that the GM's device placed, so the player's device has to
    // hold them first.
    Settle(gm, player);

    // The answer 4 is the casting level that the chat row is checked for below; the three ids
    // after it are the targets, in the order their effects are later listed.
    EXPECT_EQ(player.Ok("cast 101 Hold Person --answer 4 102 103 104"), "sent");
    Settle(gm, player);

    // One entry per device, the GM's first. A failed ASSERT in the loop leaves the test, so both
    // entries exist when they are compared after it.
    std::vector<std::string> heldIds;
    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        const std::vector<std::string> chat = LinesAndAnswer(*device, "chat");
        for (const char* expected :
             {"cast <i>Hold Person</i> at level 4 on Goblin", "failed their save against <i>Hold Person</i>.",
              "saved against <i>Hold Person</i>."}) {
            // One matching row is enough here; how many goblins failed is settled by the effect
            // counts below.
            EXPECT_TRUE(std::ranges::any_of(chat, [&](const std::string& row) {
                return row.find(expected) != std::string::npos;
            })) << expected;
        }
        const auto held102 = EffectsWith(*device, "102", "name:Hold Person;");
        const auto held104 = EffectsWith(*device, "104", "name:Hold Person;");
        // These have to be ASSERTs, since the first element of each list is read further down.
        ASSERT_EQ(held102.size(), 1u);
        ASSERT_EQ(held104.size(), 1u);
        // The looser text is deliberate for the goblin that saved: no effect line of its may
        // mention the spell at all.
        EXPECT_TRUE(EffectsWith(*device, "103", "Hold Person").empty());
        EXPECT_NE(device->Ok("state 102").find("paralyzed"), std::string::npos);
        EXPECT_EQ(device->Ok("state 103").find("paralyzed"), std::string::npos);

        const auto concentrating = EffectsWith(*device, "101", "name:Concentrating on - Hold Person;");
        ASSERT_EQ(concentrating.size(), 1u);
        // The concentration lists exactly the two held goblins' effects.
        const auto idOf = [](const std::string& line) {
            // Takes what stands between the first "id:" and the next semicolon. For "id:12;name:X"
            // at is 0 and the semicolon is at 4 in "12;"-relative terms 5 in the line, so 5 - 0 -
            // 3 = 2 characters give "12". Without a semicolon the length is huge and substr stops
            // at the end of the line.
            const std::size_t at = line.find("id:");
            return at == std::string::npos ? std::string() : line.substr(at + 3, line.find(';', at) - at - 3);
        };
        const std::string children = idOf(held102[0]) + "," + idOf(held104[0]);
        // The key in front and the semicolon behind pin the whole list, so a third child, a
        // missing one or 104 listed before 102 fails.
        EXPECT_NE(concentrating[0].find("childEffects:" + children + ";"), std::string::npos)
            << concentrating[0] << " / " << children;
        heldIds.push_back(children);
    }
    // Each pass compared a device with itself; this shows that both gave the effects the same ids.
    EXPECT_EQ(heldIds.front(), heldIds.back());
    EXPECT_EQ(LinesAndAnswer(gm, "effects 101"), LinesAndAnswer(player, "effects 101"));
    EXPECT_EQ(LinesAndAnswer(gm, "chat"), LinesAndAnswer(player, "chat"));

    // The concentration is ended by its action's name on the caster, not by touching the goblins,
    // so their release has to follow from it.
    EXPECT_EQ(player.Ok(R"(use 101 "End Concentrating on - Hold Person")"), "sent");
    Settle(gm, player);
    for (ClientProcess* device : {&gm, &player}) {
        SCOPED_TRACE(device->Name());
        for (const char* id : {"101", "102", "103", "104"}) {
            // Again the looser text, which covers the caster's concentration as well as the
            // goblins' own effects.
            EXPECT_TRUE(EffectsWith(*device, id, "Hold Person").empty()) << id;
            EXPECT_EQ(device->Ok(std::string("state ") + id).find("paralyzed"), std::string::npos) << id;
        }
        EXPECT_TRUE(device->Reports().empty());
    }
    // The screens may agree while the histories differ, so the logs themselves are compared last.
    EXPECT_EQ(gm.Dump(), player.Dump());
}

} // namespace
} // namespace talemoot::integration
