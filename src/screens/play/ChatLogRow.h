#pragma once

#include "sync/ChatRowData.h"

namespace talemoot {

// One shown row of the chat log.
class ChatLogRow {
public:
    explicit ChatLogRow(ChatRowData rowData)
        : data(std::move(rowData)) {}

    // Replays the game from the row's log; a row from no log cannot be replayed.
    void Replay() const;

    ChatRowData data;
};

} // namespace talemoot
