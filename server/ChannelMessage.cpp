/*
 * Turns the text of one message into a ping, a request for logs, a log or a refusal that says why.
 * Read parses the text once, and the presence of an "action" key decides between request and log.
 * A log must pass its bounds and the check of each record before Log::ReadJson builds it from the
 * same parsed tree. One parser is shared by all calls, so they must not overlap.
 */
#include "ChannelMessage.h"

#include "util/NumberText.h"

#include <limits>
#include <simdjson.h>
#include <unordered_set>

namespace talemoot::server::ChannelMessage {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

Malformed Refuse(std::string text) {
    return Malformed{std::move(text)};
}

// A missing key and a value of another type both give false; an empty string counts as text.
bool HasText(const object& message, std::string_view key) {
    std::string_view text;
    return !message[key].get_string().get(text);
}

// A number written as 3.0 is no integer here and fails. `id` may hold an out-of-range value when
// this returns false.
bool IsId(const object& message, std::string_view key, int64_t& id) {
    return !message[key].get_int64().get(id) && id >= 0 && id <= std::numeric_limits<int32_t>::max();
}

// Every pair a text key with a text value, each key once, "type" among them and not empty.
bool IsRecord(const element& change) {
    array pairs;
    if (change.get_object()["properties"].get_array().get(pairs)) {
        return false;
    }
    std::unordered_set<std::string_view> keys;
    bool typed = false;
    for (const element pair : pairs) {
        std::string_view key;
        std::string_view value;
        // insert reports false for a key seen before, so a repeated key refuses the record even
        // when both values are equal.
        if (pair["key"].get_string().get(key) || pair["value"].get_string().get(value) ||
            !keys.insert(key).second) {
            return false;
        }
        typed = typed || (key == "type" && !value.empty());
    }
    return typed;
}

// No more records than a device reads in one log, none with more keys than a device reads.
bool WithinBounds(const array& changes) {
    if (changes.size() > Log::maxChanges) {
        return false;
    }
    for (const element change : changes) {
        array pairs;
        // A record without a list of properties passes here; IsRecord refuses it afterwards.
        if (!change.get_object()["properties"].get_array().get(pairs) && pairs.size() > ChangeData::maxKeys) {
            return false;
        }
    }
    return true;
}

Message ReadRequest(const object& message) {
    std::string_view action;
    int64_t lastLogId = 0;
    if (message["action"].get_string().get(action) || action != "get_logs") {
        return Refuse("Unknown action.");
    }
    // Log ids start at 0, so -1 lies below them all; the upper limit keeps the cast to int32_t
    // from changing the number.
    if (message["last_log_id"].get_int64().get(lastLogId) || lastLogId < -1 ||
        lastLogId > std::numeric_limits<int32_t>::max()) {
        return Refuse("The request needs a last_log_id of -1 or more.");
    }
    return LogsRequest{static_cast<int32_t>(lastLogId)};
}

Message ReadLog(const element& root, const object& message) {
    int64_t id = 0;
    if (!HasText(message, "game_id") || !HasText(message, "player_id") || !IsId(message, "log_id", id)) {
        return Refuse("A log needs a game_id, a player_id and a log_id of 0 or more.");
    }
    array changes;
    if (message["changes"].get_array().get(changes) || changes.size() == 0) {
        return Refuse("A log needs at least one change.");
    }
    // Comes first so that an oversized log is turned away before a key set is built for any
    // record.
    if (!WithinBounds(changes)) {
        return Refuse("A log holds at most " + NumberText::Format(static_cast<int64_t>(Log::maxChanges)) +
                      " changes, each of at most " +
                      NumberText::Format(static_cast<int64_t>(ChangeData::maxKeys)) + " keys.");
    }
    for (const element change : changes) {
        if (!IsRecord(change)) {
            return Refuse("Every change needs a type and text keys with text values, each key once.");
        }
    }
    std::string problem;
    auto log = Log::ReadJson(root, problem);
    if (!log) {
        return Refuse("The log could not be read.");
    }
    return std::move(*log);
}

} // namespace

Message Read(std::string_view text) {
    // The bare word is not JSON, so it has to be matched before parsing.
    if (text == "ping") {
        return Ping{};
    }
    if (text.size() > maxBytes) {
        return Refuse("The message is larger than 1 MiB.");
    }
    // One parser for the channel: it keeps its buffers between messages.
    static simdjson::dom::parser parser;
    element root;
    object message;
    if (parser.parse(text.data(), text.size()).get(root) || root.get_object().get(message)) {
        return Refuse("The message is not a JSON object.");
    }
    element action;
    // Any value counts, even null: {"action":null} is refused as an unknown action, not read as a
    // log.
    if (!message["action"].get(action)) {
        return ReadRequest(message);
    }
    return ReadLog(root, message);
}

} // namespace talemoot::server::ChannelMessage
