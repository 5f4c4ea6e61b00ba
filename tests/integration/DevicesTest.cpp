// Several devices, each its own process running the real client, and one real server: every
// device must end with the same logs in the same order as the server stores them.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"
#include "StoredLogs.h"
#include "integration/client/Words.h"

#include <QtCore/QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>

namespace talemoot::integration {
namespace {

// The player the game's "add_player" record names, as "id,name"; empty for any other log.
std::string AddedPlayer(const Log& log) {
    // A log that bundles the record with other changes also counts as naming no player.
    if (log.changes.size() != 1 || log.changes[0].Get("type") != "game") {
        return {};
    }
    return log.changes[0].Get("add_player").value_or("");
}

// The size check returns from this function only, not from the test, and keeps the loop from
// indexing past the shorter list. The creation time is checked by itself, so it must match
// whatever the equality covers.
void ExpectSameLogs(const std::vector<Log>& actual, const std::vector<Log>& expected,
                    const std::string& who) {
    ASSERT_EQ(actual.size(), expected.size()) << who;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << who << " log " << i << ": " << actual[i].ToJson();
        EXPECT_EQ(actual[i].created_at, expected[i].created_at) << who << " log " << i;
    }
}

// The position in the list must equal the id, which rules out gaps, duplicates and a wrong order
// at once.
void ExpectIdsFromZero(const std::vector<Log>& logs, const std::string& who) {
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].log_id, static_cast<std::int32_t>(i)) << who;
    }
}

// Call it at the end of a test, as it judges what has come in so far. Prompts that AwaitEvent or
// DropEvents already removed still count, because the lasting list is searched.
void ExpectNoReportsOrPrompts(ClientProcess& client) {
    EXPECT_EQ(client.Reports(), std::vector<std::string>{}) << client.Name();
    for (const std::string& event : client.AllEvents()) {
        EXPECT_FALSE(event.starts_with("prompt ")) << client.Name() << ": " << event;
    }
}

TEST(DevicesTest, ASecondAccountJoinsByInviteCodeAndBothDevicesSeeBothArrivals) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    const std::string gmId = Account(gm);
    const std::string playerId = Account(player);
    ASSERT_FALSE(gmId.empty());
    ASSERT_NE(gmId, playerId);
    const CreatedGame game = Create(gm, "Crypt");
    gm.Ok("connect " + game.id);
    // Creating the game leaves one log, the GM's own arrival. Waiting for it before the join makes
    // sure that the second log reaches a device that is already connected.
    EXPECT_EQ(gm.Ok("idle 1"), "1");

    // The GM's device is open on the game while the player joins: it hears of it live.
    EXPECT_EQ(player.Ok("join " + game.inviteCode), game.id);
    player.Ok("connect " + game.id);
    EXPECT_EQ(player.Ok("idle 2"), "2");
    EXPECT_EQ(gm.Ok("idle 2"), "2");

    const std::vector<Log> seenByGm = gm.Dump();
    ASSERT_EQ(seenByGm.size(), 2u);
    // The comma ends the id, so an id that merely begins with the GM's, such as 12 for 1, does not
    // match.
    EXPECT_TRUE(AddedPlayer(seenByGm[0]).starts_with(gmId + ",")) << seenByGm[0].ToJson();
    EXPECT_TRUE(AddedPlayer(seenByGm[1]).starts_with(playerId + ",")) << seenByGm[1].ToJson();
    ExpectIdsFromZero(seenByGm, "gwen");
    ExpectSameLogs(player.Dump(), seenByGm, "piet");
    ExpectNoReportsOrPrompts(gm);
    ExpectNoReportsOrPrompts(player);
}

// The two arrivals are logs 0 and 1, so the saved room is the third log and both devices wait for
// 3. The player's tiles are checked as empty first, to show that they come from that log.
TEST(DevicesTest, AfterTheGmSavesAMapTheOtherDeviceHasTheSameTilesOnTheSameSquares) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Keep");
    EXPECT_EQ(player.Ok("idle 2"), "2");
    EXPECT_EQ(Tiles(player), std::vector<std::string>{});

    gm.Ok("room");
    EXPECT_EQ(gm.Ok("idle 3"), "3");
    EXPECT_EQ(player.Ok("idle 3"), "3");
    const std::vector<std::string> drawn = Tiles(gm);
    // That makes 35 lines. The exact count keeps the later comparison from passing on two empty or
    // partial lists.
    ASSERT_EQ(drawn.size(), 6u * 4 + 7 + 4);
    EXPECT_NE(std::ranges::find(drawn, "tile 2 4 doorway:1::t"), drawn.end());
    EXPECT_EQ(Tiles(player), drawn);
    ExpectNoReportsOrPrompts(gm);
    ExpectNoReportsOrPrompts(player);
}

// Two records go out in one command. The two arrivals plus one log make 3, and that third log must
// hold both changes; sent apart they would have made 4.
TEST(DevicesTest, RecordsSentAsOneLogPlaceAnEntityThatTheOtherDeviceHolds) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Vault");

    gm.Ok(R"j(records [{"type":"place","model":"chest","entity_id":"101","position":"2,3"},)j"
          R"j( {"type":"modify","entity_id":"101","name":"Old Chest"}])j");
    EXPECT_EQ(player.Ok("idle 3"), "3");
    const std::vector<Log> logs = player.Dump();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[2].changes.size(), 2u);
    // The name comes from the second record and the model from the first, so the state shows that
    // both were applied to the same entity.
    const std::string state = player.Ok("state 101");
    EXPECT_NE(state.find(R"("name":"Old Chest")"), std::string::npos) << state;
    EXPECT_NE(state.find(R"("model":"chest")"), std::string::npos) << state;
    // Call is used where a refusal is expected, since Ok would fail the test. An entity that was
    // never placed and a list whose element is not a record must both be refused.
    EXPECT_EQ(player.Call("state 102").ok, false);
    EXPECT_EQ(gm.Call("records [1]").ok, false);
    ExpectNoReportsOrPrompts(gm);
    ExpectNoReportsOrPrompts(player);
}

// The logs are two arrivals, the placing and the aimed use, 4 in all. The refused first attempt
// must add none, which the exact size of the player's dump confirms.
TEST(DevicesTest, AUseIsAimedThroughTheTargetingToolAndItsPointReachesTheOtherDevice) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Lair");

    gm.Ok(R"j(records [{"type":"place","model":"goblin","entity_id":"301","position":"2,3","map_id":"0"}])j");
    // Without a point the tool offers no go button, and nothing is sent.
    const Answer unaimed = gm.Call("use 301 Indicate");
    EXPECT_FALSE(unaimed.ok);
    EXPECT_EQ(unaimed.text, "not ready: Choose target point for Indicate:");
    EXPECT_EQ(gm.Ok("use 301 Indicate 5.5 3.5"), "sent");
    EXPECT_EQ(player.Ok("idle 4"), "4");
    const std::vector<Log> logs = player.Dump();
    ASSERT_EQ(logs.size(), 4u);
    const auto& changes = logs[3].changes;
    // The log of a use may hold further changes, so the message is searched for among them instead
    // of being expected at a fixed place.
    EXPECT_TRUE(std::ranges::any_of(
        changes, [](const ChangeData& change) { return change.Get("message") == "indicates a point."; }));
    ExpectNoReportsOrPrompts(gm);
    ExpectNoReportsOrPrompts(player);
}

// Log 3 places the goblin, log 4 is the dodge and log 5 the passing of time. The effect has a
// duration of 1, so a single step of time must end it.
TEST(DevicesTest, ACreatureThatDodgesBearsTheSameEffectOnBothDevicesUntilTimePasses) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Lair");

    gm.Ok(R"j(records [{"type":"place","model":"goblin","entity_id":"301","position":"2,3","map_id":"0"}])j");
    EXPECT_EQ(gm.Ok("use 301 Dodge"), "sent");
    EXPECT_EQ(player.Ok("idle 4"), "4");
    const Answer dodged = gm.Call("effects 301");
    ASSERT_TRUE(dodged.ok) << dodged.text;
    ASSERT_EQ(dodged.lines.size(), 1u);
    EXPECT_NE(dodged.lines[0].find("name:Dodging;"), std::string::npos) << dodged.lines[0];
    EXPECT_NE(dodged.lines[0].find("effectName:Dodging;totalDuration:1;durationRemaining:1;"),
              std::string::npos)
        << dodged.lines[0];
    // The lines are compared whole, so the devices must agree on all the effect text, not just on
    // the parts searched for above.
    EXPECT_EQ(player.Call("effects 301").lines, dodged.lines);

    EXPECT_EQ(gm.Ok("time-passes 1"), "sent");
    EXPECT_EQ(player.Ok("idle 5"), "5");
    for (ClientProcess* device : {&gm, &player}) {
        // The text of this answer is the number of effects, while the effects themselves are the
        // lines before it.
        EXPECT_EQ(device->Ok("effects 301"), "0") << device->Name();
        const std::vector<Log> logs = device->Dump();
        ASSERT_EQ(logs.size(), 5u) << device->Name();
        for (const ChangeData& change : logs[4].changes) {
            EXPECT_NE(change.Get("type"), "chat") << "Dodging posts nothing as it ends";
        }
    }
    ExpectNoReportsOrPrompts(gm);
    ExpectNoReportsOrPrompts(player);
}

// The four records form one log, the third. Each placing stands before the change to the same
// entity, since the change needs an entity to act on.
TEST(DevicesTest, TrapValuesOutsideTheirRangesAreIgnoredOnEveryDeviceAndADoorOpensOnBoth) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Crypt");

    gm.Ok(
        R"j(records [{"type":"place","model":"trapped_chest","entity_id":"201","position":"2,3"},)j"
        R"j( {"type":"modify","entity_id":"201","damage_dice_size":"101","charges":"1001","trap_save_dc":"100",)j"
        R"j( "revealed":"True"},)j"
        R"j( {"type":"place","model":"wooden_door","entity_id":"202","position":"4,3"},)j"
        R"j( {"type":"modify","entity_id":"202","open":"True"}])j");
    EXPECT_EQ(player.Ok("idle 3"), "3");
    for (ClientProcess* device : {&gm, &player}) {
        const std::string chest = device->Ok("state 201");
        // The sent 101 and 1001 must leave 10 and 1 in the state, while 100 for the save is within
        // its range and is taken. The closing quote in each pair matters: without it "10" would
        // also match "101". The chest must stay shut, as only the door is told to open.
        for (const char* pair : {R"("damage_dice_size":"10")", R"("charges":"1")", R"("trap_save_dc":"100")",
                                 R"("revealed":"True")", R"("open":"False")"}) {
            EXPECT_NE(chest.find(pair), std::string::npos) << device->Name() << " " << pair << ": " << chest;
        }
        const std::string door = device->Ok("state 202");
        EXPECT_NE(door.find(R"("open":"True")"), std::string::npos) << device->Name() << ": " << door;
    }
    ExpectNoReportsOrPrompts(gm);
    ExpectNoReportsOrPrompts(player);
}

// Three clients send at the same time to one game, so they compete for the next log id. The test
// then checks the numbering, each sender's own order, and that all devices and the server hold one
// common sequence.
TEST(DevicesTest, ThreeDevicesRacingForLogIdsAgreeWithEachOtherAndWithTheServer) {
    constexpr int perDevice = 50;
    ServerProcess server;
    std::vector<std::unique_ptr<ClientProcess>> devices;
    std::map<std::string, std::string> tagOfPlayer;
    for (const char* name : {"ann", "bob", "cy"}) {
        devices.push_back(std::make_unique<ClientProcess>(name, server.Port()));
        tagOfPlayer[Account(*devices.back())] = name;
    }
    // Players serve as map keys, so two devices with the same player id would leave fewer than 3
    // entries.
    ASSERT_EQ(tagOfPlayer.size(), 3u);
    const CreatedGame game = Create(*devices[0], "Race");
    EXPECT_EQ(devices[1]->Ok("join " + game.inviteCode), game.id);
    EXPECT_EQ(devices[2]->Ok("join " + game.inviteCode), game.id);
    // Everyone joins before anyone connects, and each device waits for all three arrivals. The
    // race thus starts from the same state everywhere, with ids 0 to 2 taken.
    for (auto& device : devices) {
        device->Ok("connect " + game.id);
        EXPECT_EQ(device->Ok("idle 3"), "3") << device->Name();
    }

    QElapsedTimer racing;
    racing.start();
    // The commands are posted to all devices before any answer is awaited. Using Call here would
    // let one device finish before the next began, and there would be no race.
    for (auto& device : devices) {
        device->Post("send " + std::to_string(perDevice) + " " + device->Name());
    }
    for (auto& device : devices) {
        const Answer sent = device->Await();
        EXPECT_TRUE(sent.ok) << device->Name() << ": " << sent.text;
        EXPECT_EQ(sent.text, std::to_string(perDevice)) << device->Name() << " acknowledged";
    }
    // Three arrivals and 3 times 50 messages make 153 logs, with ids 0 to 152.
    const std::size_t total = 3 + 3 * perDevice;
    for (auto& device : devices) {
        EXPECT_EQ(device->Ok("idle " + std::to_string(total)), std::to_string(total)) << device->Name();
    }
    std::cout << "[          ] " << 3 * perDevice << " logs from 3 racing devices in " << racing.elapsed()
              << " ms\n";

    // The first device's dump becomes the yardstick: its ids and contents are checked in full, and
    // the other dumps and the server's logs are then only compared with it.
    const std::vector<Log> first = devices[0]->Dump();
    ASSERT_EQ(first.size(), total);
    ExpectIdsFromZero(first, devices[0]->Name());
    // Each device's logs, in the order it sent them, each once, under its own player.
    std::map<std::string, std::vector<std::string>> messages;
    for (std::size_t i = 3; i < first.size(); ++i) {
        ASSERT_EQ(first[i].changes.size(), 1u);
        // Looking up an unknown player inserts an empty tag, which the next check turns into a
        // failure.
        const std::string tag = tagOfPlayer[first[i].player_id];
        ASSERT_FALSE(tag.empty()) << first[i].ToJson();
        messages[tag].push_back(first[i].changes[0].Get("message").value_or(""));
    }
    // The senders' messages may interleave in any way, but within one tag they must run from "ann
    // 0" to "ann 49". Comparing whole lists catches a lost, doubled or swapped message alike.
    for (const auto& [player, tag] : tagOfPlayer) {
        std::vector<std::string> expected;
        for (int i = 0; i < perDevice; ++i) {
            expected.push_back(tag + " " + std::to_string(i));
        }
        EXPECT_EQ(messages[tag], expected) << tag;
    }
    for (std::size_t d = 1; d < devices.size(); ++d) {
        ExpectSameLogs(devices[d]->Dump(), first, devices[d]->Name());
    }
    // The stored logs are fetched with the account of a device that joined the game, not the one
    // that created it.
    ExpectSameLogs(StoredLogs(server.Port(), QString::fromStdString(Email(*devices[1])),
                              QString::fromStdString(password), QString::fromStdString(game.id)),
                   first, "server");
    // How often a device had to send again depends on timing, so the number is printed and not
    // checked.
    for (auto& device : devices) {
        ExpectNoReportsOrPrompts(*device);
        std::cout << "[          ] " << device->Name() << " resent after a taken id "
                  << std::count(device->AllEvents().begin(), device->AllEvents().end(), "out_of_sequence")
                  << " times\n";
    }
}

// A new account on the device, with a new game of its own open on it.
CreatedGame OwnGameOpen(ClientProcess& device) {
    Account(device);
    const CreatedGame game = Create(device, "Keep");
    device.Ok("connect " + game.id);
    return game;
}

// The arrival and three messages give four logs with ids 0 to 3. The server is then killed and
// started again, and the device must come back by itself, without a second connect command.
TEST(DevicesTest, ADeviceReconnectsToARestartedServerAndAsksForTheLogsAfterItsLast) {
    ServerProcess server;
    ClientProcess device("dora", server.Port());
    const CreatedGame game = OwnGameOpen(device);
    device.Ok("send 3 dora");
    EXPECT_EQ(device.Ok("idle 4"), "4");
    const std::vector<Log> before = device.Dump();
    ASSERT_EQ(before.size(), 4u);
    // Clears the events of the set-up, so that those awaited from here on belong to the outage.
    device.DropEvents();

    QElapsedTimer down;
    down.start();
    server.Kill();
    // AwaitEvent removes what it returns, so the same call below needs a second, separate close
    // event. Starting the server only after that one makes sure that a try to reconnect has
    // failed.
    EXPECT_EQ(device.AwaitEvent("closed ", 5000), "closed 1006");
    // The first try to reconnect finds nobody there either.
    EXPECT_EQ(device.AwaitEvent("closed ", 5000), "closed 1006");
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    EXPECT_LT(down.elapsed(), 5000);

    EXPECT_EQ(device.AwaitEvent("connected", 30000), "connected");
    // The number is the id of the last log held, not the count: with four logs it is 3.
    EXPECT_EQ(device.AwaitEvent("get_logs ", 5000), "get_logs 3");
    std::cout << "[          ] reconnected " << down.elapsed() << " ms after the kill\n";
    // Still 4 after the reconnect, so the catch-up has not doubled a log. The message sent next
    // must continue the numbering with id 4.
    EXPECT_EQ(device.Ok("idle 4"), "4");
    device.Ok("send 1 again");
    EXPECT_EQ(device.Ok("idle 5"), "5");
    const std::vector<Log> after = device.Dump();
    ASSERT_EQ(after.size(), 5u);
    ExpectSameLogs(std::vector<Log>(after.begin(), after.begin() + 4), before, "dora");
    EXPECT_EQ(after[4].log_id, 4);
    // The lost connection and each failed try are connection errors, reported as such. A try that
    // reaches the port while the old process dies or the new one starts is closed, not refused.
    const std::vector<std::string> reports = device.Reports();
    // Only the first two reports have a fixed order, the lost connection and then the refused try.
    // How many more tries fail before the server is up varies, so the rest are checked by kind.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0], "The remote host closed the connection: unknown /");
    EXPECT_EQ(reports[1], "Connection refused: unknown /") << "the first try finds nobody there";
    for (std::size_t i = 2; i < reports.size(); ++i) {
        EXPECT_TRUE(reports[i] == "Connection refused: unknown /" ||
                    reports[i] == "The remote host closed the connection: unknown /")
            << reports[i];
    }
    // The user is told none of that: one notice for the whole outage.
    std::vector<std::string> prompts;
    // The lasting list is searched, because the waits above have already taken or dropped events
    // from the queue. The shared check for no reports or prompts cannot serve here, as this outage
    // must cause both.
    std::ranges::copy_if(device.AllEvents(), std::back_inserter(prompts),
                         [](const std::string& event) { return event.starts_with("prompt "); });
    EXPECT_EQ(prompts, std::vector<std::string>{"prompt Reconnecting…"});
}

// Follows one chat line through an outage: it leaves the field when said, returns to the field
// when the connection is lost, and is stored once after it is said again.
TEST(DevicesTest, ALineSaidAsTheServerDiesIsBackInTheChatFieldAfterTheReconnectAndIsStoredOnceSentAgain) {
    ServerProcess server;
    ClientProcess device("dora", server.Port());
    const CreatedGame game = OwnGameOpen(device);
    EXPECT_EQ(device.Ok("idle 1"), "1");
    device.DropEvents();

    // The server reads nothing more: the line is still on its way when it dies.
    server.Pause();
    EXPECT_EQ(device.Ok("say Hold the door"), "pending");
    // The field is emptied while the line is still pending, so finding the text there later shows
    // that it was put back.
    EXPECT_EQ(device.Ok("field"), "");
    server.Kill();
    EXPECT_EQ(device.AwaitEvent("closed ", 5000), "closed 1006");
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    EXPECT_EQ(device.AwaitEvent("connected", 30000), "connected");
    // The count is still 1, the arrival alone: the line did not reach the store before the kill,
    // and the reconnect did not send it by itself.
    EXPECT_EQ(device.Ok("idle 1"), "1");
    EXPECT_EQ(device.Ok("field"), "Hold the door");
    EXPECT_EQ(Lines(device, "flashes"), std::vector<std::string>{"flash Your message was not sent."});

    // Without an argument the command sends what the field holds, here the restored line.
    EXPECT_EQ(device.Ok("say"), "pending");
    EXPECT_EQ(device.Ok("idle 2"), "2");
    EXPECT_EQ(device.Ok("field"), "");
    const std::vector<Log> stored =
        StoredLogs(server.Port(), QString::fromStdString(Email(device)), QString::fromStdString(password),
                   QString::fromStdString(game.id));
    // Exactly two logs, the arrival and the line, so the line was not stored twice.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].changes.at(0).Get("message"), "Hold the door");
    ExpectSameLogs(device.Dump(), stored, "dora");
    // The notice of the failed sending is still the only one; the successful sending adds none.
    EXPECT_EQ(Lines(device, "flashes").size(), 1u);
}

// The effect lines of the entity on the device, each its effect's text.
std::vector<std::string> EffectsOf(ClientProcess& device, const std::string& entityId) {
    return Lines(device, "effects " + entityId);
}

// Entity 301 concentrates and 302 is charmed through it. One command must create both effects in
// one log, and ending the first must remove the second in one log too.
TEST(DevicesTest, EndingAConcentrationEndsTheCharmItHoldsOnBothDevices) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    BothInOneGame(gm, player, "Tower");
    gm.Ok(R"j(records [{"type":"place","model":"goblin","entity_id":"301","position":"2,3","map_id":"0"},)j"
          R"j( {"type":"place","model":"goblin","entity_id":"302","position":"4,3","map_id":"0"}])j");

    // A duration of 0 is refused and sends nothing, so the valid command after it makes log 4.
    EXPECT_EQ(gm.Call("add-effect 302 Charmed 301 0").text, "Duration must be a positive integer.");
    EXPECT_EQ(gm.Ok(R"(add-effect 301 Concentrating "Bless" 10 302)"), "sent");
    EXPECT_EQ(player.Ok("idle 4"), "4");
    for (ClientProcess* device : {&gm, &player}) {
        const std::vector<std::string> concentrating = EffectsOf(*device, "301");
        const std::vector<std::string> charmed = EffectsOf(*device, "302");
        ASSERT_EQ(concentrating.size(), 1u) << device->Name();
        ASSERT_EQ(charmed.size(), 1u) << device->Name();
        EXPECT_NE(concentrating[0].find("name:Concentrating on - Bless;"), std::string::npos)
            << concentrating[0];
        EXPECT_NE(charmed[0].find("effectName:Charmed;"), std::string::npos) << charmed[0];
        // The charm must show in the entity's conditions as well as in its effect list; both are
        // checked again once it has ended.
        EXPECT_NE(device->Ok("state 302").find(R"("conditions":"charmed")"), std::string::npos)
            << device->Name();
    }
    const std::vector<Log> added = gm.Dump();
    ASSERT_EQ(added.size(), 4u);
    std::vector<std::string> messages;
    // The log also carries changes that are not chat, so the messages are filtered out first.
    // Their order counts: the concentration is announced before the charm.
    for (const ChangeData& change : added[3].changes) {
        if (change.Get("type") == "chat") {
            messages.push_back(change.Get("message").value_or(""));
        }
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "is concentrating on <i>Bless</i>.");
    EXPECT_TRUE(messages[1].starts_with("is charmed by ")) << messages[1];

    EXPECT_EQ(gm.Ok(R"(use 301 "End Concentrating on - Bless")"), "sent");
    // A single further log must clear both entities, as 5 is also the exact size checked in each
    // dump below.
    EXPECT_EQ(player.Ok("idle 5"), "5");
    for (ClientProcess* device : {&gm, &player}) {
        EXPECT_TRUE(EffectsOf(*device, "301").empty()) << device->Name();
        EXPECT_TRUE(EffectsOf(*device, "302").empty()) << device->Name();
        EXPECT_EQ(device->Ok("state 302").find("charmed"), std::string::npos) << device->Name();
        const std::vector<Log> logs = device->Dump();
        ASSERT_EQ(logs.size(), 5u) << device->Name();
        const auto& ended = logs[4].changes;
        EXPECT_NE(std::ranges::find_if(ended,
                                       [](const ChangeData& change) {
                                           return change.Get("message") ==
                                                  "is no longer concentrating on: Bless.";
                                       }),
                  ended.end())
            << logs[4].ToJson();
    }
    // The End ability asks first; the client confirms.
    EXPECT_EQ(gm.Reports(), std::vector<std::string>{});
    std::vector<std::string> prompts;
    for (const std::string& event : gm.AllEvents()) {
        if (event.starts_with("prompt ")) {
            prompts.push_back(event);
        }
    }
    // Comparing the whole list demands this one question and no other. It belongs to the GM's
    // device alone, so the player's device is held to no prompts at all.
    EXPECT_EQ(prompts, std::vector<std::string>{
                           "prompt Are you sure you want to end <i>Concentrating on - Bless</i>?"});
    ExpectNoReportsOrPrompts(player);
}

} // namespace
} // namespace talemoot::integration
