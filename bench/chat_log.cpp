// The chat tab's log as a virtual list. One frame of the tab (the list's window and the layout) with
// 100,000 rows, scrolled to the bottom and to the top, against 100 rows and an empty log in the same
// run; then a catch-up at skip speed of 10,000 chat logs with the tab shown against hidden.

#include "MedianTime.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "screens/play/ChatLogView.h"
#include "sync/ChangeData.h"
#include "sync/ChatHistory.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/ScrollView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using Clock = std::chrono::steady_clock;

using bench::MedianMicros;

// A phone's chat tab: the log in a panel of 390 by 300 units.
struct ChatTab {
    explicit ChatTab(platform::Files& files)
        : logs(scene.Create<LogManager>(files)) {
        canvas.SetScreenSize(390, 844);
        panel.placement = {{0, 0}, {1, 0}, {0, 400}, {0, 700}};
        view.AttachView(panel);
        scene.Start();
        canvas.Update();
    }

    void Fill(int count) {
        std::vector<ChatRowData> rows(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            ChatRowData& row = rows[static_cast<std::size_t>(i)];
            row.logId = i;
            row.subject = "Mira";
            row.message = "rolled 2d6+3: " + std::to_string(i % 13);
            row.rolls = "2d6: 4, 5 = 9\n3";
            row.emote = true;
        }
        chat.SetRows(rows);
        canvas.Layout();
        // The shown rows measured, as after their first frames.
        for (int frame = 0; frame < 3; ++frame) {
            scene.Tick();
            canvas.Layout();
        }
    }

    // One frame of the tab: the list's window, then the layout of what changed.
    void Frame() {
        view.OnScroll();
        canvas.Layout();
    }

    engine::SystemClock clock;
    platform::MemoryDiagnosticLog log;
    engine::Scene scene{clock, log};
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    ui::Widget& panel = canvas.AddChild("Panel");
    ChatHistory& chat = scene.Create<ChatHistory>();
    ChatLogView& view = scene.Create<ChatLogView>(chat);
    LogManager& logs;
};

double FrameMicros(platform::Files& files, int rows, bool atTop) {
    ChatTab tab(files);
    tab.Fill(rows);
    tab.view.Scroll().SetVerticalPosition(atTop ? 0.0f : 1.0f);
    tab.Frame();
    // Each frame moves the view by a unit and back, so the window is found anew every time.
    bool nudged = false;
    return MedianMicros(2001, [&] {
        tab.view.Scroll().ScrollBy(nudged ? -1.0f : 1.0f);
        nudged = !nudged;
        tab.Frame();
    });
}

// 10,000 chat logs applied at skip speed, then the frame that ends the catch-up.
double CatchUpMillis(platform::Files& files, bool shown) {
    ChatTab tab(files);
    tab.panel.SetActive(shown);
    tab.canvas.Update();
    Log log;
    ChangeData record;
    record.Set("type", "chat");
    record.Set("message", "Hello there");
    record.Set("subject", "Mira");
    record.Set("chattype", ChatType::outOfCharacter);
    const auto start = Clock::now();
    tab.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    for (int i = 0; i < 10000; ++i) {
        log.log_id = i;
        tab.chat.Log(log, record);
    }
    tab.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    tab.scene.Tick();
    tab.canvas.Update();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "talemoot-bench-chat-log";
    std::filesystem::create_directories(folder);
    platform::Files files(folder);

    const double empty = FrameMicros(files, 0, false);
    const double hundred = FrameMicros(files, 100, false);
    const double bottom = FrameMicros(files, 100000, false);
    const double top = FrameMicros(files, 100000, true);
    std::printf("one frame of the chat tab (median of 2001):\n");
    std::printf("  empty log              %8.2f us\n", empty);
    std::printf("  100 rows, at the bottom %7.2f us\n", hundred);
    std::printf("  100,000 rows, bottom   %8.2f us  (%.2fx the 100-row frame)\n", bottom, bottom / hundred);
    std::printf("  100,000 rows, top      %8.2f us  (%.2fx the 100-row frame)\n", top, top / hundred);

    const double shownCatchUp = CatchUpMillis(files, true);
    const double hiddenCatchUp = CatchUpMillis(files, false);
    std::printf("catching up 10,000 chat logs at skip speed:\n");
    std::printf("  tab shown  %8.2f ms\n", shownCatchUp);
    std::printf("  tab hidden %8.2f ms  (shown is %.2fx hidden)\n", hiddenCatchUp,
                shownCatchUp / hiddenCatchUp);
    std::filesystem::remove_all(folder);
    return 0;
}
