#pragma once

#include "platform/WebSocketClient.h"
#include "ports/QtPortThread.h"

#include <memory>

namespace talemoot::app {

// WebSocket connections through QWebSocket, on a thread the client shares with its
// connections. A connection that outlives the client does nothing more.
class QtWebSocketClient final : public platform::WebSocketClient {
public:
    QtWebSocketClient(engine::DispatchQueue& queue, const platform::SecretScrubber& scrubber);
    // Ends every connection without reporting anything more.
    ~QtWebSocketClient() override;

protected:
    std::unique_ptr<platform::WebSocketConnection>
    Open(std::shared_ptr<platform::WebSocketLink> link) override;

private:
    std::shared_ptr<QtPortThread> thread =
        std::make_shared<QtPortThread>(QStringLiteral("talemoot-websocket"));
};

} // namespace talemoot::app
