#pragma once

#include "engine/SceneObject.h"
#include "sync/ChatHistory.h"

#include <cstddef>
#include <vector>

namespace talemoot {

class ChangeData;
struct Log;

// The chat log of the play screen: it shows the open game's chat history, following it as
// rows are added or cleared.
class ChatLogView : public engine::SceneObject {
public:
    explicit ChatLogView(ChatHistory& chat);
    ~ChatLogView() override;

    // Adds the row of a "chat" record of the log to the history.
    void Log(const talemoot::Log& log, const ChangeData& record) { history.Log(log, record); }
    // Adds saved rows after the others.
    void SetRows(const std::vector<ChatRowData>& rows) { history.SetRows(rows); }

    // How many of the history's rows the view shows.
    std::size_t ShownRows() const { return shownRows; }

    ChatHistory& history;
    const std::vector<ChatRowData>& rowsData{history.rowsData};

private:
    std::size_t shownRows = 0;
    CallbackList<std::size_t>::Token addedToken = 0;
    CallbackList<>::Token clearedToken = 0;
};

} // namespace talemoot
