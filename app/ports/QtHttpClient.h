#pragma once

#include "platform/HttpClient.h"
#include "ports/QtPortThread.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace talemoot::app {

// HTTP and HTTPS through Qt's network access manager, which lives on a thread of its own.
class QtHttpClient : public platform::HttpClient {
public:
    QtHttpClient(engine::DispatchQueue& queue, const platform::SecretScrubber& scrubber);
    // Requests still under way then never complete.
    ~QtHttpClient() override;

protected:
    void Start(const platform::HttpRequest& request, Completion completion) override;

private:
    // The client's thread.
    void Finish(QNetworkReply& reply, const Completion& completion);

    QtPortThread thread{QStringLiteral("talemoot-http")};
    QNetworkAccessManager* manager = nullptr;
};

} // namespace talemoot::app
