/*
 * Carries out HTTP requests on a Qt thread of the client's own. Start posts the request there,
 * Watch may cut it short, and Finish turns the outcome into one completion call on that thread.
 * Watch and Finish share an Ended value, which tells an abort by the client from a failure of the
 * network.
 */
#include "ports/QtHttpClient.h"

#include "ports/NetworkFailure.h"
#include "ports/TlsConfiguration.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace talemoot::app {

namespace {

constexpr std::string_view tooLargeError = "The server's reply is larger than 64 MiB.";

} // namespace

QtHttpClient::QtHttpClient(engine::DispatchQueue& dispatchQueue,
                           const platform::SecretScrubber& secretScrubber, std::chrono::milliseconds limit)
    : HttpClient(dispatchQueue, secretScrubber)
    , timeLimit(limit) {
    // Made on the thread because a Qt object belongs to the thread that creates it. Posted actions
    // run in order, so the manager exists before the first request needs it, and Home() deletes it
    // on the same thread.
    thread.Post([this] { manager = new QNetworkAccessManager(thread.Home()); });
}

QtHttpClient::~QtHttpClient() {
    // Actions and handlers on the thread use this object's members, so the thread has to end
    // before those are destroyed.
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
        // Shared, because the handlers still need it after this action has returned.
        const auto ended = std::make_shared<Ended>(Ended::no);
        Watch(*reply, ended);
        QObject::connect(reply, &QNetworkReply::finished, thread.Home(),
                         [this, reply, ended, completion] { Finish(*reply, *ended, completion); });
    });
}

void QtHttpClient::Watch(QNetworkReply& reply, const std::shared_ptr<Ended>& ended) const {
    // The reason is stored before the abort, since abort() emits finished at once and Finish reads
    // the reason inside that call.
    const auto end = [&reply, ended](Ended why) {
        *ended = why;
        reply.abort();
    };
    // Each ends with the reply: it is their context.
    QTimer::singleShot(timeLimit, &reply, [end] { end(Ended::timeLimit); });
    // A body said to be too large is refused before it comes; one of no stated size, as it comes.
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply, [&reply, end] {
        // Without a Content-Length the value reads as 0 and passes. A stated 67108864 bytes passes
        // too; one more is refused.
        if (reply.header(QNetworkRequest::ContentLengthHeader).toLongLong() > largestMessageBytes) {
            end(Ended::tooLarge);
        }
    });
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply, [end](qint64 received, qint64) {
        if (received > largestMessageBytes) {
            end(Ended::tooLarge);
        }
    });
}

void QtHttpClient::Finish(QNetworkReply& reply, Ended ended, const Completion& completion) {
    // Deferred, because this runs inside the reply's own signal and the reply is still read below.
    reply.deleteLater();
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The client's own reasons come first: a reply aborted halfway through its body already has a
    // valid status and would otherwise pass for an answer.
    if (ended == Ended::timeLimit) {
        completion(NetworkFailure(std::string(platform::timedOutError)));
    } else if (ended == Ended::tooLarge) {
        completion(NetworkFailure(std::string(tooLargeError)));
    } else if (status.isValid()) {
        // Any HTTP status counts as an answer, so a 404 or 500 arrives here with its body and not
        // as a network failure.
        completion(Status(status.toLongLong(), reply.readAll().toStdString()));
    } else {
        completion(NetworkFailure(NetworkFailureText(reply.error(), reply.url(), reply.errorString())));
    }
}

} // namespace talemoot::app
