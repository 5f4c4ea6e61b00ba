/*
 * Runs whole games through the log manager and the saved state manager and checks the two files
 * they leave: the processed logs and a snapshot of the game's state. On connecting, logs covered
 * by the snapshot are taken without being applied, later logs from the file are applied on top,
 * and the server is asked for what follows. The tests drive this by hand: logs go in through
 * LogsRecieved, DoneRecieved ends the server's batch, and Frames lets the processing run. Several
 * tests compare the records as JSON, because the way a game was opened must not show in its state.
 */
#include "sync/SavedStateManager.h"

#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "screens/play/ChatLogRow.h"
#include "support/LogScene.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/SavedState.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
constexpr auto Ids = LogScene::Ids;
using Speed = LogManager::PlaybackSpeedValue;

// The line logged when the server is asked for logs; after is the id of the last log already held,
// or -1 for none. The tests look this text up in the log, so it must match the request character
// for character.
std::string GetLogsLine(std::int32_t after) {
    return "sending get_logs request: {\"action\":\"get_logs\",\"last_log_id\":" + std::to_string(after) +
           "}";
}

ChangeData Record(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    ChangeData record;
    for (const auto& [key, value] : pairs) {
        record.Set(key, value);
    }
    return record;
}

// Logs 0 to 11 of a game with two maps, the current one changed, creatures and things placed,
// changed, put in a container and deleted, chat lines and the game's own record.
std::vector<Log> GameLogs() {
    const auto map = [](std::string_view id) {
        return Record({{"type", "add_map"},
                       {"map_id", id},
                       {"name", "Crypt"},
                       {"data", "H4sIAAAAAAACA2NgwAAAb8kI2hMAAAA="},
                       {"lighting", "dim,22,True"}});
    };
    const auto current = [](std::string_view id) {
        return Record({{"type", "set_current_map"}, {"map_id", id}});
    };
    // Log 1 places the box, log 2 puts the coin into it and log 6 deletes the coin. A snapshot
    // after log 3 therefore holds an entity that the later logs must remove.
    ChangeData coin = LogScene::Place("coin", "chest");
    coin.Set("parent_id", "box");
    ChangeData gob2 = LogScene::Place("gob-2", "goblin");
    gob2.Set("map_id", "2");
    // The ids run from 0 without gaps, as the logs file requires. Values set early change late, so
    // an old snapshot is not enough by itself: skip_after goes from 30 in log 0 to 10 in log 10,
    // and the hp of gob from 7 in log 2 to 1 in log 11.
    return {
        LogScene::MakeLog(0, {map("1"), current("1"), Record({{"type", "game"}, {"skip_after", "30"}})}),
        LogScene::MakeLog(1, {LogScene::Place("gob", "goblin"), LogScene::Place("box", "chest"),
                              LogScene::Chat("Hello \"friend\"\n\x01")}),
        LogScene::MakeLog(2, {coin, LogScene::Modify("gob", "hp", "7")}),
        LogScene::MakeLog(
            3, {LogScene::Modify("gob", "conditions", "prone"), LogScene::Chat("Grr.", "gob", true)}),
        LogScene::MakeLog(4, {map("2")}),
        LogScene::MakeLog(5, {LogScene::Modify("box", "locked", "True"),
                              LogScene::Chat("\xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xb2")}),
        LogScene::MakeLog(6, {Record({{"type", "delete"}, {"entity_id", "coin"}})}),
        LogScene::MakeLog(7, {current("2")}),
        LogScene::MakeLog(8, {gob2}),
        LogScene::MakeLog(9, {LogScene::Modify("gob-2", "hp", "3"), LogScene::Chat("Ow.")}),
        LogScene::MakeLog(10, {Record({{"type", "game"}, {"skip_after", "10"}})}),
        LogScene::MakeLog(11, {LogScene::Modify("gob", "hp", "1")}),
    };
}

// A first load of the logs from the server, without saved files: what any other way of opening
// the game must come to.
std::string FirstLoadRecords(const std::vector<Log>& logs) {
    LogScene fresh;
    fresh.Connect();
    fresh.logs.LogsRecieved(logs);
    fresh.logs.DoneRecieved();
    fresh.Frames(3);
    return fresh.Records().ToJson();
}

// The logs taken one at a time at play speed, the snapshot written once, where the app went to
// the background after the log `snapshotAt` (none for -1), and not after it, as when the app is
// ended before the next.
void Play(LogScene& scene, const std::vector<Log>& logs, std::int32_t snapshotAt) {
    scene.Connect();
    // Ending the server's batch before a log has come finishes the initial load, so the logs below
    // are played and not skipped.
    scene.logs.DoneRecieved();
    scene.Frames(2);
    for (const Log& log : logs) {
        scene.logs.LogsRecieved({log});
        // The log must be through before the app goes to the background, so that the snapshot ends
        // at exactly this log.
        scene.Frames(5);
        if (log.log_id == snapshotAt) {
            scene.lifecycle.GoToBackground();
        }
    }
}

// Gives a test a fresh scene with the game g-1 and no saved files. A test that starts from saved
// files writes them before Connect, which is when they are read.
class SavedStateManagerTest : public ::testing::Test {
protected:
    // Reads the snapshot through the manager, so one written by another app version counts as
    // absent. StateFile gives the text of the file instead.
    std::optional<SavedState> Snapshot() const { return scene.saved.LoadState(*scene.open.game); }
    // The chest logs 0 to last, each with a chat line too.
    static std::vector<Log> ChattyLogs(std::int32_t last) {
        auto made = LogScene::PlacingLogs(0, last);
        for (Log& log : made) {
            log.changes.push_back(LogScene::Chat("line " + std::to_string(log.log_id)));
        }
        return made;
    }

    // Declared before logs, which refers into it: members are initialised in the order of their
    // declaration.
    LogScene scene;
    LogManager& logs = scene.logs;
};

TEST_F(SavedStateManagerTest, WithoutALogsFileTheServersLogsAreAppliedAtSkipAndBothFilesWrittenAtTheEnd) {
    std::vector<Speed> speeds;
    logs.playbackSpeedChangeCallback.Add([&] { speeds.push_back(logs.PlaybackSpeed()); });
    scene.Connect();
    EXPECT_EQ(speeds, std::vector<Speed>{Speed::skip});
    EXPECT_EQ(scene.Logged(GetLogsLine(-1)), 1u);
    EXPECT_TRUE(scene.bottom.transferring.IsActive());

    logs.LogsRecieved(LogScene::PlacingLogs(0, 2));
    scene.Frames(2);
    EXPECT_TRUE(LoadingView::Showing());
    // Nothing is written while the server may still send more; both files come after DoneRecieved.
    EXPECT_FALSE(scene.LogsFile());
    logs.DoneRecieved();
    scene.Frames(2);
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(scene.LogsFile(), LogsResponse{LogScene::PlacingLogs(0, 2)}.ToJson());
    ASSERT_TRUE(Snapshot());
    EXPECT_EQ(Snapshot()->lastLogId, 2);
    EXPECT_EQ(Snapshot()->appVersion, LogScene::appVersion);
    EXPECT_EQ(Snapshot()->gameId, "");
}

TEST_F(SavedStateManagerTest, TheSnapshotsLogsAreOnlyTakenAndTheRestAppliedOnTopOfIt) {
    // The first opening leaves a snapshot that ends at log 10. The logs file is then replaced by
    // one that runs to 14, so on reopening 0 to 10 must be taken as they are and 11 to 14 applied.
    scene.WriteLogsFile(ChattyLogs(10));
    scene.Connect();
    // The snapshot is there although the server's batch has not been ended: a logs file without
    // gaps is enough to finish the load.
    ASSERT_EQ(Snapshot()->lastLogId, 10);
    ASSERT_EQ(scene.chat.rowsData.size(), 11u);

    scene.WriteLogsFile(ChattyLogs(14));
    scene.Reopen();
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 14));
    // Eleven rows for the snapshot's logs and four for 11 to 14; applying the older logs again as
    // well would add eleven more.
    EXPECT_EQ(scene.chat.rowsData.size(), 15u) << "no chat line twice";
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{}) << "nothing placed twice";
    for (const char* id : {"chest-0", "chest-10", "chest-11", "chest-14"}) {
        EXPECT_TRUE(scene.open.models.GetEntity(id)) << id;
    }
    EXPECT_EQ(Snapshot()->lastLogId, 14);
    EXPECT_EQ(scene.Logged(GetLogsLine(14)), 1u);
    EXPECT_EQ(logs.PlaybackSpeed(), Speed::notPlaying);
}

TEST_F(SavedStateManagerTest, ASnapshotWrittenByAnotherVersionIsIgnored) {
    // This snapshot claims the logs up to 14. Were it used, loadedLastLogId would be 14 instead of
    // -1, and the logs would be taken without placing a chest.
    SavedState other;
    other.appVersion = "1.4.1";
    other.lastLogId = 14;
    other.currentMapId = "0";
    std::string error;
    scene.files.Write("saved_state_g-1.json", other.ToJson(), error);
    scene.WriteLogsFile(ChattyLogs(14));
    scene.Connect();

    EXPECT_EQ(scene.Logged("Saved state version mismatch, ignoring: 1.4.1 != 1.4.2"), 1u);
    EXPECT_EQ(logs.loadedLastLogId, -1);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 14));
    EXPECT_TRUE(scene.open.models.GetEntity("chest-0"));
    EXPECT_EQ(scene.chat.rowsData.size(), 15u);
    EXPECT_EQ(Snapshot()->appVersion, LogScene::appVersion);
}

TEST_F(SavedStateManagerTest, ALogsFileWithAGapEndsTheLoadAtSkipAndWritesNoSnapshot) {
    auto saved = LogScene::PlacingLogs(0, 3);
    // Leaves 0, 1 and 3. Log 3 comes where 2 is expected, so processing stops after 1 and the
    // server is asked for what follows 1. The load stays at skip, with no snapshot of the
    // half-loaded game.
    saved.erase(saved.begin() + 2);
    scene.WriteLogsFile(saved);
    scene.Connect();

    EXPECT_TRUE(scene.Reported("unexpected log id: 3 expected: 2"));
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 1));
    EXPECT_EQ(logs.PlaybackSpeed(), Speed::skip);
    EXPECT_FALSE(scene.StateFile());
    EXPECT_EQ(scene.Logged(GetLogsLine(1)), 1u);
}

TEST_F(SavedStateManagerTest, TheLogsFileIsWrittenOnlyWhenTheProcessedLogsRunFromZeroWithoutGaps) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::string report; // empty: written
    };
    // The count is checked before the order. For 0, 2 the last id calls for 3 logs and there are
    // 2. For 1, 0, 2 and 0, 2, 2 the count of 3 fits, and it takes the comparison of ids with
    // their places to refuse them.
    const std::vector<Case> cases{
        {{0, 1, 2}, ""},
        {{0, 2}, "invalid number of processed logs to save: 2 expected: 3"},
        {{1, 0, 2}, "processed logs do not run from 0 without gaps, not saving"},
        {{0, 2, 2}, "processed logs do not run from 0 without gaps, not saving"},
    };
    for (const Case& c : cases) {
        // Clear drops the processed logs of the case before, and both files are deleted, so a file
        // found below was written by this case.
        logs.Clear();
        std::string error;
        scene.files.Delete("saved_logs_g-1.json", error);
        scene.files.Delete("saved_state_g-1.json", error);
        for (const std::int32_t id : c.ids) {
            // Puts the log straight among the processed ones, without the check for the expected
            // id, so that a broken order can be built here.
            logs.PostProcess(LogScene::PlacingLogs(id, id)[0]);
        }
        logs.Save();
        // The snapshot only ever follows the logs file.
        logs.SaveSnapshot();
        EXPECT_EQ(scene.LogsFile().has_value(), c.report.empty()) << c.report;
        EXPECT_EQ(scene.StateFile().has_value(), c.report.empty()) << c.report;
        if (!c.report.empty()) {
            EXPECT_EQ(scene.env.Reports().back(), c.report);
        }
    }
    logs.Clear();
    logs.Save();
    EXPECT_EQ(scene.Logged("not saving empty logs"), 1u);
}

TEST_F(SavedStateManagerTest, AGameIdThatCannotNameAFileIsReportedAndNothingReadOrWritten) {
    // Slash, space, dot, letters beyond ASCII and an empty id are refused, while the g-1 of the
    // other tests passes. The empty id comes last, which is why the final report ends after its
    // colon and space.
    for (const char* id : {"../g-1", "g/1", "g 1", "g.1", "\xc3\xa9t\xc3\xa9", ""}) {
        scene.open.game->id = id;
        logs.Clear();
        logs.PostProcess(LogScene::PlacingLogs(0, 0)[0]);
        const std::size_t before = scene.env.Reports().size();
        logs.Save();
        EXPECT_EQ(scene.env.Reports().size(), before + 1) << id;
        EXPECT_FALSE(logs.LoadLogs(*scene.open.game)) << id;
        EXPECT_FALSE(scene.saved.LoadState(*scene.open.game)) << id;
    }
    EXPECT_EQ(scene.env.Reports().back(), "game id not usable in a file name, nothing saved or loaded: ");
    EXPECT_EQ(scene.files.List("*"), std::vector<std::string>{});
    // Looks beside the folder too, since an id with ../ must not lead out of it.
    EXPECT_FALSE(std::filesystem::exists(scene.folder.Path().parent_path() / "g-1.json"));
    // A null game throws, where an unusable id is reported.
    EXPECT_THROW(LogManager::FileName(nullptr), std::invalid_argument);
}

TEST_F(SavedStateManagerTest, AnUnreadableFileIsReportedAndTreatedAsMissing) {
    std::string error;
    // One file is valid JSON with a word where the id must be a number, the other is no JSON at
    // all. Both count as missing, so the game loads from the server at skip.
    scene.files.Write("saved_logs_g-1.json", "{\"logs\":[{\"log_id\":\"zero\"}]}", error);
    scene.files.Write("saved_state_g-1.json", "{not json", error);
    scene.Connect();
    const auto reports = scene.env.Reports();
    ASSERT_EQ(reports.size(), 2u);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // report begins with the prefix.
    EXPECT_EQ(reports[0].rfind("Error loading file: ", 0), 0u) << reports[0];
    EXPECT_EQ(reports[1].rfind("Error loading file: ", 0), 0u) << reports[1];
    EXPECT_EQ(logs.PlaybackSpeed(), Speed::skip);
}

TEST_F(SavedStateManagerTest, CatchUpGivesTheFrameBackOnlyPastATenthOfASecond) {
    scene.WriteLogsFile(LogScene::PlacingLogs(0, 3));
    std::vector<std::uint64_t> frames;
    // The callback runs once for each of the four logs and moves the manual clock itself. Log 0
    // uses 0.1 s, which still lets log 1 run in the same frame; log 1 brings the total to 0.101 s,
    // so logs 2 and 3 wait for the next frame.
    logs.changeProcessedCallbacks.Add([&] {
        frames.push_back(scene.env.scene.GetScheduler().Frame());
        // Log 0 takes exactly the slice, log 1 a millisecond more.
        if (frames.size() == 1) {
            scene.env.clock.Advance(0.1);
        } else if (frames.size() == 2) {
            scene.env.clock.Advance(0.001);
        }
    });
    scene.Connect();
    scene.Frames(1);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1], frames[0]) << "exactly 0.1 s goes on";
    EXPECT_EQ(frames[2], frames[0] + 1) << "more than 0.1 s waits a frame";
    EXPECT_EQ(frames[3], frames[2]);
}

TEST_F(SavedStateManagerTest, AReplayRebuildsFromTheFileAndPlaysFromTheChosenLog) {
    auto saved = ChattyLogs(9);
    // Log 5 starts with an animation, which holds it while the replay plays it.
    const ChangeData animation =
        AnimationManager::FireballChange({0, 0}, {0.1f, 0}, 1, 5, std::nullopt, false, 0, false, 0, true);
    // Put first, so that the chest and the chat line of log 5 wait behind the animation.
    saved[5].changes.insert(saved[5].changes.begin(), animation);
    scene.WriteLogsFile(saved);
    scene.Connect();
    logs.DoneRecieved();
    scene.Frames(2);
    // The counters are attached after the first load, so they count just what the replay causes.
    int connectCallbacks = 0;
    int completed = 0;
    std::vector<Speed> speeds;
    scene.open.play.onConnectCallbacks.Add([&] { ++connectCallbacks; });
    logs.initialLoadCompleteCallbacks.Add([&] { ++completed; });
    logs.playbackSpeedChangeCallback.Add([&] { speeds.push_back(logs.PlaybackSpeed()); });

    // Each log has one chat line, so row 5 belongs to log 5.
    ChatLogRow::Replay(scene.chat.rowsData.at(5).logId);
    EXPECT_EQ(connectCallbacks, 1);
    EXPECT_EQ(scene.Logged("loaded all previous logs, now replaying from that point"), 1u);
    // 0 to 4 at once; 5 taken by the processor at play speed, the rest after it in the queue.
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 4));
    EXPECT_EQ(scene.QueuedIds(), Ids(6, 9));
    EXPECT_TRUE(scene.animations.Animating());
    EXPECT_FALSE(scene.open.models.GetEntity("chest-5"));
    EXPECT_EQ(scene.chat.rowsData.size(), 5u);

    std::string error;
    // With the old file gone, the snapshot found below must come from the replay.
    scene.files.Delete("saved_state_g-1.json", error);
    scene.Frames(5);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 9));
    EXPECT_TRUE(scene.open.models.GetEntity("chest-9"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Snapshot()->lastLogId, 9) << "written at the end of the replay";
    ASSERT_FALSE(speeds.empty());
    EXPECT_EQ(speeds.front(), Speed::play);

    // From beyond the saved logs: all of them at once, nothing queued.
    logs.Replay(20);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 9));
    EXPECT_TRUE(logs.logsToProcess.empty());

    // A row that belongs to no log has the default id -1, and its replay is refused with a dialog.
    ChatRowData fromNoLog;
    ChatLogRow::Replay(fromNoLog.logId);
    EXPECT_EQ(scene.dialog.Message(), "LogID was -1, cannot replay.");
}

// A game whose creatures carry poisoned effects whose save type is written in lower case (each
// reported) under one id, in turn, and add, update and remove one of a known class; with a world-map party of
// a player's character, and a chat line in every log.
std::vector<Log> EffectsGameLogs() {
    const auto record = [](std::string_view entityId, std::string_view key, std::string value) {
        return LogScene::Modify(entityId, key, value);
    };
    ChangeData character = LogScene::Place("hero", "adventurer");
    character.Set("player_id", "p-1");
    std::vector<Log> logs = {
        LogScene::MakeLog(0, {Record({{"type", "add_map"},
                                      {"map_id", "1"},
                                      {"name", "Crypt"},
                                      {"data", "H4sIAAAAAAACA2NgwAAAb8kI2hMAAAA="},
                                      {"lighting", "dim,22,True"}}),
                              Record({{"type", "set_current_map"}, {"map_id", "1"}})}),
        LogScene::MakeLog(1, {LogScene::Place("gob-1", "goblin"), LogScene::Place("gob-2", "goblin"),
                              LogScene::Place("box", "chest"), character, LogScene::Place("party", "party"),
                              LogScene::Chat("The party sets out.")}),
    };
    const std::string poisoned = "id:4821;name:Poisoned;effectName:PoisionedEffect;totalDuration:10;"
                                 "save_dc:12;save_type:constitution;durationRemaining:";
    // Logs 2 to 19 are the rounds. Even ones act on gob-1 and odd ones on gob-2, hp falls from 28
    // to 11, and the remaining duration is the last digit of the log's id.
    for (std::int32_t id = 2; id < 20; ++id) {
        const std::string bearer = id % 2 == 0 ? "gob-1" : "gob-2";
        std::vector<ChangeData> changes = {record(bearer, "hp", std::to_string(30 - id)),
                                           record(bearer, "effects", poisoned + std::to_string(id % 10))};
        if (id % 5 == 0) {
            // A double semicolon parts the two effects, since a single one parts the pairs inside
            // an effect. Both carry the same id.
            changes.push_back(record("hero", "effects", poisoned + "4;;" + poisoned + "5"));
        }
        // The Bless effect runs in threes: log 3 adds id 73, log 4 updates it and log 5 removes
        // it. The condition id > 3 keeps log 2 from removing an effect that has not been added.
        // The last one, 718, is added by log 18, updated by 19 and stays.
        if (id % 3 == 0) {
            changes.push_back(
                record("gob-2", "add_effect",
                       "id:7" + std::to_string(id) +
                           ";name:Bless;effectName:Blessed;totalDuration:10;durationRemaining:10"));
        } else if (id % 3 == 1 && id > 3) {
            changes.push_back(
                record("gob-2", "update_effect", "durationRemaining:9;id:7" + std::to_string(id - 1)));
        } else if (id > 3) {
            changes.push_back(record("gob-2", "remove_effect", "7" + std::to_string(id - 2)));
        }
        changes.push_back(LogScene::Chat("Round " + std::to_string(id) + ".", bearer, true));
        logs.push_back(LogScene::MakeLog(id, std::move(changes)));
    }
    return logs;
}

// The saved files and reports of the game's first load from the server with the effect registry,
// light and sight and the world-map party in the scene, as the app has them, are these bytes.
TEST_F(SavedStateManagerTest, AFirstLoadWithEffectsLightAndAPartyWritesTheReferenceFilesAndReports) {
    scene.env.scene.Create<LightingManager>();
    scene.UseCatalogue();
    scene.Connect();
    logs.LogsRecieved(EffectsGameLogs());
    logs.DoneRecieved();
    scene.Frames(3);
    // Stops here if the load has not ended, for the files would then differ for that reason alone.
    ASSERT_TRUE(logs.initialLoadComplete);

    const platform::Files fixtures(TALEMOOT_SYNC_FIXTURES);
    std::string reports;
    for (const std::string& report : scene.env.Reports()) {
        reports += report + "\n";
    }
    // A missing file compares unequal to the fixture's text. The comparison is byte for byte, so a
    // change to the logs of EffectsGameLogs, even to the order of keys in a record, needs new
    // fixtures.
    EXPECT_EQ(scene.LogsFile(), fixtures.Read("effects_game_logs.json").text);
    EXPECT_EQ(scene.StateFile(), fixtures.Read("effects_game_state.json").text);
    EXPECT_EQ(reports, fixtures.Read("effects_game_reports.txt").text);
}

TEST_F(SavedStateManagerTest, AGameSavedClosedAndReopenedHoldsTheSameRecords) {
    scene.WriteLogsFile({});
    scene.Connect();
    logs.DoneRecieved();
    ChangeData map;
    map.Set("type", "add_map");
    map.Set("map_id", "1");
    map.Set("name", "Crypt");
    map.Set("data", "H4sIAAAAAAACA2NgwAAAb8kI2hMAAAA=");
    map.Set("lighting", "dim,22,True");
    ChangeData current;
    current.Set("type", "set_current_map");
    current.Set("map_id", "1");
    ChangeData game;
    game.Set("type", "game");
    game.Set("skip_after", int32_t{30});
    ChangeData contained = LogScene::Place("coin", "chest");
    contained.Set("parent_id", "box");
    ChangeData prone = LogScene::Modify("gob", "conditions", "prone");
    prone.Set("hp", "4");
    logs.LogsRecieved(
        {LogScene::MakeLog(0, {map, current, game}),
         LogScene::MakeLog(1, {LogScene::Place("gob", "goblin"), LogScene::Place("box", "chest"), contained,
                               LogScene::Chat("Hello \"friend\"\n\x01")}),
         LogScene::MakeLog(2, {prone, LogScene::Chat("Grr.", "gob", true)})});
    scene.Frames(3);
    ASSERT_EQ(scene.ProcessedIds(), Ids(0, 2));

    const auto records = [&] {
        return scene.Records();
    };
    // Taken while the game is open, to compare with the snapshot that closing writes and with the
    // records after reopening.
    const SavedState before = records();
    ASSERT_EQ(before.models.size(), 3u);
    // Written a piece at a time, the files are what serialising everything at once gives; the
    // snapshot when the game closes.
    EXPECT_EQ(scene.LogsFile(), LogsResponse{logs.ProcessedLogs()}.ToJson());
    scene.Close();
    EXPECT_EQ(scene.StateFile(), before.ToJson());

    // Wiped, so that the 30 expected below has to come back from the saved files.
    scene.open.game->skipAfterMinutes = 0;
    scene.open.play.currentGame = scene.open.game;
    scene.Connect();
    scene.Frames(2);
    EXPECT_EQ(records().ToJson(), before.ToJson());
    EXPECT_EQ(scene.open.game->skipAfterMinutes, 30);
    EXPECT_EQ(scene.maps.visibleMap->id, "1");
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 2));

    // The logs read back from the file are written again as they were.
    logs.LogsRecieved({LogScene::MakeLog(3, {LogScene::Modify("box", "locked", "True")})});
    scene.Frames(1);
    EXPECT_EQ(scene.LogsFile(), LogsResponse{logs.ProcessedLogs()}.ToJson());
    scene.lifecycle.GoToBackground();
    EXPECT_EQ(scene.StateFile(), records().ToJson());
}

TEST(SavedStateReopenTest, ReopeningFromASnapshotOfAnyPointEndsInTheStateOfAFirstLoadFromTheServer) {
    const std::vector<Log> all = GameLogs();
    const std::string expected = FirstLoadRecords(all);
    // -1 plays without a snapshot, 0 holds one map and no creatures, 3 still holds the coin, 6
    // comes just before the switch to map 2, 10 leaves one log to apply and 11 leaves none.
    for (const std::int32_t point : {-1, 0, 3, 6, 10, 11}) {
        LogScene played;
        Play(played, all, point);
        ASSERT_EQ(played.ProcessedIds(), Ids(0, 11));
        const auto snapshot = played.saved.LoadState(*played.open.game);
        ASSERT_EQ(snapshot.has_value(), point >= 0) << point;
        if (snapshot) {
            ASSERT_EQ(snapshot->lastLogId, point);
        }

        LogScene reopened;
        // The new scene gets just the files, so nothing the first one holds in memory can help the
        // load.
        reopened.TakeFilesOf(played);
        reopened.Connect();
        reopened.logs.DoneRecieved();
        reopened.Frames(3);
        EXPECT_EQ(reopened.ProcessedIds(), Ids(0, 11)) << point;
        EXPECT_EQ(reopened.Records().ToJson(), expected) << "snapshot at " << point;
        EXPECT_EQ(reopened.env.Reports(), std::vector<std::string>{}) << point;
        // The load ends with a snapshot of its own, which opens the same game again.
        EXPECT_EQ(reopened.saved.LoadState(*reopened.open.game)->lastLogId, 11) << point;
        // The starting point is now the snapshot after log 11, written by a load and not by play.
        // It must give the same records again.
        reopened.Reopen();
        reopened.logs.DoneRecieved();
        reopened.Frames(3);
        EXPECT_EQ(reopened.Records().ToJson(), expected) << "reopened again, " << point;
    }
}

TEST(SavedFilesOfEarlierVersionsTest, FilesSavedBeforeTheLogsFileGrewInPlaceStillLoad) {
    const std::string expected = FirstLoadRecords(GameLogs());
    // Written by the app before its logs file grew in place and its snapshot came now and then:
    // the game of GameLogs with its snapshot after log 7, the logs file after log 11.
    LogScene scene;
    const std::filesystem::path fixtures = TALEMOOT_SYNC_FIXTURES;
    for (const char* name : {"saved_logs_g-1.json", "saved_state_g-1.json"}) {
        std::filesystem::copy_file(fixtures / name, scene.folder.Path() / name);
    }
    // Logs 8 to 11 are in the logs file but not in the snapshot, so they are applied on top of it.
    ASSERT_EQ(scene.saved.LoadState(*scene.open.game)->lastLogId, 7);
    scene.Connect();
    scene.logs.DoneRecieved();
    scene.Frames(3);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 11));
    EXPECT_EQ(scene.Records().ToJson(), expected);
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{});

    // The next log is written after the old ones.
    const std::string old = scene.LogsFile().value();
    scene.logs.LogsRecieved({LogScene::PlacingLogs(12, 12)});
    scene.Frames(1);
    const std::string next = LogScene::PlacingLogs(12, 12)[0].ToJson();
    // The old text ends in ]}, two characters. The new log goes in before them after a comma, and
    // the rest of the file stays as it was.
    EXPECT_EQ(scene.LogsFile(), old.substr(0, old.size() - 2) + "," + next + "]}");
}

TEST_F(SavedStateManagerTest, TheSnapshotWaitsForItsMomentsAndNeverFollowsTheDeletionOfTheFiles) {
    const auto take = [&](std::int32_t id) {
        logs.LogsRecieved(LogScene::PlacingLogs(id, id));
        scene.Frames(1);
    };
    scene.Connect();
    logs.LogsRecieved(LogScene::PlacingLogs(0, 2));
    logs.DoneRecieved();
    scene.Frames(2);
    ASSERT_EQ(Snapshot()->lastLogId, 2) << "at the end of the skip";
    take(3);
    EXPECT_EQ(Snapshot()->lastLogId, 2) << "not after every log";
    // Moves the clock by a full interval, so the next log is the one after which a snapshot is
    // due.
    scene.env.clock.Advance(LogManager::snapshotIntervalS);
    take(4);
    EXPECT_EQ(Snapshot()->lastLogId, 4) << "while logs come, once the interval has passed";
    take(5);
    EXPECT_EQ(Snapshot()->lastLogId, 4);
    scene.lifecycle.GoToBackground();
    EXPECT_EQ(Snapshot()->lastLogId, 5);
    // A new log comes before each of these moments: without it the id would not show whether the
    // moment wrote a snapshot.
    take(6);
    scene.lifecycle.Quit();
    EXPECT_EQ(Snapshot()->lastLogId, 6);
    take(7);
    scene.Close();
    EXPECT_EQ(Snapshot()->lastLogId, 7) << "when the game closes";

    scene.open.play.currentGame = scene.open.game;
    scene.Connect();
    logs.DoneRecieved();
    scene.Frames(2);
    // Leaves a log that no snapshot holds yet, so there is something left to write when the files
    // are deleted.
    take(8);
    // Signing out deletes the files; nothing of the game is written after that.
    logs.DeleteStoredLogs();
    scene.saved.DeleteAll();
    // Going to the background, a log after the interval and closing have each written a snapshot
    // above. After the deletion none of them may, or files of the game would be back in the
    // folder.
    scene.lifecycle.GoToBackground();
    take(9);
    scene.env.clock.Advance(LogManager::snapshotIntervalS);
    take(10);
    scene.Close();
    EXPECT_EQ(scene.files.List("saved_*"), std::vector<std::string>{});
}

TEST_F(SavedStateManagerTest, SignOutDeletesEverySavedFileAndAJoinOnlyThatGamesLogs) {
    std::string error;
    for (const char* name : {"saved_logs_g-1.json", "saved_state_g-1.json", "saved_logs_g-2.json",
                             "saved_state_g-2.json", "saved_logs_g-3.json.tmp", "settings.json"}) {
        scene.files.Write(name, "{}", error);
    }
    Game joined;
    joined.id = "g-2";
    // Joining removes the logs of g-2 and leaves its snapshot in place.
    logs.DeleteStoredLogs(joined);
    EXPECT_EQ(scene.files.List("*"),
              (std::vector<std::string>{"saved_logs_g-1.json", "saved_logs_g-3.json.tmp",
                                        "saved_state_g-1.json", "saved_state_g-2.json", "settings.json"}));
    // Runs the delegates instead of calling the managers, so the deletion must have been
    // registered there. What starts with saved_ goes, the .tmp file too, and settings.json stays.
    scene.auth.signOutDelegates.Run();
    EXPECT_EQ(scene.files.List("*"), std::vector<std::string>{"settings.json"});
}

} // namespace
} // namespace talemoot
