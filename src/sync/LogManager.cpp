/*
 * Applies the open game's logs in id order to the board, chat and game, and sends this device's
 * actions as logs. Received logs wait in logsToProcess; ProcessLogs plays them, Skip applies them
 * without animation, and Record puts each into processedLogs, where a returning pendingLog is
 * recognised. Connecting runs Load on the saved file, starts the processor and then asks the
 * server for what follows. Save has to come before SaveSnapshot, which does nothing unless the
 * logs file holds every processed log.
 */
#include "sync/LogManager.h"

#include "board/AnimationManager.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/WorldMapParty.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/AppLifecycle.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/ChatType.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/SavedFile.h"
#include "sync/SavedStateManager.h"
#include "sync/ScreenPort.h"
#include "util/NumberText.h"

#include <algorithm>
#include <string>

namespace talemoot {
namespace {

using Speed = LogManager::PlaybackSpeedValue;

Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

// For routines that must notice a change of game across frames. Holding the old game also keeps
// its address from being reused, so comparing the two pointers is reliable.
std::shared_ptr<Game> OpenGameShared() {
    return PlayManager::instance ? PlayManager::instance->currentGame : nullptr;
}

// The most frames the loading cover waits, after the logs were skipped, for the board to catch up.
constexpr int catchUpFrames = 10;

// Whether the board still has to show what the skipped logs did: the map set meanwhile, or sight
// over it.
bool BoardCatchingUp() {
    return (MapManager::instance && MapManager::instance->LoadPending()) ||
           (LightingManager::instance && LightingManager::instance->RefreshPending());
}

void ShowTransferring(bool shown) {
    ScreenPort::Get().ShowTransferring(shown);
}

std::string Text(std::int32_t number) {
    return NumberText::Format(number);
}

// Catch-up work gives the frame back once more than sliceS of wall-clock time has passed
// since its slice began.
class Slice {
public:
    static constexpr double sliceS = 0.1;

    explicit Slice(const engine::Clock& c)
        : clock(c)
        , began(c.RealtimeSeconds()) {}
    // Asked between logs, never within one, so a single long log can carry a slice past 0.1 s.
    bool Over() const { return clock.RealtimeSeconds() > began + sliceS; }
    void Begin() { began = clock.RealtimeSeconds(); }

private:
    // Held by reference, so the clock has to outlive a slice that a routine keeps over many
    // frames.
    const engine::Clock& clock;
    double began;
};

// A party's square travels in its "move" record alone: applied without its walk, the record
// still leaves the party on the path's last square.
void PartyArrives(const ChangeData& record) {
    const auto entityId = record.Get("entity_id");
    Entity* entity =
        entityId && ModelManager::instance ? ModelManager::instance->GetEntity(*entityId) : nullptr;
    // The cast of a null entity gives null, so an unknown id and an entity of another type are
    // both passed over. A party whose record has no path still arrives, with an empty list.
    if (auto* party = dynamic_cast<WorldMapParty*>(entity)) {
        party->Arrive(record.GetVector2IntList("path").value_or(std::vector<glm::ivec2>()));
    }
}

// Paused and notPlaying count as animated too, so a log paused midway still plays its remaining
// records.
bool Animated(Speed speed) {
    return speed != Speed::ff && speed != Speed::skip;
}

// The record's "type": which kind of change it is.
std::string_view KindOf(const ChangeData& record) {
    // The view points into the record and is good only while the record lives unchanged. A missing
    // type gives an empty view, which matches no handler.
    const ChangeData::Prop* type = record.GetProp("type");
    return type && type->value ? std::string_view(*type->value) : std::string_view();
}

// How a record of one kind is applied at once.
struct ChangeHandler {
    std::string_view kind;
    // A plain function pointer, which lets the table be constexpr. The lambdas in it therefore
    // capture nothing and are handed the manager.
    void (*apply)(LogManager& logs, const Log& log, const ChangeData& record);
};

// For a kind that is known but changes no state, so that it is not reported as unhandled.
void Unchanged(LogManager&, const Log&, const ChangeData&) {}

// Taking the member function as a template argument gives each map kind a function of the
// handler's signature, all sharing one null check.
template <void (MapManager::*process)(const ChangeData&)>
void ToMaps(LogManager&, const Log&, const ChangeData& record) {
    if (MapManager::instance) {
        (MapManager::instance->*process)(record);
    }
}

void DeleteEntity(LogManager&, const Log& log, const ChangeData& record) {
    if (ModelManager::instance) {
        ModelManager::instance->ProcessDelete(&log, record);
    }
}

void ModifyEntity(LogManager&, const Log& log, const ChangeData& record) {
    if (ModelManager::instance) {
        ModelManager::instance->ProcessModify(record, &log, ModelManager::ModifyScope::all);
    }
}

void PlaceEntity(LogManager&, const Log&, const ChangeData& record) {
    if (ModelManager::instance) {
        ModelManager::instance->ProcessPlace(record);
    }
}

} // namespace

LogManager::LogManager(platform::Files& dataFolder, platform::AppLifecycle* appLifecycle)
    : SceneObject("LogManager")
    , files(dataFolder)
    , lifecycle(appLifecycle) {
    if (lifecycle) {
        // The lambdas hold this, so the tokens are kept for the destructor to unhook them. Without
        // a lifecycle these two snapshots are simply not taken.
        backgroundToken = lifecycle->wentToBackground.Add([this] { SaveSnapshot(); });
        quitToken = lifecycle->quitting.Add([this] { SaveSnapshot(); });
    }
}

LogManager::~LogManager() {
    if (lifecycle) {
        lifecycle->wentToBackground.Remove(backgroundToken);
        lifecycle->quitting.Remove(quitToken);
    }
}

void LogManager::Start() {
    if (AuthManager::instance) {
        AuthManager::instance->signOutDelegates.Add([this] { DeleteStoredLogs(); });
    }
}
// Sends the changes as one log but does not apply them: they take effect when the log comes back
// through LogsRecieved, as another player's would. The checks come before any state is touched, so
// false means nothing became pending and completion was not kept. After true, completion runs when
// the returned log is recorded, or not at all if Clear drops the log first.
bool LogManager::SendChanges(std::vector<ChangeData> changes, std::function<void()> completion) {
    const Game* game = OpenGame();
    if (!game) {
        ScreenPort::Prompt("Disconnected from game.");
        return false;
    }
    // No null check is needed here: OpenGame finds a game only through an existing PlayManager.
    if (PlayManager::instance->ViewingPlayer()) {
        ScreenPort::Prompt(
            "GM can't take actions from Player View.\nTo exit view player mode: go to menu -> Back "
            "to GM Mode.");
        return false;
    }
    if (changes.empty()) {
        ErrorLogger::Log("No changes were passed in.");
        return false;
    }
    if (pendingLog) {
        ScreenPort::Prompt(
            "There is already a pending change. Please wait for it to transfer before sending another");
        return false;
    }
    Log log;
    if (APIWrapper::instance && APIWrapper::instance->currentPlayer) {
        log.player_id = APIWrapper::instance->currentPlayer->id;
    }
    log.game_id = game->id;
    // LastLogId counts the logs still queued: with 4 processed and 5 and 6 waiting, the new log is
    // 7. In a game without logs it is 0.
    log.log_id = LastLogId() + 1;
    // The log keeps its own copy: a caller changing its list later changes nothing here.
    log.changes = std::move(changes);
    // The pending state is set before Send, so that an answer finds the log however soon it comes.
    pendingLog = std::move(log);
    pendingLogAccepted = false;
    ShowTransferring(true);
    pendingLogReceivedCallback = std::move(completion);
    std::string json = pendingLog->ToJson();
    Diagnostic("pendingLog: " + json);
    Send(std::move(json));
    return true;
}

bool LogManager::SendChange(ChangeData change) {
    std::vector<ChangeData> changes;
    changes.push_back(std::move(change));
    return SendChanges(std::move(changes));
}

bool LogManager::Delete(const Entity& entity) {
    std::vector<ChangeData> changes;
    entity.DeleteChanges(changes);
    return SendChanges(std::move(changes));
}

// Works without a manager too, by returning false. The chat tab is selected only when the changes
// really went out, so a refused action leaves the user where they were.
bool LogManager::SendShowingChat(std::vector<ChangeData> changes) {
    if (instance == nullptr || !instance->SendChanges(std::move(changes))) {
        return false;
    }
    ScreenPort::Get().SelectChatTab();
    return true;
}

bool LogManager::Chat(std::string_view message, std::string_view subject,
                      std::optional<std::string> entity_id, bool emote) {
    if (message.empty()) {
        ScreenPort::Prompt("Chat message cannot be null or blank");
        return false;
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
    // Naming an entity makes the line in character, even when it is an emote.
    change.Set("chattype", entity_id ? ChatType::inCharacter : ChatType::outOfCharacter);
    return SendChange(std::move(change));
}

void LogManager::LogOutOfSequence() {
    if (!pendingLog) {
        return;
    }
    Diagnostic("out of sequence: resending pending log");
    // Each refusal moves the id up by one: a log sent as 7 goes out again as 8, then as 9. The
    // pending log itself is renumbered, not just the text sent, because Record compares ids when
    // the log comes back.
    ++pendingLog->log_id;
    pendingLogAccepted = false;
    Send(pendingLog->ToJson());
}

// Being accepted does not end the wait: the log stays pending until Record sees it return. The
// flag tells Clear whether the log is lost when the connection goes away.
void LogManager::LogAccepted() {
    if (pendingLog) {
        pendingLogAccepted = true;
    }
}

// The returned pointer leads into the log and is good only while that log lives. A log with more
// than one record is no chat line, even if one of them is chat.
const ChangeData* LogManager::ChatLine(const Log& log) {
    if (log.changes.size() != 1 || KindOf(log.changes.front()) != "chat") {
        return nullptr;
    }
    // The action reports are chat records too, of their own kinds.
    const ChangeData& record = log.changes.front();
    const ChatType kind = record.GetChatType("chattype");
    return kind == ChatType::inCharacter || kind == ChatType::outOfCharacter ? &record : nullptr;
}

void LogManager::LogsRecieved(std::vector<Log> logs) {
    for (auto& log : logs) {
        // Has to come before the move, which takes the log's contents away. The loop only queues;
        // applying is left to ProcessLogs and Skip.
        NoticeDroppedLogStored(log);
        logsToProcess.push_back(std::move(log));
    }
}

void LogManager::NoticeDroppedLogStored(const Log& log) {
    // The server may store a log and lose the connection before it says so: the log then comes
    // back with the others, and is no longer the user's to send again.
    if (droppedUnsent && log.log_id == droppedUnsent->log_id && log.game_id == droppedUnsent->game_id &&
        log.player_id == droppedUnsent->player_id && log.changes == droppedUnsent->changes) {
        // droppedUnsent is emptied before the callbacks run, so that a callback no longer finds a
        // log to send again. They are given a copy that does not depend on it.
        const Log stored = *std::exchange(droppedUnsent, std::nullopt);
        droppedLogStoredCallbacks.Run(stored);
    }
}

std::int32_t LogManager::LastLogId() const {
    return logsToProcess.empty() ? LastProcessedLogId() : logsToProcess.back().log_id;
}

std::int32_t LogManager::LastProcessedLogId() const {
    // -1 stands for no logs at all, so that the next expected id comes out as 0.
    return processedLogs.empty() ? -1 : processedLogs.back().log_id;
}

// Tells the listeners as well. Assigning playbackSpeed directly, as Load and Skip do on finishing,
// changes the speed without running the callbacks.
void LogManager::PlaybackSpeed(PlaybackSpeedValue speed) {
    playbackSpeed = speed;
    playbackSpeedChangeCallback.Run();
}

// Decides whether a log may be applied; a refused one is neither applied nor recorded. An id above
// the expected one passes here: ProcessLogs and Skip hold such logs back before they get this far,
// and file logs go through FollowsInFile first.
bool LogManager::ValidateLog(const Log* log) const {
    if (!log) {
        ErrorLogger::Log("LogManager.process: log was null");
        return false;
    }
    const std::int32_t expected = LastProcessedLogId() + 1;
    if (log->log_id < expected) {
        Diagnostic("earlier log recieved, ignoring: " + Text(log->log_id) + ", expected: " + Text(expected));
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
    // Lower ids were refused above, so this can match only when some processed log has a higher id
    // than the last one.
    if (MayHaveTaken(*log) && std::ranges::any_of(processedLogs, [&](const Log& taken) {
            return taken.log_id == log->log_id && taken == *log;
        })) {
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
    Record(log);
}

// A false answer proves the log is new: while all processed logs came through Record, an id above
// the highest recorded cannot be among them. With 0 to 41 recorded, log 42 skips the search.
bool LogManager::MayHaveTaken(const Log& log) const {
    // Searching every processed log for each new one would make a long catch-up quadratic.
    return recordedLogs != processedLogs.size() || log.log_id <= highestRecordedId;
}

// Files the log under processedLogs, completes the pending action if this is its log, and marks
// its author as seen. recordedFromZero grows only while the ids run 0, 1, 2 and so on: after 0, 1,
// 3 it stays at 2 while recordedLogs is 3, and RunsFromZero then says no.
void LogManager::Record(Log log) {
    if (recordedLogs == processedLogs.size()) {
        if (recordedFromZero == recordedLogs && log.log_id == static_cast<std::int64_t>(recordedLogs)) {
            ++recordedFromZero;
        }
        ++recordedLogs;
        highestRecordedId = std::max(highestRecordedId, log.log_id);
    } else {
        // Changed elsewhere: every log is searched from now on.
        recordedLogs = SIZE_MAX;
    }
    processedLogs.push_back(std::move(log));
    const Log& taken = processedLogs.back();
    // taken refers into processedLogs, which the completion may change, so what is needed after it
    // is copied out first.
    const std::string author = taken.player_id;
    const engine::UtcTime seenAt = taken.CreatedAt();
    if (pendingLog && *pendingLog == taken) {
        // Reset before the completion runs, so that it can send a further action: SendChanges
        // refuses while a log is pending.
        pendingLog.reset();
        pendingLogAccepted = false;
        Diagnostic("pending log received successfully");
        // Taken out of the member before the call, so that a completion stored by such a further
        // action is not wiped afterwards.
        if (auto completion = std::exchange(pendingLogReceivedCallback, nullptr)) {
            completion();
        }
    }
    if (Game* game = OpenGame()) {
        if (Player* player = game->GetPlayer(author)) {
            player->SetLastSeenAt(seenAt);
        }
    }
}

// The processor.

engine::Routine LogManager::ProcessLogs() {
    // The loop has no end of its own; Clear stops it with the other routines. A pass either uses
    // up a log or reaches a co_await, since one that did neither would never give the frame back.
    while (true) {
        if (playbackSpeed == Speed::skip) {
            co_await Skip();
            continue;
        }
        if (playbackSpeed == Speed::paused) {
            co_await engine::NextFrame{};
            continue;
        }
        if (logsToProcess.empty()) {
            if (DoneLoading()) {
                // The flag lets the callbacks run once until Clear resets it. A replay takes its
                // snapshot here, as DoReplay takes none itself.
                if (!initialLoadComplete) {
                    Diagnostic("Initial load complete!");
                    initialLoadComplete = true;
                    initialLoadCompleteCallbacks.Run();
                    if (std::exchange(replaying, false)) {
                        SaveSnapshot();
                    }
                }
                ShowTransferring(false);
                PlaybackSpeed(Speed::notPlaying);
            }
            co_await engine::NextFrame{};
            continue;
        }
        Log log = std::move(logsToProcess.front());
        logsToProcess.pop_front();
        // Recording alone keeps its changes from being applied a second time. With a snapshot that
        // reaches log 50, logs 0 to 50 are only recorded and 51 is the first one applied.
        if (log.log_id <= loadedLastLogId) {
            // The restored snapshot holds it already.
            Record(std::move(log));
            continue;
        }
        if (log.log_id > LastProcessedLogId() + 1) {
            // With 7 processed, log 9 goes back to the queue until 8 arrives. Waiting a frame
            // gives 8 the chance to come; without it the loop would pick up 9 again at once.
            HoldBack(std::move(log));
            co_await engine::NextFrame{};
            continue;
        }
        if (playbackSpeed == Speed::notPlaying) {
            PlaybackSpeed(Speed::play);
        }
        if (playbackSpeed != Speed::play && playbackSpeed != Speed::ff) {
            ErrorLogger::Log("unhandled playback speed: " + EnumName(playbackSpeed));
        }
        // Shared ownership, because the nested routines work on the log across frames, long after
        // the queue has let go of it.
        co_await ProcessLog(std::make_shared<const Log>(std::move(log)));
        // The game may have been closed while the log was playing, and then there is nothing to
        // save under.
        if (OpenGame()) {
            Save();
            SnapshotWhenDue();
        }
    }
}

engine::Routine LogManager::ProcessLog(std::shared_ptr<const Log> log) {
    if (!ValidateLog(log.get())) {
        co_return;
    }
    for (const ChangeData& record : log->changes) {
        co_await ProcessChange(log, record);
    }
    if (waitForAnimations) {
        // Set by an animation record of this log. Lowering it before the wait leaves the next log
        // to ask for a wait of its own.
        waitForAnimations = false;
        if (AnimationManager::instance) {
            co_await AnimationManager::instance->Wait();
        }
    }
    // Recorded only after all its records are applied: if Clear stops the routine midway, the log
    // does not count as processed.
    PostProcess(*log);
    NotifyWatchers();
}

// Plays one record, or applies it at once when the speed is ff or skip. The record is a copy held
// by the routine itself, so the view in kind stays valid however many frames the record takes.
engine::Routine LogManager::ProcessChange(std::shared_ptr<const Log> log, ChangeData record) {
    const std::string_view kind = KindOf(record);
    const bool animated = Animated(playbackSpeed);
    if (kind == "chat") {
        if (animated) {
            co_await ProcessChat(log, record);
        } else {
            ProcessChatSync(*log, record);
        }
    } else if (kind == "animation") {
        if (animated && AnimationManager::instance) {
            co_await AnimationManager::instance->Play(record);
            waitForAnimations = true;
        }
    } else if (kind == "move") {
        if (animated) {
            co_await ProcessMove(record);
        } else {
            PartyArrives(record);
        }
    } else {
        ProcessChangeSync(*log, record);
    }
}

engine::Routine LogManager::ProcessChat(std::shared_ptr<const Log> log, ChangeData record) {
    ProcessChatSync(*log, record);
    // A speech bubble needs a spoken, in-character line and a speaker who is still on the board.
    // Emotes, out-of-character talk and the action reports end here with their entry in the
    // history.
    if (record.GetBool("emote") == true || record.GetChatType("chattype") != ChatType::inCharacter) {
        co_return;
    }
    const auto entityId = record.Get("entity_id");
    if (!entityId || !ModelManager::instance || !ModelManager::instance->GetEntity(*entityId) ||
        !AnimationManager::instance) {
        co_return;
    }
    co_await AnimationManager::instance->PlaySpeechBubble(*entityId);
}

engine::Routine LogManager::ProcessMove(ChangeData record) {
    const auto entityId = record.Get("entity_id");
    if (!entityId || entityId->empty()) {
        ErrorLogger::Log("entity_id not found in move change");
        co_return;
    }
    Entity* entity = ModelManager::instance ? ModelManager::instance->GetEntity(*entityId) : nullptr;
    auto path = record.GetVector2IntList("path").value_or(std::vector<glm::ivec2>());
    if (auto* party = dynamic_cast<WorldMapParty*>(entity)) {
        co_await party->Move(std::move(path));
        co_return;
    }
    // Only the figure walks: the new square comes in a "modify" record of the same log.
    if (auto* creature = dynamic_cast<Character*>(entity)) {
        co_await creature->Move(std::move(path));
        co_return;
    }
    // The entity is null when the id is unknown, and the name is then left empty. The log goes on
    // with its next record either way.
    ErrorLogger::Log((entity ? entity->Name() : std::string()) +
                         " is not a character and cannot move. This may be related to using an outdated "
                         "version of the app.",
                     false);
}

void LogManager::ProcessLogSync(const Log& log) {
    ApplyAtOnce(log);
}

// Takes the log by value so that a caller done with it can move it in, and it reaches
// processedLogs without a copy. A log that ValidateLog refuses is dropped whole, before its first
// record is applied.
void LogManager::ApplyAtOnce(Log log) {
    if (!ValidateLog(&log)) {
        return;
    }
    for (const ChangeData& record : log.changes) {
        ProcessChangeSync(log, record);
    }
    Record(std::move(log));
}

void LogManager::ProcessChangeSync(const Log& log, const ChangeData& record) {
    // Each kind's handler; the map and entity keepers are called only while they exist. A kind
    // names one handler, so the table is in the order a game has most of them, searched first.
    static constexpr ChangeHandler handlers[] = {
        {"modify", ModifyEntity},
        {"chat",
         [](LogManager& logs, const Log& taken, const ChangeData& change) {
             logs.ProcessChatSync(taken, change);
         }},
        {"place", PlaceEntity},
        {"delete", DeleteEntity},
        // Shown only while playing; what they change travels in other records.
        {"move",
         [](LogManager&, const Log&, const ChangeData& change) {
             PartyArrives(change);
         }},
        {"animation", Unchanged},
        {"add_map", ToMaps<&MapManager::ProcessAddMap>},
        {"edit_map", ToMaps<&MapManager::ProcessEditMap>},
        {"game",
         [](LogManager& logs, const Log& taken, const ChangeData& change) {
             logs.ProcessGame(taken, change);
         }},
        {"remove_map", ToMaps<&MapManager::ProcessRemoveMap>},
        {"set_current_map", ToMaps<&MapManager::ProcessSetCurrentMap>},
    };
    const std::string_view kind = KindOf(record);
    if (const auto found = std::ranges::find(handlers, kind, &ChangeHandler::kind);
        found != std::end(handlers)) {
        found->apply(*this, log, record);
    } else {
        // An unknown kind does not stop the log: its other records are applied and the log is
        // recorded, so the ids stay without a gap.
        ErrorLogger::Log("unhandled type change type: " + std::string(kind));
    }
    ChangeProcessedCallbacks();
}

void LogManager::ProcessChatSync(const Log& log, const ChangeData& record) {
    if (ChatHistory::instance) {
        ChatHistory::instance->Log(log, record);
    }
}

void LogManager::ProcessGame(const Log& log, const ChangeData& record) {
    if (Game* game = OpenGame()) {
        game->UpdateProperties(record, &log);
    }
}

// Puts a log that came too early back into the queue in id order. gapWritten remembers the id
// being waited for, so a wait of many frames for log 8 writes one line rather than one a frame.
void LogManager::HoldBack(Log log) {
    const std::int32_t expected = LastProcessedLogId() + 1;
    if (gapWritten != expected) {
        Diagnostic("Log out of sequence, not processing yet: " + Text(log.log_id) +
                   ", expected: " + Text(expected));
        gapWritten = expected;
    }
    // The same order as appending it and sorting the whole queue by id, stably.
    const auto byId = [](const Log& a, const Log& b) {
        return a.log_id < b.log_id;
    };
    if (std::is_sorted(logsToProcess.begin(), logsToProcess.end(), byId)) {
        // upper_bound needs a sorted queue, hence the test before it, and goes behind equal ids as
        // a stable sort would. With 9 and 11 queued, 10 lands between them.
        const auto at = std::upper_bound(logsToProcess.begin(), logsToProcess.end(), log, byId);
        logsToProcess.insert(at, std::move(log));
    } else {
        logsToProcess.push_back(std::move(log));
        std::stable_sort(logsToProcess.begin(), logsToProcess.end(), byId);
    }
}

// Connecting, catching up and replaying.

void LogManager::OnConnect() {
    // Lifts the ban on saving that a sign-out left, and lets the snapshot interval count from this
    // connection.
    savedFilesDeleted = false;
    snapshotAt = Now();
    StartLogRoutine(Connect());
}

engine::Routine LogManager::Connect() {
    // Has to finish first, because it fills processedLogs and thereby settles which logs the
    // server is asked for.
    co_await Load();
    if (!PlayManager::instance) {
        co_return;
    }
    if (!PlayManager::instance->currentGame) {
        ErrorLogger::Log("currentGame missing during OnConnectCoroutine!");
        co_return;
    }
    NotifyWatchers();
    StartLogRoutine(ProcessLogs());
    if (APIWrapper::instance) {
        // With logs 0 to 41 taken from the file this passes 41; with no file it passes -1.
        APIWrapper::instance->GetLogs(LastProcessedLogId());
    }
    ShowTransferring(true);
}

engine::Routine LogManager::Load() {
    if (SavedStateManager::instance) {
        // Runs before the logs are gone through, since loadedLastLogId decides which of them are
        // only recorded.
        SavedStateManager::instance->Load();
    }
    const Game* game = OpenGame();
    if (!game) {
        co_return;
    }
    auto saved = ReadLogsFile(*game);
    if (!saved) {
        // Without a usable file the logs have to come from the server. This speed makes
        // ProcessLogs hand them to Skip, which works under the loading cover.
        PlaybackSpeed(Speed::skip);
        co_return;
    }
    Slice slice(GetScene().GetClock());
    playbackSpeed = Speed::skip;
    for (Log& log : saved->logs) {
        if (log.log_id <= loadedLastLogId) {
            Record(std::move(log));
            continue;
        }
        if (slice.Over()) {
            co_await engine::NextFrame{};
            slice.Begin();
        }
        // The manager or the game may have gone while the routine waited a frame, so both are
        // looked up again for each log.
        if (!PlayManager::instance) {
            co_return;
        }
        const Game* open = OpenGame();
        if (!open) {
            ErrorLogger::Log("currentGame missing during loading!");
            co_return;
        }
        // At a break in the file the logs before it stay applied and the speed stays at skip, so
        // Skip takes over with the logs that the server sends.
        if (!FollowsInFile(log, *open)) {
            co_return;
        }
        ApplyAtOnce(std::move(log));
    }
    // Has to precede SaveSnapshot, which asks logsFile whether the file holds every processed log.
    TookFile(*saved);
    SaveSnapshot();
    playbackSpeed = Speed::notPlaying;
}

// Applies queued logs without animation until loading is done, giving the frame back after each
// slice. It ends by setting the speed to notPlaying, which returns ProcessLogs to its normal path.
engine::Routine LogManager::Skip() {
    Diagnostic("Skipping");
    const std::shared_ptr<Game> game = OpenGameShared();
    ScreenPort::Get().ShowLoading("Catching up on the game...");
    Slice slice(GetScene().GetClock());
    while (true) {
        if (DoneLoading()) {
            // With another game open by now, nothing is saved, as the logs and the snapshot would
            // go under that game's name.
            if (game && OpenGameShared() == game) {
                Save();
                SaveSnapshot();
            }
            playbackSpeed = Speed::notPlaying;
            // The map set while skipping is shown, and sight worked out over it, in the next
            // frames: the cover stays until then, so the first frame without it is the whole board.
            for (int frame = 0; frame < catchUpFrames && BoardCatchingUp(); ++frame) {
                // Bounded by catchUpFrames, so that a map which never finishes loading cannot hold
                // the cover up for ever.
                co_await engine::NextFrame{};
            }
            // If another game has been opened meanwhile, the cover is left alone, since it may be
            // up for that game.
            if (!game || OpenGameShared() == game) {
                ScreenPort::Get().HideLoading();
            }
            co_return;
        }
        if (logsToProcess.empty()) {
            co_await engine::NextFrame{};
            continue;
        }
        // Tested before a log leaves the queue, so that the pause takes none out.
        if (slice.Over()) {
            co_await engine::NextFrame{};
            slice.Begin();
            continue;
        }
        Log log = std::move(logsToProcess.front());
        logsToProcess.pop_front();
        if (log.log_id > LastProcessedLogId() + 1) {
            HoldBack(std::move(log));
            co_await engine::NextFrame{};
        } else if (log.log_id <= loadedLastLogId) {
            Record(std::move(log));
        } else {
            ApplyAtOnce(std::move(log));
        }
    }
}

// Stricter than ValidateLog, which lets a higher id pass: a file has to go on at exactly the next
// id, as no later arrival would fill a gap in it.
bool LogManager::FollowsInFile(const Log& log, const Game& game) const {
    if (log.game_id != game.id) {
        ErrorLogger::Log("log is for the wrong game: " + log.game_id);
        return false;
    }
    const std::int32_t expected = LastProcessedLogId() + 1;
    if (log.log_id != expected) {
        ErrorLogger::Log("unexpected log id: " + Text(log.log_id) + " expected: " + Text(expected));
        return false;
    }
    return true;
}

void LogManager::Replay(std::int32_t logId) {
    if (PlayManager::instance) {
        PlayManager::instance->StartReplay();
    }
    StartLogRoutine(DoReplay(logId));
}

// Applies the saved logs before logId at once and queues the rest for ProcessLogs to play. With
// logId 20 in a file of 0 to 49, logs 0 to 19 are applied and 20 to 49 are played. An id past the
// file's end applies all of it and queues nothing.
engine::Routine LogManager::DoReplay(std::int32_t logId) {
    const std::shared_ptr<Game> game = OpenGameShared();
    auto saved = game ? ReadLogsFile(*game) : std::nullopt;
    if (!saved) {
        ErrorLogger::Log("no logs found for replay!?");
        co_return;
    }
    Slice slice(GetScene().GetClock());
    playbackSpeed = Speed::skip;
    std::size_t index = 0;
    for (; index < saved->logs.size(); ++index) {
        Log& log = saved->logs[index];
        if (slice.Over()) {
            co_await engine::NextFrame{};
            slice.Begin();
        }
        if (!PlayManager::instance) {
            co_return;
        }
        if (OpenGameShared() != game) {
            ErrorLogger::Log("currentGame changed replay!");
            co_return;
        }
        if (!FollowsInFile(log, *game)) {
            co_return;
        }
        if (log.log_id == logId) {
            Diagnostic("loaded all previous logs, now replaying from that point");
            break;
        }
        ApplyAtOnce(std::move(log));
    }
    TookFile(*saved);
    replaying = true;
    playbackSpeed = Speed::notPlaying;
    NotifyWatchers();
    // The watchers just notified may have closed the game or opened another, so both are tested
    // again before the logs are queued.
    if (!PlayManager::instance) {
        co_return;
    }
    if (OpenGameShared() != game) {
        ErrorLogger::Log("currentGame changed replay!");
        co_return;
    }
    // The logs from the chosen one on, in file order, before anything queued meanwhile.
    std::vector<Log> again;
    for (; index < saved->logs.size(); ++index) {
        if (saved->logs[index].log_id >= logId) {
            again.push_back(std::move(saved->logs[index]));
        }
    }
    logsToProcess.insert(logsToProcess.begin(), std::make_move_iterator(again.begin()),
                         std::make_move_iterator(again.end()));
    loaded = true;
    StartLogRoutine(ProcessLogs());
    ShowTransferring(true);
}

// The logs file.

std::optional<std::string> LogManager::FileName(const Game* game) {
    return SavedFile::Name(filePrefix, game);
}

void LogManager::Save() {
    if (processedLogs.empty()) {
        Diagnostic("not saving empty logs");
        return;
    }
    const std::int32_t expected = processedLogs.back().log_id + 1;
    // Logs 0 to 41 make 42, one more than the last id. Ids 0, 1, 1, 3 get through this count as
    // well, and RunsFromZero catches them.
    if (static_cast<std::int64_t>(processedLogs.size()) != expected) {
        ErrorLogger::Log("invalid number of processed logs to save: " +
                         NumberText::Format(static_cast<std::int64_t>(processedLogs.size())) +
                         " expected: " + Text(expected));
        return;
    }
    // The right number can still hide a gap filled by a log taken twice.
    if (!RunsFromZero()) {
        ErrorLogger::Log("processed logs do not run from 0 without gaps, not saving");
        return;
    }
    const auto fileName = FileName(OpenGame());
    if (!fileName || savedFilesDeleted) {
        return;
    }
    // A file changed behind this device's back is written whole.
    if (logsFile.Size() && files.Size(*fileName) != logsFile.Size()) {
        logsFile.Forget();
    }
    if (logsFile.HoldsAll(processedLogs.size())) {
        return;
    }
    const LogsFileText::Write write = logsFile.Plan(processedLogs);
    // Until a write is known to have gone through, the file may hold anything.
    logsFile.Forget();
    // Writing at an offset touches only the end of the file, which keeps saving after each log
    // cheap in a long game.
    const bool written = write.whole ? logsWriter.Write(files, *fileName, write.pieces)
                                     : logsWriter.WriteAt(files, *fileName, write.offset, write.pieces);
    // After a failed write logsFile stays forgotten, so the next Save does not build on a file in
    // an unknown state.
    if (written) {
        logsFile.Holds(processedLogs.size(), write.size);
    }
}

// Does nothing while the logs file lags behind, so Save has to run first. It also waits until the
// processed ids reach loadedLastLogId: until then the restored state is ahead of processedLogs and
// the two do not describe the same moment.
void LogManager::SaveSnapshot() {
    // The snapshot must not get ahead of the logs file: a load applies the logs after it.
    if (savedFilesDeleted || !OpenGame() || !SavedStateManager::instance ||
        !logsFile.HoldsAll(processedLogs.size()) || LastProcessedLogId() < loadedLastLogId) {
        return;
    }
    SavedStateManager::instance->Save();
    snapshotAt = Now();
}

void LogManager::SnapshotWhenDue() {
    // Counts from the last snapshot or from connecting. A snapshot that SaveSnapshot declines
    // leaves snapshotAt as it was, so it is tried again after the next log.
    if (Now() - snapshotAt >= snapshotIntervalS) {
        SaveSnapshot();
    }
}

double LogManager::Now() const {
    return GetScene().GetClock().RealtimeSeconds();
}

// Answers from the counters that Record keeps while they are in step with processedLogs, and
// otherwise walks through every log.
bool LogManager::RunsFromZero() const {
    if (recordedLogs == processedLogs.size()) {
        return recordedFromZero == recordedLogs;
    }
    for (std::size_t index = 0; index < processedLogs.size(); ++index) {
        if (processedLogs[index].log_id != static_cast<std::int64_t>(index)) {
            return false;
        }
    }
    return true;
}

std::optional<LogsResponse> LogManager::LoadLogs(const Game& game) {
    auto saved = ReadLogsFile(game);
    if (!saved) {
        return std::nullopt;
    }
    return LogsResponse{std::move(saved->logs)};
}

std::optional<LogManager::SavedLogs> LogManager::ReadLogsFile(const Game& game) {
    const auto fileName = FileName(&game);
    if (!fileName) {
        return std::nullopt;
    }
    auto text = SavedFile::ReadText(files, *fileName);
    if (!text) {
        return std::nullopt;
    }
    // Shared, because each log's KeptText points into this text instead of copying its part.
    auto whole = std::make_shared<const std::string>(std::move(*text));
    std::string problem;
    auto read = LogsResponse::Read(whole, problem);
    if (!read) {
        return CutBack(*fileName, *whole, problem);
    }
    SavedLogs saved{std::move(read->logs), whole->size(), false};
    // Says whether a later Save may go on from the end of this file or has to write it whole.
    saved.appendable = LogsFileText::EndsWithLastLog(*whole, saved.logs);
    return saved;
}

// Rescues a file with a torn end: it keeps the text up to the last whole log, closes the list
// again, reads that and writes it back. If no such cut can be found or read, the original problem
// is reported and there are no logs.
std::optional<LogManager::SavedLogs> LogManager::CutBack(std::string_view fileName, const std::string& text,
                                                         const std::string& problem) {
    const auto end = LogsFileText::WholeLogsEnd(text);
    if (!end) {
        SavedFile::ReportLoadFailure(problem);
        return std::nullopt;
    }
    auto cut = std::make_shared<std::string>();
    // Reserves the padding as well, so that the text is not moved while it is put together and can
    // be parsed in place.
    cut->reserve(*end + LogsFileText::closing.size() + platform::Files::readPadding);
    cut->append(text, 0, *end).append(LogsFileText::closing);
    // What is wrong with the cut text is not reported; the problem that counts is the one found in
    // the file itself.
    std::string ignored;
    auto read = LogsResponse::Read(cut, ignored);
    if (!read) {
        SavedFile::ReportLoadFailure(problem);
        return std::nullopt;
    }
    SavedFile::ReportLoadFailure(problem + "; its end was torn, cut back to its last whole log, " +
                                 NumberText::Format(static_cast<std::int64_t>(read->logs.size())) + " logs");
    const std::string_view pieces[] = {*cut};
    SavedLogs saved{std::move(read->logs), cut->size(), false};
    // If writing back fails, the logs are still used, but the file is not marked appendable.
    saved.appendable =
        logsWriter.Write(files, fileName, pieces) && LogsFileText::EndsWithLastLog(*cut, saved.logs);
    return saved;
}

void LogManager::TookFile(const SavedLogs& saved) {
    // The file counts as held only if all its logs were processed. A replay that stops at log 20
    // of 50 has processed 20, and taking the file as held would credit it with the other 30.
    if (saved.appendable && processedLogs.size() == saved.logs.size()) {
        logsFile.Holds(saved.logs.size(), saved.size);
    } else {
        logsFile.Forget();
    }
}

void LogManager::DeleteStoredLogs(const Game& game) {
    if (const auto fileName = FileName(&game)) {
        SavedFile::Delete(files, *fileName);
    }
    // logsFile describes the open game's file alone, so deleting another game's logs leaves it as
    // it is.
    if (const Game* open = OpenGame(); open && open->id == game.id) {
        logsFile.Forget();
    }
}

void LogManager::DeleteStoredLogs() {
    SavedFile::DeleteAll(files, filePrefix);
    logsFile.Forget();
    // Keeps Save and SaveSnapshot from writing the deleted files anew while a game is still open;
    // OnConnect lifts it.
    savedFilesDeleted = true;
}

engine::RoutineHandle LogManager::StartLogRoutine(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void LogManager::Clear() {
    logsToProcess.clear();
    processedLogs.clear();
    logsFile.Forget();
    replaying = false;
    gapWritten.reset();
    // The counters have to go back together with processedLogs. Left as they were, they would no
    // longer match its size, and Record would give up on them.
    recordedLogs = 0;
    highestRecordedId = -1;
    recordedFromZero = 0;
    // Ends the processor along with loads and replays, so that none of them goes on working on the
    // emptied lists.
    StopAllRoutines();
    waitForAnimations = false;
    loaded = false;
    initialLoadComplete = false;
    playbackSpeed = PlaybackSpeedValue::notPlaying;
    loadedLastLogId = -1;
    std::optional<Log> dropped = std::exchange(pendingLog, std::nullopt);
    // The completion is dropped without being called, because its log has not come back.
    pendingLogReceivedCallback = nullptr;
    const bool accepted = std::exchange(pendingLogAccepted, false);
    // A log the server took comes back with the logs after a reconnect; any other is lost.
    if (dropped && !accepted) {
        Diagnostic("pending log dropped unsent: " + dropped->ToJson());
        ScreenPort::Get().Flash(ChatLine(*dropped) ? messageNotSent : actionNotSent);
        // Remembered although it was reported as lost, since the server may have stored it after
        // all; NoticeDroppedLogStored looks for it among the logs received later. It is set before
        // the callbacks run, so they already find it.
        droppedUnsent = dropped;
        pendingLogDroppedCallbacks.Run(*dropped);
    }
}

void LogManager::Send(std::string json) {
    if (APIWrapper::instance) {
        APIWrapper::instance->SendLogJson(std::move(json));
    }
}

void LogManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
