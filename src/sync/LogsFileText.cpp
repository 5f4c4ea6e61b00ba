#include "sync/LogsFileText.h"

#include "sync/Log.h"

#include <simdjson.h>

namespace talemoot {

void LogsFileText::Added(const std::vector<Log>& logs, std::string_view text) {
    // A text is taken only while every earlier log is in the body; later it is made anew.
    if (!text.empty() && logsInBody + 1 == logs.size()) {
        Append(text);
    }
}

std::array<std::string_view, 3> LogsFileText::Pieces(const std::vector<Log>& logs) {
    if (logs.size() < logsInBody) {
        Clear();
    }
    while (logsInBody < logs.size()) {
        Append(logs[logsInBody].ToJson());
    }
    return {"{\"logs\":[", body, "]}"};
}

void LogsFileText::Clear() {
    body.clear();
    body.shrink_to_fit();
    logsInBody = 0;
}

void LogsFileText::Append(std::string_view text) {
    if (logsInBody > 0) {
        body += ',';
    }
    body += text;
    ++logsInBody;
}

std::optional<std::vector<std::pair<std::size_t, std::size_t>>>
LogsFileText::LogSpans(const std::string& text) {
    if (text.capacity() < text.size() + simdjson::SIMDJSON_PADDING) {
        return std::nullopt;
    }
    static thread_local simdjson::ondemand::parser parser;
    const simdjson::padded_string_view padded(text.data(), text.size(), text.capacity());
    simdjson::ondemand::document document;
    simdjson::ondemand::array logs;
    if (parser.iterate(padded).get(document) || document["logs"].get_array().get(logs)) {
        return std::nullopt;
    }
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (auto element : logs) {
        simdjson::ondemand::object object;
        std::string_view raw;
        if (element.get_object().get(object) || object.raw_json().get(raw)) {
            return std::nullopt;
        }
        spans.emplace_back(static_cast<std::size_t>(raw.data() - text.data()), raw.size());
    }
    return spans;
}

} // namespace talemoot
