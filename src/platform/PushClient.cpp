/*
 * Stores the handlers and carries the service's events from its own threads to them through the
 * dispatch queue. The posted actions capture this, so the client must still exist when the queue
 * runs them.
 */
#include "platform/PushClient.h"

#include "engine/DispatchQueue.h"

namespace talemoot::platform {

void PushClient::CheckDependencies(ReadyHandler ready) {
    // Set before the check starts, because StartCheck may answer at once, as MemoryPushClient
    // does.
    readyHandler = std::move(ready);
    StartCheck();
}

void PushClient::Subscribe(TokenHandler onToken, MessageHandler onMessage) {
    tokenHandler = std::move(onToken);
    messageHandler = std::move(onMessage);
}

// The handlers are read on the main thread only, when the posted action runs.
void PushClient::Ready(PushReadiness readiness) {
    queue.Post([this, readiness = std::move(readiness)] {
        if (readyHandler) {
            readyHandler(readiness);
        }
    });
}

void PushClient::TokenReceived(std::string token) {
    queue.Post([this, token = std::move(token)] {
        if (tokenHandler) {
            tokenHandler(token);
        }
    });
}

void PushClient::MessageReceived(PushMessage message) {
    queue.Post([this, message = std::move(message)] {
        if (messageHandler) {
            messageHandler(message);
        }
    });
}

} // namespace talemoot::platform
