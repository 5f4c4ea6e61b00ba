#pragma once

#include "platform/Reachability.h"
#include "ports/QtPortThread.h"

#include <atomic>

namespace talemoot::app {

// The device's own view of the network, from Qt's network information backend, followed on a
// thread of its own. Without a backend, or while it cannot tell, the internet counts as
// reachable. Qt keeps one backend per process: make one of these at a time.
class QtReachability final : public platform::Reachability {
public:
    QtReachability();
    ~QtReachability() override;

    // Any thread.
    bool InternetReachable() const override { return reachable; }

private:
    QtPortThread thread{QStringLiteral("talemoot-reachability")};
    std::atomic<bool> reachable{true};
};

} // namespace talemoot::app
