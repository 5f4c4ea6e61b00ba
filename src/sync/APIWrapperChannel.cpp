// The game channel: one WebSocket per open game, its ping and the server's messages.
#include "engine/DispatchQueue.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/Reachability.h"
#include "platform/SecretScrubber.h"
#include "platform/Url.h"
#include "platform/WebSocketClient.h"
#include "sync/APIWrapper.h"
#include "sync/IGameConnectionDelegate.h"
#include "sync/Log.h"
#include "sync/QueryText.h"
#include "sync/ScreenPort.h"
#include "util/NumberText.h"

#include <algorithm>
#include <memory>
#include <simdjson.h>
#include <string>
#include <utility>

namespace talemoot {

namespace {

// simdjson may read up to SIMDJSON_PADDING bytes past the end of its input, so the build stops if
// messagePadding ever falls below that.
static_assert(platform::WebSocketLink::messagePadding >= simdjson::SIMDJSON_PADDING);

// The wait before the first ping as well as between two pings.
constexpr double pingIntervalS = 20;
constexpr std::int32_t longestConnectDelayS = 30;

enum class ServerMessage { pong, logIdTaken, logAdded, doneSending, beginSending, logs, unexpected };

// The fixed replies are JSON strings, quotes and all, and count only as the whole message.
ServerMessage Classify(std::string_view text) {
    static constexpr std::pair<std::string_view, ServerMessage> fixedReplies[] = {
        {"\"pong\"", ServerMessage::pong},
        {"\"Log_id already exists\"", ServerMessage::logIdTaken},
        {"\"Log added\"", ServerMessage::logAdded},
        {"\"Done Sending Logs\"", ServerMessage::doneSending},
        {"\"Begin Sending Logs\"", ServerMessage::beginSending},
    };
    for (const auto& [reply, kind] : fixedReplies) {
        if (text == reply) {
            return kind;
        }
    }
    // The search is case-sensitive and looks anywhere in the text. Whether the message really is a
    // batch is settled only when WebSocketMessage parses it.
    return text.find("logs") != std::string_view::npos ? ServerMessage::logs : ServerMessage::unexpected;
}

} // namespace

// The receiver is kept as a plain pointer and not owned, so it must outlive the events of the
// channel.
void APIWrapper::ConnectToGame(const Game& game, IGameConnectionDelegate& receiver) {
    gameConnectionDelegate = &receiver;
    const std::string playerId = currentPlayer ? currentPlayer->id : std::string();
    const std::string address =
        WithQuery(baseWebsocketUrl, {{"game_id", game.id}, {"token", token}, {"player_id", playerId}});
    if (!ports.reachability.InternetReachable()) {
        receiver.ErrorReceived("Network unreachable.");
        return;
    }
    // Whatever the caller left of an earlier connection is dropped unheard.
    pendingConnect.Stop();
    pinger.Stop();
    webSocket.reset();
    // Events still on their way from the old connection carry the old number and fail Current()
    // from here on.
    ++connectionNumber;
    if (const std::int32_t delayS = ConnectDelayS(); delayS > 0) {
        Diagnostic("connecting to game in " + NumberText::Format(delayS) + " s");
        pendingConnect = StartRoutine(ConnectAfter(address, delayS));
        return;
    }
    Open(address);
}

// The wait doubles with each failure after the first: 1, 2, 3, 4 and 5 failures give 1, 2, 4, 8
// and 16 s. The sixth reaches 32 and is cut to 30. The loop also stops at the cap, so a long row
// of failures cannot overflow the number.
std::int32_t APIWrapper::ConnectDelayS() const {
    if (failedConnects == 0) {
        return 0;
    }
    std::int32_t delayS = 1;
    for (std::int32_t failed = 1; failed < failedConnects && delayS < longestConnectDelayS; ++failed) {
        delayS *= 2;
    }
    return std::min(delayS, longestConnectDelayS);
}

// The address is taken by value because the routine resumes after ConnectToGame has returned, when
// a reference to its local string would dangle.
engine::Routine APIWrapper::ConnectAfter(std::string address, std::int32_t delayS) {
    co_await engine::WaitSeconds(static_cast<double>(delayS));
    Open(address);
}

void APIWrapper::Open(const std::string& address) {
    Diagnostic("connecting to game: " + std::string(platform::UrlWithoutQuery(address)));
    // Cleared for each attempt, so that a close arriving before WebSocketOpened counts as a failed
    // connect.
    connectionOpened = false;
    webSocket = ports.webSockets.Connect(address, EventsOf(connectionNumber));
    // Started after webSocket is set, since Pinger ends as soon as it finds none.
    pinger = StartRoutine(Pinger());
}

// The connection number stays as it is, so the close event that follows still passes Current() and
// reaches the receiver. A repeated call finds neither a pending connect nor a socket and does
// nothing.
void APIWrapper::DisconnectFromGame() {
    if (pendingConnect.Running()) {
        // Nothing was tried yet; the receiver hears of the end as of a close.
        pendingConnect.Stop();
        // Posted rather than called, so the receiver is not entered from inside its own call. A
        // ConnectToGame in the meantime raises the number, and the notice is then dropped.
        dispatchQueue.Post([this, connection = connectionNumber] {
            if (Current(connection)) {
                Diagnostic("connecting to game given up before it began");
                gameConnectionDelegate->Disconnected(platform::closeNormal, {});
            }
        });
        return;
    }
    if (webSocket) {
        webSocket->Close();
        webSocket.reset();
    }
}

engine::Routine APIWrapper::Pinger() {
    co_await engine::WaitSeconds(pingIntervalS);
    // Tested again after every wait, because DisconnectFromGame may have cleared the socket while
    // the routine slept.
    while (webSocket) {
        Transmit("ping", "ping was not sent to websocket", false);
        co_await engine::WaitSeconds(pingIntervalS);
    }
}

void APIWrapper::GetLogs(std::int32_t lastLogId) {
    const std::string request =
        "{\"action\":\"get_logs\",\"last_log_id\":" + NumberText::Format(lastLogId) + "}";
    Diagnostic("sending get_logs request: " + request);
    // Without a socket the request is dropped, leaving only the diagnostic line above.
    if (webSocket) {
        Transmit(request, "get_logs request was not sent to websocket", false);
    }
}

void APIWrapper::SendLog(const Log& log) {
    SendLogJson(log.ToJson());
}

void APIWrapper::SendLogJson(std::string json) {
    if (!webSocket) {
        Report("no websocket, cannot send message");
        return;
    }
    Diagnostic("sending log: " + json);
    // A log lost on the way would hold every later send as pending: the connection is
    // closed as for a refused send, and the reconnect loads what the server has.
    Transmit(std::move(json), "log was not sent to websocket", true);
}

// The caller must have checked webSocket. A send fails in one of two ways: Send refuses it at
// once, which closes the channel whatever the flag says, or the completion later gets false, which
// is reported and closes the channel only if closeWhenNotSent is set.
void APIWrapper::Transmit(std::string text, std::string notSentReport, bool closeWhenNotSent) {
    auto completed = [this, connection = connectionNumber, notSentReport = std::move(notSentReport),
                      closeWhenNotSent](bool sent) {
        if (sent) {
            return;
        }
        Report(notSentReport);
        // A late completion from an earlier connection is still reported but must not close the
        // newer one.
        if (closeWhenNotSent && Current(connection)) {
            DisconnectFromGame();
        }
    };
    if (!webSocket->Send(std::move(text), std::move(completed))) {
        DisconnectFromGame();
    }
}

// Binds the connection's number into each handler that acts on the channel's state. The diagnostic
// handler has none, so lines from an earlier connection are logged too.
platform::WebSocketEvents APIWrapper::EventsOf(std::uint64_t connection) {
    return {
        [this, connection] { WebSocketOpened(connection); },
        [this, connection](std::int32_t code, const std::string& reason) {
            WebSocketClosed(connection, code, reason);
        },
        [this, connection](std::string text) { WebSocketMessage(connection, std::move(text)); },
        [this, connection](const platform::WebSocketError& error) { WebSocketError(connection, error); },
        [this](const std::string& line) { Diagnostic(line); },
    };
}

void APIWrapper::WebSocketOpened(std::uint64_t connection) {
    if (!Current(connection)) {
        return;
    }
    Diagnostic("websocket connected");
    connectionOpened = true;
    failedConnects = 0;
    gameConnectionDelegate->Connected();
}

void APIWrapper::WebSocketClosed(std::uint64_t connection, std::int32_t code, const std::string& reason) {
    // Logged before the check, so the end of a replaced connection leaves a line as well.
    Diagnostic("websocket closed.  Reason: " + reason + " code: " + NumberText::Format(code));
    if (!Current(connection)) {
        return;
    }
    pinger.Stop();
    // A server going away may still take a connection before it ends: it is not asked again at once.
    if (!connectionOpened || code == platform::closeGoingAway) {
        // After a connection that had opened, the count goes from 0 to 1, and the next connect
        // waits 1 s.
        ++failedConnects;
    }
    // Must come before Disconnected: a receiver that reconnects from that call would otherwise
    // have its new connection closed here.
    DisconnectFromGame();
    gameConnectionDelegate->Disconnected(code, reason);
}

void APIWrapper::WebSocketMessage(std::uint64_t connection, std::string text) {
    if (!Current(connection)) {
        return;
    }
    Diagnostic("websocket message received");
    // Only the head is scrubbed and copied; a 12000-byte batch ends in "... (12000 bytes)".
    std::string line = "websocket message: " + ports.scrubber.ScrubHead(text, messageHeadBytes);
    if (text.size() > messageHeadBytes) {
        line += "... (" + NumberText::Format(static_cast<std::int64_t>(text.size())) + " bytes)";
    }
    GetScene().GetLog().Log(line);
    switch (Classify(text)) {
    case ServerMessage::pong:
        Diagnostic("pong received");
        break;
    case ServerMessage::logIdTaken:
        gameConnectionDelegate->LogOutOfSequence();
        break;
    case ServerMessage::logAdded:
        gameConnectionDelegate->LogAccepted();
        break;
    case ServerMessage::doneSending:
        gameConnectionDelegate->DoneReceived();
        break;
    // Nothing is passed on, but the reply needs its own kind: as unexpected it would end the
    // channel.
    case ServerMessage::beginSending:
        break;
    // The text is moved into shared ownership instead of being copied, so it must not be read
    // after this.
    case ServerMessage::logs:
        // A batch that does not read is passed on empty; the game log checks what it gets.
        gameConnectionDelegate->LogsReceived(
            LogsResponse::FromKeptJson(std::make_shared<const std::string>(std::move(text)))
                .value_or(LogsResponse{})
                .logs);
        break;
    case ServerMessage::unexpected:
        ScreenPort::Prompt(Scrubbed("Unexpected response from server, Disconnecting: " + text));
        DisconnectFromGame();
        break;
    }
}

// Only tells the receiver. The socket, the pinger and the failure count are left to
// WebSocketClosed.
void APIWrapper::WebSocketError(std::uint64_t connection, const platform::WebSocketError& error) {
    if (!Current(connection)) {
        return;
    }
    // Missing parts get placeholders; an error with neither message nor exception reads
    // "unknown:", "unknown" and "/" on three lines.
    const std::string message = error.message.value_or("unknown");
    const std::string exception = error.exception ? error.exception->message : "unknown";
    const std::string stackTrace = error.exception ? error.exception->stackTrace : "/";
    gameConnectionDelegate->ErrorReceived(Scrubbed(message + ":\n" + exception + "\n" + stackTrace));
}

} // namespace talemoot
