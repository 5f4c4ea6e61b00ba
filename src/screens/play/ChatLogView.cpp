#include "screens/play/ChatLogView.h"

#include "play/PlayManager.h"
#include "sync/ChangeData.h"
#include "sync/Game.h"
#include "sync/Log.h"

namespace talemoot {

void ChatLogView::Log(const talemoot::Log& log, const ChangeData& record) {
    ChatRowData row;
    row.logId = log.log_id;
    row.message = record.Get("message").value_or(std::string());
    row.subject = record.Get("subject").value_or(std::string());
    row.rolls = record.Get("rolls").value_or(std::string());
    row.emote = record.GetBool("emote") == true;
    row.type = record.GetChatType("chattype");
    row.unixTimestamp = log.created_at;
    const Game* game = PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
    if (const Player* author = game ? game->GetPlayer(log.player_id) : nullptr) {
        row.playerName = author->name;
    }
    rowsData.push_back(std::move(row));
}

void ChatLogView::SetRows(const std::vector<ChatRowData>& rows) {
    rowsData.insert(rowsData.end(), rows.begin(), rows.end());
}

void ChatLogView::Clear() {
    rowsData.clear();
    ++generation;
}

} // namespace talemoot
