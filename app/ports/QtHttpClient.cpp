#include "ports/QtHttpClient.h"

#include "ports/TlsConfiguration.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace talemoot::app {

QtHttpClient::QtHttpClient(engine::DispatchQueue& dispatchQueue,
                           const platform::SecretScrubber& secretScrubber)
    : HttpClient(dispatchQueue, secretScrubber) {
    thread.Post([this] { manager = new QNetworkAccessManager(thread.Home()); });
}

QtHttpClient::~QtHttpClient() {
    thread.Stop();
}

void QtHttpClient::Start(const platform::HttpRequest& request, Completion completion) {
    const std::string_view method = platform::HttpMethodText(request.method);
    const QByteArray verb(method.data(), static_cast<qsizetype>(method.size()));
    const QUrl url(QString::fromStdString(request.url));
    thread.Post([this, verb, url, completion = std::move(completion)] {
        QNetworkRequest networkRequest(url);
        networkRequest.setSslConfiguration(TlsConfiguration());
        QNetworkReply* reply = manager->sendCustomRequest(networkRequest, verb);
        QObject::connect(reply, &QNetworkReply::finished, thread.Home(),
                         [this, reply, completion] { Finish(*reply, completion); });
    });
}

void QtHttpClient::Finish(QNetworkReply& reply, const Completion& completion) {
    reply.deleteLater();
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        completion(Status(status.toLongLong(), reply.readAll().toStdString()));
    } else if (reply.error() == QNetworkReply::HostNotFoundError) {
        completion(NetworkFailure(std::string(platform::hostNotFoundError)));
    } else {
        completion(NetworkFailure(reply.errorString().toStdString()));
    }
}

} // namespace talemoot::app
