/*
 * Turns each send into a shared request object that is filled in later on the main thread. Send
 * checks the address and hands the request to the subclass's Start with a completion; that
 * completion scrubs the error text on whichever thread calls it, then posts the result to the
 * queue.
 */
#include "platform/HttpClient.h"

#include "engine/DispatchQueue.h"
#include "platform/SecretScrubber.h"
#include "platform/Url.h"

namespace talemoot::platform {

std::string_view HttpMethodText(HttpMethod method) {
    switch (method) {
    case HttpMethod::get:
        return "GET";
    case HttpMethod::post:
        return "POST";
    case HttpMethod::del:
        return "DELETE";
    }
    return "GET";
}

HttpClient::HttpClient(engine::DispatchQueue& dispatchQueue, const SecretScrubber& secretScrubber)
    : queue(dispatchQueue)
    , scrubber(secretScrubber) {}

std::shared_ptr<const HttpRequest> HttpClient::Send(HttpMethod method, std::string_view url) {
    auto request = std::make_shared<HttpRequest>();
    request->method = method;
    request->url = url;
    auto completion = CompletionFor(request);
    if (!IsSecureUrl(url)) {
        // A refusal takes the same path through the queue as a real reply, so callers wait for
        // both alike.
        completion(NetworkFailure("refused to send over an unencrypted connection: " +
                                  std::string(UrlWithoutQuery(url))));
    } else {
        Start(*request, std::move(completion));
    }
    return request;
}

HttpClient::Completion HttpClient::CompletionFor(std::shared_ptr<HttpRequest> request) {
    return [this, request = std::move(request)](Reply reply) {
        // The client's error texts may quote the whole address, query and all.
        reply.error = scrubber.Scrub(reply.error, request->url);
        queue.Post([request, reply = std::move(reply)] {
            // Only the first reply counts. The captured pointer keeps the request alive even if
            // the caller has dropped it.
            if (request->done) {
                return;
            }
            request->code = reply.code;
            request->text = reply.text;
            request->error = reply.error;
            request->done = true;
        });
    };
}

} // namespace talemoot::platform
