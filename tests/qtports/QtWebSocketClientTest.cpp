/*
 * Drives the WebSocket client against local servers and compares what it reports as lines of text.
 * Connect takes callbacks from Recorder that append to events, and these run when the dispatch
 * queue is drained on the main thread. Tests therefore use DrainUntil to let events arrive and
 * PollUntil to watch the server's side while the queue stays untouched. Where a test matches the
 * whole list, the order of events and the absence of extra ones count too.
 */
#include "ports/QtWebSocketClient.h"

#include "engine/DispatchQueue.h"
#include "platform/DiagnosticLog.h"
#include "platform/SecretScrubber.h"
#include "qtports/LocalhostCertificate.h"
#include "qtports/TestWebSocketServer.h"
#include "qtports/Waiting.h"
#include "support/WebSocketEventRecorder.h"
#include "util/NumberText.h"

#include <QtNetwork/QTcpServer>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace talemoot::app {

using platform::WebSocketConnection;
using platform::WebSocketEvents;
using platform::WebSocketState;
using Events = std::vector<std::string>;

namespace {

class QtWebSocketClientTest : public ::testing::Test {
protected:
    // Every event as one line, checking that it runs on the test's (main) thread.
    WebSocketEvents Recorder() { return talemoot::testing::RecordWebSocketEvents(events, mainThread); }

    bool DrainUntilState(const WebSocketConnection& connection, WebSocketState state) {
        return testing::DrainUntil(queue, [&] { return connection.State() == state; });
    }

    // Connects and drains until the connection is open.
    std::unique_ptr<WebSocketConnection> Open(const std::string& url) {
        auto connection = client->Connect(url, Recorder());
        // An ASSERT macro cannot be used in a method that returns a value, so a failure is
        // recorded here and the connection is returned all the same.
        EXPECT_TRUE(DrainUntilState(*connection, WebSocketState::open)) << ::testing::PrintToString(events);
        return connection;
    }

    platform::MemoryDiagnosticLog log;
    engine::DispatchQueue queue{log};
    platform::SecretScrubber scrubber;
    // Must stay below the queue and the scrubber, which its initialiser uses.
    std::unique_ptr<QtWebSocketClient> client = std::make_unique<QtWebSocketClient>(queue, scrubber);
    std::thread::id mainThread = std::this_thread::get_id();
    Events events;
};

} // namespace

TEST_F(QtWebSocketClientTest, OpensEchoesAndClosesWithTheNormalCode) {
    testing::TestWebSocketServer server;
    // The secret is added in its decoded form, while the URL carries it as tok%2Ben. The server
    // must get the full query, but the diagnostic line expected below ends before it.
    scrubber.Add("tok+en");
    auto connection = client->Connect(server.Url() + "?game_id=7&token=tok%2Ben&player_id=3", Recorder());
    EXPECT_FALSE(connection->Send("too early")) << "refused at once while connecting";
    // Polling does not drain the queue, so the request can reach the server while events is still
    // empty.
    ASSERT_TRUE(testing::PollUntil([&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(server.Requests()[0], server.Url() + "?game_id=7&token=tok%2Ben&player_id=3");
    EXPECT_EQ(events, Events{}) << "nothing arrives before the queue drains";

    ASSERT_TRUE(DrainUntilState(*connection, WebSocketState::open));
    std::vector<bool> completions;
    // The escapes are two-byte UTF-8 letters, which must come back from the echo byte for byte.
    const std::string text = "{\"logs\":[],\"note\":\"d\xC3\xA9j\xC3\xA0 vu\"}";
    EXPECT_TRUE(connection->Send(text, [&](bool sent) { completions.push_back(sent); }));
    // The three events are the diagnostic line, the opening and the echo. The send's completion is
    // recorded apart from them, so the wait covers both whichever comes first.
    ASSERT_TRUE(testing::DrainUntil(queue, [&] { return events.size() == 3 && completions.size() == 1; }));
    EXPECT_EQ(completions, std::vector<bool>{true});

    connection->Close();
    ASSERT_TRUE(DrainUntilState(*connection, WebSocketState::closed));
    // A closed line is the code, a space and the reason, so an empty reason leaves the space at
    // the end.
    EXPECT_EQ(events, (Events{"diagnostic connecting to " + server.Url(), "opened", "message " + text,
                              "closed 1000 "}));
    ASSERT_TRUE(testing::PollUntil([&] { return server.Ends().size() == 1; }));
    EXPECT_EQ(server.Ends(), Events{"closed 1000"}) << "the server gets a close frame with the normal code";
}

TEST_F(QtWebSocketClientTest, TheServersEndOfAnOpenConnectionGivesItsCodeOrTheAbnormalOne) {
    struct Case {
        std::string request;
        Events after;
    };
    // Each request text tells the test server how to end the connection. A drop brings no close
    // code, so the client reports an error and then 1006; an orderly close passes on its own code
    // and reason without an error.
    const std::vector<Case> cases{
        {"drop", {"error The remote host closed the connection", "closed 1006 "}},
        {"close 4001 game deleted", {"closed 4001 game deleted"}},
    };
    testing::TestWebSocketServer server;
    for (const Case& ending : cases) {
        SCOPED_TRACE(ending.request);
        // The list is shared by both rounds, so lines from the first would spoil the comparison in
        // the second.
        events.clear();
        auto connection = Open(server.Url());
        EXPECT_TRUE(connection->Send(ending.request));
        ASSERT_TRUE(DrainUntilState(*connection, WebSocketState::closed));
        Events expected{"diagnostic connecting to " + server.Url(), "opened"};
        expected.insert(expected.end(), ending.after.begin(), ending.after.end());
        EXPECT_EQ(events, expected);
    }
}

TEST_F(QtWebSocketClientTest, ARefusedConnectionGivesAnErrorAndTheAbnormalCode) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    const std::string url =
        "ws://127.0.0.1:" + NumberText::Format(static_cast<std::int32_t>(listener.serverPort())) + "/prod";
    // Closed before connecting, so the URL names a port that refuses; the expected events then
    // hold no opening.
    listener.close();

    auto connection = client->Connect(url, Recorder());
    ASSERT_TRUE(DrainUntilState(*connection, WebSocketState::closed));
    EXPECT_EQ(events,
              (Events{"diagnostic connecting to " + url, "error Connection refused", "closed 1006 "}));
    EXPECT_FALSE(connection->Send("ping"));
}

TEST_F(QtWebSocketClientTest, WssNeedsACertificateThatNamesTheHost) {
    testing::LocalhostCertificate certificate;
    // Takes its key and certificate from the object above, which also makes the process trust them
    // and so has to come first.
    testing::TestWebSocketServer server(certificate.ServerConfiguration());

    auto named = Open(server.Url("localhost"));
    EXPECT_TRUE(named->Send("over TLS"));
    ASSERT_TRUE(
        testing::DrainUntil(queue, [&] { return !events.empty() && events.back() == "message over TLS"; }));

    events.clear();
    // The certificate is the same and still trusted, but it names only localhost, so the
    // connection must end before it opens.
    auto unnamed = client->Connect(server.Url("127.0.0.1"), Recorder());
    ASSERT_TRUE(DrainUntilState(*unnamed, WebSocketState::closed));
    EXPECT_EQ(std::count(events.begin(), events.end(), "opened"), 0);
    EXPECT_EQ(events.back(), "closed 1006 ");
}

TEST_F(QtWebSocketClientTest, AMessageOver64MiBClosesTheConnectionAndOneOf64MiBArrives) {
    constexpr std::size_t largest = 64 * 1024 * 1024;
    testing::TestWebSocketServer server;
    auto connection = Open(server.Url());
    // Drops the diagnostic and opening lines, so the wait below ends with the first event after
    // the send.
    events.clear();
    // The server sends back what it gets.
    EXPECT_TRUE(connection->Send(std::string(largest, 'x')));
    ASSERT_TRUE(testing::DrainUntil(
        queue, [&] { return !events.empty(); }, std::chrono::seconds(20)));
    ASSERT_EQ(events.size(), 1u);
    // The recorder's prefix is 8 characters, so the line is 8 + 67,108,864 = 67,108,872 long.
    EXPECT_EQ(events[0].size(), std::string("message ").size() + largest);

    events.clear();
    // Send accepts the extra byte; the limit applies to what is received, so it is the server's
    // echo of 67,108,865 bytes that closes the connection with 1009.
    EXPECT_TRUE(connection->Send(std::string(largest + 1, 'x')));
    ASSERT_TRUE(testing::DrainUntil(
        queue, [&] { return connection->State() == WebSocketState::closed; }, std::chrono::seconds(20)));
    EXPECT_EQ(events, Events{"closed 1009 Received message is too big."});
    ASSERT_TRUE(testing::PollUntil([&] { return server.Ends().size() == 1; }));
    EXPECT_EQ(server.Ends(), Events{"closed 1009"}) << "the server is told why";
}

TEST_F(QtWebSocketClientTest, AConnectionThatOutlivesItsClientDoesNothingMore) {
    testing::TestWebSocketServer server;
    auto connection = Open(server.Url());
    events.clear();

    client.reset();
    // Destroying the client closes the connection on the server's side too. Waiting by polling
    // leaves the closed event in the queue until RunPending below.
    ASSERT_TRUE(testing::PollUntil([&] { return server.Ends().size() == 1; }));
    bool completed = false;
    // Called before the queue is drained: neither call may add an event, and the completion must
    // not run, not even with false.
    connection->Send("ping", [&](bool) { completed = true; });
    connection->Close();
    queue.RunPending();
    EXPECT_EQ(events, Events{"closed 1000 "}) << "the device's own close still arrives";
    EXPECT_FALSE(completed);
}

} // namespace talemoot::app
