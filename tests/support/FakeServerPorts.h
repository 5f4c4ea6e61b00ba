#pragma once

#include "platform/CredentialStore.h"
#include "platform/DeviceInfo.h"
#include "platform/Reachability.h"
#include "platform/SecretScrubber.h"
#include "platform/StoredSettings.h"
#include "support/FakeHttpClient.h"
#include "support/FakeWebSocket.h"
#include "sync/APIWrapper.h"

namespace talemoot::testing {

// The device facilities of the server client: the fake HTTP and WebSocket servers, the
// rest in memory, all hiding the secrets of one scrubber. Declare it after the scene's
// environment, so that its worker threads stop before the scene goes.
class FakeServerPorts {
public:
    explicit FakeServerPorts(engine::DispatchQueue& queue);

    APIWrapper::Ports Ports();

    platform::SecretScrubber scrubber;
    FakeHttpClient http;
    FakeWebSocketClient webSockets;
    platform::MemoryStoredSettings settings;
    platform::MemoryCredentialStore credentials;
    platform::MemoryReachability reachability;
    platform::MemoryDeviceInfo device;
};

} // namespace talemoot::testing
