#include "screens/play/ChatLogView.h"

namespace talemoot {

ChatLogView::ChatLogView(ChatHistory& chat)
    : SceneObject("ChatLogView")
    , history(chat)
    , shownRows(chat.rowsData.size()) {
    addedToken = history.rowsAdded.Add([this](std::size_t) { shownRows = history.rowsData.size(); });
    clearedToken = history.rowsCleared.Add([this] { shownRows = 0; });
}

ChatLogView::~ChatLogView() {
    history.rowsAdded.Remove(addedToken);
    history.rowsCleared.Remove(clearedToken);
}

} // namespace talemoot
