/*
 * Checks how LogManager turns received logs into game state, frame by frame. Logs go in through
 * LogsRecieved, wait in a queue, are applied in id order and end up among the processed logs,
 * which are saved to a file. The playback speed decides whether a log's records are walked and
 * animated, applied at once, held back or hidden behind the loading view. Each test connects
 * first, then feeds logs and advances frames, since applying happens in frames and not on receipt.
 */
#include "screens/play/PlaybackControls.h"
#include "support/LogScene.h"
#include "sync/LogManager.h"
#include "util/Units.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
// Gives the ids from first to last, both included.
constexpr auto Ids = LogScene::Ids;
using Speed = LogManager::PlaybackSpeedValue;

// A move record only describes the walk; the tests that need the figure to stay at the end add a
// modify record with the position.
ChangeData Move(std::string_view entityId, std::vector<glm::ivec2> path) {
    ChangeData record;
    record.Set("type", "move");
    record.Set("entity_id", entityId);
    record.Set("path", path);
    return record;
}

class LogManagerPlaybackTest : public ::testing::Test {
protected:
    // Connected to a game whose logs file holds logs 0 to last (none for -1), the server done
    // with its batch unless told otherwise.
    void ConnectWith(std::int32_t last, bool serverDone = true) {
        // For -1 a file with an empty list is written, which is not the same as having no file.
        // The file has to be there before Connect.
        scene.WriteLogsFile(last >= 0 ? LogScene::PlacingLogs(0, last) : std::vector<Log>{});
        scene.Connect();
        if (serverDone) {
            logs.DoneRecieved();
        }
    }
    // A goblin "gob" on square 0,0 of the shown map, placed by log `id`, and the frames to apply it.
    void PlaceGoblin(std::int32_t id) {
        ChangeData place = LogScene::Place("gob", "goblin");
        place.Set("position", "0,0");
        // The id must be the next one due, or the log would wait in the queue and the goblin would
        // not appear.
        logs.LogsRecieved({LogScene::MakeLog(id, {place})});
        scene.Frames(1);
        ASSERT_TRUE(scene.open.models.GetEntity("gob"));
    }

    // Requires the goblin to be on the board, as the lookup is not checked for null.
    float GoblinX() const { return scene.open.models.GetEntity("gob")->Position().x; }
    // The scene x of the centre of a one-square figure in that column.
    static float SquareX(std::int32_t column) { return Units::FT2M(glm::ivec2{column, 0}, {1, 1}).x; }

    LogScene scene;
    LogManager& logs = scene.logs;
    int changeCallbacks = 0;
    int logCallbacks = 0;
};

TEST_F(LogManagerPlaybackTest, LogsAreTakenStrictlyInIdOrderOneGapLineEach) {
    ConnectWith(4);
    ASSERT_EQ(scene.ProcessedIds(), Ids(0, 4));
    const auto early = LogScene::PlacingLogs(5, 7);
    // They arrive as 5, 7, 6. The first frame takes 5, meets 7 while 6 is due and writes the gap
    // line; the second frame takes 6 and 7 together.
    logs.LogsRecieved({early[0], early[2], early[1]});

    scene.Frames(1);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 5));
    EXPECT_EQ(scene.QueuedIds(), (std::vector<std::int32_t>{6, 7}));
    scene.Frames(1);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 7));
    EXPECT_EQ(scene.Logged("Log out of sequence, not processing yet: 7, expected: 6"), 1u);

    // A log that never comes holds every later one, frame after frame, written once.
    const auto late = LogScene::PlacingLogs(8, 10);
    // Log 8 is held back and 10 comes before 9, so the one gap line names 10. Twenty frames must
    // not repeat it.
    logs.LogsRecieved({late[2], late[1]});
    scene.Frames(20);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 7));
    EXPECT_EQ(scene.QueuedIds(), (std::vector<std::int32_t>{9, 10}));
    EXPECT_EQ(scene.Logged("Log out of sequence, not processing yet: 10, expected: 8"), 1u);
    logs.LogsRecieved({late[0]});
    scene.Frames(2);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 10));
    EXPECT_EQ(scene.LogsFile(), LogsResponse{logs.ProcessedLogs()}.ToJson());
}

TEST_F(LogManagerPlaybackTest, RejectedLogsChangeNothingAndTheFilesAreSavedAllTheSame) {
    ConnectWith(4);
    std::string error;
    // With both files deleted, finding one again proves that it was written after this point.
    scene.files.Delete("saved_logs_g-1.json", error);
    scene.files.Delete("saved_state_g-1.json", error);

    // Logs 0 to 4 are processed, so 3 is a repeat. It is dropped, yet the logs file is written
    // again.
    logs.LogsRecieved({LogScene::PlacingLogs(3, 3)});
    scene.Frames(1);
    EXPECT_EQ(scene.Logged("earlier log recieved, ignoring: 3, expected: 5"), 1u);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 4));
    EXPECT_EQ(scene.LogsFile(), LogsResponse{logs.ProcessedLogs()}.ToJson());
    // The snapshot waits for its time, here the app going to the background.
    EXPECT_FALSE(scene.StateFile());
    scene.lifecycle.GoToBackground();
    EXPECT_TRUE(scene.StateFile());

    // The log carries id 5, the one that is due, so only its game id can be the reason for
    // refusing it.
    Log stranger = LogScene::PlacingLogs(5, 5)[0];
    stranger.game_id = "g-2";
    logs.LogsRecieved({stranger});
    scene.Frames(1);
    EXPECT_TRUE(scene.Reported("recieved a log for the wrong game: g-2"));
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 4));
    EXPECT_FALSE(scene.open.models.GetEntity("chest-5"));
}

TEST_F(LogManagerPlaybackTest, LogsTheSnapshotHoldsAreOnlyPostProcessedAllInOneFrame) {
    ConnectWith(-1);
    // This declares the state up to log 10 as already held. Logs 0 to 10 then count as processed
    // without placing their chests, and 11 is the first to be applied.
    logs.SetLastLogId(10);
    auto batch = LogScene::PlacingLogs(0, 12);
    // Log 10 is the last one the state already holds, so its author's last-seen time can only come
    // from post-processing.
    batch[10].player_id = "p-bob";
    logs.LogsRecieved(batch);

    scene.Frames(1);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 12));
    EXPECT_FALSE(scene.open.models.GetEntity("chest-10"));
    EXPECT_TRUE(scene.open.models.GetEntity("chest-11"));
    EXPECT_TRUE(scene.open.models.GetEntity("chest-12"));
    // Taken all the same: its author was seen then.
    EXPECT_EQ(scene.open.game->GetPlayer("p-bob")->lastSeenAtLong, batch[10].created_at);
}

TEST_F(LogManagerPlaybackTest, FastForwardShowsChatAtOnceWithoutAnimationsOrWalks) {
    ConnectWith(-1);
    PlaceGoblin(0);
    // Registered after the goblin's log was applied, so that log is not in the counts.
    logs.changeProcessedCallbacks.Add([this] { ++changeCallbacks; });
    logs.logReceivedCallbacks.Add([this] { ++logCallbacks; });
    ChangeData animation;
    animation.Set("type", "animation");
    animation.Set("entity_id", "gob");
    logs.PlaybackSpeed(Speed::ff);
    logs.LogsRecieved(
        {LogScene::MakeLog(1, {Move("gob", {{1, 0}, {2, 0}}), LogScene::Modify("gob", "hp", "5"),
                               LogScene::Chat("Run!", "gob"), animation})});

    // One frame is enough for all four records, the move and the animation included, because
    // neither is waited for.
    scene.Frames(1);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 1));
    EXPECT_EQ(changeCallbacks, 1);
    EXPECT_EQ(logCallbacks, 1);
    EXPECT_EQ(scene.open.models.Save(*scene.open.models.GetEntity("gob")).Get("hp"), "5");
    ASSERT_FALSE(scene.chat.rowsData.empty());
    EXPECT_EQ(scene.chat.rowsData.back().message, "Run!");
    EXPECT_EQ(scene.chat.rowsData.back().playerName, "Ann");
    EXPECT_FALSE(scene.animations.SpeechBubbleShown());
    // The log has no record setting a position, so the goblin staying on column 0 shows that the
    // move record alone does not place it.
    EXPECT_EQ(GoblinX(), SquareX(0)) << "no walk";
    EXPECT_FALSE(scene.animations.Animating());
}

TEST_F(LogManagerPlaybackTest, PlaySpeedWalksAnimatesAndWaitsForEachRecord) {
    ConnectWith(-1);
    PlaceGoblin(0);
    logs.changeProcessedCallbacks.Add([this] { ++changeCallbacks; });
    // A projectile over one square in three steps of 0.45 m.
    const ChangeData animation =
        AnimationManager::FireballChange({0, 0}, {1, 0}, 1, 27, std::nullopt, false, 0, false, 0, false);
    logs.LogsRecieved({LogScene::MakeLog(
        1, {Move("gob", {{1, 0}, {2, 0}}), animation, LogScene::Modify("gob", "position", "2,0")})});

    // Two squares at 3 m/s, 31 frames each at 60 frames a second, then an animation of three frames.
    std::vector<float> xs;
    std::vector<bool> animating;
    // The goblin's own log is the first processed, so a size of 2 means this one is done. The
    // limit of 100 frames ends the loop if playback stalls.
    for (int frame = 0; frame < 100 && logs.ProcessedLogs().size() < 2; ++frame) {
        scene.Frames(1);
        xs.push_back(GoblinX());
        animating.push_back(scene.animations.Animating());
    }
    const auto animationStart = std::ranges::find(animating, true) - animating.begin();
    // Two squares of 31 frames fill indexes 0 to 61, so the animation starts at 62. In the same
    // way xs[30] is the end of the first square and xs[61] the end of the second.
    ASSERT_EQ(animationStart, 62);
    EXPECT_EQ(std::ranges::count(animating, true), 3);
    EXPECT_FLOAT_EQ(xs[30], SquareX(1));
    EXPECT_FLOAT_EQ(xs[61], SquareX(2));
    EXPECT_TRUE(std::ranges::is_sorted(xs)) << "square by square, never back";
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 1));
    // Of the three records only the modify counts.
    EXPECT_EQ(changeCallbacks, 1) << "move and animation run no change-processed callbacks";
    EXPECT_FALSE(logs.waitForAnimations);
}

TEST_F(LogManagerPlaybackTest, OnlyAnInCharacterLineOfAnEntityOnTheBoardShowsABubble) {
    ConnectWith(-1);
    PlaceGoblin(0);
    struct Case {
        const char* what;
        ChangeData line;
        bool bubble;
    };
    // The third line names no entity, and the fourth names one that no log has placed.
    const std::vector<Case> cases{
        {"in character", LogScene::Chat("Hold!", "gob"), true},
        {"an emote", LogScene::Chat("grins.", "gob", true), false},
        {"out of character", LogScene::Chat("brb"), false},
        {"an entity gone", LogScene::Chat("Hold!", "ghost"), false},
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        // Ids go on from the goblin's log 0, so each line must be fully processed before the next
        // one is sent.
        logs.LogsRecieved({LogScene::MakeLog(id, {c.line})});
        scene.Frames(1);
        EXPECT_EQ(scene.animations.SpeechBubbleShown(), c.bubble) << c.what;
        // Every line reaches the chat, with or without a bubble. Placing the goblin adds no row,
        // so the row count equals the id.
        EXPECT_EQ(scene.chat.rowsData.size(), static_cast<std::size_t>(id)) << c.what;
        // The bubble holds its log for a second.
        scene.Frames(c.bubble ? 61 : 0);
        // A log without a bubble is done after its single frame, while one with a bubble needs the
        // 61 more, just over a second.
        EXPECT_EQ(logs.LastProcessedLogId(), id) << c.what;
        ++id;
    }
}

TEST_F(LogManagerPlaybackTest, PauseFinishesTheLogBeingAppliedAndTakesNoMore) {
    ConnectWith(-1);
    PlaceGoblin(0);
    // The controls hide themselves while there is nothing to play and appear once a log is being
    // applied.
    PlaybackControls& controls = scene.env.scene.Create<PlaybackControls>();
    scene.Frames(1);
    EXPECT_FALSE(controls.ActiveSelf());
    logs.LogsRecieved({LogScene::MakeLog(1, {Move("gob", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}),
                                             LogScene::Modify("gob", "position", "4,0")}),
                       LogScene::MakeLog(2, {LogScene::Modify("gob", "hp", "3")})});
    // One frame must leave the goblin between two squares, so that the pause below falls in the
    // middle of a walk.
    scene.Frames(1);
    ASSERT_GT(GoblinX(), SquareX(0)) << "walking";
    ASSERT_LT(GoblinX(), SquareX(1));
    EXPECT_TRUE(controls.ActiveSelf());

    // The click toggles: it pauses a running playback, and the same click further down resumes it.
    controls.PlayClick();
    EXPECT_EQ(logs.PlaybackSpeed(), Speed::paused);
    scene.Frames(1);
    EXPECT_EQ(GoblinX(), SquareX(4)) << "the walk ends at once and the record places the goblin";
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 1));
    // Log 2 is next in order and ready, so only the pause keeps it in the queue.
    scene.Frames(5);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 1));
    EXPECT_EQ(GoblinX(), SquareX(4));

    controls.PlayClick();
    scene.Frames(1);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 2));
}

TEST_F(LogManagerPlaybackTest, ARecordOfAnUnknownTypeIsReportedAndTheRestOfItsLogApplied) {
    ConnectWith(-1);
    ChangeData odd;
    odd.Set("type", "teleport");
    // The unknown record comes first, so the chest appears only if the rest of the log is still
    // applied.
    logs.LogsRecieved({LogScene::MakeLog(0, {odd, LogScene::Place("box", "chest")})});
    scene.Frames(1);
    EXPECT_TRUE(scene.Reported("unhandled type change type: teleport"));
    EXPECT_TRUE(scene.open.models.GetEntity("box"));
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 0));
}

TEST_F(LogManagerPlaybackTest, TheInitialLoadCompletesOnceWhenNothingWaitsOrIsPending) {
    // The server is not done yet, which leaves time to register the callbacks and to create a
    // pending log before the load can complete.
    ConnectWith(-1, false);
    int completed = 0;
    std::vector<Speed> speeds;
    logs.initialLoadCompleteCallbacks.Add([&] { ++completed; });
    logs.playbackSpeedChangeCallback.Add([&] { speeds.push_back(logs.PlaybackSpeed()); });
    // The change stays in pendingLog until a log with it comes in from the server, and the load
    // stays open that long.
    logs.SendChange(LogScene::Modify("gob", "hp", "2"));
    logs.DoneRecieved();
    scene.Frames(3);
    EXPECT_EQ(completed, 0) << "a pending log keeps the load open";
    EXPECT_TRUE(scene.bottom.transferring.IsActive());

    // Feeding the pending log back plays the server's part and clears it. The frames after that
    // are idle ones, in which completion must not fire again.
    logs.LogsRecieved({*logs.pendingLog});
    scene.Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene.Logged("Initial load complete!"), 1u);
    EXPECT_FALSE(scene.bottom.transferring.IsActive());
    EXPECT_EQ(logs.PlaybackSpeed(), Speed::notPlaying);
    // Play while the log was applied, then not playing, through the property, every idle frame.
    ASSERT_GE(speeds.size(), 3u);
    EXPECT_EQ(speeds.front(), Speed::play);
    EXPECT_EQ(speeds.back(), Speed::notPlaying);
}

TEST_F(LogManagerPlaybackTest, SkipAppliesEverythingBehindTheLoadingViewAndDefersTheMapLoad) {
    std::vector<Speed> speeds;
    // Registered before Connect, because connecting without a logs file is itself what sets the
    // speed to skip.
    logs.playbackSpeedChangeCallback.Add([&] { speeds.push_back(logs.PlaybackSpeed()); });
    scene.Connect(); // no logs file
    EXPECT_EQ(speeds, std::vector<Speed>{Speed::skip});
    // The log both adds map 1 and makes it current, so the current and the visible map can differ
    // while logs are skipped.
    ChangeData map;
    map.Set("type", "add_map");
    map.Set("map_id", "1");
    map.Set("name", "Crypt");
    ChangeData current;
    current.Set("type", "set_current_map");
    current.Set("map_id", "1");
    logs.LogsRecieved({LogScene::MakeLog(0, {map, current}), LogScene::PlacingLogs(1, 1)[0]});

    scene.Frames(3);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 1));
    EXPECT_TRUE(LoadingView::Showing());
    // The current map changes as soon as the record is applied, but showing it waits for the end
    // of the skip.
    EXPECT_EQ(scene.maps.currentMap->id, "1");
    EXPECT_EQ(scene.maps.visibleMap->id, "0") << "the map is shown once the skip is over";
    // Nothing is saved during the skip, although two logs are already processed.
    EXPECT_FALSE(scene.LogsFile());

    // With the queue empty, this is the last thing the load waits for. The next frames show the
    // new map, take the loading view away and write both files.
    logs.DoneRecieved();
    scene.Frames(2);
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(scene.maps.visibleMap->id, "1");
    EXPECT_EQ(logs.PlaybackSpeed(), Speed::notPlaying);
    EXPECT_TRUE(logs.initialLoadComplete);
    EXPECT_EQ(scene.LogsFile(), LogsResponse{logs.ProcessedLogs()}.ToJson());
    EXPECT_TRUE(scene.StateFile());
}

} // namespace
} // namespace talemoot
