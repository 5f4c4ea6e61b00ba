/*
 * Follows reports from ErrorLogger::Log, and exceptions thrown in routines, to the places where
 * they show: crash reporter, log lines, error log rows, unread counts and menu bubbles. The
 * fixture hangs its own labels and widgets on the error log view's badges, so a test logs
 * something and then reads those widgets beside the environment's records. Subscribers pin the
 * order of the steps within one report. The last test runs without the fixture, because it needs a
 * process where no logger instance exists.
 */
#include "sync/ErrorLogger.h"

#include "engine/Routine.h"
#include "support/ScopedTimeZone.h"
#include "support/TestEnvironment.h"
#include "ui/Label.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class ErrorLoggerTest : public ::testing::Test {
protected:
    ErrorLoggerTest() {
        // The view keeps plain pointers to the fixture's widgets. They are declared after env but
        // are already built when this body runs.
        env.errorLogView.badges.errorCounts = {&countA, &countB};
        env.errorLogView.badges.errorButtons = {&button};
        env.errorLogView.badges.errorNotifications = {&badgeA, &badgeB};
    }
    // Declared before env, so the zone is set before the environment is built, and the stamps in
    // the expected texts do not depend on the machine.
    testing::ScopedTimeZone utc{"UTC"};
    testing::TestEnvironment env;
    ui::Label countA, countB;
    ui::Widget button{false}, badgeA{false}, badgeB{false};
};

TEST_F(ErrorLoggerTest, AReportGoesEverywhereInOrderAndNotifyFalseSkipsTheCrashReporter) {
    ErrorLogger::Log("first");
    ErrorLogger::Log("quiet", false);

    EXPECT_EQ(env.crashReporter.Messages(), (std::vector<std::string>{"first"}));
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"first", "quiet"}));
    // The clock starts at 2026-12-26 12:00:00 UTC.
    EXPECT_EQ(env.errorLogger.FullText(), "2026-12-26 12:00:00: first\n2026-12-26 12:00:00: quiet\n");
    EXPECT_EQ(env.errorLogView.Rows(),
              (std::vector<std::string>{"2026-12-26 12:00:00: first", "2026-12-26 12:00:00: quiet"}));
    // The warning written by a report is not taken for an exception.
    EXPECT_EQ(env.log.Lines().size(), 2u);
}

// What each step of a report finds already done: the crash reporter and the warning line come
// first, then the error log's line, then the badges.
TEST_F(ErrorLoggerTest, EachStepOfAReportFollowsTheOneBefore) {
    std::vector<std::string> steps;
    // Reads everything by reference at the moment of the call, so each recorded step holds what
    // was done by then and not the final state.
    auto state = [&] {
        return " crash " + std::to_string(env.crashReporter.Messages().size()) + ", rows " +
               std::to_string(env.errorLogView.Rows().size()) + ", unread " +
               std::to_string(env.errorLogger.UnreadCount()) + ", count '" + countA.Text() + "', bubble " +
               (env.menuButton.errorNotification.IsActive() ? "on" : "off");
    };
    const auto line = env.log.Subscribe([&](const platform::LogLine& logged) {
        if (logged.kind == platform::LogKind::warning) {
            steps.push_back("warning:" + state());
        }
    });
    env.errorLogger.reported.Add(
        [&](const ErrorLogger::Entry& entry) { steps.push_back(std::string(entry.text) + ":" + state()); });
    env.errorLogger.countsShown.Add(
        [&](std::int32_t unread) { steps.push_back("shown " + std::to_string(unread) + ":" + state()); });

    ErrorLogger::Log("broken");
    // The subscriber refers to locals of this test, so it is taken off the log once the report is
    // through.
    env.log.Unsubscribe(line);

    EXPECT_EQ(steps, (std::vector<std::string>{
                         "warning: crash 1, rows 0, unread 0, count '', bubble off",
                         "broken: crash 1, rows 1, unread 0, count '', bubble off",
                         "shown 1: crash 1, rows 1, unread 1, count '1', bubble on",
                     }));
}

TEST_F(ErrorLoggerTest, ThreeReportsShowThreeAndOpeningTheLogClearsTheBadgesButNotTheButtons) {
    for (const char* text : {"a", "b", "c"}) {
        ErrorLogger::Log(text, false);
    }
    EXPECT_EQ(countA.Text(), "3");
    EXPECT_EQ(countB.Text(), "3");
    EXPECT_TRUE(button.IsActive() && badgeA.IsActive() && badgeB.IsActive());
    EXPECT_TRUE(env.menuButton.errorNotification.IsActive());
    EXPECT_TRUE(env.menuButton.notificationPrompt.IsActive());

    env.errorLogView.SetActive(true);
    EXPECT_EQ(env.errorLogger.UnreadCount(), 0);
    EXPECT_FALSE(badgeA.IsActive() || badgeB.IsActive());
    EXPECT_TRUE(button.IsActive());
    EXPECT_FALSE(env.menuButton.errorNotification.IsActive());
    EXPECT_FALSE(env.menuButton.notificationPrompt.IsActive());

    // The view is still open here, yet the report counts as unread. The count starts again from 0,
    // giving "1" and not "4".
    ErrorLogger::Log("d", false);
    EXPECT_EQ(countA.Text(), "1");
}

TEST_F(ErrorLoggerTest, ThePromptStaysWhileAnotherBubbleShows) {
    // Puts up a second bubble beside the error one. The prompt is shared between them, so clearing
    // the errors alone must not take it down.
    env.menuButton.ShowAwardXPNotification();
    ErrorLogger::Log("x");
    env.errorLogView.SetActive(true);
    EXPECT_FALSE(env.menuButton.errorNotification.IsActive());
    EXPECT_TRUE(env.menuButton.notificationPrompt.IsActive());
}

engine::Routine Breaks() {
    // Waits a frame first, so the exception is thrown while the scheduler resumes the routine and
    // not inside the call to Start.
    co_await engine::NextFrame{};
    throw std::runtime_error("out of range");
}

TEST_F(ErrorLoggerTest, AnExceptionInARoutineIsListedWithItsStackAndTheSchedulerGoesOn) {
    env.scene.GetScheduler().Start(Breaks());
    int steps = 0;
    // The counter is passed as a parameter because parameters are copied into the coroutine's
    // frame. A capture would live in the temporary lambda, which is gone once this statement ends.
    env.scene.GetScheduler().Start([](int* count) -> engine::Routine {
        for (;;) {
            ++*count;
            co_await engine::NextFrame{};
        }
    }(&steps));
    env.Frames(3);

    // Three frames give four steps: one before the first wait and one for each frame, the frame
    // with the exception included.
    EXPECT_EQ(steps, 4);
    const std::string& text = env.errorLogger.FullText();
    const std::string head = "uncaught exception: out of range\n";
    ASSERT_NE(text.find(head), std::string::npos) << text;
    // The 1 stands for the newline that closes an entry; anything longer after the head must be
    // the stack trace.
    EXPECT_GT(text.size(), text.find(head) + head.size() + 1) << "no stack trace";
    ASSERT_EQ(env.errorLogView.Rows().size(), 1u);
    EXPECT_TRUE(env.errorLogView.Rows()[0].starts_with("2026-12-26 12:00:00: " + head))
        << env.errorLogView.Rows()[0];
    EXPECT_EQ(env.errorLogger.UnreadCount(), 1);
    EXPECT_EQ(countA.Text(), "1");
    EXPECT_TRUE(env.crashReporter.Messages().empty());
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ErrorLoggerTest, LongTextsAreCutInTheRowsButKeptWholeInTheFullText) {
    const std::string longText(3100, 'x');
    ErrorLogger::Log(longText, false);
    EXPECT_NE(env.errorLogger.FullText().find(longText), std::string::npos);
    const std::string& row = env.errorLogView.Rows().at(0);
    // The cut applies to the message and not to the stamp: 21 characters of stamp, 3000 of text
    // and three dots make 3024.
    EXPECT_EQ(row.size(), std::string("2026-12-26 12:00:00: ").size() + 3003);
    EXPECT_EQ(row.substr(row.size() - 3), "...");
}

TEST(ErrorLoggerWithoutInstance, AReportBeforeTheReporterExistsDoesNotFail) {
    // Also shows that the environments of earlier tests took their instance away with them.
    ASSERT_EQ(ErrorLogger::instance, nullptr);
    ::testing::internal::CaptureStderr();
    ErrorLogger::Log("early report");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "early report\n");
}

} // namespace
} // namespace talemoot
