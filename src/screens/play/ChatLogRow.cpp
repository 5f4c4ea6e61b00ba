#include "screens/play/ChatLogRow.h"

#include "screens/common/DialogView.h"
#include "sync/LogManager.h"

namespace talemoot {

void ChatLogRow::Replay() const {
    if (data.logId == -1) {
        DialogView::Prompt("LogID was -1, cannot replay.");
        return;
    }
    if (LogManager::instance) {
        LogManager::instance->Replay(data.logId);
    }
}

} // namespace talemoot
