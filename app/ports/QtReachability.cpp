#include "ports/QtReachability.h"

#include <QtNetwork/QNetworkInformation>

namespace talemoot::app {

namespace {

bool Reachable(QNetworkInformation::Reachability reachability) {
    return reachability == QNetworkInformation::Reachability::Online ||
           reachability == QNetworkInformation::Reachability::Unknown;
}

} // namespace

QtReachability::QtReachability() {
    thread.Run([this] {
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
            return;
        }
        QNetworkInformation* information = QNetworkInformation::instance();
        // A backend left behind by an earlier one has no thread; it follows this one's.
        if (!information->thread()) {
            information->moveToThread(QThread::currentThread());
        }
        reachable = Reachable(information->reachability());
        QObject::connect(
            information, &QNetworkInformation::reachabilityChanged, thread.Home(),
            [this](QNetworkInformation::Reachability reachability) { reachable = Reachable(reachability); });
    });
}

QtReachability::~QtReachability() {
    thread.Run([] {
        // The backend outlives this thread: it waits, with no thread, for the next one.
        QNetworkInformation* information = QNetworkInformation::instance();
        if (information && information->thread() == QThread::currentThread()) {
            information->moveToThread(nullptr);
        }
    });
    thread.Stop();
}

} // namespace talemoot::app
