/*
 * Checks where ReportError sends its message: to the living TestEnvironment, or to standard error
 * when there is none.
 */
#include "util/ErrorReport.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

TEST(ErrorReportTest, TheReporterTakesReportsWhileItLivesAndStandardErrorBeforeAndAfter) {
    ::testing::internal::CaptureStderr();
    ReportError("before");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "before\n");
    {
        testing::TestEnvironment env;
        ::testing::internal::CaptureStderr();
        ReportError("loud");
        // Passing false keeps the message from the crash reporter; the environment still records
        // it.
        ReportError("quiet", false);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(env.Reports(), (Strings{"loud", "quiet"}));
        EXPECT_EQ(env.crashReporter.Messages(), (Strings{"loud"}));
    }
    ::testing::internal::CaptureStderr();
    ReportError("after");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
}

TEST(ErrorReportTest, AnOlderReporterGoingDoesNotSilenceTheNewerOne) {
    auto older = std::make_unique<testing::TestEnvironment>();
    testing::TestEnvironment newer;
    // The older one goes while the newer is in charge, so its destruction must not clear a
    // registration that is no longer its own.
    older.reset();
    ReportError("still heard", false);
    EXPECT_EQ(newer.Reports(), (Strings{"still heard"}));
}

} // namespace
} // namespace talemoot
