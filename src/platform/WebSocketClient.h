#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot::engine {
class DispatchQueue;
}

namespace talemoot::platform {

class SecretScrubber;

// Close codes: a close the device starts on an open connection, a server that is
// going away, a connection lost or closed before it opened, and an address refused
// for lack of encryption.
inline constexpr std::int32_t closeNormal = 1000;
inline constexpr std::int32_t closeGoingAway = 1001;
inline constexpr std::int32_t closeAbnormal = 1006;
inline constexpr std::int32_t closeNotSecure = 1015;

struct WebSocketException {
    std::string message;
    std::string stackTrace;
};

struct WebSocketError {
    std::optional<std::string> message;
    std::optional<WebSocketException> exception;
};

// The handlers of one connection. Each runs on the main thread while the dispatch
// queue drains, in the order the events happened; the close event comes exactly
// once and last.
struct WebSocketEvents {
    std::function<void()> opened;
    std::function<void(std::int32_t code, const std::string& reason)> closed;
    // Handed over, so that a reader may keep the text it was given.
    std::function<void(std::string text)> message;
    std::function<void(const WebSocketError& error)> error;
    std::function<void(const std::string& line)> diagnostic;
};

// The connection as the main thread sees it: open only once the open event has
// been handled, closing from the device's Close until the close event.
enum class WebSocketState { connecting, open, closing, closed };

// How a connection's transport reports, from any thread, even after the connection
// object is gone. Texts that may be logged (errors, close reasons, diagnostic lines)
// have secrets and the address's query hidden; messages pass unchanged.
class WebSocketLink : public std::enable_shared_from_this<WebSocketLink> {
public:
    WebSocketLink(engine::DispatchQueue& queue, const SecretScrubber& scrubber, std::string url,
                  WebSocketEvents events);

    const std::string& Url() const { return url; }

    // The spare capacity a transport leaves behind a message's end, so that a parser that reads
    // past the last byte reads the message where it is.
    static constexpr std::size_t messagePadding = 64;

    void Opened();
    void Message(std::string text);
    void Closed(std::int32_t code, std::string reason);
    void Error(WebSocketError error);
    void Diagnostic(std::string line);
    // Wraps a send's completion so that it runs on the main thread.
    std::function<void(bool sent)> Completion(std::function<void(bool sent)> completed);

private:
    friend class WebSocketConnection;

    void Post(std::function<void(WebSocketLink&)> deliver);
    void PostClosed(std::int32_t code, std::string reason);
    std::string Hide(std::string_view text) const;
    // Main thread.
    void DeviceClose();

    engine::DispatchQueue& queue;
    const SecretScrubber& scrubber;
    const std::string url;
    const WebSocketEvents events;
    WebSocketState state = WebSocketState::connecting;
    bool wasOpen = false;
};

// One connection, used on the main thread. Dropping it closes it as Close does.
class WebSocketConnection {
public:
    virtual ~WebSocketConnection();
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    WebSocketState State() const { return link->state; }

    // Refuses at once, returning false, unless the connection is open; otherwise
    // sends without waiting and runs completed(sent) on the main thread later.
    bool Send(std::string text, std::function<void(bool sent)> completed = {});

    // Closes with closeNormal when open and closeAbnormal while still connecting; the
    // close event follows in a later drain of the queue, and nothing else after it.
    void Close();

protected:
    explicit WebSocketConnection(std::shared_ptr<WebSocketLink> link);

    // Sends one text frame and calls completed once, from any thread.
    virtual void Transmit(std::string text, std::function<void(bool sent)> completed) = 0;
    // Ends the transport's connection; it need report nothing more. An implementation's
    // destructor does the same.
    virtual void Shutdown() = 0;

private:
    std::shared_ptr<WebSocketLink> link;
};

// Makes connections. Events reach the main thread through the dispatch queue.
class WebSocketClient {
public:
    WebSocketClient(engine::DispatchQueue& queue, const SecretScrubber& scrubber);
    virtual ~WebSocketClient() = default;
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Main thread. Starts connecting and returns at once; the outcome arrives as an
    // open, error or close event. An address that is neither encrypted nor on this
    // machine is not tried: an error event and a close with closeNotSecure follow.
    std::unique_ptr<WebSocketConnection> Connect(std::string_view url, WebSocketEvents events);

protected:
    // Makes the transport for link->Url() and starts connecting.
    virtual std::unique_ptr<WebSocketConnection> Open(std::shared_ptr<WebSocketLink> link) = 0;

private:
    engine::DispatchQueue& queue;
    const SecretScrubber& scrubber;
};

} // namespace talemoot::platform
