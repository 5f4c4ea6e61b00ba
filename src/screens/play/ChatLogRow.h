#pragma once

#include "engine/Color.h"
#include "sync/ChatRowData.h"

#include <array>
#include <cstdint>
#include <string>

namespace talemoot {

namespace ui {
class Button;
class Image;
class Label;
class Widget;
} // namespace ui

// One pooled row of the chat log: the subject and message, and a section that a tap opens with the
// time, the sending player, the roll detail and the replay button.
class ChatLogRow {
public:
    // Builds the row's widgets under parent.
    ChatLogRow(ui::Widget& parent, std::string_view name);

    // Shows the row of the data; rows always start collapsed.
    void Initialize(const ChatRowData& data);
    // Opens or closes the details, when there is anything in them beside the time.
    void ToggleExpand();
    // Replays the game from the row's log; a row from no log cannot be replayed.
    void Replay() const;
    static void Replay(int32_t logId);

    // The log's time in the device's local time, as "M/d h:mm tt".
    static std::string TimeText(int64_t unixMilliseconds);

    ui::Image& backgroundImage;
    ui::Label& messageText;
    ui::Widget& detailsSection;
    ui::Label& timestampText;
    ui::Widget& playerRow;
    ui::Label& playerText;
    ui::Label& rollsText;
    ui::Widget& buttons;
    ui::Button& replayButton;
    // By the value of ChatType.
    std::array<engine::Color, 4> colors{engine::Color{1, 1, 1, 1}, engine::Color{0.9f, 0.91f, 0.93f, 1},
                                        engine::Color{0.87f, 0.92f, 0.98f, 1},
                                        engine::Color{0.98f, 0.95f, 0.85f, 1}};
    int32_t logId = -1;
};

} // namespace talemoot
