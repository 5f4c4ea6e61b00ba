/*
 * Tests the game channel of APIWrapper against fake servers: the address it connects to, how it
 * reads messages, its pings, its reconnect waits, and what it writes to logs and dialogs. The fake
 * servers act on their own side and their events reach the wrapper through the scene's dispatch
 * queue, so a test first waits for the fakes to go idle and then runs frames to deliver those
 * events. The receiver records each callback as a line of text, and Take empties that record
 * between steps. Time is the manual clock's, so the second counts in the tests are exact.
 */
#include "platform/Url.h"
#include "screens/common/DialogView.h"
#include "support/FakeServerPorts.h"
#include "support/RecordingConnectionDelegate.h"
#include "support/TestEnvironment.h"
#include "sync/APIWrapper.h"
#include "sync/Log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {

using testing::FakeWebSocketServer;
using Lines = std::vector<std::string>;

namespace {

constexpr std::string_view unexpected = "Unexpected response from server, Disconnecting: ";

// A log with one chat change. Two calls with the same id build equal logs, which lets tests
// compare a received or sent log with a freshly made one.
Log LogWithId(std::int32_t id) {
    Log log;
    log.game_id = "g&1";
    log.player_id = "p 1";
    log.log_id = id;
    ChangeData chat;
    chat.Set("type", "chat");
    chat.Set("message", "hello");
    log.changes.push_back(chat);
    return log;
}

class APIWrapperChannelTest : public ::testing::Test {
protected:
    APIWrapperChannelTest() {
        // The token, the player id and the game id below hold characters that a URL query must
        // escape, so the address test can tell escaped values from raw ones.
        ports.credentials.Write("token", "tok/1+");
        ports.settings.SetString("player_id", "p 1");
        ports.settings.SetString("player_name", "Gwen");
        api = &env.scene.Create<APIWrapper>(ports.Ports());
        EXPECT_TRUE(api->SetBaseWebsocketUrl("wss://h/prod"));
        game.id = "g&1";
        game.name = "Crypt";
        // Whole seconds from here on, so that waits of whole seconds end exactly on a frame.
        env.Frames(1, 1.0);
    }

    // Lets the fake servers' doings reach the queue, then runs the frames.
    void Frames(int count = 1, double frameS = 1.0) {
        // Without this wait a frame could run before a fake server's event was queued, and the
        // event would arrive one frame later than the test counts on.
        ASSERT_TRUE(ports.webSockets.WaitIdle());
        env.Frames(count, frameS);
    }
    // Connects, lets the server accept and runs one frame of a second. The connection is therefore
    // one second old on return, and its "Connected" line is already taken from the receiver.
    FakeWebSocketServer& Open() {
        api->ConnectToGame(game, receiver);
        FakeWebSocketServer& server = ports.webSockets.Last();
        server.Accept();
        Frames();
        EXPECT_EQ(receiver.Take(), Lines{"Connected"});
        return server;
    }
    // What the server got, once the device's sends have reached it.
    Lines Received(const FakeWebSocketServer& server) {
        EXPECT_TRUE(ports.webSockets.WaitIdle());
        return server.Received();
    }
    std::size_t Pings(const FakeWebSocketServer& server) {
        const Lines texts = Received(server);
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), "ping"));
    }
    bool ClosedByDevice(const FakeWebSocketServer& server) {
        EXPECT_TRUE(ports.webSockets.WaitIdle());
        return server.ClosedByDevice();
    }
    bool Logged(std::string_view line) const { return env.Logged(line); }
    // Seconds of 0.5 s frames until the next connection is made; -1 when none comes within a minute.
    double SecondsUntilAConnect() {
        // Looks before each frame, so a connection that is already waited for and comes during the
        // second frame is seen at frame 2 and gives 1.0. The last look, at frame 120, is at 60
        // seconds.
        const std::size_t before = ports.webSockets.Count();
        for (int frame = 0; frame <= 120; ++frame) {
            if (ports.webSockets.Count() > before) {
                return 0.5 * frame;
            }
            env.Frames(1, 0.5);
        }
        return -1;
    }

    // The order of these members matters: the dialog view and the ports are initialized from env's
    // scene, so env has to be constructed before them.
    testing::TestEnvironment env;
    DialogView& dialog = env.scene.Create<DialogView>();
    testing::FakeServerPorts ports{env.scene.GetDispatchQueue()};
    testing::RecordingConnectionDelegate receiver;
    APIWrapper* api = nullptr;
    Game game;
};

} // namespace

TEST_F(APIWrapperChannelTest, TheAddressCarriesTheGameAndTheSignInEscapedAndIsLoggedWithoutItsQuery) {
    api->ConnectToGame(game, receiver);
    ASSERT_EQ(ports.webSockets.Count(), 1U);
    // "g&1" becomes g%261, "tok/1+" becomes tok%2F1%2B and "p 1" becomes p%201. The logged line
    // below ends before the question mark, which keeps the token out of the log.
    EXPECT_EQ(ports.webSockets.Last().Url(), "wss://h/prod?game_id=g%261&token=tok%2F1%2B&player_id=p%201");
    EXPECT_TRUE(Logged("connecting to game: wss://h/prod"));
    EXPECT_TRUE(receiver.Take().empty()) << "nothing before the server answers";
}

TEST_F(APIWrapperChannelTest, EachServerMessageIsClassifiedByItsWholeText) {
    const std::string batch = LogsResponse{{LogWithId(0), LogWithId(1)}}.ToJson();
    Log tooLong = LogWithId(2);
    // LogWithId gives one change; copies of it fill the list to one more than the limit.
    tooLong.changes.resize(Log::maxChanges + 1, tooLong.changes[0]);
    struct Case {
        std::string message;
        Lines calls;
        bool disconnects;
    };
    // The quotes are part of the expected messages. The same words without them, or with one
    // trailing space, count as unexpected and end the connection.
    const std::vector<Case> cases = {
        {"\"pong\"", {}, false},
        {"\"Log_id already exists\"", {"LogOutOfSequence"}, false},
        {"\"Log added\"", {"LogAccepted"}, false},
        {"\"Done Sending Logs\"", {"DoneReceived"}, false},
        {"\"Begin Sending Logs\"", {}, false},
        {batch, {"LogsReceived 2"}, false},
        {"{\"logs\":\"not a list\"}", {"LogsReceived 0"}, false},
        // More records than a log is read with: refused like any batch that does not read.
        {LogsResponse{{LogWithId(0), tooLong}}.ToJson(), {"LogsReceived 0"}, false},
        {"Log added", {"Disconnected 1000 "}, true},
        {"\"Done Sending Logs\" ", {"Disconnected 1000 "}, true},
        {"pong", {"Disconnected 1000 "}, true},
    };
    for (const Case& c : cases) {
        // Each case gets a connection of its own, because some cases end theirs.
        FakeWebSocketServer& server = Open();
        // The dialog history runs on through all cases, so a case is judged by how much it grew.
        const std::size_t dialogs = dialog.History().size();
        server.Push(c.message);
        Frames();

        EXPECT_EQ(receiver.Take(), c.calls) << c.message;
        // A long one by its head and length.
        const std::size_t head = APIWrapper::messageHeadBytes;
        EXPECT_TRUE(
            Logged("websocket message: " + c.message.substr(0, head) +
                   (c.message.size() > head ? "... (" + std::to_string(c.message.size()) + " bytes)" : "")))
            << c.message.substr(0, 100);
        EXPECT_EQ(ClosedByDevice(server), c.disconnects) << c.message;
        // An unexpected message is shown to the user whole, behind the fixed prefix, while any
        // other message must add no dialog.
        if (c.disconnects) {
            ASSERT_EQ(dialog.History().size(), dialogs + 1) << c.message;
            EXPECT_EQ(dialog.History().back(), std::string(unexpected) + c.message);
        } else {
            EXPECT_EQ(dialog.History().size(), dialogs) << c.message;
        }
        // Ends the connections that the case left open. The Take after the frame throws away the
        // resulting lines, so the next Open sees just its own "Connected".
        api->DisconnectFromGame();
        Frames();
        receiver.Take();
    }
    EXPECT_TRUE(Logged("pong received"));
    // Two logs in total: the good batch delivered both of its logs, and neither refused batch
    // delivered any, not even the readable log that came before the oversized one.
    ASSERT_EQ(receiver.logs.size(), 2U);
    EXPECT_EQ(receiver.logs[0], LogWithId(0));
    EXPECT_EQ(receiver.logs[1], LogWithId(1));
}

TEST_F(APIWrapperChannelTest, ALongMessageIsLoggedByItsHeadAndLengthWithTheSignInHiddenAcrossTheCut) {
    const std::string token = "tok/1+";
    // A batch whose chat line carries the sign-in token from three bytes before the cut.
    const auto batchWith = [&](std::size_t padding) {
        Log log = LogWithId(0);
        log.changes[0].Set("message", std::string(padding, 'x') + token + std::string(3000, 'y'));
        return LogsResponse{{log}}.ToJson();
    };
    const std::size_t cut = APIWrapper::messageHeadBytes;
    // batchWith(0) shows how many bytes of JSON come before the chat text. If that were 100 and
    // the cut 500, the padding would be 397 and the token would start at byte 497. The token is
    // six bytes long, so the cut falls through its middle.
    const std::string batch = batchWith(cut - 3 - batchWith(0).find(token));
    ASSERT_EQ(batch.find(token), cut - 3);
    FakeWebSocketServer& server = Open();
    server.Push(batch);
    Frames();

    EXPECT_EQ(receiver.Take(), Lines{"LogsReceived 1"});
    // Hiding has to come before cutting: otherwise the first three bytes of the token would stay
    // in the line. The length given is that of the message as it was received.
    EXPECT_TRUE(Logged("websocket message: " + batch.substr(0, cut - 3) + "[hidden]... (" +
                       std::to_string(batch.size()) + " bytes)"));
    for (const std::string& line : env.log.Texts(platform::LogKind::log)) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        // The 100 spare bytes leave room for the text around the head, and the bound shows that no
        // line carries the whole message.
        EXPECT_LT(line.size(), cut + 100) << line.substr(0, 100);
    }
}

TEST_F(APIWrapperChannelTest, ThePingGoesTwentySecondsAfterTheConnectAndEveryTwentySecondsAfter) {
    FakeWebSocketServer& server = Open(); // 1 s
    // Open used up the first second, so 18 more frames end at 19 s, one frame short of the ping.
    Frames(18);
    EXPECT_EQ(Pings(server), 0U) << "at 19 s";
    Frames(1);
    EXPECT_EQ(Pings(server), 1U) << "at 20 s";
    Frames(19);
    EXPECT_EQ(Pings(server), 1U) << "at 39 s";
    Frames(1);
    EXPECT_EQ(Pings(server), 2U) << "at 40 s";
    Frames(20);
    EXPECT_EQ(Pings(server), 3U) << "at 60 s";
    EXPECT_TRUE(receiver.Take().empty());
}

TEST_F(APIWrapperChannelTest, AConnectionStillNotOpenAtTheFirstPingIsClosed) {
    api->ConnectToGame(game, receiver);
    FakeWebSocketServer& server = ports.webSockets.Last();
    // The server never accepts here, so the connection is still opening when the first ping falls
    // due.
    Frames(19);
    EXPECT_FALSE(ClosedByDevice(server));
    Frames(1);
    EXPECT_TRUE(ClosedByDevice(server)) << "the ping was refused at 20 s";
    // The close is reported through the queue, hence one more frame before the receiver hears of
    // it.
    Frames(1);
    EXPECT_EQ(receiver.Take(), Lines{"Disconnected 1006 "});
    EXPECT_TRUE(Received(server).empty());
}

TEST_F(APIWrapperChannelTest, AReconnectHasOnePingMeasuredFromItsOwnConnect) {
    FakeWebSocketServer& first = Open(); // 1 s
    Frames(9);
    first.CloseWith(1000, "Connection Closed Normally");
    Frames(); // 11 s
    EXPECT_EQ(receiver.Take(), Lines{"Disconnected 1000 Connection Closed Normally"});
    EXPECT_TRUE(Logged("websocket closed.  Reason: Connection Closed Normally code: 1000"));

    FakeWebSocketServer& second = Open(); // 12 s
    // The second connect was made at 11 s, so these frames end at 30 s, when it is 19 s old. They
    // also pass 20 s, where a ping timer left over from the first connection would show up as an
    // extra ping.
    Frames(18);
    EXPECT_EQ(Pings(second), 0U) << "the first connection's ping would have gone at 20 s";
    Frames(1);
    EXPECT_EQ(Pings(second), 1U) << "20 s after the second connect";
    EXPECT_TRUE(Received(first).empty());
}

TEST_F(APIWrapperChannelTest, WithoutNetworkTheReceiverHearsAtOnceAndNothingIsTried) {
    ports.reachability.SetInternetReachable(false);
    api->ConnectToGame(game, receiver);
    EXPECT_EQ(receiver.Take(), Lines{"ErrorReceived Network unreachable."});
    // Longer than two ping intervals and than the longest reconnect wait of 30 s, so a delayed
    // attempt would be noticed.
    Frames(45);
    EXPECT_EQ(ports.webSockets.Count(), 0U);
    EXPECT_TRUE(receiver.Take().empty());
}

TEST_F(APIWrapperChannelTest, ClientErrorsAreComposedAndLeaveTheConnectionOpen) {
    FakeWebSocketServer& server = Open();
    server.RaiseError({"handshake trouble", platform::WebSocketException{"TLS alert", "at frame 1"}});
    server.RaiseError({});
    Frames();
    EXPECT_EQ(receiver.Take(), (Lines{"ErrorReceived handshake trouble:\nTLS alert\nat frame 1",
                                      "ErrorReceived unknown:\nunknown\n/"}));
    EXPECT_FALSE(ClosedByDevice(server));
}

TEST_F(APIWrapperChannelTest, LogsAndLogRequestsAreSentOnlyOverAnOpenConnection) {
    api->SendLog(LogWithId(0));
    api->GetLogs(-1);
    // The two calls leave one report between them; the send after the disconnect below adds the
    // second.
    EXPECT_EQ(env.Reports(), Lines{"no websocket, cannot send message"});
    EXPECT_EQ(env.crashReporter.Messages(), env.Reports());

    FakeWebSocketServer& server = Open();
    api->GetLogs(-1);
    api->SendLog(LogWithId(4));
    EXPECT_EQ(Received(server),
              (Lines{"{\"action\":\"get_logs\",\"last_log_id\":-1}", LogWithId(4).ToJson()}));
    EXPECT_TRUE(Logged("sending get_logs request: {\"action\":\"get_logs\",\"last_log_id\":-1}"));
    EXPECT_TRUE(Logged("sending log: " + LogWithId(4).ToJson()));

    api->DisconnectFromGame();
    // No frame runs between the disconnect and this send, so the wrapper has to drop the client
    // right away and not when the close event arrives.
    api->SendLog(LogWithId(5));
    EXPECT_EQ(env.Reports(),
              (Lines{"no websocket, cannot send message", "no websocket, cannot send message"}))
        << "closing forgets the client at once";
    EXPECT_EQ(Received(server).size(), 2U);
}

TEST_F(APIWrapperChannelTest, ALogThatIsNotSentClosesTheConnectionWhileOtherSendsAreOnlyReported) {
    FakeWebSocketServer& server = Open();
    server.FailSends();
    api->GetLogs(3);
    // Open took one second, so the ping falls due on the last of these frames.
    Frames(19); // the ping at 20 s
    Frames();
    EXPECT_EQ(env.Reports(),
              (Lines{"get_logs request was not sent to websocket", "ping was not sent to websocket"}));
    EXPECT_FALSE(ClosedByDevice(server));
    EXPECT_TRUE(receiver.Take().empty());

    // A log that fails to go out ends the connection, unlike the request and the ping above, and
    // the receiver gets a normal close with code 1000.
    api->SendLog(LogWithId(0));
    Frames();
    EXPECT_EQ(env.Reports().back(), "log was not sent to websocket");
    EXPECT_TRUE(ClosedByDevice(server));
    EXPECT_EQ(receiver.Take(), Lines{"Disconnected 1000 "});
}

TEST_F(APIWrapperChannelTest, ConnectsAfterFailedOnesWaitLongerEachTimeUntilOneOpens) {
    // Reconnects from inside the callback, as long as the close was abnormal or the server was
    // going away. A normal close with code 1000 is left alone, so the device's own disconnects do
    // not start a new connect.
    receiver.onDisconnected = [this](std::int32_t code) {
        if (code == platform::closeAbnormal || code == platform::closeGoingAway) {
            api->ConnectToGame(game, receiver);
        }
    };
    Open().Drop();
    Frames(1, 0.5);
    EXPECT_EQ(ports.webSockets.Count(), 2U) << "a lost open connection is reconnected at once";

    std::vector<double> waits;
    for (int attempt = 0; attempt < 7; ++attempt) {
        ports.webSockets.Last().Refuse("server down");
        // Delivers the refusal, and with it the callback that asks for the next connect, so the
        // wait is measured from the end of this frame.
        Frames(1, 0.5);
        waits.push_back(SecondsUntilAConnect());
    }
    // The wait doubles from one second up to 16; the next would be 32 but is held at 30.
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_TRUE(Logged("connecting to game in 30 s"));

    ports.webSockets.Last().Accept();
    Frames(1, 0.5);
    ports.webSockets.Last().Drop();
    Frames(1, 0.5);
    // Two connections before the loop and seven made in it give nine. The tenth comes within the
    // frame that delivers the drop, without a wait.
    EXPECT_EQ(ports.webSockets.Count(), 10U) << "an open connection resets the wait";

    // A server going away may take a connection for a moment still: the first try waits.
    ports.webSockets.Last().Accept();
    Frames(1, 0.5);
    ports.webSockets.Last().CloseWith(platform::closeGoingAway, "The server is stopping.");
    Frames(1, 0.5);
    // Although this connection had opened, a going-away close starts with the one-second wait,
    // where a plain drop reconnects at once.
    EXPECT_EQ(SecondsUntilAConnect(), 1);
}

TEST_F(APIWrapperChannelTest, ClosingWhileAConnectWaitsEndsItWithoutTryingIt) {
    FakeWebSocketServer& server = Open();
    server.Drop();
    Frames();
    receiver.Take();
    api->ConnectToGame(game, receiver); // at once: the dropped connection had opened
    ports.webSockets.Last().Refuse("server down");
    Frames();
    receiver.Take();

    api->ConnectToGame(game, receiver); // waits a second
    api->DisconnectFromGame();
    Frames(40);
    // The two are the opened connection and the refused one. The waiting third was never made, yet
    // the receiver still gets its "Disconnected" line.
    EXPECT_EQ(ports.webSockets.Count(), 2U);
    EXPECT_EQ(receiver.Take(), Lines{"Disconnected 1000 "});
}

TEST_F(APIWrapperChannelTest, AClosedConnectionsLateEventsDoNotTouchTheNextOne) {
    FakeWebSocketServer& first = Open();
    // No frame runs between this push and the disconnect, so the message has not been handled when
    // the second connection is started.
    first.Push("\"Log added\"");
    api->DisconnectFromGame();
    api->ConnectToGame(game, receiver);
    FakeWebSocketServer& second = ports.webSockets.Last();
    second.Accept();
    Frames();

    // Neither the first connection's "Log added" nor its close is reported: events of a connection
    // that has been replaced are ignored.
    EXPECT_EQ(receiver.Take(), Lines{"Connected"});
    EXPECT_TRUE(ClosedByDevice(first));
    EXPECT_FALSE(ClosedByDevice(second));
    // Shows that the late close did not make the wrapper forget its current client.
    api->SendLog(LogWithId(0));
    EXPECT_EQ(Received(second), Lines{LogWithId(0).ToJson()});
}

// Runs a sign-in, failing calls and a channel session with secrets in every place they
// could leak from, then reads everything written for people: no secret may be there.
TEST_F(APIWrapperChannelTest, NoSecretReachesALogLineAReportOrADialog) {
    // The password and the sign-in token hold characters that escaping changes, such as & and +,
    // so their raw and escaped forms differ and both have to be looked for.
    const std::string password = "Pa55&word!";
    const std::string signInToken = "tok=SECRET+9";
    const std::string verificationToken = "verify-QQ-31";
    const std::string resetToken = "reset-XYZ-77";
    const std::string pushToken = "push:ABC:123";
    ASSERT_TRUE(api->SetBaseUrl("https://h/prod/"));
    // Puts the outcome of every call into a dialog, so that the error texts handed to callers are
    // searched along with the rest.
    const auto show = [](std::optional<std::string> error) {
        DialogView::Prompt(error.value_or("ok"));
    };

    api->SignIn("gwen@example.com", password, show);
    // The raw string ends just after the quote that opens the token value; the last piece closes
    // that quote and the object.
    ports.http.Answer(200, R"({"id":"p-1","name":"Gwen","token":")" + signInToken + "\"}");
    api->Verify(verificationToken, show);
    ports.http.Answer(400, "bad code " + verificationToken);
    api->ResetPassword(resetToken, password, show);
    // A network error that quotes the whole address brings the password in its escaped form.
    ports.http.FailNetwork(
        "could not reach https://h/prod/auth/resetpass?email=gwen%40example.com&password=" +
        platform::EscapeUrlValue(password));
    ASSERT_TRUE(ports.http.WaitIdle());
    env.Frames(1);
    api->AddPushToken(pushToken, show);
    ports.http.Answer(500, "push token " + pushToken + " refused for " + signInToken);
    api->SignUp("gwen@example.com", password, show);
    ports.http.Answer(201, "password " + password + " too weak");
    ASSERT_TRUE(ports.http.WaitIdle());
    env.Frames(1);
    // The channel part below depends on being signed in, so the test stops here if the failed
    // calls ended the sign-in.
    ASSERT_TRUE(api->SignedIn());

    // From here the token comes back through each channel event that carries free text: a
    // diagnostic line, an error, a message and a close reason.
    FakeWebSocketServer& server = Open();
    server.Log("handshake with " + server.Url());
    server.RaiseError({"failed at " + server.Url(), std::nullopt});
    server.Push("{\"logs\":[]} " + signInToken);
    server.Push("\"pong\"");
    Frames();
    api->SendLog(LogWithId(0));
    server.CloseWith(4001, "token " + signInToken + " expired");
    Frames();
    api->SendLog(LogWithId(1));
    Lines shownByTheGame = receiver.Take();
    // An unexpected message is quoted in a dialog, which makes this the way for the token to reach
    // one from the channel.
    Open().Push("what is " + signInToken);
    Frames();
    api->SignOut();
    Frames();
    const Lines last = receiver.Take();
    // Take empties the record, so the lines from before and after the second connection are joined
    // here.
    shownByTheGame.insert(shownByTheGame.end(), last.begin(), last.end());

    Lines written;
    for (const auto& line : env.log.Lines()) {
        written.push_back(line.condition + "\n" + line.stackTrace);
    }
    const Lines crashMessages = env.crashReporter.Messages();
    const Lines reports = env.Reports();
    written.insert(written.end(), crashMessages.begin(), crashMessages.end());
    written.insert(written.end(), reports.begin(), reports.end());
    written.insert(written.end(), dialog.History().begin(), dialog.History().end());
    for (const auto& line : shownByTheGame) {
        if (line.starts_with("ErrorReceived") || line.starts_with("Disconnected")) {
            written.push_back(line); // shown to the user by the open game
        }
    }
    // The search below would pass on an empty list. This count and the two expected lines prove
    // that there was text to search.
    ASSERT_GT(written.size(), 20U);
    EXPECT_TRUE(Logged("connecting to game: wss://h/prod"));
    EXPECT_TRUE(Logged("calling api [POST]:https://h/prod/auth/signin"));
    for (const std::string& secret : {password, signInToken, verificationToken, resetToken, pushToken}) {
        for (const std::string& form : {secret, platform::EscapeUrlValue(secret)}) {
            for (const std::string& text : written) {
                EXPECT_EQ(text.find(form), std::string::npos) << form << " in: " << text;
            }
        }
    }
}

} // namespace talemoot
