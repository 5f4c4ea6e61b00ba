#include "platform/DiagnosticLog.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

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

// A subscriber may change the list from inside a line: the line still reaches every subscriber
// it was written to, one added during it sees only later lines, and one removed during it sees
// none after it. A subscriber may also write a line of its own.
TEST(DiagnosticLog, ALineGoesToTheSubscribersOfItsMomentWhileOneOfThemChangesTheList) {
    MemoryDiagnosticLog log;
    std::vector<std::string> seen;
    std::size_t second = 0;
    std::size_t late = 0;
    const std::size_t first = log.Subscribe([&](const LogLine& line) {
        seen.push_back("first:" + line.condition);
        if (line.condition == "change") {
            log.Unsubscribe(second);
            late = log.Subscribe([&](const LogLine& later) { seen.push_back("late:" + later.condition); });
            log.Log("inner");
        }
    });
    second = log.Subscribe([&](const LogLine& line) { seen.push_back("second:" + line.condition); });

    log.Log("change");
    log.Log("after");
    log.Unsubscribe(first);
    log.Unsubscribe(late);
    log.Log("unheard");

    EXPECT_EQ(seen, (std::vector<std::string>{"first:change", "first:inner", "late:inner", "second:change",
                                              "first:after", "late:after"}));
    EXPECT_EQ(log.Texts(LogKind::log), (std::vector<std::string>{"change", "inner", "after", "unheard"}));
}

// Standard error is unbuffered: each line, its stack included, goes out in one write.
TEST(DiagnosticLog, StandardErrorGetsEachLineInOneWrite) {
    struct Writes : std::stringbuf {
        int syncs = 0;
        int sync() override {
            ++syncs;
            return std::stringbuf::sync();
        }
    } writes;
    std::streambuf* const kept = std::cerr.rdbuf(&writes);
    StderrDiagnosticLog log;
    log.Warning("low disk");
    const int afterWarning = writes.syncs;
    log.Exception("out of range", "at Load\nat Main");
    std::cerr.rdbuf(kept);

    EXPECT_EQ(writes.str(), "[warning] low disk\n[exception] out of range\nat Load\nat Main\n");
    EXPECT_EQ(afterWarning, 1);
    EXPECT_EQ(writes.syncs, 2);
}

} // namespace talemoot::platform
