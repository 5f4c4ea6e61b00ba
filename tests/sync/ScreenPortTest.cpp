#include "sync/ScreenPort.h"

#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "support/ManualClock.h"
#include "sync/ErrorLogger.h"
#include "sync/Notification.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// The game server and the model's own tests have no screens: a call reports as a missing view
// does, or does nothing where a missing view does nothing.
TEST(ScreenPort, WithoutScreensOnlyTheDialogTheCoverAndTheBannerAreReported) {
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    testing::ManualClock clock;
    engine::Scene scene{clock, log};
    scene.Create<ErrorLogger>(log, crashReporter);
    scene.Start();

    ScreenPort& screens = ScreenPort::Get();
    bool closed = false;
    const ScreenPort::PromptId prompt = screens.Prompt("Disconnected from game.", [&] { closed = true; }, {});
    screens.ClosePrompt(prompt);
    screens.ShowLoading("Signing in...");
    screens.HideLoading();
    screens.ShowTransferring(true);
    screens.SelectChatTab();
    screens.ShowNotification(Notification{});
    screens.ShowLobby(true);
    screens.ShowVersionCheck();
    screens.AutoConnect("g-1");

    EXPECT_EQ(
        log.Texts(platform::LogKind::warning),
        (std::vector<std::string>{"no DialogView found", "no Loading found", "NotificationView not found"}));
    EXPECT_FALSE(closed) << "no dialog, so it never closes";
    EXPECT_EQ(prompt, ScreenPort::noPrompt);
    // With no list to wait for, a game from a push message opens at once.
    EXPECT_TRUE(screens.GamesListLoaded());
}

} // namespace
} // namespace talemoot
