/*
 * Checks the event order, states, close codes and scrubbing of a WebSocket connection against a
 * scripted transport. The test plays the remote side through client.Last(), WaitIdle lets the
 * worker post the resulting events, and a frame hands them to the recorder, which writes each as a
 * line of text. Most tests call Frame, which joins these steps and returns the lines of that one
 * frame. A connection's handle belongs to the test, and dropping it counts as closing.
 */
#include "platform/WebSocketClient.h"

#include "platform/SecretScrubber.h"
#include "support/FakeWebSocket.h"
#include "support/TestEnvironment.h"
#include "support/WebSocketEventRecorder.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace talemoot::platform {

namespace {

using Events = std::vector<std::string>;

class WebSocketClientTest : public ::testing::Test {
protected:
    // Every event as one line, checking that it runs on the test's (main) thread.
    WebSocketEvents Recorder() { return testing::RecordWebSocketEvents(events, mainThread); }

    // Connects and lets the transport post its diagnostic line of the connect.
    std::unique_ptr<WebSocketConnection> Connect(const std::string& url = "wss://h/prod?game_id=1") {
        auto connection = client.Connect(url, Recorder());
        EXPECT_TRUE(client.WaitIdle());
        return connection;
    }

    // Lets the worker post everything asked of it, checks that none of it arrived
    // before a frame, then runs one frame and gives what arrived in it.
    Events Frame() {
        EXPECT_TRUE(client.WaitIdle());
        // The count at the end of the previous frame must still hold after the worker has gone
        // idle. If delivered is 5 and the list now has 6 lines, a handler ran on its own outside a
        // frame.
        const std::size_t before = events.size();
        EXPECT_EQ(delivered, before) << "an event arrived outside a frame";
        env.Frames(1);
        delivered = events.size();
        // Returns the tail of the list, so a test compares just what this frame brought while the
        // full history stays in events.
        return Events(events.begin() + static_cast<std::ptrdiff_t>(before), events.end());
    }

    // Connects and opens, leaving the diagnostic line of the connect behind.
    std::unique_ptr<WebSocketConnection> Open() {
        auto connection = Connect();
        // Acceptance is also an event, so the state is open only after the frame below; Send
        // before that would be refused.
        client.Last().Accept();
        Frame();
        EXPECT_EQ(connection->State(), WebSocketState::open);
        return connection;
    }

    // The client is built from the queue and the scrubber, so both come before it and outlive it.
    SecretScrubber scrubber;
    testing::TestEnvironment env;
    testing::FakeWebSocketClient client{env.scene.GetDispatchQueue(), scrubber};
    // Taken when the fixture is built, on the thread that also runs the test body and its frames.
    std::thread::id mainThread = std::this_thread::get_id();
    Events events;
    std::size_t delivered = 0;
};

} // namespace

TEST_F(WebSocketClientTest, EventsArriveInOrderOnTheMainThreadOnlyDuringFrames) {
    auto connection = Connect();
    EXPECT_EQ(connection->State(), WebSocketState::connecting);
    client.Last().RaiseError({"slow handshake", std::nullopt});
    client.Last().Accept();
    client.Last().Push("\"Begin Sending Logs\"");
    client.Last().Push("{\"logs\":[]}");
    EXPECT_EQ(Frame(), (Events{"diagnostic connecting to wss://h/prod", "error slow handshake", "opened",
                               "message \"Begin Sending Logs\"", "message {\"logs\":[]}"}));
    EXPECT_EQ(connection->State(), WebSocketState::open) << "an error does not close";

    // The close ends the stream of events: the push after it is dropped, although both happen
    // before the same frame.
    client.Last().CloseWith(4001, "game deleted");
    client.Last().Push("too late");
    EXPECT_EQ(Frame(), (Events{"closed 4001 game deleted"}));
    EXPECT_EQ(connection->State(), WebSocketState::closed);
    EXPECT_FALSE(client.Last().ClosedByDevice());
}

TEST_F(WebSocketClientTest, CloseBeforeOpenGivesOneCloseWithTheAbnormalCode) {
    auto connection = Connect();
    connection->Close();
    EXPECT_EQ(connection->State(), WebSocketState::closing);
    // The transport goes on as if nothing had happened, but after Close none of this may surface:
    // no opened, no message and no second close.
    client.Last().Accept();
    client.Last().Push("after the close");
    client.Last().Drop();

    // The line ends in a space because the recorder writes code and reason, and the reason is
    // empty.
    EXPECT_EQ(Frame(), (Events{"diagnostic connecting to wss://h/prod", "closed 1006 "}));
    EXPECT_EQ(connection->State(), WebSocketState::closed);
    EXPECT_TRUE(client.Last().ClosedByDevice());
    // Closing again after the end is harmless and raises no second close event.
    connection->Close();
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(WebSocketClientTest, ADeviceStartedCloseOfAnOpenConnectionGivesTheNormalCode) {
    auto connection = Open();
    client.Last().Push("before the close");
    // Lets the message be posted before Close is called. It then counts as received earlier and is
    // still delivered, while the push after Close is not.
    ASSERT_TRUE(client.WaitIdle());
    connection->Close();
    client.Last().Push("after the close");
    // The remote side's own code comes too late: the device closed first, so the event carries
    // 1000 and not 1001.
    client.Last().CloseWith(1001, "going away");

    EXPECT_EQ(Frame(), (Events{"message before the close", "closed 1000 "}));
    EXPECT_TRUE(client.Last().ClosedByDevice());
}

TEST_F(WebSocketClientTest, DroppingTheConnectionStillDeliversItsClose) {
    auto connecting = Connect();
    // The handle is gone before the event is due, so the close event must not depend on it being
    // alive.
    connecting.reset();
    EXPECT_EQ(Frame(), (Events{"diagnostic connecting to wss://h/prod", "closed 1006 "}));

    // Open runs its own frame, so the connect and opened lines are already consumed and the next
    // Frame returns the close alone.
    auto open = Open();
    open.reset();
    EXPECT_EQ(Frame(), (Events{"closed 1000 "}));
    EXPECT_TRUE(client.Last().ClosedByDevice());
}

TEST_F(WebSocketClientTest, LostOrRefusedConnectionsCloseWithTheAbnormalCode) {
    auto refused = Connect();
    client.Last().Refuse("connection refused");
    EXPECT_EQ(Frame(),
              (Events{"diagnostic connecting to wss://h/prod", "error connection refused", "closed 1006 "}));
    EXPECT_EQ(refused->State(), WebSocketState::closed);

    auto lost = Open();
    client.Last().Drop();
    EXPECT_EQ(Frame(), (Events{"closed 1006 "}));
}

TEST_F(WebSocketClientTest, SendIsRefusedAtOnceUnlessOpenAndOtherwiseCompletesInAFrame) {
    auto connection = Connect();
    // A refused send must not call its completion. If it did so at once, the extra line in events
    // would make the next Frame fail its count check.
    EXPECT_FALSE(connection->Send("ping", [this](bool) { events.push_back("completion while connecting"); }));
    client.Last().Accept();
    Frame();

    std::vector<bool> completions;
    EXPECT_TRUE(connection->Send("ping", [&](bool sent) { completions.push_back(sent); }));
    EXPECT_TRUE(connection->Send("{\"action\":\"get_logs\",\"last_log_id\":-1}"));
    ASSERT_TRUE(client.WaitIdle());
    EXPECT_TRUE(completions.empty());
    // Runs the frame directly, since completions go to their own list and add no line to events.
    env.Frames(1);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(client.Last().Received(),
              (std::vector<std::string>{"ping", "{\"action\":\"get_logs\",\"last_log_id\":-1}"}));

    client.Last().FailSends();
    // The result of Send says that the text was accepted for sending, not that it went out; the
    // transport's failure comes later, as false to the completion.
    EXPECT_TRUE(connection->Send("ping", [&](bool sent) { completions.push_back(sent); }));
    ASSERT_TRUE(client.WaitIdle());
    env.Frames(1);
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));

    connection->Close();
    // Refused as soon as Close is called, before the closed event has arrived, and still refused
    // after it.
    EXPECT_FALSE(connection->Send("ping"));
    EXPECT_EQ(Frame(), (Events{"closed 1000 "}));
    EXPECT_FALSE(connection->Send("ping"));
    // Still the first two texts: neither the failed send nor the refused ones reached the other
    // side.
    EXPECT_EQ(client.Last().Received().size(), 2u);
}

TEST_F(WebSocketClientTest, LoggedTextsHideSecretsAndTheQueryWhileMessagesPassUnchanged) {
    scrubber.Add("tok+en");
    // The address holds the secret escaped, as tok%2Ben, while the texts below use it raw, so both
    // forms are covered.
    const std::string url = "wss://h/prod?game_id=1&token=tok%2Ben&player_id=2";
    auto recorder = Recorder();
    std::vector<WebSocketError> errors;
    // Replaces the recorder's error handler to keep the whole error, with its exception. That is
    // why no error line appears in the expected events.
    recorder.error = [&](const WebSocketError& error) {
        errors.push_back(error);
    };
    auto connection = client.Connect(url, recorder);
    client.Last().Accept();
    client.Last().RaiseError(
        {"handshake with " + url + " failed", WebSocketException{"tok+en", "at " + url}});
    client.Last().Log("resent tok+en");
    client.Last().Push("{\"logs\":[],\"note\":\"tok+en\"}");
    client.Last().CloseWith(4000, "bad token tok+en");

    // The message keeps tok+en because it is data for the program, whereas the diagnostic and the
    // close reason are texts that may be logged. The error's message and both texts of its
    // exception are cleaned too.
    EXPECT_EQ(Frame(),
              (Events{"diagnostic connecting to wss://h/prod", "opened", "diagnostic resent [hidden]",
                      "message {\"logs\":[],\"note\":\"tok+en\"}", "closed 4000 bad token [hidden]"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "handshake with wss://h/prod failed");
    ASSERT_TRUE(errors[0].exception);
    EXPECT_EQ(errors[0].exception->message, "[hidden]");
    EXPECT_EQ(errors[0].exception->stackTrace, "at wss://h/prod");
}

TEST_F(WebSocketClientTest, AnUnencryptedAddressOffThisMachineIsNeverTried) {
    // The caller still gets a connection object, so a refusal needs no null check; it comes
    // through the usual events, an error and then a close, in the next frame.
    auto connection = client.Connect("ws://example.com/prod?token=t", Recorder());
    // No transport was created, which shows that the address was not even tried.
    EXPECT_EQ(client.Count(), 0u);
    EXPECT_FALSE(connection->Send("ping"));
    env.Frames(1);
    EXPECT_EQ(events, (Events{"error refused to connect without encryption: ws://example.com/prod",
                              "closed 1015 refused to connect without encryption: ws://example.com/prod"}));

    auto local = client.Connect("ws://127.0.0.1:9000/prod?token=t", Recorder());
    EXPECT_EQ(client.Count(), 1u);
}

} // namespace talemoot::platform
