#pragma once

#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing the members of the records that travel as JSON. A member that is
// missing or null leaves its field as it is; one of another type, or a number beyond its
// field's range, fails the whole record, with the problem naming the member.
namespace talemoot::JsonFields {

// The member, or none when it is missing or null.
std::optional<simdjson::dom::element> Member(const simdjson::dom::object& object, std::string_view key);

bool Read(const simdjson::dom::object& object, std::string_view key, std::string& field,
          std::string& problem);
bool Read(const simdjson::dom::object& object, std::string_view key, int32_t& field, std::string& problem);
bool Read(const simdjson::dom::object& object, std::string_view key, int64_t& field, std::string& problem);
bool Read(const simdjson::dom::object& object, std::string_view key, bool& field, std::string& problem);
// Any JSON number within the float range.
bool Read(const simdjson::dom::object& object, std::string_view key, float& field, std::string& problem);

// The element as an object; false with the problem when it is none.
bool AsObject(const simdjson::dom::element& element, simdjson::dom::object& object, std::string& problem);

// A list member whose elements readElement(element, problem) gives as optional values; a
// list of more than maxCount elements fails before any is read.
template <typename T, typename ReadElement>
bool ReadList(const simdjson::dom::object& object, std::string_view key, std::vector<T>& field,
              ReadElement readElement, std::string& problem, std::size_t maxCount = SIZE_MAX) {
    const auto member = Member(object, key);
    if (!member) {
        return true;
    }
    simdjson::dom::array array;
    if (member->get_array().get(array)) {
        problem = std::string(key) + " is not a list";
        return false;
    }
    if (array.size() > maxCount) {
        problem = std::string(key) + " holds more than " +
                  NumberText::Format(static_cast<int64_t>(maxCount)) + " entries";
        return false;
    }
    std::vector<T> list;
    list.reserve(array.size());
    for (const simdjson::dom::element element : array) {
        auto value = readElement(element, problem);
        if (!value) {
            problem = std::string(key) + ": " + problem;
            return false;
        }
        list.push_back(std::move(*value));
    }
    field = std::move(list);
    return true;
}

// The elements' JSON values as a JSON list.
template <typename Items> nlohmann::ordered_json List(const Items& items) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& item : items) {
        list.push_back(item.ToJsonValue());
    }
    return list;
}

// Compact, raw UTF-8; invalid UTF-8 is replaced, never thrown on.
std::string Dump(const nlohmann::ordered_json& value);
// Appends the text as a JSON string, byte for byte as Dump writes it.
void AppendText(std::string& out, std::string_view text);

// The record that read(root, problem) makes of a JSON text; no record, and the report
// "could not read " + what + ": " + the problem, when the text is not that record.
template <typename Read>
auto FromText(std::string_view text, std::string_view what, Read read, bool notify = true) {
    // One parser reused: it keeps its buffers between texts.
    static thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::string problem;
    if (const auto error = parser.parse(text.data(), text.size()).get(root)) {
        problem = simdjson::error_message(error);
    } else if (auto record = read(root, problem)) {
        return record;
    }
    ErrorLogger::Log("could not read " + std::string(what) + ": " + problem, notify);
    return decltype(read(root, problem))();
}

// {key: [the items' JSON values]}, compact: the form of the batches of games and of logs.
template <typename Items> std::string ListRecordJson(std::string_view key, const Items& items) {
    auto json = nlohmann::ordered_json::object();
    json[key] = List(items);
    return Dump(json);
}

// The batch of FromText whose one member, key, is the list field of Record.
template <typename Record, typename Item, typename ReadElement>
std::optional<Record> ListRecordFromText(std::string_view text, std::string_view what, std::string_view key,
                                         std::vector<Item> Record::*field, ReadElement readElement) {
    return FromText(text, what, [&](const simdjson::dom::element& root, std::string& problem) {
        simdjson::dom::object object;
        Record record;
        if (!AsObject(root, object, problem) || !ReadList(object, key, record.*field, readElement, problem)) {
            return std::optional<Record>();
        }
        return std::optional<Record>(std::move(record));
    });
}

} // namespace talemoot::JsonFields
