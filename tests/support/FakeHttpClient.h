#pragma once

#include "platform/HttpClient.h"
#include "support/WorkerThread.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace talemoot::testing {

// An HTTP client whose server is the test: it records every request and answers
// them in order with the scripted replies, from a worker thread of its own, so
// results take the real road through the dispatch queue. A request waits until a
// reply is scripted for it.
class FakeHttpClient final : public platform::HttpClient {
public:
    struct Request {
        platform::HttpMethod method;
        std::string url;
        bool operator==(const Request&) const = default;
    };

    FakeHttpClient(engine::DispatchQueue& queue, const platform::SecretScrubber& scrubber);
    // Joins the worker first; requests still unanswered stay so.
    ~FakeHttpClient() override { worker.Stop(); }

    void Answer(std::int64_t code, std::string body);
    void FailNetwork(std::string error);

    std::vector<Request> Requests() const;
    // Waits, at most a second, until every reply that has a request has been posted.
    bool WaitIdle() const { return worker.WaitIdle(); }

protected:
    void Start(const platform::HttpRequest& request, Completion completion) override;

private:
    void Script(Reply reply);
    // Hands each waiting request its reply, oldest first.
    void Match();

    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::deque<Completion> waiting;
    std::deque<Reply> replies;
    WorkerThread worker;
};

void PrintTo(const FakeHttpClient::Request& request, std::ostream* out);

} // namespace talemoot::testing
