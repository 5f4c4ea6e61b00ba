#include "sync/Log.h"

#include "sync/JsonFields.h"
#include "sync/UnixTime.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <simdjson.h>

namespace talemoot {

engine::UtcTime Log::CreatedAt() const {
    return UnixTime::Clamped(created_at, "log creation time");
}

bool Log::operator==(const Log& other) const {
    return game_id == other.game_id && player_id == other.player_id && log_id == other.log_id &&
           std::ranges::equal(changes, other.changes);
}

std::string Log::ToJson() const {
    return JsonFields::Dump(ToJsonValue());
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

namespace {

// Where each element of the batch's "logs" list stands in its text, from the positions of the
// structural characters that the parser found in it (every brace, bracket, colon, comma and the
// first character of every string and scalar): a log is the span from a brace that opens depth 3
// inside that list to the brace that closes it. Empty when the parser kept no positions.
std::vector<std::string_view> LogTexts(const std::string& text, const simdjson::dom::parser& parser,
                                       std::size_t expected) {
    std::vector<std::string_view> texts;
    texts.reserve(expected);
    const auto* found = parser.implementation.get();
    if (found == nullptr) {
        return texts;
    }
    // How each character moves the depth; looked up, so that the walk takes no branch on it.
    static constexpr auto depthChange = [] {
        std::array<std::int8_t, 256> change{};
        change['{'] = change['['] = 1;
        change['}'] = change[']'] = -1;
        return change;
    }();
    constexpr std::string_view logsKey = "\"logs\"";
    const std::uint32_t* at = found->structural_indexes.get();
    const std::uint32_t count = found->n_structural_indexes;
    const auto character = [&](std::uint32_t index) {
        return static_cast<unsigned char>(text[at[index]]);
    };
    int depth = 0;
    // The structural index of the first "logs" member's list, and whether it is being read.
    std::uint32_t logsList = 0;
    bool inLogs = false;
    for (std::uint32_t index = 0; index < count && at[index] < text.size(); ++index) {
        const unsigned char c = character(index);
        const int before = depth;
        depth += depthChange[c];
        if (before == 1 && logsList == 0 && c == '"' && index + 2 < count &&
            std::string_view(text).substr(at[index]).starts_with(logsKey) && character(index + 1) == ':' &&
            character(index + 2) == '[') {
            logsList = index + 2;
        } else if (depth == 2 && before == 1) {
            inLogs = index == logsList;
        } else if (depth == 1 && before == 2) {
            inLogs = false;
        } else if (inLogs && depth == 3 && before == 2) {
            // Inside a log, only the depth counts until it closes: the bulk of the text.
            const std::size_t begin = at[index];
            while (depth > 2 && ++index < count && at[index] < text.size()) {
                depth += depthChange[character(index)];
            }
            if (depth == 2) {
                texts.emplace_back(text.data() + begin, at[index] + 1 - begin);
            }
        }
    }
    return texts;
}

} // namespace

std::optional<LogsResponse> LogsResponse::FromJson(std::string_view text) {
    auto padded = std::make_shared<std::string>();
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
    static thread_local simdjson::dom::parser parser;
    const bool padded = text->capacity() >= text->size() + simdjson::SIMDJSON_PADDING;
    simdjson::dom::element root;
    if (const auto error = parser.parse(text->data(), text->size(), !padded).get(root)) {
        problem = simdjson::error_message(error);
        return std::nullopt;
    }
    simdjson::dom::object object;
    LogsResponse batch;
    if (!JsonFields::AsObject(root, object, problem) ||
        !JsonFields::ReadList(object, "logs", batch.logs, Log::ReadJson, problem)) {
        return std::nullopt;
    }
    // Logs whose texts cannot be told apart are serialised when saved.
    if (const auto texts = LogTexts(*text, parser, batch.logs.size()); texts.size() == batch.logs.size()) {
        for (std::size_t index = 0; index < texts.size(); ++index) {
            batch.logs[index].text = KeptText(text, texts[index]);
        }
    }
    return batch;
}

} // namespace talemoot
