#pragma once

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/play/ChatLogRow.h"
#include "sync/ChatHistory.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace talemoot {

class ChangeData;
struct Log;

namespace ui {
class ScrollView;
}

// The chat tab's log: the open game's chat history drawn as a virtual list. A fixed pool of rows
// shows only the rows in view; pool entry 0 is the lowest row on screen. Each row's height is
// measured once it was laid out and kept with the row, so the content's height converges to the
// true sum without laying out rows out of view.
class ChatLogView : public ScreenView, public engine::Singleton<ChatLogView> {
public:
    explicit ChatLogView(ChatHistory& chat);
    ~ChatLogView() override;

    // Adds the row of a "chat" record of the log.
    void Log(const talemoot::Log& log, const ChangeData& record) { history.Log(log, record); }
    // Adds a row that exists on this device only, from the signed-in player.
    void Log(std::string_view subject, std::string_view message, std::string_view rolls, bool emote,
             std::chrono::system_clock::time_point timestamp, ChatType type);
    // Adds saved rows after the others.
    void SetRows(const std::vector<ChatRowData>& saved) { history.SetRows(saved); }
    void Clear() { history.Clear(); }

    void ScrollToBottom();
    void OnScroll();

    ChatHistory& history;
    const std::vector<ChatRowData>& rowsData{history.rowsData};
    int32_t poolSize = 20;
    float spacing = 0;
    std::vector<ChatLogRow*> rowsPool;
    int32_t startId = -1;
    float LogHeight() const { return logHeight; }
    ui::ScrollView& Scroll() const { return *scroll; }
    ui::Widget& Rows() const { return *rows; }
    // Rows that were added while the tab was hidden.
    ui::Widget* notification = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    // Rows from first on came; unseen ones (not restored) light the marker while the log is hidden.
    void Added(std::size_t first, bool unseen);
    void Cleared();
    void PopulateRow(const ChatRowData& data, ChatLogRow& row) { row.Initialize(data); }
    // The index of the lowest row in view when the view's bottom lies below units above the content's
    // bottom, or -1; sum gets the height of the rows below it.
    int32_t LowestInView(float below, float& sum);
    // The content's position anchored at the viewport's bottom: 0 there, negative scrolled up.
    float AnchoredY() const;
    void SetLogHeight(float height);
    engine::Routine DeferredOnScroll();

    ui::ScrollView* scroll = nullptr;
    ui::Widget* rows = nullptr;
    std::vector<std::unique_ptr<ChatLogRow>> pool;
    float logHeight = 0;
    bool delayedOnScroll = false;
    // Rows were shown anew: the next frame measures them.
    bool measurePending = false;
    // Where the last walk for the lowest row in view ended.
    bool walkValid = false;
    int32_t walkRow = -1;
    float walkSum = 0;
    CallbackList<std::size_t>::Token addedToken = 0;
    CallbackList<std::size_t>::Token restoredToken = 0;
    CallbackList<>::Token clearedToken = 0;
};

} // namespace talemoot
