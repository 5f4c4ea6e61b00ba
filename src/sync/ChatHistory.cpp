/*
 * Keeps chat rows in the order they arrive, whether built from log records or restored in bulk,
 * and signals each change after the rows have been updated.
 */
#include "sync/ChatHistory.h"

#include "play/PlayManager.h"
#include "sync/ChangeData.h"
#include "sync/Game.h"
#include "sync/Log.h"

#include <string>
#include <utility>

namespace talemoot {

void ChatHistory::Log(const talemoot::Log& log, const ChangeData& record) {
    ChatRowData row;
    row.logId = log.log_id;
    row.message = record.Get("message").value_or(std::string());
    row.subject = record.Get("subject").value_or(std::string());
    row.rolls = record.Get("rolls").value_or(std::string());
    row.emote = record.GetBool("emote") == true;
    row.type = record.GetChatType("chattype");
    row.unixTimestamp = log.created_at;
    const Game* game = PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
    // Without a current game or a known player the row is still added, just without a name set
    // here.
    if (const Player* author = game ? game->GetPlayer(log.player_id) : nullptr) {
        row.playerName = author->name;
    }
    Add(std::move(row));
}

void ChatHistory::Add(ChatRowData row) {
    rows.push_back(std::move(row));
    rowsAdded.Run(rows.size() - 1);
}

void ChatHistory::SetRows(const std::vector<ChatRowData>& saved) {
    // Index of the first restored row: with 5 rows present and 3 saved, the signal carries 5 and
    // the new rows are 5 to 7.
    const std::size_t first = rows.size();
    rows.insert(rows.end(), saved.begin(), saved.end());
    if (!saved.empty()) {
        rowsRestored.Run(first);
    }
}

void ChatHistory::Clear() {
    rows.clear();
    // Raised before the signal, so its handlers already see the new number.
    ++generation;
    rowsCleared.Run();
}

} // namespace talemoot
