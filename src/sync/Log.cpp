/*
 * Converts logs and batches of logs between records and JSON. A single log is read through
 * FromText and ReadJson. A batch goes through Read, which first lets LogsInPieces try the text and
 * parses it in one go only when the answer is notCut; each log is then tied to its own stretch of
 * the source text.
 */
#include "sync/Log.h"

#include "sync/JsonFields.h"
#include "sync/LogsInPieces.h"
#include "sync/UnixTime.h"

#include <algorithm>
#include <cstdint>
#include <simdjson.h>

namespace talemoot {

engine::UtcTime Log::CreatedAt() const {
    return UnixTime::Clamped(created_at, "log creation time");
}

// A sent log has 0 as its creation time and comes back stamped, so comparing that time would keep
// a device from recognising its own log.
bool Log::operator==(const Log& other) const {
    return game_id == other.game_id && player_id == other.player_id && log_id == other.log_id &&
           std::ranges::equal(changes, other.changes);
}

// A member added to ToJsonValue has to be added here too, at the same place in the order.
std::string Log::ToJson() const {
    // Written in place, as ToJsonValue's dump would write it: every log sent or stored passes here.
    std::string json = "{\"game_id\":";
    JsonFields::AppendText(json, game_id);
    json += ",\"player_id\":";
    JsonFields::AppendText(json, player_id);
    json += ",\"changes\":[";
    for (std::size_t index = 0; index < changes.size(); ++index) {
        if (index > 0) {
            json += ',';
        }
        changes[index].AppendJson(json);
    }
    json += "],\"created_at\":";
    json += NumberText::Format(created_at);
    json += ",\"log_id\":";
    json += NumberText::Format(log_id);
    json += '}';
    return json;
}

nlohmann::ordered_json Log::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["game_id"] = game_id;
    json["player_id"] = player_id;
    json["changes"] = JsonFields::List(changes);
    json["created_at"] = created_at;
    json["log_id"] = log_id;
    return json;
}

std::optional<Log> Log::FromJson(std::string_view text) {
    return JsonFields::FromText(text, "log", ReadJson);
}

std::optional<Log> Log::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    simdjson::dom::object object;
    Log log;
    // The chain stops at the first failure, so problem names the first bad member in this order
    // and the partly filled log is dropped.
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "game_id", log.game_id, problem) ||
        !JsonFields::Read(object, "player_id", log.player_id, problem) ||
        !JsonFields::ReadList(object, "changes", log.changes, ChangeData::ReadJson, problem,
                              Log::maxChanges) ||
        !JsonFields::Read(object, "created_at", log.created_at, problem) ||
        !JsonFields::Read(object, "log_id", log.log_id, problem)) {
        return std::nullopt;
    }
    return log;
}

std::string LogsResponse::ToJson() const {
    return JsonFields::ListRecordJson("logs", logs);
}

std::optional<LogsResponse> LogsResponse::FromJson(std::string_view text) {
    auto padded = std::make_shared<std::string>();
    // assign keeps the reserved capacity, so Read finds the padding behind the text and need not
    // have it copied again.
    padded->reserve(text.size() + simdjson::SIMDJSON_PADDING);
    padded->assign(text);
    return FromKeptJson(std::shared_ptr<const std::string>(std::move(padded)));
}

std::optional<LogsResponse> LogsResponse::FromKeptJson(std::shared_ptr<const std::string> text) {
    std::string problem;
    auto batch = Read(std::move(text), problem);
    if (!batch) {
        ErrorLogger::Log("could not read logs: " + problem);
    }
    return batch;
}

std::optional<LogsResponse> LogsResponse::Read(std::shared_ptr<const std::string> text,
                                               std::string& problem) {
    LogsResponse batch;
    // The text is not moved along, since the code below still needs it after notCut.
    switch (LogsInPieces::Read(text, LogsInPieces::ThreadsFor(text->size()), LogsInPieces::bytesPerPiece,
                               batch, problem)) {
    case LogsInPieces::Outcome::read:
        return batch;
    case LogsInPieces::Outcome::failed:
        return std::nullopt;
    case LogsInPieces::Outcome::notCut:
        break;
    }
    static thread_local simdjson::dom::parser parser;
    // simdjson reads a little past the end of its input. The capacity shows whether that room
    // belongs to the string; if not, parse is told to make a padded copy.
    const bool padded = text->capacity() >= text->size() + simdjson::SIMDJSON_PADDING;
    simdjson::dom::element root;
    if (const auto error = parser.parse(text->data(), text->size(), !padded).get(root)) {
        problem = simdjson::error_message(error);
        return std::nullopt;
    }
    simdjson::dom::object object;
    if (!JsonFields::AsObject(root, object, problem) ||
        !JsonFields::ReadList(object, "logs", batch.logs, Log::ReadJson, problem)) {
        return std::nullopt;
    }
    // Logs whose texts cannot be told apart are serialised when saved.
    if (const auto texts = LogsInPieces::LogTexts(*text, parser, batch.logs.size());
        texts.size() == batch.logs.size()) {
        // Logs and texts are paired by position, which is why their counts must agree first. Each
        // KeptText shares ownership of the whole text, so it lives on while one of these logs
        // does.
        for (std::size_t index = 0; index < texts.size(); ++index) {
            batch.logs[index].text = KeptText(text, texts[index]);
        }
    }
    return batch;
}

} // namespace talemoot
