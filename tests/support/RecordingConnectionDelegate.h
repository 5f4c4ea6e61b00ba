#pragma once

#include "sync/IGameConnectionDelegate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace talemoot::testing {

// A game connection's receiver that writes each call down as one line, checking that it
// comes on the thread that made the receiver (the test's main thread).
class RecordingConnectionDelegate final : public IGameConnectionDelegate {
public:
    void Connected() override;
    void LogsReceived(std::vector<Log> logs) override;
    void DoneReceived() override;
    void LogOutOfSequence() override;
    void Disconnected(std::int32_t code, std::string error) override;
    void ErrorReceived(std::string error) override;
    void LogAccepted() override;

    // The lines written since the last call, and forgets them.
    std::vector<std::string> Take();

    // Every log received, in order.
    std::vector<Log> logs;
    // Runs after Disconnected is written down: where a test reconnects.
    std::function<void(std::int32_t code)> onDisconnected;

private:
    void Note(std::string line);

    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> lines;
};

} // namespace talemoot::testing
