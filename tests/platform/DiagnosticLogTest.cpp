#include "platform/DiagnosticLog.h"

#include <gtest/gtest.h>

namespace talemoot::platform {

TEST(DiagnosticLog, SubscribersSeeEveryLineInOrderUntilTheyUnsubscribe) {
    MemoryDiagnosticLog log;
    std::vector<std::string> seen;
    const auto token = log.Subscribe([&](const LogLine& line) {
        seen.push_back(std::string(LogKindName(line.kind)) + ":" + line.condition + ":" + line.stackTrace);
    });
    log.Log("a");
    log.Warning("b");
    log.Error("c");
    log.Exception("d", "at e");
    log.Unsubscribe(token);
    log.Log("after");

    EXPECT_EQ(seen, (std::vector<std::string>{"log:a:", "warning:b:", "error:c:", "exception:d:at e"}));
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(log.Texts(LogKind::log), (std::vector<std::string>{"a", "after"}));
}

} // namespace talemoot::platform
