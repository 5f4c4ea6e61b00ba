#pragma once

#include "platform/WebSocketClient.h"
#include "support/WorkerThread.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace talemoot::testing {

// The server end of one fake connection, scripted by the test. What it does runs on
// the client's worker thread in the order given, and reaches the device's handlers
// through the dispatch queue like a real transport's events.
class FakeWebSocketServer {
public:
    FakeWebSocketServer(std::shared_ptr<WorkerThread> worker, std::shared_ptr<platform::WebSocketLink> link);

    const std::string& Url() const { return link->Url(); }

    void Accept();
    // An error event, then a close with closeAbnormal, as a failed open gives.
    void Refuse(std::string error);
    void Push(std::string text);
    // The connection is lost: a close with closeAbnormal and no reason.
    void Drop();
    void CloseWith(std::int32_t code, std::string reason);
    void RaiseError(platform::WebSocketError error);
    void Log(std::string line);
    // Sends from now on complete as not sent.
    void FailSends();

    // The texts the device sent, in order.
    std::vector<std::string> Received() const;
    bool ClosedByDevice() const;

    // Worker thread: the device's side of the connection.
    void Receive(std::string text, const std::function<void(bool)>& completed);
    void DeviceClosed();

private:
    void Later(std::function<void(platform::WebSocketLink&)> action);

    std::shared_ptr<WorkerThread> worker;
    std::shared_ptr<platform::WebSocketLink> link;
    mutable std::mutex mutex;
    std::vector<std::string> received;
    bool failSends = false;
    bool closedByDevice = false;
};

// Makes fake connections, each with a server end the test scripts. Connections
// start connecting and wait for the server's Accept or Refuse.
class FakeWebSocketClient final : public platform::WebSocketClient {
public:
    FakeWebSocketClient(engine::DispatchQueue& queue, const platform::SecretScrubber& scrubber);
    // Joins the worker; connections that outlive the client do nothing more.
    ~FakeWebSocketClient() override { worker->Stop(); }

    // Main thread: the connections made so far, oldest first.
    std::size_t Count() const { return servers.size(); }
    FakeWebSocketServer& Server(std::size_t index) { return *servers.at(index); }
    FakeWebSocketServer& Last() { return *servers.back(); }

    // Waits, at most a second, until the worker has done everything asked of it.
    bool WaitIdle() const { return worker->WaitIdle(); }

protected:
    std::unique_ptr<platform::WebSocketConnection>
    Open(std::shared_ptr<platform::WebSocketLink> link) override;

private:
    std::shared_ptr<WorkerThread> worker = std::make_shared<WorkerThread>();
    std::vector<std::shared_ptr<FakeWebSocketServer>> servers;
};

} // namespace talemoot::testing
