#pragma once

#include "ports/QtPortThread.h"

#include <QtNetwork/QSslConfiguration>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::app::testing {

// A WebSocket server on 127.0.0.1 with a thread of its own. It sends back every text but two:
// "drop" makes it cut the TCP connection without a close frame, and "close CODE REASON" makes
// it close with that code and reason.
class TestWebSocketServer {
public:
    // Plain ws, or wss with the server's TLS settings.
    explicit TestWebSocketServer(std::optional<QSslConfiguration> tls = std::nullopt);

    // The address of the path prod on the host, which must name this machine.
    std::string Url(std::string_view host = "127.0.0.1") const;

    // Any thread. The address of each connection as the server was asked for it, oldest first.
    std::vector<std::string> Requests() const;
    // Any thread. How each connection ended: "closed CODE" after a close frame from the device,
    // "cut" when the device ended it without one, "dropped" when the server cut it.
    std::vector<std::string> Ends() const;

private:
    void Note(std::vector<std::string>& lines, std::string line);

    bool secure = false;
    std::uint16_t port = 0;
    mutable std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::string> ends;
    // Last, so that it stops before the rest goes.
    QtPortThread thread{QStringLiteral("test-websocket-server")};
};

} // namespace talemoot::app::testing
