#pragma once

#include "ports/QtPortThread.h"

#include <QtCore/QByteArray>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace talemoot::app::testing {

// An HTTP server on 127.0.0.1 with a thread of its own that answers a request for a path with the
// bytes given for it, status line and headers included, written as they are. It closes the
// connection after them only when told to; a path it has no answer for gets none.
class RawHttpServer {
public:
    struct Answer {
        QByteArray bytes;
        bool close = false;
    };

    explicit RawHttpServer(std::map<std::string, Answer> answers);

    // The address of the path ("/big").
    std::string Url(std::string_view path) const;

private:
    std::map<std::string, Answer> answers;
    std::uint16_t port = 0;
    // Last, so that it stops before the answers go.
    QtPortThread thread{QStringLiteral("test-http-server")};
};

} // namespace talemoot::app::testing
