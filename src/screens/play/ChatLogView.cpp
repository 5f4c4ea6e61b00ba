/*
 * Draws a long chat history with a few reused rows. The history's callbacks adjust the content
 * height and scroll to the newest row; scrolling leads to OnScroll, which asks LowestInView for
 * the lowest visible index. If that index changed, OnScroll fills the pool again and leaves a
 * second pass to Update, which measures the rows and corrects the total height. An unchanged index
 * fills nothing, so startId must go back to -1 whenever the same index needs a fresh fill.
 */
#include "screens/play/ChatLogView.h"

#include "screens/common/BottomPanel.h"
#include "sync/APIWrapper.h"
#include "sync/LogManager.h"
#include "ui/BottomOffsets.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"

#include <algorithm>
#include <string>

namespace talemoot {

namespace {

// The pooled rows from the bottom up: the last child lowest, each at the height it needs.
class RowStack : public ui::Widget {
public:
    explicit RowStack(const float& rowSpacing)
        : spacing(rowSpacing) {}

protected:
    // Works upward from the bottom edge, with y growing downward. With the edge at 100, a spacing
    // of 5 and heights of 20 and 30, the last child spans 80 to 100 and the one before it 45 to
    // 75.
    void ArrangeChildren() override {
        const ui::Rect& room = GetRect();
        float bottom = room.yMax();
        const auto& stacked = Children();
        for (auto child = stacked.rbegin(); child != stacked.rend(); ++child) {
            if (!(*child)->IsActive()) {
                (*child)->LayoutIn(room);
                continue;
            }
            const float height = (*child)->PreferredHeight(room.width);
            (*child)->Place({room.x, bottom - height, room.width, height});
            bottom -= height + spacing;
        }
    }

private:
    // Bound to the view's own spacing, so a changed value counts at the next layout.
    const float& spacing;
};

} // namespace

ChatLogView::ChatLogView(ChatHistory& chat)
    : ScreenView("ChatLogView")
    , history(chat) {
    addedToken = history.rowsAdded.Add([this](std::size_t first) { Added(first, true); });
    restoredToken = history.rowsRestored.Add([this](std::size_t first) { Added(first, false); });
    clearedToken = history.rowsCleared.Add([this] { Cleared(); });
}

ChatLogView::~ChatLogView() {
    // The callbacks hold this, and the view does not own the history: left in, they would call
    // into a destroyed view. The history must therefore still exist at this point.
    history.rowsAdded.Remove(addedToken);
    history.rowsRestored.Remove(restoredToken);
    history.rowsCleared.Remove(clearedToken);
}

void ChatLogView::BuildView(ui::Widget& root) {
    scroll = &root.AddChild<ui::ScrollView>("Scroll");
    scroll->anchoredAtBottom = true;
    rows = &scroll->Content().AddChild<RowStack>("Rows", spacing);
    for (int32_t i = 0; i < poolSize; ++i) {
        pool.push_back(std::make_unique<ChatLogRow>(*rows, "Row"));
        pool.back()->backgroundImage.SetActive(false);
    }
    // Each new object lies lowest and becomes entry 0.
    for (auto row = pool.rbegin(); row != pool.rend(); ++row) {
        rowsPool.push_back(row->get());
    }
    scroll->onPositionChanged.Add([this] { OnScroll(); });
    SetLogHeight(logHeight);
}

void ChatLogView::Awake() {
    // The chat tab's dot marks rows the user has not seen.
    if (notification == nullptr && BottomPanel::instance != nullptr &&
        BottomPanel::instance->chatTab != nullptr) {
        notification = &BottomPanel::instance->chatTab->notificationPrompt;
    }
}

void ChatLogView::Log(std::string_view subject, std::string_view message, std::string_view rolls, bool emote,
                      std::chrono::system_clock::time_point timestamp, ChatType type) {
    ChatRowData row;
    row.subject = subject;
    row.message = message;
    row.rolls = rolls;
    row.emote = emote;
    row.type = type;
    row.unixTimestamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(timestamp.time_since_epoch()).count();
    if (const APIWrapper* api = APIWrapper::instance; api != nullptr && api->currentPlayer) {
        row.playerName = api->currentPlayer->name;
    }
    history.Add(std::move(row));
}

void ChatLogView::Added(std::size_t first, bool unseen) {
    // Done even without a view: walkSum counts the rows below walkRow, and new rows come in below
    // it.
    walkValid = false;
    if (View() == nullptr) {
        return;
    }
    float added = 0;
    for (std::size_t i = first; i < rowsData.size(); ++i) {
        added += rowsData[i].height + spacing;
    }
    SetLogHeight(logHeight + added);
    if (View() != nullptr && View()->IsActiveInHierarchy()) {
        ScrollToBottom();
    } else if (unseen && notification != nullptr) {
        notification->SetActive(true);
    }
}

void ChatLogView::Cleared() {
    walkValid = false;
    if (View() == nullptr) {
        return;
    }
    // Hidden here, since the next OnScroll finds -1 in an empty log, equal to startId, and leaves
    // the pool alone.
    for (ChatLogRow* row : rowsPool) {
        row->backgroundImage.SetActive(false);
    }
    startId = -1;
    SetLogHeight(0);
}

void ChatLogView::OnShown() {
    // Forces a refill, even when the lowest index is the one shown before.
    startId = -1;
    ScrollToBottom();
}

void ChatLogView::ScrollToBottom() {
    if (View() == nullptr) {
        return;
    }
    if (scroll != nullptr) {
        scroll->ScrollToBottom();
    }
    if (delayedOnScroll) {
        return;
    }
    const LogManager* logs = LogManager::instance;
    if (logs == nullptr || logs->PlaybackSpeed() != LogManager::PlaybackSpeedValue::skip) {
        OnScroll();
        return;
    }
    // Set before the start, so that this line cannot overwrite the routine's own reset, however
    // soon it runs. Until that reset, further calls return above and start no second routine.
    delayedOnScroll = true;
    StartRoutine(DeferredOnScroll());
}

engine::Routine ChatLogView::DeferredOnScroll() {
    // While the log catches up at skip speed no refresh runs; one runs when it is done.
    while (LogManager::instance != nullptr &&
           LogManager::instance->PlaybackSpeed() == LogManager::PlaybackSpeedValue::skip) {
        co_await engine::NextFrame{};
    }
    delayedOnScroll = false;
    OnScroll();
}

void ChatLogView::OnScroll() {
    if (View() == nullptr || rows == nullptr) {
        return;
    }
    const float below = -AnchoredY();
    const auto count = static_cast<int32_t>(rowsData.size());
    float sum = 0;
    const int32_t found = LowestInView(below, sum);
    if (found != startId) {
        startId = found;
        ui::PlaceBottomAbove(rows->placement, sum);
        for (int32_t i = 0; i < static_cast<int32_t>(rowsPool.size()); ++i) {
            // Pool entry i shows the row i places older: with startId 5, entry 0 shows row 5,
            // entry 5 shows row 0, and entry 6 gets -1 and is hidden.
            const int32_t shown = startId - i;
            ChatLogRow& row = *rowsPool[static_cast<std::size_t>(i)];
            const bool inRange = shown >= 0 && shown < count;
            row.backgroundImage.SetActive(inRange);
            if (inRange) {
                PopulateRow(rowsData[static_cast<std::size_t>(shown)], row);
            }
        }
        measurePending = true;
        return;
    }
    // The same rows: keep the heights their layout gives them.
    measurePending = false;
    const float width = rows->GetRect().width;
    float total = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(rowsPool.size()); ++i) {
        const int32_t shown = startId - i;
        if (shown < 0 || shown >= count) {
            continue;
        }
        const float measured = rowsPool[static_cast<std::size_t>(i)]->backgroundImage.PreferredHeight(width);
        const float stored = rowsData[static_cast<std::size_t>(shown)].height;
        if (measured != stored) {
            // The measured rows are startId and older ones, so no height below the remembered walk
            // row changes and walkSum stays right.
            history.SetHeight(static_cast<std::size_t>(shown), measured);
            total += measured - stored;
        }
    }
    // Applied once after the loop, as a new content height may move the scroll position and bring
    // OnScroll in again.
    if (total != 0) {
        SetLogHeight(logHeight + total);
    }
}

void ChatLogView::Update() {
    if (View() == nullptr) {
        return;
    }
    if (measurePending && View()->IsActiveInHierarchy() && !delayedOnScroll) {
        OnScroll();
    }
}

int32_t ChatLogView::LowestInView(float below, float& sum) {
    const auto count = static_cast<int32_t>(rowsData.size());
    const auto height = [this](int32_t row) {
        return rowsData[static_cast<std::size_t>(row)].height;
    };
    // From the newest row toward the oldest: the first whose top reaches the view is the lowest in
    // it. The walk goes on from where the last one ended, which gives the same row: the heights of
    // the rows below it have not changed since (new rows forget the place).
    int32_t row = count - 1;
    sum = 0;
    if (walkValid && walkRow >= 0 && walkRow < count) {
        row = walkRow;
        sum = walkSum;
        // The newer row's top lies where this row's bottom is, less the spacing.
        while (row + 1 < count && sum - spacing >= below) {
            sum -= height(row + 1) + spacing;
            ++row;
        }
    }
    // With heights of 20, no spacing and below at 50, a walk from the newest row passes the sums 0
    // and 20 and stops at the third row with sum 40, as 40 + 20 reaches 50.
    for (; row >= 0; --row) {
        if (sum + height(row) >= below) {
            break;
        }
        sum += height(row) + spacing;
    }
    // A walk past the oldest row ends at -1, which is no place to go on from, so the next one
    // starts at the newest row.
    walkValid = row >= 0;
    walkRow = row;
    walkSum = sum;
    return row;
}

float ChatLogView::AnchoredY() const {
    // A scroll position of 1 is the bottom. With a log of 1000, a viewport of 400 and a position
    // of 0.75 the result is -150; a log shorter than the viewport gives 0.
    const float viewport = scroll->Viewport().GetRect().height;
    return -(1 - scroll->VerticalPosition()) * std::max(0.0f, logHeight - viewport);
}

void ChatLogView::SetLogHeight(float height) {
    logHeight = height;
    if (scroll != nullptr) {
        scroll->SetContentHeight(logHeight);
    }
}

} // namespace talemoot
