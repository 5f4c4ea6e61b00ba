/*
 * Plays both ends of a WebSocket in memory. Each Open makes a server object for the test and a
 * connection for the device, sharing one link and the client's worker. What the device sends or
 * closes reaches the server as worker jobs, and what the test scripts goes the other way, through
 * Later, to the link. The mutex guards the state that the test reads while the worker changes it.
 */
#include "support/FakeWebSocket.h"

namespace talemoot::testing {

namespace {

class FakeConnection final : public platform::WebSocketConnection {
public:
    FakeConnection(std::shared_ptr<platform::WebSocketLink> connectionLink,
                   std::shared_ptr<WorkerThread> thread, std::shared_ptr<FakeWebSocketServer> serverEnd)
        : WebSocketConnection(std::move(connectionLink))
        , worker(std::move(thread))
        , server(std::move(serverEnd)) {}
    // Destroying the connection counts as closing it. An earlier Shutdown does no harm, since
    // DeviceClosed only sets the same flag again.
    ~FakeConnection() override { Shutdown(); }

protected:
    void Transmit(std::string text, std::function<void(bool)> completed) override {
        // The job holds its own share of the server and not this connection, so it can still run
        // after the connection is destroyed.
        worker->Run([server = server, text = std::move(text), completed = std::move(completed)] {
            server->Receive(text, completed);
        });
    }
    void Shutdown() override {
        worker->Run([server = server] { server->DeviceClosed(); });
    }

private:
    std::shared_ptr<WorkerThread> worker;
    std::shared_ptr<FakeWebSocketServer> server;
};

} // namespace

FakeWebSocketServer::FakeWebSocketServer(std::shared_ptr<WorkerThread> thread,
                                         std::shared_ptr<platform::WebSocketLink> connectionLink)
    : worker(std::move(thread))
    , link(std::move(connectionLink)) {}

void FakeWebSocketServer::Accept() {
    Later([](platform::WebSocketLink& to) { to.Opened(); });
}

void FakeWebSocketServer::Refuse(std::string error) {
    // Both calls belong to one job, so the link hears the error first and then the abnormal close.
    Later([error = std::move(error)](platform::WebSocketLink& to) {
        to.Error({error, std::nullopt});
        to.Closed(platform::closeAbnormal, {});
    });
}

void FakeWebSocketServer::Push(std::string text) {
    Later([text = std::move(text)](platform::WebSocketLink& to) { to.Message(text); });
}

// Unlike Refuse, this closes the link without reporting an error first.
void FakeWebSocketServer::Drop() {
    CloseWith(platform::closeAbnormal, {});
}

void FakeWebSocketServer::CloseWith(std::int32_t code, std::string reason) {
    Later([code, reason = std::move(reason)](platform::WebSocketLink& to) { to.Closed(code, reason); });
}

void FakeWebSocketServer::RaiseError(platform::WebSocketError error) {
    Later([error = std::move(error)](platform::WebSocketLink& to) { to.Error(error); });
}

void FakeWebSocketServer::Log(std::string line) {
    Later([line = std::move(line)](platform::WebSocketLink& to) { to.Diagnostic(line); });
}

void FakeWebSocketServer::FailSends() {
    // Set by a worker job, not at once, so the change takes its turn among the sends, which run
    // there too.
    worker->Run([this] {
        std::lock_guard lock(mutex);
        failSends = true;
    });
}

std::vector<std::string> FakeWebSocketServer::Received() const {
    std::lock_guard lock(mutex);
    return received;
}

bool FakeWebSocketServer::ClosedByDevice() const {
    std::lock_guard lock(mutex);
    return closedByDevice;
}

// A text that arrives after FailSends or after the device has closed is not recorded, and its
// sender is told false.
void FakeWebSocketServer::Receive(std::string text, const std::function<void(bool)>& completed) {
    bool sent = false;
    {
        std::lock_guard lock(mutex);
        sent = !failSends && !closedByDevice;
        if (sent) {
            received.push_back(std::move(text));
        }
    }
    // Called once the lock is released, so the callback may itself ask for Received or
    // ClosedByDevice without blocking on the mutex.
    completed(sent);
}

void FakeWebSocketServer::DeviceClosed() {
    std::lock_guard lock(mutex);
    closedByDevice = true;
}

void FakeWebSocketServer::Later(std::function<void(platform::WebSocketLink&)> action) {
    // The job shares ownership of the link, which keeps it alive until the action has run.
    worker->Run([to = link, action = std::move(action)] { action(*to); });
}

FakeWebSocketClient::FakeWebSocketClient(engine::DispatchQueue& dispatch,
                                         const platform::SecretScrubber& secrets)
    : WebSocketClient(dispatch, secrets) {}

std::unique_ptr<platform::WebSocketConnection>
FakeWebSocketClient::Open(std::shared_ptr<platform::WebSocketLink> link) {
    auto server = std::make_shared<FakeWebSocketServer>(worker, link);
    // The client keeps a share too, so a test can still read what was received after the
    // connection is gone.
    servers.push_back(server);
    // A transport's own diagnostic lines may quote the whole address.
    server->Log("connecting to " + link->Url());
    // The moves come last because the server and the log line above still need the link.
    return std::make_unique<FakeConnection>(std::move(link), worker, std::move(server));
}

} // namespace talemoot::testing
