/*
 * Keeps a change record as a list of text keys with optional text values and converts typed values
 * to and from that text. Typed setters format their value and store it through StoreText, while
 * plain texts go through SetText, which may remove the key instead. Getters find the text through
 * Value and parse it, giving none when there is nothing usable. New keys must enter through Add,
 * because GetProp and Remove rely on keyBits to rule out absent keys without a search. AppendJson
 * and ToJsonValue write the same JSON form, which ReadRecord reads back.
 */
#include "sync/ChangeData.h"

#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "sync/JsonFields.h"
#include "util/Base64.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/TextSplit.h"

#include <nlohmann/json.hpp>
#include <ranges>
#include <simdjson.h>

namespace talemoot {
namespace {

using ChangeDataCodec::emptyList;
using ChangeDataCodec::JoinOrNone;
using ChangeDataCodec::KeyReport;
using ChangeDataCodec::TextReport;

// The one key shared by the binary Set and GetData.
constexpr std::string_view dataKey = "data";
constexpr std::size_t maxReservedPairs = 1024;

// Exactly two parts joined by ",", both read by parse. Every moving thing's record carries
// one, so the parts are found in place.
template <typename Point, typename Parse> std::optional<Point> ReadPoint(std::string_view text, Parse parse) {
    const std::size_t comma = text.find(',');
    // The second search rejects a third part: "3,4" is a point, while "3" and "3,4,5" are not.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = parse(text.substr(0, comma));
    const auto y = parse(text.substr(comma + 1));
    return x && y ? std::optional<Point>(Point(*x, *y)) : std::nullopt;
}

// Reads "x,y" of up to nine plain digits each, the form nearly every square takes, in one pass;
// false for any other text, which the general reading then takes.
bool ReadPlainSquare(std::string_view text, glm::ivec2& point) {
    // For "12,7" two digits are read, the comma is found at index 2, and the single digit of "7"
    // fills the rest. "-1,7" has no leading digit and is left to the general reading. The point
    // may already be partly written when the result is false, so the caller must ignore it then.
    const std::size_t x = NumberText::LeadingDigits(text, point.x);
    if (x == 0 || x == text.size() || text[x] != ',') {
        return false;
    }
    const std::string_view rest = text.substr(x + 1);
    const std::size_t y = NumberText::LeadingDigits(rest, point.y);
    return y != 0 && y == rest.size();
}

std::optional<std::vector<int32_t>> ReadIntList(std::string_view text) {
    return ChangeDataCodec::ReadEvery(text, ',', NumberText::ParseInt);
}

// Reads one {"key":…,"value":…} pair into the record; false when the element is not one.
// A null or missing value is a key without a value. Where a member comes twice, the first counts.
bool ReadProp(simdjson::dom::element element, ChangeData& record) {
    simdjson::dom::object pair;
    // simdjson's get returns an error code, so a true condition here means the reading failed.
    if (element.get_object().get(pair)) {
        return false;
    }
    std::optional<std::string_view> key;
    std::optional<simdjson::dom::element> value;
    for (const simdjson::dom::key_value_pair member : pair) {
        // Once a key is found, a second "key" member is skipped without even checking its type.
        if (!key && member.key == "key") {
            std::string_view text;
            if (member.value.get_string().get(text)) {
                return false;
            }
            key = text;
        } else if (!value && member.key == "value") {
            value = member.value;
        }
    }
    if (!key) {
        return false;
    }
    if (!value || value->is_null()) {
        // The key is kept and only its value cleared, so a later null pair also wipes the value an
        // earlier pair gave the same key.
        record.GetOrCreateProp(*key).value.reset();
        return true;
    }
    std::string_view text;
    if (value->get_string().get(text)) {
        return false;
    }
    // Set hard, because an empty text would otherwise remove the key. When a key comes in two
    // pairs, the later value replaces the earlier one.
    record.Set(*key, text, true);
    return true;
}

std::optional<ChangeData> ReadRecord(const simdjson::dom::element& root, std::string& problem) {
    simdjson::dom::object object;
    if (root.get_object().get(object)) {
        problem = "not an object";
        return std::nullopt;
    }
    ChangeData record;
    simdjson::dom::element list;
    const auto error = object["properties"].get(list);
    // A missing or null list is a valid empty record; any other non-list is an error.
    if (error == simdjson::NO_SUCH_FIELD || (!error && list.is_null())) {
        return record;
    }
    simdjson::dom::array pairs;
    if (error || list.get_array().get(pairs)) {
        problem = "properties is not a list";
        return std::nullopt;
    }
    // Checked before anything is stored. Pairs are counted, so repeated keys count each time.
    if (pairs.size() > ChangeData::maxKeys) {
        problem = "more than " + NumberText::Format(static_cast<int64_t>(ChangeData::maxKeys)) + " keys";
        return std::nullopt;
    }
    // The known count, within reason: a list of empty objects must not reserve a fortune.
    record.Reserve(std::min<std::size_t>(pairs.size(), maxReservedPairs));
    for (simdjson::dom::element pair : pairs) {
        // One bad pair rejects the whole record; no partly read record is returned.
        if (!ReadProp(pair, record)) {
            problem = "a property is not a key with a text value";
            return std::nullopt;
        }
    }
    return record;
}

} // namespace

// A key without a value prints like one with an empty text, as "key:".
std::string ChangeData::Prop::ToString() const {
    return key + ":" + value.value_or("");
}

void ChangeData::Set(std::string_view key, std::string_view value, bool hard) {
    SetText(key, value, hard);
}

// Without this overload a string literal would pick the bool one, since a pointer converts to bool
// by a standard conversion, which ranks above building a string_view. Null becomes no value here,
// because a string_view must not be built from a null pointer.
void ChangeData::Set(std::string_view key, const char* value, bool hard) {
    SetText(key, value == nullptr ? std::nullopt : std::optional<std::string_view>(value), hard);
}

template <typename... Text> ChangeData::Prop& ChangeData::Add(std::string_view key, Text&&... value) {
    // The key must not be in the record yet; callers look it up first, and nothing here checks for
    // a duplicate.
    keyBits |= KeyBit(key);
    // Made where they stay: a short text moved is a text copied.
    return properties.AppendFilled([&](std::string& pairKey, std::optional<std::string>& pairValue) {
        pairKey.append(key);
        // Called without a text, Add leaves the value unset, which is not the same as empty.
        if constexpr (sizeof...(Text) > 0) {
            pairValue.emplace(std::forward<Text>(value)...);
        }
    });
}

void ChangeData::SetText(std::string_view key, std::optional<std::string_view> value, bool hard) {
    // An empty or missing value removes the key unless hard is set. Set("name", "", false) drops
    // "name", while Set("name", "", true) keeps it with an empty text. A hard null keeps the key
    // with no value.
    if (!hard && (!value || value->empty())) {
        Remove(key);
    } else if (Prop* prop = Find(key); prop == nullptr) {
        value ? Add(key, *value) : Add(key);
    } else if (value) {
        prop->value.emplace(*value);
    } else {
        prop->value.reset();
    }
}

// Returns a copy, and none both for an absent key and for a key without a value; GetProp tells the
// two apart.
std::optional<std::string> ChangeData::Get(std::string_view key) const {
    const std::string* value = Value(key);
    return value == nullptr ? std::nullopt : std::optional<std::string>(*value);
}

const ChangeData::Prop* ChangeData::GetProp(std::string_view key) const {
    // A clear bit proves the key was never added. A set bit proves nothing, as it may come from
    // another key or a removed one, so the search decides.
    return (keyBits & KeyBit(key)) == 0 ? nullptr : properties.Find(key);
}

// A new key starts without a value, so the caller is expected to fill it or leave it unset on
// purpose.
ChangeData::Prop& ChangeData::GetOrCreateProp(std::string_view key) {
    Prop* prop = Find(key);
    return prop == nullptr ? Add(key) : *prop;
}

void ChangeData::Remove(std::string_view key) {
    // The bit stays set after the removal because another key may share it. The cost is at most a
    // needless search later.
    if ((keyBits & KeyBit(key)) != 0) {
        properties.Erase(key);
    }
}

// The pointer leads into the record itself, so it must not be kept across a change to the record.
const std::string* ChangeData::Value(std::string_view key) const {
    const Prop* prop = GetProp(key);
    return prop == nullptr || !prop->value ? nullptr : &*prop->value;
}

// Unlike SetText this never removes the key: an empty text is stored as it is.
void ChangeData::StoreText(std::string_view key, std::string text) {
    if (Prop* prop = Find(key)) {
        prop->value = std::move(text);
    } else {
        Add(key, std::move(text));
    }
}

void ChangeData::Report(const std::string& text) {
    ErrorLogger::Log(text, false);
}

void ChangeData::Set(std::string_view key, int32_t value) {
    StoreText(key, NumberText::Format(value));
}
void ChangeData::Set(std::string_view key, int64_t value) {
    StoreText(key, NumberText::Format(value));
}
void ChangeData::Set(std::string_view key, float value) {
    StoreText(key, NumberText::Format(value));
}
void ChangeData::Set(std::string_view key, bool value) {
    StoreText(key, value ? "True" : "False");
}

void ChangeData::Set(std::string_view key, engine::UtcTime value) {
    // The tick count is stored bare, and GetDatetime reads it as milliseconds, so UtcTime must
    // keep a tick of one millisecond.
    Set(key, static_cast<int64_t>(value.time_since_epoch().count()));
}

void ChangeData::Set(std::string_view key, LocalTime value) {
    Set(key, UnixTime::FromLocal(value));
}

void ChangeData::Set(std::string_view key, glm::ivec2 point) {
    StoreText(key, Stringify(point));
}

void ChangeData::Set(std::string_view key, glm::vec2 point) {
    StoreText(key, NumberText::Format(point.x) + "," + NumberText::Format(point.y));
}

void ChangeData::Set(std::string_view key, const std::vector<glm::ivec2>& points) {
    // Points use "," inside and ";" between them: (1,2) and (3,4) become "1,2;3,4".
    StoreText(key, JoinOrNone(points, ";", Stringify));
}

void ChangeData::Set(std::string_view key, const std::vector<std::string>& texts) {
    // The texts go in unescaped and GetList splits at commas, so a text must not contain one.
    StoreText(key, JoinOrNone(texts, ",", [](const std::string& text) { return text; }));
}

void ChangeData::Set(std::string_view key, const std::vector<int32_t>& numbers) {
    StoreText(key, JoinOrNone(numbers, ",", [](int32_t number) { return NumberText::Format(number); }));
}

void ChangeData::Set(std::optional<std::span<const std::uint8_t>> data) {
    // No data removes the key, while an empty span still stores it. The bytes 1, 2, 3 are stored
    // as "AQID".
    if (!data) {
        Remove(dataKey);
        return;
    }
    StoreText(dataKey, Base64::Encode(*data));
}

std::optional<int32_t> ChangeData::GetInt(std::string_view key) const {
    return ReadOrReport(key, NumberText::ParseInt, KeyReport("error parsing int: ", key));
}

std::optional<int64_t> ChangeData::GetLong(std::string_view key) const {
    return ReadOrReport(key, NumberText::ParseLong, KeyReport("error parsing long: ", key));
}

std::optional<float> ChangeData::GetFloat(std::string_view key) const {
    return ReadOrReport(key, NumberText::ParseFloat, KeyReport("error parsing float: ", key));
}

std::optional<bool> ChangeData::GetBool(std::string_view key) const {
    return BoolOf(Value(key));
}

std::optional<engine::UtcTime> ChangeData::GetDatetime(std::string_view key) const {
    const auto ms = GetLong(key);
    if (!ms) {
        return std::nullopt;
    }
    // A number can parse as a long and still lie outside the range of times, so it is checked
    // before a time is made from it.
    if (!UnixTime::InRange(*ms)) {
        Report("error parsing datetime: " + NumberText::Format(*ms) + " for key: " + std::string(key));
        return std::nullopt;
    }
    return engine::UtcTime(std::chrono::milliseconds(*ms));
}

std::optional<glm::ivec2> ChangeData::GetVector2Int(std::string_view key) const {
    const std::string* text = Value(key);
    // A missing value gives none silently; an unreadable one is reported inside
    // DestringifyVector2Int.
    return text == nullptr ? std::nullopt : DestringifyVector2Int(*text);
}

std::optional<glm::vec2> ChangeData::GetVector2(std::string_view key) const {
    return ReadOrReport(
        key, [](std::string_view text) { return ReadPoint<glm::vec2>(text, NumberText::ParseFloat); },
        TextReport("could not parse vector2 from: "));
}

std::optional<std::vector<glm::ivec2>> ChangeData::GetVector2IntList(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<glm::ivec2> points;
    // Tested before splitting, as the marker would otherwise be reported as an unreadable point.
    if (*text == emptyList) {
        return points;
    }
    for (const std::string_view part : SplitAt(*text, ';')) {
        // An unreadable part is reported and left out while the rest is kept: "1,2;x;3,4" gives
        // two points.
        if (const auto point = DestringifyVector2Int(part)) {
            points.push_back(*point);
        }
    }
    return points;
}

std::optional<std::vector<std::string>> ChangeData::GetList(std::string_view key) const {
    const std::string* text = Value(key);
    // An empty text counts as no list at all; a list without entries is stored as emptyList and
    // comes back empty.
    if (text == nullptr || text->empty()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    if (*text == emptyList) {
        return texts;
    }
    for (const std::string_view part : SplitAt(*text, ',')) {
        texts.emplace_back(part);
    }
    return texts;
}

std::optional<std::vector<int32_t>> ChangeData::GetIntList(std::string_view key) const {
    return ReadOrReport(key, ReadIntList, KeyReport("error parsing int list: ", key));
}

std::optional<std::vector<std::uint8_t>> ChangeData::GetData() const {
    // The text itself may be large; its length is enough to recognise it.
    return ReadOrReport(dataKey, Base64::Decode, [](std::string_view text) {
        return "error parsing data: not Base64, " + NumberText::Format(static_cast<int64_t>(text.size())) +
               " characters";
    });
}

std::string ChangeData::Stringify(glm::ivec2 point) {
    // The braces refuse a narrowing conversion, so a wider coordinate type would fail to compile
    // instead of losing digits.
    return NumberText::Format(int32_t{point.x}) + "," + NumberText::Format(int32_t{point.y});
}

std::optional<glm::ivec2> ChangeData::DestringifyVector2Int(std::string_view text) {
    // Tries the quick form first. A text such as "-3,4" falls through to ReadPoint, and only a
    // text that both refuse is reported.
    if (glm::ivec2 plain; ReadPlainSquare(text, plain)) {
        return plain;
    }
    auto point = ReadPoint<glm::ivec2>(text, NumberText::ParseInt);
    if (!point) {
        Report("could not parse vector2int from: " + std::string(text));
    }
    return point;
}

// Order does not matter: a=1, b=2 equals b=2, a=1. With equal sizes and no key held twice,
// checking one direction is enough. A key without a value differs from one with an empty text, so
// a record holding such a key is not equal to itself after a trip through JSON.
bool ChangeData::operator==(const ChangeData& other) const {
    return properties.size() == other.properties.size() &&
           std::ranges::all_of(properties, [&](const Prop& prop) {
               const Prop* match = other.GetProp(prop.key);
               return match != nullptr && match->value == prop.value;
           });
}

std::string ChangeData::ToString() const {
    return "{" + ListAndArrayExtensions::Join(std::views::transform(properties, &Prop::ToString), ", ") + "}";
}

std::string ChangeData::ToJson() const {
    std::string text;
    AppendJson(text);
    return text;
}

// Appends to whatever text already holds. One pair gives {"properties":[{"key":"a","value":"1"}]}.
// A change to this form must be made in ToJsonValue too.
void ChangeData::AppendJson(std::string& text) const {
    // Written in place, as ToJsonValue's dump would write it: every saved record passes here.
    text += "{\"properties\":[";
    bool first = true;
    for (const Prop& prop : properties) {
        text += first ? "{\"key\":" : ",{\"key\":";
        first = false;
        JsonFields::AppendText(text, prop.key);
        text += ",\"value\":";
        // No value is written as an empty text, just as ToJsonValue does.
        JsonFields::AppendText(text, prop.value ? std::string_view(*prop.value) : std::string_view());
        text += '}';
    }
    text += "]}";
}

nlohmann::ordered_json ChangeData::ToJsonValue() const {
    auto pairs = nlohmann::ordered_json::array();
    for (const Prop& prop : properties) {
        auto pair = nlohmann::ordered_json::object();
        pair["key"] = prop.key;
        // A key without a value is written with the empty text, so that it reads back present.
        pair["value"] = prop.value.value_or(std::string());
        pairs.push_back(std::move(pair));
    }
    auto record = nlohmann::ordered_json::object();
    record["properties"] = std::move(pairs);
    return record;
}

// On failure the result is none and problem says why; on success problem is left untouched.
std::optional<ChangeData> ChangeData::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    return ReadRecord(element, problem);
}

std::optional<ChangeData> ChangeData::FromJson(std::string_view text) {
    return JsonFields::FromText(text, "change record", ReadRecord, false);
}

} // namespace talemoot
