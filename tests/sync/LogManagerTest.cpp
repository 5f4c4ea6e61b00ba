/*
 * Drives a LogManager through sending, queueing, checking, applying and clearing logs, and reads
 * the outcome from its members, the dialogs and flashes shown, and the reports and log lines that
 * the environment gathers. A sent log becomes the pending one and stays so until PostProcess sees
 * it come back or Clear drops it; a second send is refused while it is there, so the tests call
 * Clear between sends. Three settings are used: an open game with dialogs and a panel, a scene
 * whose keepers take the applied records, and a bare scene without keepers.
 */
#include "sync/LogManager.h"

#include "platform/Files.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "support/LogManagerTestAccess.h"
#include "support/LogScene.h"
#include "support/OpenGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/ChatType.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

ChangeData Record(std::string_view type) {
    ChangeData record;
    record.Set("type", type);
    return record;
}

ChangeData Record(std::string_view type,
                  std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    ChangeData record = Record(type);
    for (const auto& [key, value] : pairs) {
        record.Set(key, value);
    }
    return record;
}

// The defaults fit the open game g-1 and one of its players, so a test names just the field it
// wants to be different. One record is put in because ValidateLog refuses a log whose changes are
// empty.
Log LogOf(std::int32_t id, const std::string& gameId = "g-1", const std::string& author = "p-ann") {
    Log log;
    log.game_id = gameId;
    log.player_id = author;
    log.log_id = id;
    log.changes = {Record("modify")};
    return log;
}

class LogManagerTest : public ::testing::Test {
protected:
    bool Logged(std::string_view text) const { return env.Logged(text); }
    std::vector<std::string> Dialogs() const { return dialog.History(); }

    // Members are built in the order they stand here: env before its scene is used, folder before
    // files takes its path, and files before the LogManager that is created with it. Moving one up
    // would use an object that is not built yet.
    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    testing::TempFolder folder;
    platform::Files files{folder.Path()};
    LogManager& logs = env.scene.Create<LogManager>(files);
    DialogView& dialog = env.scene.Create<DialogView>();
    BottomPanel& bottom = env.scene.Create<BottomPanel>();
};

// The next id is one above the last queued log or, with an empty queue, one above the last
// processed one. With neither, the last id is -1 and the next is 0. Here logs 0 to 4 are
// processed, giving 5; queueing 5 and 6 then gives 7, while the last processed id stays 4.
TEST_F(LogManagerTest, IdsFollowTheQueueThenTheProcessedLogs) {
    EXPECT_EQ(logs.LastLogId(), -1);
    EXPECT_EQ(logs.NextLogId(), 0);
    for (std::int32_t id = 0; id <= 4; ++id) {
        logs.PostProcess(LogOf(id));
    }
    EXPECT_EQ(logs.NextLogId(), 5);
    logs.LogsRecieved({LogOf(5), LogOf(6)});
    EXPECT_EQ(logs.LastProcessedLogId(), 4);
    EXPECT_EQ(logs.NextLogId(), 7);
}

TEST_F(LogManagerTest, TheFirstLogOfAGameIsPendingWithIdZeroAndItsOwnCopyOfTheRecords) {
    std::vector<ChangeData> changes{Record("modify")};
    logs.SendChanges(changes);
    // Changes the caller's record after the send. The pending log must still say "modify" below,
    // or a caller that reuses its list would alter a log already on its way.
    changes[0].Set("type", "delete");

    ASSERT_TRUE(logs.pendingLog);
    EXPECT_EQ(logs.pendingLog->log_id, 0);
    EXPECT_EQ(logs.pendingLog->game_id, "g-1");
    EXPECT_EQ(logs.pendingLog->player_id, "gm-1");
    EXPECT_EQ(logs.pendingLog->created_at, 0);
    EXPECT_EQ(logs.pendingLog->changes.at(0).Get("type"), "modify");
    EXPECT_TRUE(bottom.transferring.IsActive());
    EXPECT_TRUE(Logged("pendingLog: " + logs.pendingLog->ToJson()));
}

TEST_F(LogManagerTest, RefusalsComeInOrderAndLeaveNothingPending) {
    // A log already pending: the empty list is still only reported, since that test comes first.
    // Only a log that is taken counts as sent: callers keep their input otherwise.
    EXPECT_TRUE(logs.SendChange(Record("modify")));
    EXPECT_FALSE(logs.SendChanges({}));
    EXPECT_FALSE(logs.SendChange(Record("modify")));
    // The empty list goes to the reports and the second send to a dialog. The report is therefore
    // still the last one after both refusals.
    EXPECT_EQ(env.Reports().back(), "No changes were passed in.");
    EXPECT_EQ(Dialogs().back(),
              "There is already a pending change. Please wait for it to transfer before sending another");
    // Frees the pending place, so that the refusals below come from the view and the connection
    // and not from a log still waiting.
    logs.Clear();

    open.play.viewPlayer = open.ann; // the GM viewing as a player
    // The list is empty, yet the dialog about the view is shown, so the view is tested before the
    // list.
    EXPECT_FALSE(logs.SendChanges({}));
    EXPECT_EQ(Dialogs().back(),
              "GM can't take actions from Player View.\nTo exit view player mode: go to menu -> "
              "Back to GM Mode.");
    open.play.currentGame.reset();
    // viewPlayer is still set, but the disconnect dialog wins. Taken together, the order is
    // connection, view, empty list, pending log.
    EXPECT_FALSE(logs.SendChange(Record("modify")));
    EXPECT_EQ(Dialogs().back(), "Disconnected from game.");
    EXPECT_FALSE(logs.pendingLog);
}

TEST_F(LogManagerTest, AResentLogThatComesBackClearsThePendingStateAndCompletesOnce) {
    int completed = 0;
    logs.SendChanges({Record("modify")}, [&] { ++completed; });
    logs.LogOutOfSequence();
    logs.LogOutOfSequence();
    // The first log of a game is sent with id 0, and each out-of-sequence answer raises the
    // pending id by one: 0, 1, 2.
    ASSERT_EQ(logs.pendingLog->log_id, 2);
    EXPECT_TRUE(Logged("out of sequence: resending pending log"));

    // A copy is needed, because PostProcess clears pendingLog while the echo is used again
    // afterwards. The time set on it does not stop the match, since equality of logs leaves
    // created_at out.
    Log echo = *logs.pendingLog;
    echo.created_at = 1798286400000;      // stamped by the server
    ASSERT_TRUE(logs.ValidateLog(&echo)); // ids 0 and 1 went to other logs; the processor holds gaps back
    logs.PostProcess(echo);
    // The same log a second time finds nothing pending, so the completion count must stay at 1.
    logs.PostProcess(echo);
    EXPECT_FALSE(logs.pendingLog);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Logged("pending log received successfully"));
    EXPECT_FALSE(logs.DoneLoading()); // the server has not said it is done
}

TEST_F(LogManagerTest, PostProcessingSetsTheAuthorsLastSeenTime) {
    Log log = LogOf(0, "g-1", "p-bob");
    log.created_at = 1798286400000;
    logs.PostProcess(log);
    EXPECT_EQ(open.game->GetPlayer("p-bob")->lastSeenAtLong, 1798286400000);
    // Another player of the same game keeps the time 0, so the time goes to the log's author
    // alone.
    EXPECT_EQ(open.game->GetPlayer("p-ann")->lastSeenAtLong, 0);
    logs.PostProcess(LogOf(1, "g-1", "stranger")); // applied normally, nobody's time changes
    EXPECT_EQ(logs.ProcessedLogs().size(), 2u);
}

TEST_F(LogManagerTest, ValidationRejectsInTheOrderOfItsTests) {
    logs.PostProcess(LogOf(0));
    EXPECT_FALSE(logs.ValidateLog(nullptr));
    EXPECT_EQ(env.Reports().back(), "LogManager.process: log was null");

    // Log 0 is both too early and equal to a processed log. The line about an earlier log shows
    // that the id is tested before the search for an equal one.
    Log earlier = LogOf(0);
    EXPECT_FALSE(logs.ValidateLog(&earlier));
    EXPECT_TRUE(Logged("earlier log recieved, ignoring: 0, expected: 1"));

    // From here on the logs carry id 1, the expected one, so that they pass the id test and fail
    // on the point each is made for.
    Log wrongGame = LogOf(1, "g-2");
    EXPECT_FALSE(logs.ValidateLog(&wrongGame));
    EXPECT_EQ(env.Reports().back(), "recieved a log for the wrong game: g-2");

    Log empty = LogOf(1);
    empty.changes.clear();
    EXPECT_FALSE(logs.ValidateLog(&empty));
    EXPECT_EQ(env.Reports().back(), "LogManager.process: log.changes was null");

    Log next = LogOf(1);
    EXPECT_TRUE(logs.ValidateLog(&next));
    // The very log accepted a moment ago is refused once the game is gone, so the answer depends
    // on the connection at the time of the call.
    open.play.currentGame.reset();
    EXPECT_FALSE(logs.ValidateLog(&next));
    EXPECT_TRUE(Logged("LogManager.process: disconnected, stopping processing"));
    // The three reports are for the null log, the wrong game and the empty changes. The earlier
    // log and the disconnect write a log line but no report.
    EXPECT_EQ(env.Reports().size(), 3u);
}

TEST_F(LogManagerTest, ALogAlreadyTakenIsIgnored) {
    // An equal log is found wherever it stands in the list, not only at its end.
    logs.PostProcess(LogOf(0));
    // A reference to the manager's own list, so the inserts below change what ValidateLog
    // searches. It allows an order of ids that does not rise.
    std::vector<Log>& processed = testing::LogManagerTestAccess::ProcessedLogs(logs);
    processed.insert(processed.begin(), LogOf(3));
    Log again = LogOf(3);
    // The list now reads 3, 0, 2. Ending on 2 makes 3 the expected id, so the log passes the test
    // for earlier ones and has to be found by equality at the front.
    processed.push_back(LogOf(2));
    EXPECT_FALSE(logs.ValidateLog(&again));
    EXPECT_TRUE(Logged("log already processed - ignoring"));
}

TEST_F(LogManagerTest, CallbackListsRunInTheirOwnOrders) {
    std::string ran;
    logs.logReceivedCallbacks.Add([&] { ran += "A"; });
    logs.logReceivedCallbacks.Add([&] { ran += "B"; });
    logs.initialLoadCompleteCallbacks.Add([&] { ran += "a"; });
    logs.initialLoadCompleteCallbacks.Add([&] { ran += "b"; });
    logs.playbackSpeedChangeCallback.Add([&] { ran += "s"; });
    logs.NotifyWatchers();
    logs.initialLoadCompleteCallbacks.Run();
    logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::notPlaying); // unchanged, still runs
    // The received callbacks run with the last added first, giving "BA"; the load callbacks run in
    // the order they were added, giving "ab"; the speed callback adds "s".
    EXPECT_EQ(ran, "BAabs");
}

TEST_F(LogManagerTest, ChatLinesCarryTheirSpeakerAndKind) {
    logs.Chat("Hello", "Mira", std::string("e-7"), true);
    const ChangeData spoken = logs.pendingLog->changes.at(0);
    EXPECT_EQ(spoken.Get("type"), "chat");
    EXPECT_EQ(spoken.Get("message"), "Hello");
    EXPECT_EQ(spoken.Get("subject"), "Mira");
    EXPECT_EQ(spoken.Get("emote"), "True");
    EXPECT_EQ(spoken.Get("entity_id"), "e-7");
    EXPECT_EQ(spoken.Get("chattype"), "inCharacter");
    // Without this the next Chat would be refused, as the first line is still pending.
    logs.Clear();

    EXPECT_TRUE(logs.Chat("Hi all", "", std::nullopt, false));
    const ChangeData said = logs.pendingLog->changes.at(0);
    // A false emote, an absent entity and an empty speaker leave their keys out of the record
    // altogether, rather than storing "False" or an empty text.
    EXPECT_FALSE(said.GetProp("emote"));
    EXPECT_FALSE(said.GetProp("entity_id"));
    EXPECT_FALSE(said.GetProp("subject"));
    EXPECT_EQ(said.Get("chattype"), "outOfCharacter");
    logs.Clear();

    EXPECT_FALSE(logs.Chat("", "Mira", std::nullopt, false));
    EXPECT_EQ(Dialogs().back(), "Chat message cannot be null or blank");
    EXPECT_FALSE(logs.pendingLog);
}

TEST_F(LogManagerTest, ClearForgetsTheGameAndNeverRunsThePendingCompletion) {
    int completed = 0;
    int speedCallbacks = 0;
    logs.playbackSpeedChangeCallback.Add([&] { ++speedCallbacks; });
    logs.SendChanges({Record("modify")}, [&] { ++completed; });
    logs.LogsRecieved({LogOf(4)});
    // Id 3 by p-ann is not the pending log, which has id 0 and the GM as its author, so it must
    // not run the completion. With log 4 queued, both lists now hold something for Clear to empty.
    logs.PostProcess(LogOf(3));
    logs.DoneRecieved();
    // Set through the field, because PlaybackSpeed with a value runs the speed callbacks and would
    // spoil the count of zero expected below.
    logs.playbackSpeed = LogManager::PlaybackSpeedValue::ff;
    logs.SetLastLogId(9);

    logs.Clear();
    EXPECT_FALSE(logs.pendingLog);
    EXPECT_TRUE(logs.logsToProcess.empty() && logs.ProcessedLogs().empty());
    EXPECT_FALSE(logs.loaded);
    EXPECT_EQ(logs.PlaybackSpeed(), LogManager::PlaybackSpeedValue::notPlaying);
    EXPECT_EQ(logs.loadedLastLogId, -1);
    EXPECT_EQ(speedCallbacks, 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(LogManagerTest, APendingLogTheServerNeverTookIsToldOnceAndHandedOnWhenCleared) {
    auto& flash = env.scene.Create<FlashView>();
    std::vector<Log> dropped;
    logs.pendingLogDroppedCallbacks.Add([&](const Log& log) { dropped.push_back(log); });
    ChangeData report = Record("chat", {{"message", "swings"}, {"emote", "True"}});
    // This chat type marks the record as the report of an action, so the player is told that the
    // action was not sent, although the record's type is "chat".
    report.Set("chattype", ChatType::characterAction);
    struct Case {
        const char* what;
        std::function<void()> send;
        // After the send, before the clearing: the server's answers.
        std::function<void()> answers;
        // No value means that the server has the log: Clear must then neither flash a message nor
        // hand the log to the dropped callbacks.
        std::optional<std::string_view> told;
    };
    const Case cases[]{
        {"a chat line", [&] { logs.Chat("Hold the door", "Gwen", std::nullopt, false); }, [] {},
         LogManager::messageNotSent},
        {"a line in character", [&] { logs.Chat("Run", "Mira", std::string("e-7"), true); }, [] {},
         LogManager::messageNotSent},
        {"an action", [&] { logs.SendChange(Record("modify")); }, [] {}, LogManager::actionNotSent},
        {"an action's chat report", [&] { logs.SendChange(report); }, [] {}, LogManager::actionNotSent},
        // Taken by the server: it comes back with the logs after a reconnect.
        {"a line the server took", [&] { logs.Chat("Hold the door", "Gwen", std::nullopt, false); },
         [&] { open.play.LogAccepted(); }, std::nullopt},
        {"a line refused for its id after it was taken",
         [&] { logs.Chat("Hold the door", "Gwen", std::nullopt, false); },
         [&] {
             logs.LogAccepted();
             // The refusal takes back the acceptance before it, so the log counts as not taken
             // again and is told as lost.
             logs.LogOutOfSequence();
         },
         LogManager::messageNotSent},
    };
    for (const Case& c : cases) {
        // Flash messages pile up over the cases, so each case compares with the count before it.
        const std::size_t flashes = flash.Messages().size();
        dropped.clear();
        c.send();
        c.answers();
        // Acceptance by the server does not end the pending state; the log has yet to come back.
        ASSERT_TRUE(logs.pendingLog) << c.what;
        const Log sent = *logs.pendingLog;
        logs.Clear();
        // The second call finds nothing pending. It must not tell the player or hand the log on
        // again.
        logs.Clear();
        EXPECT_FALSE(logs.pendingLog) << c.what;
        if (!c.told) {
            EXPECT_EQ(flash.Messages().size(), flashes) << c.what;
            EXPECT_TRUE(dropped.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(flash.Messages().size(), flashes + 1) << c.what << ": told once";
        EXPECT_EQ(flash.Messages().back(), *c.told) << c.what;
        ASSERT_EQ(dropped.size(), 1u) << c.what;
        EXPECT_EQ(dropped[0], sent) << c.what;
    }
    // A log that came back was not dropped, whatever the server said before.
    dropped.clear();
    logs.Chat("Hold the door", "Gwen", std::nullopt, false);
    logs.PostProcess(*logs.pendingLog);
    logs.Clear();
    EXPECT_TRUE(dropped.empty());
    // Five of the six cases flash one message each. The line the server took and the log that came
    // back add none.
    EXPECT_EQ(flash.Messages().size(), 5u);
}

// Records applied at once, with every keeper that a record reaches.
class LogManagerDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.logs.changeProcessedCallbacks.Add([this] { ++changeCallbacks; });
    }
    // Calls ProcessChangeSync directly with a log built around the record, so a test needs no
    // rising ids and no ValidateLog call first.
    void Apply(const ChangeData& record) { scene.logs.ProcessChangeSync(scene.MakeLog(0, {record}), record); }
    // Everything a record of a listed kind can change, on one line.
    std::string State() const {
        std::string state = "entities";
        for (const Entity* entity : scene.open.models.All()) {
            // An entity whose saved record has no hp shows as its id and "=" with nothing after
            // it.
            state += " " + entity->id + "=" + scene.open.models.Save(*entity).Get("hp").value_or("");
        }
        state += " | maps";
        for (const Map* map : scene.maps.Maps()) {
            state += " " + map->id + ":" + map->name;
        }
        state += " | current " + (scene.maps.currentMap ? scene.maps.currentMap->id : std::string("none"));
        state += " | skip " + std::to_string(scene.open.game->skipAfterMinutes);
        state += " | chat " + std::to_string(scene.chat.rowsData.size());
        // The ending appears only while something is animating, so an expected line without it
        // also asserts that applying the record started no animation.
        return state + (scene.animations.Animating() ? " | animating" : "");
    }

    testing::LogScene scene;
    int changeCallbacks = 0;
};

TEST_F(LogManagerDispatchTest, EachKindReachesItsOwnHandler) {
    struct Case {
        ChangeData record;
        std::string_view state;
    };
    // In this order, each on what the ones before it made.
    const Case cases[] = {
        {Record("place", {{"entity_id", "box"}, {"model", "chest"}, {"map_id", "0"}}),
         "entities box=1 | maps 0:Start Map | current 0 | skip 0 | chat 0"},
        {Record("modify", {{"entity_id", "box"}, {"hp", "3"}}),
         "entities box=3 | maps 0:Start Map | current 0 | skip 0 | chat 0"},
        {Record("delete", {{"entity_id", "box"}}),
         "entities | maps 0:Start Map | current 0 | skip 0 | chat 0"},
        {Record("add_map", {{"map_id", "1"}, {"name", "Crypt"}}),
         "entities | maps 0:Start Map 1:Crypt | current 0 | skip 0 | chat 0"},
        {Record("edit_map", {{"map_id", "1"}, {"name", "Vault"}}),
         "entities | maps 0:Start Map 1:Vault | current 0 | skip 0 | chat 0"},
        {Record("set_current_map", {{"map_id", "1"}}),
         "entities | maps 0:Start Map 1:Vault | current 1 | skip 0 | chat 0"},
        {Record("remove_map", {{"map_id", "0"}}), "entities | maps 1:Vault | current 1 | skip 0 | chat 0"},
        {Record("game", {{"skip_after", "15"}}), "entities | maps 1:Vault | current 1 | skip 15 | chat 0"},
        {testing::LogScene::Chat("Hello"), "entities | maps 1:Vault | current 1 | skip 15 | chat 1"},
        // Shown only while playing: applied at once they change nothing.
        {Record("move", {{"entity_id", "gob"}, {"path", "1,0;2,0"}}),
         "entities | maps 1:Vault | current 1 | skip 15 | chat 1"},
        {Record("animation", {{"entity_id", "gob"}}),
         "entities | maps 1:Vault | current 1 | skip 15 | chat 1"},
    };
    // The scene is kept from case to case, so the order of the table matters: "modify" needs the
    // box that "place" made, and map 0 is removed after map 1 has become the current one.
    for (const Case& c : cases) {
        const std::string kind = c.record.Get("type").value_or("");
        const int callbacksBefore = changeCallbacks;
        Apply(c.record);
        EXPECT_EQ(State(), c.state) << kind;
        // One call for each record, even for "move" and "animation", which leave the state as it
        // was.
        EXPECT_EQ(changeCallbacks, callbacksBefore + 1) << kind;
    }
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{});
}

TEST_F(LogManagerDispatchTest, AnyOtherKindIsReportedAndStillRunsTheChangeCallbacks) {
    ChangeData untyped;
    // The entity id is there so that a record without a type, if it were taken for a placement,
    // would leave a box for the last check to find.
    untyped.Set("entity_id", "box");
    std::vector<std::string> reports;
    // "Place" differs from a known kind by its capital alone, so kinds are compared with their
    // case. The untyped record is reported with nothing after the colon.
    for (const ChangeData& record : {Record("teleport"), Record("Place"), untyped}) {
        const std::string kind = record.Get("type").value_or("");
        const int callbacksBefore = changeCallbacks;
        Apply(record);
        reports.push_back("unhandled type change type: " + kind);
        EXPECT_EQ(changeCallbacks, callbacksBefore + 1) << kind;
    }
    EXPECT_EQ(scene.env.Reports(), reports);
    EXPECT_EQ(scene.env.crashReporter.Messages(), reports);
    EXPECT_FALSE(scene.open.models.GetEntity("box"));
}

TEST(LogManagerWithoutKeepersTest, EveryKindIsTakenQuietlyWhenItsKeeperIsMissing) {
    testing::TestEnvironment env;
    testing::TempFolder folder;
    platform::Files files{folder.Path()};
    LogManager& logs = env.scene.Create<LogManager>(files);
    int changeCallbacks = 0;
    logs.changeProcessedCallbacks.Add([&] { ++changeCallbacks; });
    const Log log = LogOf(0);
    for (const std::string_view kind : {"move", "animation", "add_map", "edit_map", "game", "remove_map",
                                        "delete", "set_current_map", "chat", "modify", "place"}) {
        logs.ProcessChangeSync(log, Record(kind));
    }
    // One call for each of the eleven kinds listed above, which are those the dispatch test
    // applies. A kind added to the list must raise this number.
    EXPECT_EQ(changeCallbacks, 11);
    EXPECT_EQ(env.Reports(), std::vector<std::string>{});
}

} // namespace
} // namespace talemoot
