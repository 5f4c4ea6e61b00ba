/*
 * Words a failed request for the user. NetworkFailureText picks the sentence by Qt's error code,
 * and ServerOf supplies the host and port for the sentences that name a server.
 */
#include "ports/NetworkFailure.h"

#include "platform/HttpClient.h"

#include <QtCore/QUrl>

namespace talemoot::app {

namespace {

// "127.0.0.1:8080", "[::1]:8080", "example.com:443": the port the request went to, given or not.
std::string ServerOf(const QUrl& url) {
    const QString host = url.host();
    // QUrl::port gives back its argument when the URL states no port, so an https URL without one
    // yields 443 and a URL of another scheme yields 80.
    const int port = url.port(url.scheme() == QStringLiteral("https") ? 443 : 80);
    // QUrl returns an IPv6 host without brackets; they go back on so that its colons stay apart
    // from the port's: ::1 with 8080 becomes [::1]:8080.
    const QString named = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return (named + QLatin1Char(':') + QString::number(port)).toStdString();
}

} // namespace

std::string NetworkFailureText(QNetworkReply::NetworkError error, const QUrl& url, const QString& qtText) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return std::string(platform::hostNotFoundError);
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return "Cannot reach the server at " + ServerOf(url) + ".";
    case QNetworkReply::RemoteHostClosedError:
        return "The server at " + ServerOf(url) + " closed the connection before it answered.";
    case QNetworkReply::TimeoutError:
        return std::string(platform::timedOutError);
    case QNetworkReply::SslHandshakeFailedError:
        return "Cannot make a secure connection to the server at " + ServerOf(url) + ": " +
               qtText.toStdString();
    default:
        return qtText.toStdString();
    }
}

} // namespace talemoot::app
