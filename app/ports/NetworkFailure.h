#pragma once

#include <QtCore/QString>
#include <QtNetwork/QNetworkReply>
#include <cstdint>
#include <string>

class QUrl;

namespace talemoot::app {

// The largest reply body and channel message the ports take in; a larger one is refused.
inline constexpr std::int64_t largestMessageBytes = std::int64_t{64} * 1024 * 1024;

// What a user is told when a request to the server at url got no HTTP answer: a plain sentence that
// names the server for the failures a user can act on; a name that does not resolve keeps the
// client's own text, which the REST client words itself; any other failure keeps Qt's text.
std::string NetworkFailureText(QNetworkReply::NetworkError error, const QUrl& url, const QString& qtText);

} // namespace talemoot::app
