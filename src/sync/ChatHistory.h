#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChatRowData.h"
#include "util/CallbackList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talemoot {

class ChangeData;
struct Log;

// The open game's chat: one row per chat record, oldest first. Rows are only ever added at
// the end, or all cleared together; the snapshot keeps them whole.
class ChatHistory : public engine::SceneObject, public engine::Singleton<ChatHistory> {
public:
    ChatHistory()
        : SceneObject("ChatHistory") {}

    // Adds the row of a "chat" record of the log.
    void Log(const talemoot::Log& log, const ChangeData& record);
    // Adds saved rows after the others.
    void SetRows(const std::vector<ChatRowData>& saved);
    // Adds a row of this device only (a secret roll).
    void Add(ChatRowData row);
    // The row's height as its view measured it.
    void SetHeight(std::size_t index, float height) { rows.at(index).height = height; }
    void Clear();
    // Changes when rows are cleared, so whoever keeps something per row knows to drop it.
    std::uint64_t Generation() const { return generation; }

    const std::vector<ChatRowData>& rowsData{rows};
    // Gets the index of the first added row: of rows logged or added, and of rows restored.
    CallbackList<std::size_t> rowsAdded;
    CallbackList<std::size_t> rowsRestored;
    CallbackList<> rowsCleared;

private:
    std::vector<ChatRowData> rows;
    std::uint64_t generation = 0;
};

} // namespace talemoot
