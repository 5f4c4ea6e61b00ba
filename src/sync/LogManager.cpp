#include "sync/LogManager.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "sync/APIWrapper.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"

#include <algorithm>
#include <string>

namespace talemoot {
namespace {

const Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

void ShowTransferring() {
    if (BottomPanel::instance) {
        BottomPanel::instance->transferring.SetActive(true);
    }
}

} // namespace

LogManager::LogManager()
    : SceneObject("LogManager") {}

void LogManager::SendChanges(std::vector<ChangeData> changes, std::function<void()> completion) {
    const Game* game = OpenGame();
    if (!game) {
        DialogView::Prompt("Disconnected from game.");
        return;
    }
    if (PlayManager::instance->ViewingPlayer()) {
        DialogView::Prompt(
            "GM can't take actions from Player View.\nTo exit view player mode: go to menu -> Back "
            "to GM Mode.");
        return;
    }
    if (changes.empty()) {
        ErrorLogger::Log("No changes were passed in.");
        return;
    }
    if (pendingLog) {
        DialogView::Prompt(
            "There is already a pending change. Please wait for it to transfer before sending another");
        return;
    }
    Log log;
    if (APIWrapper::instance && APIWrapper::instance->currentPlayer) {
        log.player_id = APIWrapper::instance->currentPlayer->id;
    }
    log.game_id = game->id;
    log.log_id = LastLogId() + 1;
    // The log keeps its own copy: a caller changing its list later changes nothing here.
    log.changes = std::move(changes);
    pendingLog = std::move(log);
    ShowTransferring();
    pendingLogReceivedCallback = std::move(completion);
    Diagnostic("pendingLog: " + pendingLog->ToJson());
    Send(*pendingLog);
}

void LogManager::SendChange(ChangeData change) {
    std::vector<ChangeData> changes;
    changes.push_back(std::move(change));
    SendChanges(std::move(changes));
}

void LogManager::Chat(std::string_view message, std::string_view subject,
                      std::optional<std::string> entity_id, bool emote) {
    if (message.empty()) {
        DialogView::Prompt("Chat message cannot be null or blank");
        return;
    }
    ChangeData change;
    change.Set("type", "chat");
    change.Set("message", message);
    change.Set("subject", subject);
    if (emote) {
        change.Set("emote", true);
    }
    if (entity_id) {
        change.Set("entity_id", *entity_id);
    }
    change.Set("chattype", entity_id ? ChatType::inCharacter : ChatType::outOfCharacter);
    SendChange(std::move(change));
}

void LogManager::LogOutOfSequence() {
    if (!pendingLog) {
        return;
    }
    Diagnostic("out of sequence: resending pending log");
    ++pendingLog->log_id;
    Send(*pendingLog);
}

void LogManager::LogsRecieved(std::vector<Log> logs) {
    for (auto& log : logs) {
        logsToProcess.push_back(std::move(log));
    }
}

std::int32_t LogManager::LastLogId() const {
    return logsToProcess.empty() ? LastProcessedLogId() : logsToProcess.back().log_id;
}

std::int32_t LogManager::LastProcessedLogId() const {
    return processedLogs.empty() ? -1 : processedLogs.back().log_id;
}

void LogManager::PlaybackSpeed(PlaybackSpeedValue speed) {
    playbackSpeed = speed;
    playbackSpeedChangeCallback.Run();
}

bool LogManager::ValidateLog(const Log* log) const {
    if (!log) {
        ErrorLogger::Log("LogManager.process: log was null");
        return false;
    }
    const std::int32_t expected = LastProcessedLogId() + 1;
    if (log->log_id < expected) {
        Diagnostic("earlier log recieved, ignoring: " + std::to_string(log->log_id) +
                   ", expected: " + std::to_string(expected));
        return false;
    }
    if (!PlayManager::instance) {
        ErrorLogger::Log("LogManager.process: PlayManager was null");
        return false;
    }
    const Game* game = OpenGame();
    if (!game) {
        Diagnostic("LogManager.process: disconnected, stopping processing");
        return false;
    }
    if (log->game_id != game->id) {
        ErrorLogger::Log("recieved a log for the wrong game: " + log->game_id);
        return false;
    }
    if (std::find(processedLogs.begin(), processedLogs.end(), *log) != processedLogs.end()) {
        Diagnostic("log already processed - ignoring");
        return false;
    }
    // A log is records: one without any is refused like one whose list is missing.
    if (log->changes.empty()) {
        ErrorLogger::Log("LogManager.process: log.changes was null");
        return false;
    }
    return true;
}

void LogManager::PostProcess(const Log& log) {
    processedLogs.push_back(log);
    if (pendingLog && *pendingLog == log) {
        pendingLog.reset();
        Diagnostic("pending log received successfully");
        if (auto completion = std::exchange(pendingLogReceivedCallback, nullptr)) {
            completion();
        }
    }
    if (PlayManager::instance && PlayManager::instance->currentGame) {
        if (Player* author = PlayManager::instance->currentGame->GetPlayer(log.player_id)) {
            author->SetLastSeenAt(log.CreatedAt());
        }
    }
}

void LogManager::OnConnect() {
    StartLogRoutine(ConnectRoutine(this));
}

engine::Routine LogManager::ConnectRoutine(LogManager* self) {
    // The first load of the saved state comes before this point once the device keeps one.
    if (!PlayManager::instance) {
        co_return;
    }
    if (!PlayManager::instance->currentGame) {
        ErrorLogger::Log("currentGame missing during OnConnectCoroutine!");
        co_return;
    }
    self->NotifyWatchers();
    if (APIWrapper::instance) {
        APIWrapper::instance->GetLogs(self->LastProcessedLogId());
    }
    ShowTransferring();
}

engine::RoutineHandle LogManager::StartLogRoutine(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void LogManager::Clear() {
    logsToProcess.clear();
    processedLogs.clear();
    StopAllRoutines();
    waitForAnimations = false;
    loaded = false;
    initialLoadComplete = false;
    playbackSpeed = PlaybackSpeedValue::notPlaying;
    loadedLastLogId = -1;
    pendingLog.reset();
    pendingLogReceivedCallback = nullptr;
}

void LogManager::Send(const Log& log) {
    if (APIWrapper::instance) {
        APIWrapper::instance->SendLog(log);
    }
}

void LogManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
