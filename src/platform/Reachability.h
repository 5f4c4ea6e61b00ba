#pragma once

#include <atomic>

namespace talemoot::platform {

// Whether the device believes it can reach the internet.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool InternetReachable() const = 0;
};

// Reachable until told otherwise.
class MemoryReachability final : public Reachability {
public:
    bool InternetReachable() const override { return reachable; }
    void SetInternetReachable(bool value) { reachable = value; }

private:
    std::atomic<bool> reachable{true};
};

} // namespace talemoot::platform
