#include "platform/WebSocketClient.h"

#include "engine/DispatchQueue.h"
#include "platform/SecretScrubber.h"
#include "platform/Url.h"

namespace talemoot::platform {

namespace {

// Stands for an address that was never tried.
class RefusedConnection final : public WebSocketConnection {
public:
    explicit RefusedConnection(std::shared_ptr<WebSocketLink> connectionLink)
        : WebSocketConnection(std::move(connectionLink)) {}

protected:
    // Send turns callers away before this, since a refused link never reaches open; completing
    // with false still honours the one completion owed per call.
    void Transmit(std::string, std::function<void(bool)> completed) override { completed(false); }
    void Shutdown() override {}
};

} // namespace

WebSocketLink::WebSocketLink(engine::DispatchQueue& dispatchQueue, const SecretScrubber& secretScrubber,
                             std::string address, WebSocketEvents handlers)
    : queue(dispatchQueue)
    , scrubber(secretScrubber)
    , url(std::move(address))
    , events(std::move(handlers)) {}

void WebSocketLink::Opened() {
    Post([](WebSocketLink& link) {
        if (link.state != WebSocketState::connecting) {
            return; // the device gave up on it first
        }
        link.state = WebSocketState::open;
        // Stays true through closing, which is why Message can still deliver text that is handled
        // between Close and the close event.
        link.wasOpen = true;
        if (link.events.opened) {
            link.events.opened();
        }
    });
}

void WebSocketLink::Message(std::string text) {
    Post([text = std::move(text)](WebSocketLink& link) mutable {
        if (link.wasOpen && link.state != WebSocketState::closed && link.events.message) {
            link.events.message(std::move(text));
        }
    });
}

void WebSocketLink::Closed(std::int32_t code, std::string reason) {
    // Scrubbing happens on the reporting thread, before the text enters the queue; PostClosed
    // expects a reason that is already clean.
    PostClosed(code, Hide(reason));
}

void WebSocketLink::PostClosed(std::int32_t code, std::string reason) {
    Post([code, reason = std::move(reason)](WebSocketLink& link) {
        // The first close wins. After a device close with 1000, a later 1006 from the transport
        // finds the state closed and is dropped.
        if (link.state == WebSocketState::closed) {
            return;
        }
        link.state = WebSocketState::closed;
        if (link.events.closed) {
            link.events.closed(code, reason);
        }
    });
}

void WebSocketLink::Error(WebSocketError error) {
    if (error.message) {
        error.message = Hide(*error.message);
    }
    if (error.exception) {
        error.exception->message = Hide(error.exception->message);
        error.exception->stackTrace = Hide(error.exception->stackTrace);
    }
    Post([error = std::move(error)](WebSocketLink& link) {
        if (link.state != WebSocketState::closed && link.events.error) {
            link.events.error(error);
        }
    });
}

void WebSocketLink::Diagnostic(std::string line) {
    Post([line = Hide(line)](WebSocketLink& link) {
        if (link.state != WebSocketState::closed && link.events.diagnostic) {
            link.events.diagnostic(line);
        }
    });
}

std::function<void(bool)> WebSocketLink::Completion(std::function<void(bool)> completed) {
    // The wrapper holds the link because it reaches the queue through it, and a transport may
    // finish sending after the connection object is gone.
    return [self = shared_from_this(), completed = std::move(completed)](bool sent) {
        if (completed) {
            self->queue.Post([completed, sent] { completed(sent); });
        }
    };
}

void WebSocketLink::Post(std::function<void(WebSocketLink&)> deliver) {
    // shared_from_this needs a link already owned by a shared pointer, so nothing may be posted
    // from the constructor.
    queue.Post([self = shared_from_this(), deliver = std::move(deliver)] { deliver(*self); });
}

std::string WebSocketLink::Hide(std::string_view text) const {
    return scrubber.Scrub(text, url);
}

void WebSocketLink::DeviceClose() {
    // Close followed by the destructor arrives here twice; the second call finds closing or closed
    // and posts nothing.
    if (state != WebSocketState::connecting && state != WebSocketState::open) {
        return;
    }
    const std::int32_t code = state == WebSocketState::open ? closeNormal : closeAbnormal;
    // Set at once rather than in the queue: Send refuses from here on, and an open event still
    // waiting is ignored.
    state = WebSocketState::closing;
    PostClosed(code, {});
}

WebSocketConnection::WebSocketConnection(std::shared_ptr<WebSocketLink> connectionLink)
    : link(std::move(connectionLink)) {}

WebSocketConnection::~WebSocketConnection() {
    // Shutdown cannot be called here, as the derived part that implements it is already destroyed.
    link->DeviceClose();
}

bool WebSocketConnection::Send(std::string text, std::function<void(bool)> completed) {
    if (link->state != WebSocketState::open) {
        return false;
    }
    Transmit(std::move(text), link->Completion(std::move(completed)));
    return true;
}

void WebSocketConnection::Close() {
    // The device's own close event is posted before the transport can report
    // anything of its shutdown, so it is the one the handlers get.
    const bool live = link->state == WebSocketState::connecting || link->state == WebSocketState::open;
    link->DeviceClose();
    if (live) {
        Shutdown();
    }
}

WebSocketClient::WebSocketClient(engine::DispatchQueue& dispatchQueue, const SecretScrubber& secretScrubber)
    : queue(dispatchQueue)
    , scrubber(secretScrubber) {}

std::unique_ptr<WebSocketConnection> WebSocketClient::Connect(std::string_view url, WebSocketEvents events) {
    auto link = std::make_shared<WebSocketLink>(queue, scrubber, std::string(url), std::move(events));
    if (IsSecureUrl(url)) {
        return Open(std::move(link));
    }
    const std::string refusal = "refused to connect without encryption: " + std::string(UrlWithoutQuery(url));
    // The error goes first because errors are dropped once the close event has run.
    link->Error({refusal, std::nullopt});
    link->Closed(closeNotSecure, refusal);
    return std::make_unique<RefusedConnection>(std::move(link));
}

} // namespace talemoot::platform
