#pragma once

#include "platform/WebSocketClient.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace talemoot::testing {

// Handlers that write every event of a connection as one line into events, checking that
// each runs on the given (main) thread. events must outlive the connection.
inline platform::WebSocketEvents RecordWebSocketEvents(std::vector<std::string>& events,
                                                       std::thread::id mainThread) {
    auto note = [&events, mainThread](std::string line) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << line;
        events.push_back(std::move(line));
    };
    return {
        [note] { note("opened"); },
        [note](std::int32_t code, const std::string& reason) {
            note("closed " + NumberText::Format(code) + " " + reason);
        },
        [note](const std::string& text) { note("message " + text); },
        [note](const platform::WebSocketError& error) { note("error " + error.message.value_or("-")); },
        [note](const std::string& line) { note("diagnostic " + line); },
    };
}

} // namespace talemoot::testing
