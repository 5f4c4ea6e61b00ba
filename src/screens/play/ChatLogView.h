#pragma once

#include "engine/SceneObject.h"
#include "screens/play/ChatRowData.h"

#include <cstdint>
#include <vector>

namespace talemoot {

class ChangeData;
struct Log;

// The chat log of the play screen: one row per chat record, oldest first. Rows are only ever
// added at the end, or all cleared together.
class ChatLogView : public engine::SceneObject {
public:
    ChatLogView()
        : SceneObject("ChatLogView") {}

    // Adds the row of a "chat" record of the log.
    void Log(const talemoot::Log& log, const ChangeData& record);
    // Adds saved rows after the others.
    void SetRows(const std::vector<ChatRowData>& rows);
    void Clear();
    // Changes when rows are cleared, so whoever keeps something per row knows to drop it.
    std::uint64_t Generation() const { return generation; }

    std::vector<ChatRowData> rowsData;

private:
    std::uint64_t generation = 0;
};

} // namespace talemoot
