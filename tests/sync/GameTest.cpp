/*
 * Drives a Game through change records, the key and value pairs that alter its turn order,
 * members, slain monsters and skip limit, and checks what follows from them on the board and in
 * the reports. The fixture opens a game with a GM and two players, places an orc that has no
 * player and a rogue that belongs to Ann, and lets tests set fields directly before calling
 * UpdateProperties. Saving is checked by applying the saved record to a fresh Game. CanSkipTest
 * builds on the same fixture and restores one starting position before each of its cases. The last
 * tests cover the JSON form, which is separate from the change records and carries different
 * members.
 */
#include "sync/Game.h"

#include "support/CameraFocus.h"
#include "support/OpenGame.h"
#include "support/Records.h"
#include "support/TestEnvironment.h"
#include "sync/GamesResponse.h"
#include "sync/Log.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Entries = std::vector<Initiative>;
using std::chrono::milliseconds;
using std::chrono::minutes;

constexpr std::string_view orc = "100000001";
constexpr std::string_view rogue = "100000002";

// The members depend on their order: open is built on env's scene, game refers into open, and the
// creatures are placed through open. Moving one up would use something not yet built.
class GameTest : public ::testing::Test {
protected:
    ChangeData GameRecord(std::string_view key, std::string_view value) {
        ChangeData record;
        record.Set("type", "game");
        record.Set(key, value);
        return record;
    }
    // The orc first, then the rogue's two turns.
    Entries Order() const {
        // The values are roll, value, entity_id and thievesReflexes. The rogue's id occurs twice,
        // so an id alone does not tell which of its turns is meant; an index after the id does.
        return {{12, 14, std::string(orc)}, {15, 18, std::string(rogue)}, {5, 8, std::string(rogue), true}};
    }
    Log LogAt(engine::UtcTime time) const {
        Log log;
        // Stores the bare tick count of the time; CreatedAt() turns it back into the same time
        // point, which the tests compare exactly.
        log.created_at = time.time_since_epoch().count();
        return log;
    }
    // Tests compare turn starts with Now() for equality, which relies on the environment's clock
    // standing still between calls.
    engine::UtcTime Now() const { return env.clock.UtcNow(); }

    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    Game& game = *open.game;
    // Without a player the orc falls to the GM, while the rogue below is Ann's. The tests on
    // acting and skipping rest on this difference.
    Character& orcCreature = open.Place(std::string(orc), std::nullopt);
    Character& rogueCreature = open.Place(std::string(rogue), open.ann);
};

TEST_F(GameTest, AnIndexAfterTheIdPicksThatTurnOfTheEntity) {
    game.initiatives = Order();
    // The index counts from 0 among the entity's own entries and not through the whole order.
    // "100000002-1" is therefore the rogue's second entry, Order()[2], and the bare id further
    // down means index 0, Order()[1].
    ChangeData record = GameRecord("current_initiative", std::string(rogue) + "-1");
    // A minute before the clock's time, so the check on the turn's start can tell the log's time
    // from the current one.
    const Log log = LogAt(Now() - minutes(1));
    game.UpdateProperties(record, &log);

    EXPECT_EQ(game.current_initiative, rogue);
    EXPECT_EQ(game.initiative, Order()[2]);
    EXPECT_EQ(game.currentTurnStartedAt, log.CreatedAt());
    EXPECT_EQ(open.turnIndicator.Target(), &rogueCreature);
    EXPECT_TRUE(open.turnIndicator.ActiveSelf());
    EXPECT_TRUE(testing::FocusedOn(open.cameras, rogueCreature));
    EXPECT_TRUE(env.Reports().empty());

    game.UpdateProperties(GameRecord("current_initiative", rogue), &log);
    EXPECT_EQ(game.initiative, Order()[1]);
}

TEST_F(GameTest, AnIndexWithoutAnEntryIsReportedAndTakesTheFirstOfTheOrder) {
    game.initiatives = Order();
    // The rogue has entries 0 and 1, so "-2" is one too far and "--1" is index -1; "-x" and "-"
    // hold no number.
    for (const std::string suffix : {"-2", "--1", "-x", "-"}) {
        // Cleared each round, so that the entry found by the round before cannot pass for this
        // one's result.
        game.initiative.reset();
        const std::string value = std::string(rogue) + suffix;
        game.UpdateProperties(GameRecord("current_initiative", value), nullptr);
        EXPECT_EQ(game.current_initiative, rogue) << value;
        // The fallback is the first entry of the whole order, here the orc's, although
        // current_initiative names the rogue.
        EXPECT_EQ(game.initiative, Order()[0]) << value;
        EXPECT_EQ(env.Reports().back(), "no possible initiative found for: " + value);
    }
    EXPECT_EQ(env.crashReporter.Messages().size(), 4u);

    // With an empty order there is no first entry to fall back on, so the turn's entry becomes
    // empty.
    game.initiatives.clear();
    game.UpdateProperties(GameRecord("current_initiative", orc), nullptr);
    EXPECT_EQ(game.initiative, std::nullopt);
}

TEST_F(GameTest, TheTurnStartsAtTheSavedTimeElseAtTheLogsCreation) {
    game.initiatives = Order();
    const engine::UtcTime saved = Now() - minutes(30);
    ChangeData snapshot = GameRecord("current_initiative", orc);
    snapshot.Set("current_turn_started_at", saved);
    game.UpdateProperties(snapshot, nullptr);
    EXPECT_EQ(game.currentTurnStartedAt, saved);

    // Without either the start stays.
    game.UpdateProperties(GameRecord("current_initiative", rogue), nullptr);
    EXPECT_EQ(game.currentTurnStartedAt, saved);

    const Log log = LogAt(Now());
    // Both times are on offer here, the record's from 30 minutes ago and the log's from now, and
    // the record's wins. The next update carries only the log's, which is then taken.
    game.UpdateProperties(snapshot, &log);
    EXPECT_EQ(game.currentTurnStartedAt, saved);
    game.UpdateProperties(GameRecord("current_initiative", orc), &log);
    EXPECT_EQ(game.currentTurnStartedAt, Now());
}

TEST_F(GameTest, LeavingInitiativeClearsTheTurnButKeepsItsStart) {
    game.initiatives = Order();
    const Log log = LogAt(Now());
    game.UpdateProperties(GameRecord("current_initiative", orc), &log);
    ASSERT_TRUE(open.turnIndicator.ActiveSelf());

    // Five minutes after the first log, so a start that wrongly moved along would differ from
    // Now() below.
    const Log later = LogAt(Now() + minutes(5));
    game.UpdateProperties(GameRecord("current_initiative", "none"), &later);
    EXPECT_EQ(game.current_initiative, "none");
    EXPECT_FALSE(game.InInitiative());
    EXPECT_EQ(game.initiative, std::nullopt);
    EXPECT_EQ(open.turnIndicator.Target(), nullptr);
    EXPECT_FALSE(open.turnIndicator.ActiveSelf());
    EXPECT_EQ(game.currentTurnStartedAt, Now());
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(GameTest, AnEntityThatIsNotOnTheBoardIsReportedAndHidesTheMarker) {
    game.initiatives = {{1, 1, "999999999"}};
    // Puts the marker on the orc first; otherwise the empty target below could simply mean that it
    // was never set.
    open.turnIndicator.Indicate(&orcCreature);
    game.UpdateProperties(GameRecord("current_initiative", "999999999"), nullptr);
    EXPECT_EQ(game.initiative, game.initiatives[0]);
    EXPECT_EQ(open.turnIndicator.Target(), nullptr);
    EXPECT_EQ(env.Reports(), Strings{"null entity has currentInitiative: 999999999"});
    EXPECT_EQ(env.crashReporter.Messages(), env.Reports());
}

TEST_F(GameTest, TheNewCombatantBecomesActiveWhenThisDeviceActsForIt) {
    // The viewed player decides, not only the signed-in one: a GM viewing as Ann acts for the
    // rogue and no longer for the orc. Bob owns neither creature, so nothing becomes active for
    // him.
    const struct {
        std::string signedIn;
        std::string viewing;
        std::string_view combatant;
        bool active;
    } cases[] = {
        {"gm", "gm", orc, true},      {"gm", "gm", rogue, false}, {"ann", "ann", rogue, true},
        {"ann", "ann", orc, false},   {"gm", "ann", rogue, true}, {"gm", "ann", orc, false},
        {"bob", "bob", rogue, false},
    };
    const auto player = [&](const std::string& who) {
        return who == "gm" ? open.gm : who == "ann" ? open.ann : open.bob;
    };
    game.initiatives = Order();
    for (const auto& c : cases) {
        open.SignInAs(player(c.signedIn));
        open.play.viewPlayer = player(c.viewing);
        // Emptied for each case, since an active entity left from the case before could make a
        // wrong result look right.
        open.play.SetActiveEntity(nullptr);
        game.UpdateProperties(GameRecord("current_initiative", c.combatant), nullptr);
        const Entity* expected = c.combatant == orc ? &orcCreature : &rogueCreature;
        EXPECT_EQ(open.play.activeEntity, c.active ? expected : nullptr)
            << c.signedIn << c.viewing << c.combatant;
        EXPECT_EQ(open.activeIndicator.Target(), c.active ? expected : nullptr);
        // The turn marker follows the combatant on every device, whether or not that device acts
        // for it.
        EXPECT_EQ(open.turnIndicator.Target(), expected);
    }
}

TEST_F(GameTest, WhatSaveWritesReadsBackIntoAFreshGame) {
    game.initiatives = Order();
    // Deliberately shorter than initiatives. The record has no key for newInitiatives, so the
    // fresh game is expected to fill both lists from the saved initiatives.
    game.newInitiatives = {Order()[0]};
    game.current_initiative = rogue;
    // The rogue's second entry, which Save has to write as index 1 after the id; a bare id would
    // read back as Order()[1].
    game.initiative = Order()[2];
    game.currentTurnStartedAt = Now() - minutes(7);
    // The comma in the second name is also what separates name and experience in a record's value,
    // so this name tests that the two are still told apart.
    game.slainMonsters = {{"Goblin", 50}, {"Orc, Big", 100}};
    game.skipAfterMinutes = 15;

    const ChangeData saved = game.Save();
    EXPECT_EQ(saved.Get("current_initiative"), std::string(rogue) + "-1");
    Strings keys;
    for (const auto& prop : saved.GetProperties()) {
        keys.push_back(prop.key);
    }
    // The exact order is pinned: the order of turns stands before the current turn that is looked
    // up in it. Unlike the records made by GameRecord, a saved one has no type key.
    EXPECT_EQ(keys, (Strings{"initiatives", "current_initiative", "current_turn_started_at", "players",
                             "slain_monsters", "skip_after", "dm_player_id"}));

    Game fresh;
    fresh.UpdateProperties(saved, nullptr);
    EXPECT_EQ(fresh.initiatives, game.initiatives);
    EXPECT_EQ(fresh.newInitiatives, game.initiatives);
    EXPECT_EQ(fresh.current_initiative, game.current_initiative);
    EXPECT_EQ(fresh.initiative, game.initiative);
    EXPECT_EQ(fresh.currentTurnStartedAt, game.currentTurnStartedAt);
    ASSERT_EQ(fresh.players.size(), 3u);
    EXPECT_EQ(fresh.players[2].name, "Bob");
    EXPECT_EQ(fresh.slainMonsters, game.slainMonsters);
    EXPECT_EQ(fresh.skipAfterMinutes, 15);
    EXPECT_EQ(fresh.dm_player_id, open.gm.id);
    // Saving the copy again must give an equal record, which also covers members that are not
    // compared one by one above.
    EXPECT_EQ(fresh.Save(), saved);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(GameTest, SaveLeavesOutWhatIsNotThere) {
    Game idle;
    // Empty lists are still written, as "none", and so is a limit of 0. The turn keys and an empty
    // dm_player_id are left out.
    EXPECT_EQ(idle.Save().ToString(), "{players:none, slain_monsters:none, skip_after:0}");

    // In initiative with an unset start and an entry that is not in the order.
    idle.current_initiative = orc;
    idle.initiatives = Order();
    // Matches none of the entries in Order(), so Save finds index -1 and writes "100000001--1".
    // Reading that back is reported and ends at the first entry.
    idle.initiative = Initiative{1, 1, std::string(orc)};
    const ChangeData saved = idle.Save();
    EXPECT_EQ(saved.Get("current_initiative"), std::string(orc) + "--1");
    EXPECT_EQ(saved.GetProp("current_turn_started_at"), nullptr);

    Game fresh;
    fresh.UpdateProperties(saved, nullptr);
    EXPECT_EQ(fresh.initiative, Order()[0]);
    EXPECT_EQ(fresh.currentTurnStartedAt, std::nullopt);
    EXPECT_EQ(env.Reports(), Strings{"no possible initiative found for: " + std::string(orc) + "--1"});
}

TEST_F(GameTest, MembersAreAddedOnceAndRemovedById) {
    // The id is already a member, so the record is ignored as a whole and the different name does
    // not rename Ann.
    game.UpdateProperties(GameRecord("add_player", "p-ann,Annabel"), nullptr);
    EXPECT_EQ(game.players.size(), 3u);
    EXPECT_EQ(game.GetPlayer("p-ann")->name, "Ann");

    // Removing an unknown id does nothing and is not reported; the only report expected at the end
    // comes from the bad list further down.
    game.UpdateProperties(GameRecord("remove_player", "p-nobody"), nullptr);
    EXPECT_EQ(game.players.size(), 3u);

    game.UpdateProperties(GameRecord("add_player", "p-cy,Cy"), nullptr);
    game.UpdateProperties(GameRecord("remove_player", "p-bob"), nullptr);
    Strings names;
    for (const Player& player : game.players) {
        names.push_back(player.name);
    }
    EXPECT_EQ(names, (Strings{"Gwen", "Ann", "Cy"}));

    // The second part, "2", has no name. One bad part refuses the whole value, so the three
    // members stay and Al is not added.
    game.UpdateProperties(GameRecord("players", "1,Al;2"), nullptr);
    EXPECT_EQ(game.players.size(), 3u);
    game.UpdateProperties(GameRecord("players", "none"), nullptr);
    EXPECT_TRUE(game.players.empty());
    EXPECT_EQ(game.Gm(), nullptr);
    EXPECT_EQ(env.Reports(), Strings{"invalid player value: 1,Al;2"});
}

TEST_F(GameTest, SlainMonstersAreAppendedUntilTheAwardClearsThem) {
    game.UpdateProperties(GameRecord("add_slain_monsters", "Goblin,50"), nullptr);
    game.UpdateProperties(GameRecord("add_slain_monsters", "Orc,100"), nullptr);
    EXPECT_EQ(game.slainMonsters, (std::vector<SlainMonster>{{"Goblin", 50}, {"Orc", 100}}));
    // This key replaces the whole list, where add_slain_monsters only appends to it; "none" stands
    // for an empty list.
    game.UpdateProperties(GameRecord("slain_monsters", "none"), nullptr);
    EXPECT_TRUE(game.slainMonsters.empty());
}

TEST_F(GameTest, ValuesThatDoNotReadChangeNothing) {
    game.skipAfterMinutes = 10;
    game.initiatives = Order();
    game.newInitiatives = Order();
    // Two unreadable values in one record: each is reported by itself and leaves its own field
    // alone, hence two reports.
    ChangeData record = GameRecord("skip_after", "soon");
    record.Set("initiatives", "1,2");
    game.UpdateProperties(record, nullptr);
    EXPECT_EQ(game.skipAfterMinutes, 10);
    EXPECT_EQ(game.initiatives, Order());
    EXPECT_EQ(game.newInitiatives, Order());
    EXPECT_EQ(env.Reports().size(), 2u);

    // "none" is a readable value, unlike "1,2", and empties both lists.
    game.UpdateProperties(GameRecord("initiatives", "none"), nullptr);
    EXPECT_TRUE(game.initiatives.empty());
    EXPECT_TRUE(game.newInitiatives.empty());
    // A negative number does read, so it is stored as it is.
    game.UpdateProperties(GameRecord("skip_after", "-3"), nullptr);
    EXPECT_EQ(game.skipAfterMinutes, -3);
}

TEST_F(GameTest, ANewGmRunsTheGmChangeCallbacks) {
    int changes = 0;
    open.play.onGMChangeCallbacks.Add([&] { ++changes; });
    // A record that leaves dm_player_id alone must not run the callbacks.
    game.UpdateProperties(GameRecord("skip_after", "5"), nullptr);
    EXPECT_EQ(changes, 0);

    game.UpdateProperties(GameRecord("dm_player_id", "p-ann"), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(game.dm_player_id, "p-ann");
    EXPECT_EQ(game.Gm()->name, "Ann");
    EXPECT_FALSE(open.play.IsGmMode());
}

TEST_F(GameTest, MemberQuestions) {
    open.SignInAs(open.ann);
    Strings others;
    for (const Player& player : game.OtherPlayers()) {
        others.push_back(player.id);
    }
    // The signed-in player, Ann, is left out; the others keep the order of the member list.
    EXPECT_EQ(others, (Strings{"gm-1", "p-bob"}));
    EXPECT_EQ(game.GetPlayer("p-none"), nullptr);
    EXPECT_EQ(game.ToString(), "Crypt");

    // An unset turn and one that was ended both count as being out of initiative.
    for (const std::string current : {"", "none"}) {
        game.current_initiative = current;
        EXPECT_FALSE(game.InInitiative()) << current;
    }
    // One millisecond short of three minutes, 179,999 ms, counts as 2, since only full minutes are
    // counted.
    game.currentTurnStartedAt = Now() - milliseconds(3 * 60'000 - 1);
    EXPECT_EQ(game.TurnDurationMinutes(), 2);
    game.currentTurnStartedAt.reset();
    // A turn without a start counts as lasting longer than any sensible limit, not as 0 minutes.
    EXPECT_GT(game.TurnDurationMinutes(), 1'000'000'000);
}

// The rogue's turn, owned by Ann: 3 minutes in, Ann last seen 20 minutes ago; others may skip
// after 5 minutes of the turn when its owner has been away 10. Bob is signed in.
class CanSkipTest : public GameTest {
protected:
    // Sets every field that a case below may change, because all cases share one fixture and would
    // otherwise inherit from each other. A new case that touches another field needs that field
    // restored here too.
    void StartRoguesTurn() {
        game.players = {open.gm, open.ann, open.bob};
        game.dm_player_id = open.gm.id;
        game.initiatives = Order();
        game.current_initiative = rogue;
        game.currentTurnStartedAt = Now() - minutes(3);
        game.skipAfterMinutes = 5;
        // Has to come after players is filled again, since that assignment replaces the member
        // records and their last-seen times.
        game.GetPlayer("p-ann")->SetLastSeenAt(Now() - minutes(20));
        rogueCreature.actionUsed = false;
        rogueCreature.player = open.ann;
        orcCreature.actionUsed = false;
        // Rebuilt in full because one case removes the rogue from the map.
        open.models.entitiesById = {{std::string(orc), &orcCreature}, {std::string(rogue), &rogueCreature}};
        open.play.actionTakenSkipTurnLimit = 10;
        open.play.SetActiveEntity(nullptr);
        open.SignInAs(open.bob);
    }
};

TEST_F(CanSkipTest, FollowsTheRolesTheTurnAndTheAwayTime) {
    // Each case changes the starting position only as far as its function says. Left alone, the
    // turn is 3 of 5 minutes old and the action is free, so Bob may not skip. A used action lifts
    // the wait for the turn's length, but the owner must still have been away for 10 minutes.
    const struct {
        std::string what;
        std::function<void()> change;
        bool canSkip;
    } cases[] = {
        {"turn too short, action free", [] {}, false},
        {"action used", [&] { rogueCreature.actionUsed = true; }, true},
        {"turn long enough", [&] { game.currentTurnStartedAt = Now() - minutes(5); }, true},
        {"owner seen lately",
         [&] {
             rogueCreature.actionUsed = true;
             // 9 minutes away is under the limit of 10, which blocks the skip even though the
             // action is used. The next case shows that exactly 10 is enough.
             game.GetPlayer("p-ann")->SetLastSeenAt(Now() - minutes(9));
         },
         false},
        {"owner away exactly the limit",
         [&] {
             rogueCreature.actionUsed = true;
             game.GetPlayer("p-ann")->SetLastSeenAt(Now() - minutes(10));
         },
         true},
        {"the member's record counts, not the entity's copy",
         [&] {
             rogueCreature.actionUsed = true;
             // Changes only the record in the game's member list. The copy of Ann held by the
             // creature is left alone, so a check that read the copy would miss this.
             game.GetPlayer("p-ann")->SetLastSeenAt(Now());
         },
         false},
        {"GM mode on another's turn", [&] { open.SignInAs(open.gm); }, true},
        {"the GM viewing as the owner",
         [&] {
             open.SignInAs(open.gm);
             // While viewing as Ann, the GM counts as her, and it is her own turn.
             open.play.viewPlayer = open.ann;
         },
         false},
        {"own turn", [&] { open.SignInAs(open.ann); }, false},
        {"acting for the creature", [&] { open.play.SetActiveEntity(&rogueCreature); }, false},
        {"only the GM may skip",
         [&] {
             rogueCreature.actionUsed = true;
             // A limit of 0 does not mean "at once": it turns skipping off for players, even with
             // the action used and the owner long away.
             game.skipAfterMinutes = 0;
         },
         false},
        {"out of initiative", [&] { game.current_initiative = "none"; }, false},
        {"the creature is not on the board", [&] { open.models.entitiesById.erase(std::string(rogue)); },
         false},
        {"a GM's creature, GM never seen",
         [&] {
             game.current_initiative = orc;
             // The orc has no player, so the GM's absence counts. A GM who was never seen counts
             // as away long enough.
             orcCreature.actionUsed = true;
         },
         true},
        {"a GM's creature in a game without its GM",
         [&] {
             game.current_initiative = orc;
             orcCreature.actionUsed = true;
             // No member has this id, so there is nobody whose absence could be measured, and the
             // skip is refused.
             game.dm_player_id = "gm-gone";
         },
         false},
    };
    for (const auto& c : cases) {
        StartRoguesTurn();
        c.change();
        EXPECT_EQ(game.CanSkip(), c.canSkip) << c.what;
    }
    // CanSkip answers quietly: even a missing creature or a missing GM leads to false without a
    // report.
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(GameTest, ServerJsonFillsTheMembersItCarries) {
    // Covers a null initiative, a player without a name and a member the reader does not know.
    // None of them is an error, and members that are absent keep their defaults.
    const auto read =
        Game::FromJson(R"({"id":"g-9","name":"Keep","dm_player_id":"gm-1","created_at":1798286400000,)"
                       R"("players":[{"id":"gm-1","name":"Gwen","lastSeenAtLong":77},{"id":"p-2"}],)"
                       R"("unread_count":4,"initiative":null,"future_member":{"x":1}})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, "Keep");
    EXPECT_EQ(read->created_at, 1798286400000);
    ASSERT_EQ(read->players.size(), 2u);
    EXPECT_EQ(read->players[0].lastSeenAtLong, 77);
    EXPECT_EQ(read->players[1].name, "");
    EXPECT_EQ(read->unread_count, 4);
    EXPECT_EQ(read->invite_code, "");
    EXPECT_EQ(read->skipAfterMinutes, 0);
    EXPECT_TRUE(read->slainMonsters.empty());
    EXPECT_EQ(read->initiative, std::nullopt);
    EXPECT_EQ(read->currentTurnStartedAt, std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(GameTest, JsonWritesEveryMemberInDeclaredOrder) {
    EXPECT_EQ(Game().ToJson(),
              R"({"id":"","name":"","invite_code":"","dm_player_id":"","current_initiative":"",)"
              R"("current_initiative_player_id":"","created_at":0,"players":[],"mapsNames":[],)"
              R"("initiatives":[],"newInitiatives":[],"initiative":null,"slainMonsters":[],)"
              R"("currentMapId":0,"unread_count":0,"skipAfterMinutes":0})");

    game.mapsNames = {"0", "1"};
    game.initiatives = Order();
    game.newInitiatives = {Order()[1]};
    game.initiative = Order()[2];
    game.slainMonsters = {{"Goblin", 50}};
    game.currentMapId = 1;
    // Set only to show that the JSON leaves it out: the game read back below has no start,
    // although its text is the same.
    game.currentTurnStartedAt = Now();
    const std::string json = game.ToJson();
    EXPECT_NE(
        json.find(R"("initiative":{"roll":5,"value":8,"entity_id":"100000002","thievesReflexes":true})"),
        std::string::npos);
    EXPECT_NE(json.find(R"("slainMonsters":[{"name":"Goblin","xp":50}])"), std::string::npos);
    const auto read = Game::FromJson(json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ToJson(), json);
    EXPECT_EQ(read->currentTurnStartedAt, std::nullopt);
}

TEST_F(GameTest, JsonThatIsNoGameGivesNoGameAndAReport) {
    // Each pair is a text and the report expected for it. 2147483648 and -2147483649 lie one step
    // outside the 32-bit range on either side, and true is not taken as 1. Errors inside a list or
    // a nested object name the outer member first, as in "players: id".
    testing::ExpectRefusals(
        env, Game::FromJson,
        {
            {R"({"id":"g)", "could not read game: "},
            {R"("g-1")", "could not read game: not an object"},
            {R"({"unread_count":2147483648})", "could not read game: unread_count is not a 32-bit integer"},
            {R"({"skipAfterMinutes":-2147483649})",
             "could not read game: skipAfterMinutes is not a 32-bit integer"},
            {R"({"players":[{"id":1}]})", "could not read game: players: id is not a text"},
            {R"({"initiatives":[{"roll":"1"}]})",
             "could not read game: initiatives: roll is not a 32-bit integer"},
            {R"({"initiative":5})", "could not read game: initiative: not an object"},
            {R"({"slainMonsters":[{"xp":true}]})",
             "could not read game: slainMonsters: xp is not a 32-bit integer"},
            {R"({"mapsNames":[0]})", "could not read game: mapsNames: not a text"},
        });
}

TEST_F(GameTest, TheGamesListReadsEveryGame) {
    GamesResponse list;
    list.games = {game, Game()};
    const auto read = GamesResponse::FromJson(list.ToJson());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->games.size(), 2u);
    EXPECT_EQ(read->games[0].ToJson(), game.ToJson());

    // One bad game refuses the whole list, so the readable game "a" is not returned either.
    EXPECT_EQ(GamesResponse::FromJson(R"({"games":[{"id":"a"},{"id":2}]})"), std::nullopt);
    EXPECT_EQ(env.Reports(), Strings{"could not read games: games: id is not a text"});
}

} // namespace
} // namespace talemoot
