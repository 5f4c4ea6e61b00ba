/*
 * Builds, orders and names the entries of the initiative order and carries them through text and
 * JSON. In change records a list is the ToString texts joined by semicolons; GetInitiatives splits
 * it and hands each part to Parse, whose failure kind decides how the error is reported. One bad
 * entry discards the whole list. The roll object and the creature pointer stay out of both stored
 * forms, so an entry read back has neither.
 */
#include "play/Initiative.h"

#include "rules/Character.h"
#include "rules/D20Roll.h"
#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "sync/JsonFields.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <vector>

namespace talemoot {
namespace {

using Failure = Initiative::ParseFailure;

// White space around an optional sign and decimal digits: an integer, if perhaps too large.
bool IsIntegerForm(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return false;
    }
    // Both ends are known to exist here. " +12 " is cut to "+12" and then to "12", while a lone
    // "-" leaves nothing and is no integer.
    std::string_view digits = text.substr(first, last - first + 1);
    if (digits.front() == '+' || digits.front() == '-') {
        digits.remove_prefix(1);
    }
    return !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Failure> ReadNumber(std::string_view text, int32_t& field) {
    if (const auto number = NumberText::ParseInt(text)) {
        field = *number;
        return std::nullopt;
    }
    // Reached only when ParseInt gave nothing, so the form tells the two causes apart:
    // "99999999999" is out of range, "4x" is no integer. The field keeps its value in both cases.
    if (IsIntegerForm(text)) {
        return Failure{false, "number out of range: " + std::string(text)};
    }
    return Failure{true, "not an integer: " + std::string(text)};
}

std::optional<Failure> ReadFlag(std::string_view text, bool& field) {
    const auto is = [text](std::string_view word) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "TRUE" matches "true".
        // The lengths must match too, so "True " with a trailing space is refused.
        return std::ranges::equal(text, word, [](char a, char b) { return (a | 0x20) == b; });
    };
    if (!is("true") && !is("false")) {
        return Failure{true, "not True or False: " + std::string(text)};
    }
    field = is("true");
    return std::nullopt;
}

Failure TooFewFields(std::string_view text) {
    return Failure{false, "fewer than three fields: " + std::string(text)};
}

} // namespace

std::string Initiative::ToString() const {
    // The id is written as it is, so it must contain neither a comma, which would shift the fields
    // for Parse, nor a semicolon, which would split the entry in a list.
    return NumberText::Format(roll) + "," + NumberText::Format(value) + "," + entity_id + "," +
           (thievesReflexes ? "True" : "False");
}

std::variant<Initiative, Initiative::ParseFailure> Initiative::Parse(std::string_view text) {
    // Fields are read in order, so the first bad one decides which failure it is.
    const std::vector<std::string> parts = StringExtensions::Split(text, ",");
    Initiative entry;
    // Relies on Split giving at least one part, even for an empty text. "x" fails here as no
    // integer, before the missing fields are noticed; "12" passes and then fails for too few
    // fields.
    std::optional<Failure> failure = ReadNumber(parts[0], entry.roll);
    if (!failure) {
        failure = parts.size() < 2 ? TooFewFields(text) : ReadNumber(parts[1], entry.value);
    }
    if (!failure && parts.size() < 3) {
        failure = TooFewFields(text);
    }
    if (!failure) {
        entry.entity_id = parts[2];
        // Without a fourth field the flag stays false; fields after the fourth are ignored.
        if (parts.size() > 3) {
            failure = ReadFlag(parts[3], entry.thievesReflexes);
        }
    }
    if (failure) {
        return *failure;
    }
    return entry;
}

// The members before rawRoll are read from d20 before it is moved, which depends on their order of
// declaration. The creature is kept as a plain pointer, so it must outlive any use of RollString
// on this entry or its copies.
Initiative::Initiative(const Character& creature, std::shared_ptr<D20Roll> d20)
    : roll{d20->Unmodified()}
    , value{d20->Value()}
    , entity_id{creature.id}
    , rawRoll{std::move(d20)}
    , character{&creature} {}

// Leaves out rawRoll and character, so an entry just rolled equals its copy read back from a
// record.
bool Initiative::operator==(const Initiative& other) const {
    return entity_id == other.entity_id && roll == other.roll && value == other.value &&
           thievesReflexes == other.thievesReflexes;
}

std::string Initiative::Id() const {
    return thievesReflexes ? entity_id + "-1" : entity_id;
}

std::string Initiative::RollString() const {
    // Entries read from text or JSON have no creature, so the id stands in for the name.
    const std::string name = character ? character->Name() : entity_id;
    if (thievesReflexes) {
        return name + "(Thief's Reflexes) : " + NumberText::Format(value);
    }
    return name + ": " + (rawRoll ? rawRoll->ToString() : NumberText::Format(value));
}

Initiative Initiative::ThiefsReflexesInitiative() const {
    Initiative second = *this;
    // Subtracting as unsigned wraps around at the lowest values, where signed overflow would be
    // undefined. A roll of 12 with a total of 17 becomes 2 and 7, and a total of 5 becomes -5.
    second.roll = static_cast<int32_t>(static_cast<uint32_t>(roll) - 10u);
    second.value = static_cast<int32_t>(static_cast<uint32_t>(value) - 10u);
    second.thievesReflexes = true;
    return second;
}

// A total of 15 with roll 12 goes before 15 with roll 10. Zero means only that total and roll are
// equal; the entries may belong to different creatures and be unequal under ==.
int32_t Initiative::CompareTo(const Initiative& other) const {
    if (value != other.value) {
        return value > other.value ? -1 : 1;
    }
    if (roll != other.roll) {
        return roll > other.roll ? -1 : 1;
    }
    return 0;
}

nlohmann::ordered_json Initiative::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["roll"] = roll;
    json["value"] = value;
    json["entity_id"] = entity_id;
    json["thievesReflexes"] = thievesReflexes;
    return json;
}

std::optional<Initiative> Initiative::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    simdjson::dom::object object;
    Initiative entry;
    // The chain stops at the first field that cannot be read, and the partly filled entry is
    // dropped.
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "roll", entry.roll, problem) ||
        !JsonFields::Read(object, "value", entry.value, problem) ||
        !JsonFields::Read(object, "entity_id", entry.entity_id, problem) ||
        !JsonFields::Read(object, "thievesReflexes", entry.thievesReflexes, problem)) {
        return std::nullopt;
    }
    return entry;
}

// Initiative orders in change records.

void ChangeData::Set(std::string_view key, const std::vector<Initiative>& initiatives) {
    StoreText(key, ChangeDataCodec::JoinOrNone(initiatives, ";", &Initiative::ToString));
}

std::optional<std::vector<Initiative>> ChangeData::GetInitiatives(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<Initiative> initiatives;
    // An empty order is a valid result, distinct from the nullopt that stands for a missing key or
    // a bad entry.
    if (*text == ChangeDataCodec::emptyList) {
        return initiatives;
    }
    for (const std::string_view part : SplitAt(*text, ';')) {
        auto entry = Initiative::Parse(part);
        if (const auto* failure = std::get_if<Initiative::ParseFailure>(&entry)) {
            // "12,x,abc" is a format failure and goes to Report, while "12,15" has too few fields
            // and is logged with its description.
            if (failure->format) {
                Report("FormatException on GetInitiatives: " + *text);
            } else {
                ErrorLogger::Log("ujnknown error parsing for initatives list: " + *text + "\n" +
                                 failure->description);
            }
            return std::nullopt;
        }
        initiatives.push_back(std::move(std::get<Initiative>(entry)));
    }
    return initiatives;
}

} // namespace talemoot
