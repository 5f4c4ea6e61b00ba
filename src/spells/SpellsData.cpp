/*
 * Turns the text of spells.json into raw spell records, keeping what reads and logging what does
 * not. Load fetches the text and hands it to Read, which wraps and parses it, then passes the
 * records one by one to Raw for checking. A malformed file gives an empty list, while a malformed
 * record costs just itself.
 */
#include "spells/SpellsData.h"

#include "platform/Files.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace talemoot {
namespace {

using Json = nlohmann::json;

// A text field of the record; absent is empty. False when it holds anything but text.
bool Text(const Json& record, const char* key, std::string& field) {
    const auto found = record.find(key);
    // An explicit null counts as absent, so the field keeps the value it came with.
    if (found == record.end() || found->is_null()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    field = found->get<std::string>();
    return true;
}

// Unlike a text field, a null level is refused, and so is 3.0, which parses as a float. An absent
// one leaves the caller's default.
bool Level(const Json& record, int32_t& level) {
    const auto found = record.find("level_int");
    if (found == record.end()) {
        return true;
    }
    // The range is checked before get, which would narrow silently: 3000000000 is a valid JSON
    // integer but exceeds 2147483647.
    if (!found->is_number_integer() || *found < std::numeric_limits<int32_t>::min() ||
        *found > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    level = found->get<int32_t>();
    return true;
}

std::optional<SpellsData::SpellDataRaw> Raw(const Json& record) {
    SpellsData::SpellDataRaw raw;
    const std::pair<const char*, std::string*> texts[] = {{"name", &raw.name},
                                                          {"desc", &raw.desc},
                                                          {"higher_level", &raw.higher_level},
                                                          {"range", &raw.range},
                                                          {"components", &raw.components},
                                                          {"material", &raw.material},
                                                          {"ritual", &raw.ritual},
                                                          {"duration", &raw.duration},
                                                          {"concentration", &raw.concentration},
                                                          {"casting_time", &raw.casting_time},
                                                          {"school", &raw.school},
                                                          {"klass", &raw.klass},
                                                          {"archetype", &raw.archetype},
                                                          {"circles", &raw.circles},
                                                          {"domains", &raw.domains},
                                                          {"patrons", &raw.patrons}};
    // On a value that is no object, find returns end(), so without the is_object test a bare 7 in
    // the list would pass as a record of empty fields.
    if (!record.is_object() || !Level(record, raw.level_int)) {
        return std::nullopt;
    }
    for (const auto& [key, field] : texts) {
        if (!Text(record, key, *field)) {
            return std::nullopt;
        }
    }
    return raw;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as it would match without end.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

SpellsData SpellsData::Read(std::string_view text) {
    SpellsData data;
    // The file's key "class" is no name a field can have.
    const Json root = Json::parse(
        "{\"spells\":" + Replaced(std::string(text), "\"class\"", "\"klass\"") + "}", nullptr, false);
    // The wrapper gives root a "spells" key whenever parsing succeeds, which the const operator[]
    // needs. Empty text makes the wrapped JSON invalid and ends here as well.
    if (root.is_discarded() || !root["spells"].is_array()) {
        ErrorLogger::Log("spells.json: not a JSON list");
        return data;
    }
    const Json& records = root["spells"];
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (auto raw = Raw(records[i])) {
            data.spells.push_back(std::move(*raw));
        } else {
            // The number counts from 0: the third entry is reported as record 2.
            ErrorLogger::Log("spells.json: record " + NumberText::Format(static_cast<int32_t>(i)) +
                             " is not an object of texts and a whole level_int");
        }
    }
    return data;
}

SpellsData SpellsData::Load(const platform::Files& dataFolder) {
    const platform::Files::ReadResult read = dataFolder.Read("spells.json");
    if (!read.text) {
        ErrorLogger::Log("spells.json: cannot read: " + (read.error.empty() ? "no such file" : read.error));
        return {};
    }
    return Read(*read.text);
}

} // namespace talemoot
