#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChangeData.h"
#include "sync/Log.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace talemoot {

// Keeps the open game's log: sends this device's changes as numbered logs,
// queues what the server sends, validates and post-processes each log taken.
class LogManager : public engine::SceneObject, public engine::Singleton<LogManager> {
public:
    enum class PlaybackSpeedValue { notPlaying = 0, paused = 1, play = 2, ff = 3, skip = 4 };

    LogManager();

    // Sends the records as the next log; the completion runs when the log comes back.
    void SendChanges(std::vector<ChangeData> changes, std::function<void()> completion = {});
    void SendChange(ChangeData change);
    // A chat line: in character when spoken by an entity, else out of character.
    void Chat(std::string_view message, std::string_view subject, std::optional<std::string> entity_id,
              bool emote);

    // The server refused the pending log's id: resend it with the next one.
    void LogOutOfSequence();
    void LogsRecieved(std::vector<Log> logs);
    void DoneRecieved() { loaded = true; }
    bool DoneLoading() const { return loaded && logsToProcess.empty() && !pendingLog; }

    std::int32_t LastLogId() const;
    std::int32_t LastProcessedLogId() const;
    std::int32_t NextLogId() const { return LastLogId() + 1; }
    void SetLastLogId(std::int32_t id) { loadedLastLogId = id; }

    PlaybackSpeedValue PlaybackSpeed() const { return playbackSpeed; }
    // Stores the speed and runs the speed callbacks, also when it does not change.
    void PlaybackSpeed(PlaybackSpeedValue speed);

    // Whether the log may be applied; a rejected log is reported or logged and changes nothing.
    bool ValidateLog(const Log* log) const;
    // Records a taken log: the processed list, the pending log's completion, the author's last-seen time.
    void PostProcess(const Log& log);
    // The log-received and change-processed lists, newest registration first.
    void NotifyWatchers() const { logReceivedCallbacks.Run(); }
    void ChangeProcessedCallbacks() const { changeProcessedCallbacks.Run(); }

    // The channel opened: catch up with the server.
    void OnConnect();
    // Forgets everything of the open game; a pending log's completion never runs.
    void Clear();
    // Routines that belong to the open game's log; Clear stops them.
    engine::RoutineHandle StartLogRoutine(engine::Routine routine);

    std::optional<Log> pendingLog;
    std::function<void()> pendingLogReceivedCallback;
    CallbackList<> logReceivedCallbacks{CallbackOrder::lastRegisteredFirst};
    CallbackList<> changeProcessedCallbacks{CallbackOrder::lastRegisteredFirst};
    CallbackList<> initialLoadCompleteCallbacks{CallbackOrder::firstRegisteredFirst};
    CallbackList<> playbackSpeedChangeCallback{CallbackOrder::firstRegisteredFirst};
    std::deque<Log> logsToProcess;
    std::vector<Log> processedLogs;
    bool waitForAnimations = false;
    bool loaded = false;
    // Set directly only where callbacks must not run.
    PlaybackSpeedValue playbackSpeed = PlaybackSpeedValue::notPlaying;
    std::int32_t loadedLastLogId = -1;
    bool initialLoadComplete = false;

private:
    void Send(const Log& log);
    void Diagnostic(std::string_view line) const;
    static engine::Routine ConnectRoutine(LogManager* self);
};

} // namespace talemoot
