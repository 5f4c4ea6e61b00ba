/*
 * Turns slain monsters into text and JSON and back. In a change record a monster is "name,xp" and
 * a list is such entries joined by ";", with a marker standing for an empty list. Text that cannot
 * be read is logged and replaced by defaults, while bad JSON is handed back to the caller as a
 * problem.
 */
#include "rules/SlainMonster.h"

#include "rules/Monster.h"
#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "sync/JsonFields.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {

SlainMonster::SlainMonster(const Monster& monster)
    : SlainMonster(monster.Name(), monster.XPValue()) {}

std::string SlainMonster::ToString() const {
    return name + "," + NumberText::Format(xp);
}

SlainMonster SlainMonster::Parse(std::string_view text) {
    // Searching from the end keeps commas in the name: "Ogre, Elder,450" gives "Ogre, Elder" and
    // 450.
    const std::size_t comma = text.rfind(',');
    if (comma == std::string_view::npos) {
        ErrorLogger::Log("error parsing slainMonster: " + std::string(text));
        return SlainMonster{"unknown", 0};
    }
    const auto xp = NumberText::ParseInt(text.substr(comma + 1));
    if (!xp) {
        ErrorLogger::Log("error parsing slainMonster.xp: " + std::string(text));
    }
    // A bad number costs only the experience; the name before the comma is kept.
    return SlainMonster{std::string(text.substr(0, comma)), xp.value_or(0)};
}

std::vector<SlainMonster> SlainMonster::ParseList(std::string_view text) {
    std::vector<SlainMonster> list;
    for (const std::string& part : StringExtensions::Split(text, ";")) {
        list.push_back(Parse(part));
    }
    return list;
}

nlohmann::ordered_json SlainMonster::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["name"] = name;
    json["xp"] = xp;
    return json;
}

std::optional<SlainMonster> SlainMonster::ReadJson(const simdjson::dom::element& element,
                                                   std::string& problem) {
    simdjson::dom::object object;
    SlainMonster monster;
    // The reads stop at the first failure, and the half-filled monster is dropped.
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "name", monster.name, problem) ||
        !JsonFields::Read(object, "xp", monster.xp, problem)) {
        return std::nullopt;
    }
    return monster;
}

// Slain monsters in change records.

void ChangeData::Set(std::string_view key, const SlainMonster& monster) {
    StoreText(key, monster.ToString());
}

void ChangeData::Set(std::string_view key, const std::vector<SlainMonster>& monsters) {
    StoreText(key, ChangeDataCodec::JoinOrNone(monsters, ";", &SlainMonster::ToString));
}

std::optional<std::vector<SlainMonster>> ChangeData::GetSlainMonsters(std::string_view key) const {
    // A record without the key gives nullopt, so a caller can tell "not mentioned" from "now
    // empty".
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    // The marker is tested before parsing, since ParseList would take it for an entry.
    return *text == ChangeDataCodec::emptyList ? std::vector<SlainMonster>() : SlainMonster::ParseList(*text);
}

} // namespace talemoot
