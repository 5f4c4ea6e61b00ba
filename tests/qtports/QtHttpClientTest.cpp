/*
 * Runs the HTTP client against local sockets: a test server, a raw server, listeners that never
 * answer and ports that refuse. Send returns a request object at once; the reply later passes
 * through a completion, which ObservedHttpClient counts, and the request turns done only when the
 * dispatch queue is drained on the main thread. Tests therefore wait in two ways: AwaitCompletions
 * polls the counter and leaves the queue alone, while DrainUntil lets the results arrive.
 */
#include "ports/QtHttpClient.h"

#include "engine/DispatchQueue.h"
#include "platform/DiagnosticLog.h"
#include "platform/SecretScrubber.h"
#include "qtports/LocalhostCertificate.h"
#include "qtports/RawHttpServer.h"
#include "qtports/Waiting.h"
#include "server/TestServer.h"
#include "util/NumberText.h"

#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <atomic>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace talemoot::app {

using platform::HttpMethod;
using platform::HttpRequest;
using ::testing::HasSubstr;

namespace {

// Counts the completions the client hands to its base class and notes any made on the main
// thread, so a test sees a result that was posted but not yet delivered.
class ObservedHttpClient final : public QtHttpClient {
public:
    ObservedHttpClient(engine::DispatchQueue& dispatchQueue, const platform::SecretScrubber& secretScrubber,
                       std::shared_ptr<std::atomic<int>> completions,
                       std::chrono::milliseconds limit = defaultTimeLimit)
        : QtHttpClient(dispatchQueue, secretScrubber, limit)
        , completed(std::move(completions)) {}

    // Atomic because completions are expected on another thread than the one that reads this.
    std::atomic<bool> completedOnMainThread{false};

protected:
    void Start(const HttpRequest& request, Completion completion) override {
        // The client's own completion is wrapped, not replaced, so requests still finish as they
        // would without the observer.
        QtHttpClient::Start(request, [this, completion = std::move(completion)](Reply reply) {
            completion(std::move(reply));
            if (std::this_thread::get_id() == mainThread) {
                completedOnMainThread = true;
            }
            // Counted last: once a test sees the number, the completion has run and the thread
            // check above is already noted.
            ++*completed;
        });
    }

private:
    // Shared with the fixture, so the count can still be read after the client is destroyed.
    std::shared_ptr<std::atomic<int>> completed;
    // Taken at construction, so a client must be made on the test's main thread for the comparison
    // in Start to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
};

std::string PortText(int port) {
    return NumberText::Format(static_cast<std::int32_t>(port));
}

// The server's port, read from its channel's address.
std::string PortOf(const server::testing::TestServer& server) {
    return PortText(QUrl(server.WebSocketUrl()).port());
}

// A port of this machine where nothing listens.
std::string RefusingPort() {
    // Listening on port 0 makes the system choose a free port; closing the listener leaves a
    // number that was free a moment ago and now refuses connections.
    QTcpServer listener;
    EXPECT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    const int port = listener.serverPort();
    listener.close();
    return PortText(port);
}

std::string RefusingUrl() {
    return "http://127.0.0.1:" + RefusingPort() + "/prod/version";
}

class QtHttpClientTest : public ::testing::Test {
protected:
    std::unique_ptr<ObservedHttpClient>
    MakeClient(std::chrono::milliseconds timeLimit = QtHttpClient::defaultTimeLimit) {
        return std::make_unique<ObservedHttpClient>(queue, scrubber, completions, timeLimit);
    }

    // Waits until the client has completed count requests, without draining the queue.
    void AwaitCompletions(int count) {
        // The counter is not reset between requests, so count is the total since the fixture was
        // made, not the number of new ones.
        ASSERT_TRUE(testing::PollUntil([&] { return *completions == count; }));
    }

    platform::MemoryDiagnosticLog log;
    engine::DispatchQueue queue{log};
    platform::SecretScrubber scrubber;
    std::shared_ptr<std::atomic<int>> completions = std::make_shared<std::atomic<int>>(0);
    // Members are initialised in declaration order and MakeClient uses the queue, the scrubber and
    // the counter, so this must stay below them. It is also destroyed before them.
    std::unique_ptr<ObservedHttpClient> http = MakeClient();
};

// One request and what its reply must hold: path is appended to a base that ends in a slash, and
// bodyPart need only occur somewhere in the body.
struct Call {
    HttpMethod method;
    std::string path;
    std::int64_t code;
    std::string bodyPart;
};

} // namespace

// Statuses such as 401, 404 and 405 are still replies: code holds the status, text holds the body,
// and error stays empty.
TEST_F(QtHttpClientTest, RepliesOfAnyStatusReachTheMainThreadOnlyWhenTheQueueDrains) {
    server::testing::TestServer server;
    const std::string base = "http://127.0.0.1:" + PortOf(server) + "/prod/";
    const std::vector<Call> calls{
        {HttpMethod::get, "version", 200, "\"other_version\""},
        {HttpMethod::post, "auth/signup?email=ann%40example.com&password=secret1", 200, "\"token\""},
        {HttpMethod::get, "auth/signup?email=ann%40example.com&password=secret1", 405, "not allowed"},
        {HttpMethod::del, "games/?game_id=1", 401, "Not signed in"},
        {HttpMethod::post, "no/such/thing", 404, "Not found."},
    };
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (const Call& call : calls) {
        requests.push_back(http->Send(call.method, base + call.path));
    }
    // All five replies have been handed over after this, so a request that is not done can only be
    // waiting for the queue.
    AwaitCompletions(static_cast<int>(calls.size()));
    for (const auto& request : requests) {
        EXPECT_FALSE(request->done) << request->url << " is done before the queue drained";
    }
    EXPECT_FALSE(http->completedOnMainThread);

    queue.RunPending();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].path);
        ASSERT_TRUE(requests[i]->done);
        EXPECT_EQ(requests[i]->code, calls[i].code);
        EXPECT_THAT(requests[i]->text, HasSubstr(calls[i].bodyPart));
        EXPECT_EQ(requests[i]->error, "");
    }
}

// A failure without any HTTP reply has no status, so code is -1 and the body is empty. The message
// names host and port as the URL writes them, so an IPv6 address keeps its brackets, as in [::1].
TEST_F(QtHttpClientTest, NetworkFailuresGiveMinusOneAndAPlainText) {
    struct Failure {
        std::string url;
        std::string error;
    };
    const std::string refusing = RefusingPort();
    // A host name that cannot be valid fails as an unknown host without asking any name server; the
    // REST client words that one itself.
    const std::vector<Failure> failures{
        {"http://127.0.0.1:" + refusing + "/prod/version",
         "Cannot reach the server at 127.0.0.1:" + refusing + "."},
        {"http://[::1]:" + refusing + "/prod/version", "Cannot reach the server at [::1]:" + refusing + "."},
        {"https://no..such..host/prod/version", std::string(platform::hostNotFoundError)}};
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.url);
        auto request = http->Send(HttpMethod::get, failure.url);
        ASSERT_TRUE(testing::DrainUntil(queue, [&] { return request->done; }));
        EXPECT_EQ(request->code, -1);
        EXPECT_EQ(request->text, "");
        EXPECT_EQ(request->error, failure.error);
    }
}

TEST_F(QtHttpClientTest, HttpsNeedsACertificateThatNamesTheHost) {
    // Made before the server, which needs the paths of its files. The fixture's client is older
    // than this certificate, so its requests must heed trust that was added after the client was
    // made.
    testing::LocalhostCertificate certificate;
    server::testing::TestServer server({QStringLiteral("--tls-cert"), certificate.CertificateFile(),
                                        QStringLiteral("--tls-key"), certificate.KeyFile()});
    const std::string port = PortOf(server);

    auto named = http->Send(HttpMethod::get, "https://localhost:" + port + "/prod/version");
    auto unnamed = http->Send(HttpMethod::get, "https://127.0.0.1:" + port + "/prod/version");
    ASSERT_TRUE(testing::DrainUntil(queue, [&] { return named->done && unnamed->done; }));

    EXPECT_EQ(named->code, 200) << named->error;
    EXPECT_THAT(named->text, HasSubstr("\"other_version\""));
    EXPECT_EQ(unnamed->code, -1);
    EXPECT_THAT(
        unnamed->error,
        ::testing::StartsWith("Cannot make a secure connection to the server at 127.0.0.1:" + port + ": "));
}

TEST_F(QtHttpClientTest, AServerThatNeverAnswersFailsAtTheTimeLimit) {
    // The connection waits in the listener's backlog: the request is sent and never answered.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    http = MakeClient(std::chrono::milliseconds(300));
    // Taken before Send, so the measured wait includes the whole limit and the lower bound of 300
    // ms holds.
    const auto sent = std::chrono::steady_clock::now();
    auto request =
        http->Send(HttpMethod::get, "http://127.0.0.1:" + PortText(silent.serverPort()) + "/prod/version");
    ASSERT_TRUE(testing::DrainUntil(queue, [&] { return request->done; }));
    const auto waited = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(request->code, -1);
    EXPECT_EQ(request->error, platform::timedOutError);
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST_F(QtHttpClientTest, AReplyBodyOver64MiBFailsWhetherAnnouncedOrNot) {
    // 67,108,864 bytes, the largest body accepted; the refused replies announce or send
    // 67,108,865.
    constexpr int largest = 64 * 1024 * 1024;
    const auto header = [](const QByteArray& fields) {
        return "HTTP/1.1 200 OK\r\n" + fields + "\r\n";
    };
    // The announced reply sends only 1,024 bytes of its body, so it has to be refused by its
    // Content-Length. The streamed one gives no length, so the client can tell only by counting
    // what arrives.
    testing::RawHttpServer server({
        {"/announced",
         {header("Content-Length: " + QByteArray::number(largest + 1) + "\r\n") + QByteArray(1024, 'x')}},
        {"/streamed", {header("Connection: close\r\n") + QByteArray(largest + 1, 'x'), true}},
        {"/largest",
         {header("Content-Length: " + QByteArray::number(largest) + "\r\n") + QByteArray(largest, 'x')}},
    });
    auto announced = http->Send(HttpMethod::get, server.Url("/announced"));
    auto streamed = http->Send(HttpMethod::get, server.Url("/streamed"));
    auto accepted = http->Send(HttpMethod::get, server.Url("/largest"));
    // Up to about 128 MiB crosses the sockets here, hence the longer wait.
    ASSERT_TRUE(testing::DrainUntil(
        queue, [&] { return announced->done && streamed->done && accepted->done; }, std::chrono::seconds(20)))
        << announced->done << streamed->done << accepted->done;
    for (const auto& refused : {announced, streamed}) {
        SCOPED_TRACE(refused->url);
        EXPECT_EQ(refused->code, -1);
        EXPECT_EQ(refused->error, "The server's reply is larger than 64 MiB.");
        EXPECT_EQ(refused->text, "");
    }
    EXPECT_EQ(accepted->code, 200) << accepted->error;
    EXPECT_EQ(accepted->text.size(), static_cast<std::size_t>(largest));
}

TEST_F(QtHttpClientTest, RequestsUnderWayWhenTheClientGoesNeverComplete) {
    // Connections wait in the listener's backlog: the main thread runs no event loop to take them.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    auto request =
        http->Send(HttpMethod::get, "http://127.0.0.1:" + PortText(silent.serverPort()) + "/prod/version");
    auto answered = http->Send(HttpMethod::get, RefusingUrl());
    // The refused request has completed and its result waits in the queue, while the silent one is
    // still under way.
    AwaitCompletions(1);

    // The client goes before the queue is drained: the result already posted must still arrive,
    // and the abandoned request must neither turn done nor raise the count above 1.
    http.reset();
    queue.RunPending();
    EXPECT_TRUE(answered->done);
    EXPECT_FALSE(request->done);
    EXPECT_EQ(*completions, 1);
}

} // namespace talemoot::app
