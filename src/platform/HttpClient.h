#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace talemoot::engine {
class DispatchQueue;
}

namespace talemoot::platform {

class SecretScrubber;

enum class HttpMethod { get, post, del };

// "GET", "POST" or "DELETE".
std::string_view HttpMethodText(HttpMethod method);

// The client's error text when the server's host name does not resolve.
inline constexpr std::string_view hostNotFoundError = "Cannot resolve destination host";
// The error text of a request the server did not answer within the client's time limit.
inline constexpr std::string_view timedOutError = "The server did not answer in time.";

// One request and, once done, its result. Only the main thread touches it.
struct HttpRequest {
    HttpMethod method = HttpMethod::get;
    std::string url;

    bool done = false;
    // The HTTP status; -1 when none came (a network failure).
    std::int64_t code = 0;
    // The response body, as the server sent it.
    std::string text;
    // For a network failure, the client's error text, secrets hidden.
    std::string error;
};

// Sends requests without a body. A request completes on another thread and its
// result is posted through the dispatch queue, so it lands on the main thread
// while the queue drains at the start of a frame after the one that sent it (a
// request sent by an action of the draining queue itself may land in that drain).
// A routine waits for it with a named condition (see engine::WaitUntil):
// const auto done = [request] { return request->done; }; co_await WaitUntil(done);
class HttpClient {
public:
    HttpClient(engine::DispatchQueue& queue, const SecretScrubber& scrubber);
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. An address that is neither encrypted nor on this machine is
    // not sent: it fails like a network failure.
    std::shared_ptr<const HttpRequest> Send(HttpMethod method, std::string_view url);

protected:
    struct Reply {
        std::int64_t code = -1;
        std::string text;
        std::string error;
    };
    static Reply Status(std::int64_t code, std::string body) { return {code, std::move(body), {}}; }
    static Reply NetworkFailure(std::string error) { return {-1, {}, std::move(error)}; }

    // Called once per request, from any thread, but never after the client is destroyed.
    using Completion = std::function<void(Reply)>;
    // Starts the request without waiting for it.
    virtual void Start(const HttpRequest& request, Completion completion) = 0;

private:
    Completion CompletionFor(std::shared_ptr<HttpRequest> request);

    engine::DispatchQueue& queue;
    const SecretScrubber& scrubber;
};

} // namespace talemoot::platform
