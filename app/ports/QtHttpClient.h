#pragma once

#include "platform/HttpClient.h"
#include "ports/QtPortThread.h"

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace talemoot::app {

// HTTP and HTTPS through Qt's network access manager, which lives on a thread of its own. A request
// the server has not answered within the time limit, and a reply body over largestMessageBytes, fail
// as network failures.
class QtHttpClient : public platform::HttpClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit = std::chrono::seconds(30);

    QtHttpClient(engine::DispatchQueue& queue, const platform::SecretScrubber& scrubber,
                 std::chrono::milliseconds timeLimit = defaultTimeLimit);
    // Requests still under way then never complete.
    ~QtHttpClient() override;

protected:
    void Start(const platform::HttpRequest& request, Completion completion) override;

private:
    // Why the client itself ended a request.
    enum class Ended { no, timeLimit, tooLarge };

    // The client's thread.
    void Watch(QNetworkReply& reply, const std::shared_ptr<Ended>& ended) const;
    void Finish(QNetworkReply& reply, Ended ended, const Completion& completion);

    QtPortThread thread{QStringLiteral("talemoot-http")};
    QNetworkAccessManager* manager = nullptr;
    const std::chrono::milliseconds timeLimit;
};

} // namespace talemoot::app
