/*
 * Drives an HTTP client from the test thread against scripted replies and checks when and in what
 * form each result arrives. Send hands back a shared request object, Answer and FailNetwork script
 * what comes back, and WaitIdle waits until the client has posted its results to the scene's
 * dispatch queue. The request's fields change when env.Frames drains that queue, so checks made
 * between WaitIdle and Frames see an unfinished request. The scrubber is shared with the client
 * and cleans the error texts.
 */
#include "platform/HttpClient.h"

#include "engine/Routine.h"
#include "platform/SecretScrubber.h"
#include "platform/Url.h"
#include "support/FakeHttpClient.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

namespace talemoot::platform {

using testing::FakeHttpClient;

namespace {

struct Fetched {
    std::int64_t code = 0;
    std::string text;
};

// The way a routine waits for a request.
engine::Routine Await(std::shared_ptr<const HttpRequest> request, Fetched* fetched) {
    // The closure keeps its own shared pointer, so the request stays alive while the wait polls
    // it, even if the sender lets go of its handle. The fetched pointer has no such protection:
    // its target must outlive the routine.
    const auto finished = [request] {
        return request->done;
    };
    co_await engine::WaitUntil(finished);
    *fetched = {request->code, request->text};
}

class HttpClientTest : public ::testing::Test {
protected:
    // Declared before the client, which is built from the scene's queue and this scrubber. Members
    // are destroyed in reverse order, so the client goes first while both still exist.
    SecretScrubber scrubber;
    testing::TestEnvironment env;
    FakeHttpClient http{env.scene.GetDispatchQueue(), scrubber};
};

} // namespace

TEST_F(HttpClientTest, TheResultReachesAWaitingRoutineOnlyWhenAFrameDrainsTheQueue) {
    Fetched fetched;
    auto request = http.Send(HttpMethod::get, "https://h/prod/version");
    // Started before any reply is scripted, so the routine really has to wait for done instead of
    // finding it already set.
    env.scene.GetScheduler().Start(Await(request, &fetched));
    http.Answer(200, "{\"other_version\":\"1.2\"}");
    ASSERT_TRUE(http.WaitIdle());

    EXPECT_FALSE(request->done) << "posted, but not before a frame drains the queue";
    // One frame has to do both jobs, draining the queue and letting the routine go on, since the
    // fetched values are checked right after it.
    env.Frames(1);

    EXPECT_EQ(fetched.code, 200);
    EXPECT_EQ(fetched.text, "{\"other_version\":\"1.2\"}");
    EXPECT_EQ(http.Requests(),
              (std::vector<FakeHttpClient::Request>{{HttpMethod::get, "https://h/prod/version"}}));
}

TEST_F(HttpClientTest, RequestsAreRecordedAndAnsweredInOrderWithAnyStatus) {
    auto first = http.Send(HttpMethod::post, "https://h/prod/auth/signin?email=a%2Bb%40c.d&password=p%26q");
    auto second = http.Send(HttpMethod::del, "https://h/prod/games/?game_id=5");
    auto third = http.Send(HttpMethod::get, "https://h/prod/games/mine");
    // Two replies for three requests: 204 goes to the first and 201 to the second. The third stays
    // outstanding, and WaitIdle still succeeds with it unanswered.
    http.Answer(204, "");
    http.Answer(201, "created");
    ASSERT_TRUE(http.WaitIdle());
    env.Frames(1);

    EXPECT_TRUE(first->done);
    EXPECT_EQ(first->code, 204);
    EXPECT_EQ(first->text, "");
    EXPECT_EQ(second->code, 201);
    EXPECT_EQ(second->text, "created");
    EXPECT_FALSE(third->done) << "no reply scripted for it yet";

    http.Answer(404, "Game not found");
    ASSERT_TRUE(http.WaitIdle());
    env.Frames(1);
    EXPECT_EQ(third->code, 404);
    EXPECT_EQ(third->text, "Game not found");
    EXPECT_EQ(http.Requests(),
              (std::vector<FakeHttpClient::Request>{
                  {HttpMethod::post, "https://h/prod/auth/signin?email=a%2Bb%40c.d&password=p%26q"},
                  {HttpMethod::del, "https://h/prod/games/?game_id=5"},
                  {HttpMethod::get, "https://h/prod/games/mine"}}));
}

TEST_F(HttpClientTest, ANetworkFailureIsStatusMinusOneWithTheErrorTextScrubbed) {
    scrubber.Add("p&q");
    scrubber.Add("tok");
    // The address carries the secret in escaped form, p%26q, while the server's part of the error
    // text quotes it raw.
    const std::string url = "https://h/prod/auth/signin?email=a&password=" + EscapeUrlValue("p&q");
    auto request = http.Send(HttpMethod::post, url);
    http.FailNetwork("Error transferring " + url + " - server replied: tok p&q");
    ASSERT_TRUE(http.WaitIdle());
    env.Frames(1);

    ASSERT_TRUE(request->done);
    EXPECT_EQ(request->code, -1);
    EXPECT_EQ(request->text, "");
    // Two steps show here: the address loses everything from its question mark on, then "tok" and
    // "p&q" each become a marker.
    EXPECT_EQ(request->error,
              "Error transferring https://h/prod/auth/signin - server replied: [hidden] [hidden]");
}

TEST_F(HttpClientTest, AnUnencryptedAddressOffThisMachineIsNeverSent) {
    auto refused = http.Send(HttpMethod::post, "http://example.com/contact.json?api=true&email=a%40b.c");
    auto local = http.Send(HttpMethod::get, "http://127.0.0.1:8080/prod/version");
    // A single reply is enough. The refused request uses none up, so the 200 goes to the local
    // one.
    http.Answer(200, "{}");
    ASSERT_TRUE(http.WaitIdle());
    // Even a refusal that needs no network waits for the frame, so callers see one kind of
    // completion.
    EXPECT_FALSE(refused->done);
    env.Frames(1);

    EXPECT_EQ(refused->code, -1);
    EXPECT_EQ(refused->error,
              "refused to send over an unencrypted connection: http://example.com/contact.json");
    EXPECT_EQ(local->code, 200);
    EXPECT_EQ(http.Requests(), (std::vector<FakeHttpClient::Request>{
                                   {HttpMethod::get, "http://127.0.0.1:8080/prod/version"}}));
}

} // namespace talemoot::platform
