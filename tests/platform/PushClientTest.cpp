/*
 * Checks that a push client moves everything its service reports onto the thread that runs the
 * dispatch queue. Deliveries are made from short-lived threads, joined at once so that their order
 * is fixed, and the handlers run later inside RunPending. Handlers have to be subscribed before a
 * delivery for it to count.
 */
#include "platform/PushClient.h"

#include "engine/DispatchQueue.h"
#include "platform/DiagnosticLog.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace talemoot::platform {
namespace {

TEST(PushClientTest, EventsFromTheServicesThreadsReachTheHandlersOnTheMainThreadOnly) {
    MemoryDiagnosticLog log;
    engine::DispatchQueue queue{log};
    MemoryPushClient client{queue, {true, "ready"}};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    bool allOnMain = true;
    // Touches the shared list and flag without a lock. That works because the handlers run inside
    // RunPending on this thread; the thread check would turn allOnMain false, and it stays false,
    // if one did not.
    const auto note = [&](std::string event) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        events.push_back(std::move(event));
    };

    client.CheckDependencies([&](const PushReadiness& readiness) { note("ready " + readiness.status); });
    // Before the subscription: dropped.
    std::thread([&] { client.DeliverToken("early"); }).join();
    queue.RunPending();
    client.Subscribe([&](const std::string& token) { note("token " + token); },
                     [&](const PushMessage& message) {
                         note("message " + message.data.at(0).second + (message.opened ? " opened" : ""));
                     });
    std::thread([&] {
        client.DeliverToken("t-1");
        client.DeliverMessage({{{"game_id", "g-1"}}, true});
    }).join();
    // Both deliveries are complete after the join, yet the list still holds just the readiness
    // answer: they are queued, not handled.
    EXPECT_EQ(events, (std::vector<std::string>{"ready ready"}));

    queue.RunPending();
    EXPECT_EQ(events, (std::vector<std::string>{"ready ready", "token t-1", "message g-1 opened"}));
    EXPECT_TRUE(allOnMain);
}

TEST(PushClientTest, WithoutAServiceTheClientReportsItIsNotAvailable) {
    MemoryDiagnosticLog log;
    engine::DispatchQueue queue{log};
    MemoryPushClient client{queue};
    std::vector<PushReadiness> answers;
    client.CheckDependencies([&](const PushReadiness& readiness) { answers.push_back(readiness); });
    queue.RunPending();
    // A client built without a readiness value still answers, exactly once, so a caller waiting
    // for the check is not left hanging.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].available);
    EXPECT_EQ(answers[0].status, MemoryPushClient::noService);
}

} // namespace
} // namespace talemoot::platform
