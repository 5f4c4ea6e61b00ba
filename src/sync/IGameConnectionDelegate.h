#pragma once

#include "sync/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

// Receives the events of one game connection, always on the main thread.
class IGameConnectionDelegate {
public:
    virtual ~IGameConnectionDelegate() = default;

    virtual void Connected() = 0;
    virtual void LogsReceived(std::vector<Log> logs) = 0;
    virtual void DoneReceived() = 0;
    virtual void LogOutOfSequence() = 0;
    // code is the close status; error the close reason, possibly empty.
    virtual void Disconnected(std::int32_t code, std::string error) = 0;
    virtual void ErrorReceived(std::string error) = 0;
    virtual void LogAccepted() = 0;
};

} // namespace talemoot
