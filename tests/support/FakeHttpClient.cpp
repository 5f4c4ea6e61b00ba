/*
 * Pairs requests with scripted replies through two queues, whichever side comes first. Start and
 * Script each add to their own queue under the mutex and then call Match, which passes the
 * finished pairs to the worker.
 */
#include "support/FakeHttpClient.h"

#include <ostream>

namespace talemoot::testing {

FakeHttpClient::FakeHttpClient(engine::DispatchQueue& dispatch, const platform::SecretScrubber& secrets)
    : HttpClient(dispatch, secrets) {}

void FakeHttpClient::Answer(std::int64_t code, std::string body) {
    Script(Status(code, std::move(body)));
}

void FakeHttpClient::FailNetwork(std::string error) {
    Script(NetworkFailure(std::move(error)));
}

std::vector<FakeHttpClient::Request> FakeHttpClient::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void FakeHttpClient::Start(const platform::HttpRequest& request, Completion completion) {
    std::lock_guard lock(mutex);
    requests.push_back({request.method, request.url});
    waiting.push_back(std::move(completion));
    Match();
}

void FakeHttpClient::Script(Reply reply) {
    std::lock_guard lock(mutex);
    replies.push_back(std::move(reply));
    Match();
}

// Takes no lock itself: the caller must already hold the mutex. With two requests waiting and one
// reply scripted, the older request gets it and the other stays queued until the next Script.
void FakeHttpClient::Match() {
    while (!waiting.empty() && !replies.empty()) {
        worker.Run([completion = std::move(waiting.front()), reply = std::move(replies.front())] {
            completion(reply);
        });
        waiting.pop_front();
        replies.pop_front();
    }
}

void PrintTo(const FakeHttpClient::Request& request, std::ostream* out) {
    *out << platform::HttpMethodText(request.method) << ' ' << request.url;
}

} // namespace talemoot::testing
