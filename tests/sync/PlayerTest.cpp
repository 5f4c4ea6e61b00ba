/*
 * Checks how players turn into text and back, and how their last seen times stay within the
 * calendar. A player is written as id and name around a comma, with semicolons between players,
 * and is read by TryParse or by a record's getters. Text that cannot be read gives an absent
 * value, and the getters also report it. The environment collects the reports, and where a test
 * compares them it compares the whole list, so an extra report fails it too.
 */
#include "sync/Player.h"

#include "support/Records.h"
#include "support/ScopedTimeZone.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"
#include "sync/ChatType.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::WithText;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

class PlayerTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

// The comma must be there, but either side of it may be empty: ",Ann" has an empty id and "7," an
// empty name, while "Ann" gives no player.
TEST_F(PlayerTest, TryParseSplitsAtTheFirstCommaOnly) {
    const struct {
        std::string text;
        std::optional<std::pair<std::string, std::string>> player;
    } cases[] = {
        {"7,Ann", std::pair{"7", "Ann"}},
        {"a,b,c", std::pair{"a", "b,c"}},
        {"p-1,Smith, John", std::pair{"p-1", "Smith, John"}},
        {",Ann", std::pair{"", "Ann"}},
        {"7,", std::pair{"7", ""}},
        {"Ann", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto player = Player::TryParse(c.text);
        ASSERT_EQ(player.has_value(), c.player.has_value()) << c.text;
        if (player) {
            EXPECT_EQ(player->id, c.player->first) << c.text;
            EXPECT_EQ(player->name, c.player->second) << c.text;
            EXPECT_EQ(player->lastSeenAtLong, 0) << c.text;
            // Saving and reading again must keep a name with commas: id a and name b,c are saved
            // as a,b,c and split the same way.
            EXPECT_EQ(Player::TryParse(player->Save())->name, player->name) << c.text;
        }
    }
}

TEST_F(PlayerTest, PlayersAreTheSameMemberByIdAlone) {
    const Player ann{"1", "Ann", 5};
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ann, (Player{"1", "Annie", 9}));
    EXPECT_NE(ann, (Player{"2", "Ann", 5}));
    EXPECT_EQ(std::optional<Player>(), std::optional<Player>());
    EXPECT_NE(std::optional<Player>(ann), std::optional<Player>());
    EXPECT_EQ(ann.ToString(), "Ann");
}

TEST_F(PlayerTest, MessageChangeIsThePlayersOwnActionReport) {
    const Player ann{"1", "Ann"};
    const ChangeData plain = ann.MessageChange("skipped Orc's turn.");
    EXPECT_EQ(plain.ToString(),
              "{type:chat, emote:True, chattype:playerAction, subject:Ann, message:skipped Orc's turn.}");

    const ChangeData rolled = ann.MessageChange("entering initative.", "Orc: 12");
    EXPECT_EQ(rolled.Get("rolls"), "Orc: 12");
    EXPECT_EQ(rolled.GetChatType("chattype"), ChatType::playerAction);

    const ChangeData nameless = Player{"2", ""}.MessageChange("");
    EXPECT_EQ(nameless.ToString(), "{type:chat, emote:True, chattype:playerAction}");
}

TEST_F(PlayerTest, LastSeenAtConvertsLocalTimesByTheDevicesZone) {
    // In this POSIX form the sign is reversed: CET-1 lies an hour ahead of UTC. Summer time adds
    // another hour from the last Sunday of March to the last of October.
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    Player ann{"1", "Ann"};
    EXPECT_EQ(ann.LastSeenAt(), engine::UtcTime(milliseconds(0)));

    const engine::UtcTime winterNoon(milliseconds(1798286400000)); // 2026-12-26 12:00 UTC
    ann.SetLastSeenAt(winterNoon);
    EXPECT_EQ(ann.lastSeenAtLong, 1798286400000);
    // The same number taken as local noon is 11:00 UTC in winter, an hour less. Noon in July is
    // 10:00 UTC, two hours less.
    ann.SetLastSeenAt(UnixTime::LocalTime(milliseconds(1798286400000)));
    EXPECT_EQ(ann.lastSeenAtLong, 1798286400000 - 3600000);
    ann.SetLastSeenAt(UnixTime::LocalTime(milliseconds(1782993600000))); // 2026-07-02 12:00
    EXPECT_EQ(ann.lastSeenAtLong, 1782993600000 - 7200000);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(PlayerTest, TimesBeyondTheCalendarAreClampedAndReported) {
    // The first millisecond of the year 10000 in UTC. Reading clamps it to the last allowed time,
    // and the report names the value before clamping.
    Player ann{"1", "Ann", 253402300800000};
    EXPECT_EQ(ann.LastSeenAt(), engine::UtcTime(milliseconds(UnixTime::lastMs)));

    ann.SetLastSeenAt(engine::UtcTime(milliseconds(UnixTime::firstMs - 1)));
    EXPECT_EQ(ann.lastSeenAtLong, UnixTime::firstMs);
    // The limit itself is in range, so this adds no third report.
    ann.SetLastSeenAt(engine::UtcTime(milliseconds(UnixTime::firstMs)));
    EXPECT_EQ(env.Reports(), (Strings{"last seen time out of range, clamped: 253402300800000",
                                      "last seen time out of range, clamped: -62135596800001"}));
}

TEST_F(PlayerTest, PlayersInRecordsAreJoinedBySemicolons) {
    ChangeData record;
    record.Set("add_player", Player{"3", "Cy, the Bold"});
    // The last seen time is not part of the text, so Ann's 99 comes back as 0.
    record.Set("players", std::vector<Player>{{"1", "Ann", 99}, {"2", "Bob"}});
    record.Set("nobody", std::vector<Player>{});
    EXPECT_EQ(record.ToString(), "{add_player:3,Cy, the Bold, players:1,Ann;2,Bob, nobody:none}");

    EXPECT_EQ(record.GetPlayer("add_player")->name, "Cy, the Bold");
    const auto players = record.GetPlayers("players");
    ASSERT_TRUE(players.has_value());
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[1].id, "2");
    EXPECT_EQ((*players)[0].lastSeenAtLong, 0);
    EXPECT_EQ(record.GetPlayers("nobody"), std::vector<Player>{});
    EXPECT_EQ(record.GetPlayers("missing"), std::nullopt);
    EXPECT_EQ(record.GetPlayer("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(PlayerTest, OneBadPlayerMakesTheWholeListAbsent) {
    // The part 2 has no comma, and a trailing semicolon leaves an empty last part. Either spoils
    // the whole list, and the report quotes the full text.
    EXPECT_EQ(WithText("players", "1,Ann;2").GetPlayers("players"), std::nullopt);
    EXPECT_EQ(WithText("players", "1,Ann;").GetPlayers("players"), std::nullopt);
    EXPECT_EQ(WithText("add_player", "Ann").GetPlayer("add_player"), std::nullopt);
    EXPECT_EQ(env.Reports(), (Strings{"invalid player value: 1,Ann;2", "invalid player value: 1,Ann;",
                                      "invalid player value: Ann"}));
    EXPECT_TRUE(env.crashReporter.Messages().empty());
}

} // namespace
} // namespace talemoot
