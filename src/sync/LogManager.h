#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChangeData.h"
#include "sync/Log.h"
#include "sync/LogsFileText.h"
#include "sync/SavedFileWriter.h"
#include "util/CallbackList.h"
#include "util/EnumNames.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {
class AppLifecycle;
class Files;
} // namespace talemoot::platform
namespace talemoot::testing {
struct LogManagerTestAccess;
}

namespace talemoot {

class Entity;
struct Game;
struct Movement;

// Keeps the open game's log: sends this device's changes as numbered logs, queues what the
// server sends, and applies the logs strictly in id order at the playback speed chosen. It
// saves the processed logs as "saved_logs_" + the game's id + ".json" in the data folder and
// opens a game from that file and the snapshot before it asks the server for the rest.
//
// The logs file grows by the new logs at each save. The snapshot names the last log it holds
// and a load applies the saved logs after it, so it is written only now and then: at the end of
// a first load, a skip and a replay, when the game closes, when the app goes to the background
// or quits, and otherwise at most every snapshotIntervalS while logs are taken; and only while
// the logs file holds every log it contains.
class LogManager : public engine::SceneObject, public engine::Singleton<LogManager> {
public:
    enum class PlaybackSpeedValue { notPlaying = 0, paused = 1, play = 2, ff = 3, skip = 4 };

    static constexpr std::string_view filePrefix = "saved_logs_";
    static constexpr double snapshotIntervalS = 30;

    // The app's lifecycle, when given, outlives this object.
    explicit LogManager(platform::Files& dataFolder, platform::AppLifecycle* lifecycle = nullptr);
    ~LogManager() override;
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

    // Sends the records as the next log; the completion runs when the log comes back. True when
    // the log was taken (it is pending now); a refusal has prompted or reported why.
    bool SendChanges(std::vector<ChangeData> changes, std::function<void()> completion = {});
    bool SendChange(ChangeData change);
    // Sends the entity's delete records, its contents' first, as one log; true when taken.
    bool Delete(const Entity& entity);
    // SendChanges for a player's action through the open game's log, which then shows its chat
    // line: the chat tab comes up only when the log was taken. False without a log.
    static bool SendShowingChat(std::vector<ChangeData> changes);
    // Appends the records of the entity's move to the movement's square: the "move" record that
    // replays the walk, what the effect areas walked into add, and a creature's "modify" record
    // of where it stops. forced: the GM or an effect moves it, whatever its turn and movement
    // left. A dash the creature has no action for is reported and adds nothing.
    static void MoveChanges(Entity& entity, const Movement& movement, bool forced,
                            std::vector<ChangeData>& changes);
    // Sends the move as one log, then shows the chat; nothing when the move adds no records.
    // True when the log was taken.
    bool Move(Entity& entity, const Movement& movement);
    // A chat line: in character when spoken by an entity, else out of character.
    // True when the log was taken.
    bool Chat(std::string_view message, std::string_view subject, std::optional<std::string> entity_id,
              bool emote);

    // The server refused the pending log's id: resend it with the next one.
    void LogOutOfSequence();
    // The server stored the pending log: it comes back after a lost connection too.
    void LogAccepted();
    // The log's one chat record when it is a user's chat line (as Chat writes it), else null.
    static const ChangeData* ChatLine(const Log& log);
    void LogsRecieved(std::vector<Log> logs);
    void DoneRecieved() { loaded = true; }
    bool DoneLoading() const { return loaded && logsToProcess.empty() && !pendingLog; }

    // Every log taken, in the order taken.
    const std::vector<Log>& ProcessedLogs() const { return processedLogs; }
    std::int32_t LastLogId() const;
    std::int32_t LastProcessedLogId() const;
    std::int32_t NextLogId() const { return LastLogId() + 1; }
    void SetLastLogId(std::int32_t id) { loadedLastLogId = id; }

    PlaybackSpeedValue PlaybackSpeed() const { return playbackSpeed; }
    // Whether the open game's logs are being skipped through: false without a log manager.
    static bool Skipping() {
        return instance != nullptr && instance->playbackSpeed == PlaybackSpeedValue::skip;
    }
    // Stores the speed and runs the speed callbacks, also when it does not change.
    void PlaybackSpeed(PlaybackSpeedValue speed);

    // Whether the log may be applied; a rejected log is reported or logged and changes nothing.
    bool ValidateLog(const Log* log) const;
    // Records a taken log: the processed list, the pending log's completion, the author's last-seen time.
    void PostProcess(const Log& log);
    // The log-received and change-processed lists, newest registration first.
    void NotifyWatchers() const { logReceivedCallbacks.Run(); }
    void ChangeProcessedCallbacks() const { changeProcessedCallbacks.Run(); }

    // Applies a log, or one record, at once, whatever the speed.
    void ProcessLogSync(const Log& log);
    void ProcessChangeSync(const Log& log, const ChangeData& record);

    // The channel opened: restores the saved game, then catches up with the server.
    void OnConnect();
    // Rebuilds the open game from its logs file and plays it back from the log on.
    void Replay(std::int32_t logId);
    // Writes the logs file when the processed logs run 0, 1, 2 … without gaps: the new logs at
    // its end when it holds the ones before them, else the whole file.
    void Save();
    // Writes the open game's snapshot, when the logs file holds every log the snapshot contains
    // and the saved files were not deleted at sign-out since the game was opened.
    void SaveSnapshot();
    // The open game is closing: its last snapshot. Closing at sign-out writes nothing.
    void GameClosing() { SaveSnapshot(); }
    // The game's logs file as saved, or none. A file whose end was torn, by a crash or a full
    // disk while logs were added to it, is cut back to its last whole log and reported once.
    std::optional<LogsResponse> LoadLogs(const Game& game);
    void DeleteStoredLogs(const Game& game);
    // Every game's logs file.
    void DeleteStoredLogs();
    // The logs file's name for the game; none for a game id that may not name a file.
    static std::optional<std::string> FileName(const Game* game);

    // Forgets everything of the open game; a pending log's completion never runs. A pending log
    // the server never took is flashed as not sent and handed to pendingLogDroppedCallbacks.
    void Clear();
    // Routines that belong to the open game's log; Clear stops them.
    engine::RoutineHandle StartLogRoutine(engine::Routine routine);

    static constexpr std::string_view messageNotSent = "Your message was not sent.";
    static constexpr std::string_view actionNotSent = "Your last action was not sent.";

    std::optional<Log> pendingLog;
    std::function<void()> pendingLogReceivedCallback;
    // The server said it stored the pending log as last sent.
    bool pendingLogAccepted = false;
    CallbackList<const Log&> pendingLogDroppedCallbacks{CallbackOrder::firstRegisteredFirst};
    // A dropped log that comes back from the server after all, stored before the connection went.
    CallbackList<const Log&> droppedLogStoredCallbacks{CallbackOrder::firstRegisteredFirst};
    CallbackList<> logReceivedCallbacks{CallbackOrder::lastRegisteredFirst};
    CallbackList<> changeProcessedCallbacks{CallbackOrder::lastRegisteredFirst};
    CallbackList<> initialLoadCompleteCallbacks{CallbackOrder::firstRegisteredFirst};
    CallbackList<> playbackSpeedChangeCallback{CallbackOrder::firstRegisteredFirst};
    std::deque<Log> logsToProcess;
    bool waitForAnimations = false;
    bool loaded = false;
    // Set directly only where callbacks must not run.
    PlaybackSpeedValue playbackSpeed = PlaybackSpeedValue::notPlaying;
    std::int32_t loadedLastLogId = -1;
    bool initialLoadComplete = false;

protected:
    void Start() override;

private:
    // Tests reach processedLogs directly, to make states that PostProcess never makes.
    friend struct testing::LogManagerTestAccess;

    void NoticeDroppedLogStored(const Log& log);
    // The last log dropped unsent, until it comes back stored or another is dropped.
    std::optional<Log> droppedUnsent;

    // A logs file as read: its logs, with their texts, and its length; whether new logs can be
    // written over its closing characters.
    struct SavedLogs {
        std::vector<Log> logs;
        std::uint64_t size = 0;
        bool appendable = false;
    };

    engine::Routine Connect();
    engine::Routine Load();
    engine::Routine Skip();
    engine::Routine DoReplay(std::int32_t logId);
    engine::Routine ProcessLogs();
    engine::Routine ProcessLog(std::shared_ptr<const Log> log);
    engine::Routine ProcessChange(std::shared_ptr<const Log> log, ChangeData record);
    engine::Routine ProcessChat(std::shared_ptr<const Log> log, ChangeData record);
    engine::Routine ProcessMove(ChangeData record);
    void ProcessChatSync(const Log& log, const ChangeData& record);
    void ProcessGame(const Log& log, const ChangeData& record);

    // The taking of logs that ProcessLogSync and PostProcess make.
    void ApplyAtOnce(Log log);
    void Record(Log log);
    // Whether an equal log may be among the processed ones.
    bool MayHaveTaken(const Log& log) const;
    // Puts a log that came before its predecessors back into the queue, in id order.
    void HoldBack(Log log);
    std::optional<SavedLogs> ReadLogsFile(const Game& game);
    // The logs of a file whose end is torn, cut back to the last whole one and written so.
    std::optional<SavedLogs> CutBack(std::string_view fileName, const std::string& text,
                                     const std::string& problem);
    // After logs read from the file were taken: whether they are all the processed ones.
    void TookFile(const SavedLogs& saved);
    // The periodic snapshot while logs are taken.
    void SnapshotWhenDue();
    double Now() const;
    // Whether a log of a logs file is of the game and the next one to take; else reported.
    bool FollowsInFile(const Log& log, const Game& game) const;
    bool RunsFromZero() const;

    void Send(std::string json);
    void Diagnostic(std::string_view line) const;

    platform::Files& files;
    platform::AppLifecycle* lifecycle;
    CallbackList<>::Token backgroundToken = 0;
    CallbackList<>::Token quitToken = 0;
    // Appended to only by Record, emptied only by Clear.
    std::vector<Log> processedLogs;
    LogsFileText logsFile;
    SavedFileWriter logsWriter;
    // When the snapshot was last written, or the game opened.
    double snapshotAt = 0;
    // A replay is rebuilding the game; its end writes the snapshot.
    bool replaying = false;
    // The saved files were deleted at sign-out; nothing is written until a game opens again.
    bool savedFilesDeleted = false;
    // What Record knows of processedLogs, so that validation searches it for an equal log
    // only where one can be: the number of logs it appended, and their highest id.
    std::size_t recordedLogs = 0;
    std::int32_t highestRecordedId = -1;
    // How many of the logs Record appended run 0, 1, 2 … from the first, so that a save need not
    // look at every processed log.
    std::size_t recordedFromZero = 0;
    // The id expected when a gap in the queue was last written to the log, so one gap is
    // written once, not once per frame.
    std::optional<std::int32_t> gapWritten;
};

template <> struct EnumNames<LogManager::PlaybackSpeedValue> {
    using V = LogManager::PlaybackSpeedValue;
    static constexpr std::array entries{
        EnumEntry<V>{V::notPlaying, "notPlaying"},
        EnumEntry<V>{V::paused, "paused"},
        EnumEntry<V>{V::play, "play"},
        EnumEntry<V>{V::ff, "ff"},
        EnumEntry<V>{V::skip, "skip"},
    };
};

} // namespace talemoot
