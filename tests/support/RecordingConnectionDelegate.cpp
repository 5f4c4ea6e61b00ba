/*
 * Turns each call from a game connection into one line of text through Note, which also checks the
 * thread. A test reads the lines in batches with Take, while the received logs pile up separately.
 */
#include "support/RecordingConnectionDelegate.h"

#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <utility>

namespace talemoot::testing {

void RecordingConnectionDelegate::Connected() {
    Note("Connected");
}

void RecordingConnectionDelegate::LogsReceived(std::vector<Log> received) {
    Note("LogsReceived " + NumberText::Format(static_cast<int32_t>(received.size())));
    // Batches of two and then three logs leave five here; Take does not clear them.
    logs.insert(logs.end(), received.begin(), received.end());
}

void RecordingConnectionDelegate::DoneReceived() {
    Note("DoneReceived");
}

void RecordingConnectionDelegate::LogOutOfSequence() {
    Note("LogOutOfSequence");
}

void RecordingConnectionDelegate::Disconnected(std::int32_t code, std::string error) {
    Note("Disconnected " + NumberText::Format(code) + " " + error);
    // The line is already written, so whatever a reconnect here reports comes after it.
    if (onDisconnected) {
        onDisconnected(code);
    }
}

void RecordingConnectionDelegate::ErrorReceived(std::string error) {
    Note("ErrorReceived " + error);
}

void RecordingConnectionDelegate::LogAccepted() {
    Note("LogAccepted");
}

std::vector<std::string> RecordingConnectionDelegate::Take() {
    return std::exchange(lines, {});
}

void RecordingConnectionDelegate::Note(std::string line) {
    // An EXPECT does not return, so a call on the wrong thread fails the test and is still written
    // down.
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << line;
    lines.push_back(std::move(line));
}

} // namespace talemoot::testing
