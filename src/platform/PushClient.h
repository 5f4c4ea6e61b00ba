#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot::engine {
class DispatchQueue;
}

namespace talemoot::platform {

// A push message's data: text keys and values in the order the service gave them.
using PushData = std::vector<std::pair<std::string, std::string>>;

struct PushMessage {
    PushData data;
    // The user opened the app by tapping this message.
    bool opened = false;
};

// What the service's readiness check found; status names the service's state.
struct PushReadiness {
    bool available = false;
    std::string status;
};

// The push-messaging service. Its answers and events come on threads of its own; each
// reaches its handler on the main thread, through the dispatch queue.
class PushClient {
public:
    using ReadyHandler = std::function<void(const PushReadiness&)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage&)>;

    explicit PushClient(engine::DispatchQueue& dispatch)
        : queue(dispatch) {}
    virtual ~PushClient() = default;
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    // Main thread. Checks, and where it can repairs, what the service depends on.
    void CheckDependencies(ReadyHandler ready);
    // Main thread. Events that arrive before this are dropped.
    void Subscribe(TokenHandler onToken, MessageHandler onMessage);

protected:
    // From any thread.
    void Ready(PushReadiness readiness);
    void TokenReceived(std::string token);
    void MessageReceived(PushMessage message);

    // Starts the check; the answer comes through Ready.
    virtual void StartCheck() = 0;

private:
    engine::DispatchQueue& queue;
    ReadyHandler readyHandler;
    TokenHandler tokenHandler;
    MessageHandler messageHandler;
};

// A service driven by its owner: where the device has none (it then reports not available)
// and in tests. Its events may be delivered from any thread.
class MemoryPushClient final : public PushClient {
public:
    static constexpr std::string_view noService = "no push service on this device";

    explicit MemoryPushClient(engine::DispatchQueue& dispatch,
                              PushReadiness answer = {false, std::string(noService)})
        : PushClient(dispatch)
        , readiness(std::move(answer)) {}

    void DeliverToken(std::string token) { TokenReceived(std::move(token)); }
    void DeliverMessage(PushMessage message) { MessageReceived(std::move(message)); }

protected:
    void StartCheck() override { Ready(readiness); }

private:
    const PushReadiness readiness;
};

} // namespace talemoot::platform
