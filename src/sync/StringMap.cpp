/*
 * Keeps typed values as text pairs and turns the whole map into one line of text and back. The
 * setters format a value and hand it to Store; the getters look the text up through Value and
 * parse it. The text form has no escapes, so separators are refused on the way in, and user text
 * should pass through SafeValue or SafeListValue first. The ChangeData functions at the end nest
 * such a map in a change record as a single value.
 */
#include "sync/StringMap.h"

#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "util/ColorExtension.h"
#include "util/EnumNames.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace talemoot {
namespace {

constexpr std::string_view emptyMap = "none";
constexpr std::string_view pairSeparators = ":;";
constexpr std::string_view listSeparators = ":,;";

bool Holds(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

void Refuse(std::string_view start, std::string_view text) {
    throw std::invalid_argument(std::string(start) + std::string(text));
}

// Replaces every separator found in the text by its full-width twin.
std::string ReplaceSeparators(std::string_view text, std::string_view separators) {
    std::string safe;
    safe.reserve(text.size());
    // Going byte by byte is fine for UTF-8, where an ASCII separator never occurs inside a longer
    // character.
    for (const char c : text) {
        if (separators.find(c) == std::string_view::npos) {
            safe += c;
        } else if (c == ':') {
            safe += "\uFF1A";
        } else if (c == ';') {
            safe += "\uFF1B";
        } else {
            // Whatever is neither ":" nor ";" is taken for a comma, so a further separator would
            // need a branch of its own.
            safe += "\uFF0C";
        }
    }
    return safe;
}

// Only the first text is folded, and only A to Z, so lowerWord must be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    return std::ranges::equal(text, lowerWord, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    // For "  a b " the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters
    // remain: "a b". Text of white space alone gives an empty view.
    return first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

void Report(const std::string& text) {
    ErrorLogger::Log(text, true);
}

// What parse reads from the text: no value without a text, and a report when it gives none.
template <typename Parse>
auto ReadOrReport(const std::string* text, Parse parse, std::string_view reportStart)
    -> decltype(parse(std::string_view())) {
    // An absent key is an ordinary case and goes unreported.
    if (text == nullptr) {
        return std::nullopt;
    }
    auto value = parse(*text);
    if (!value) {
        std::string report;
        report.reserve(reportStart.size() + text->size());
        Report(report.append(reportStart).append(*text));
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string_view word = TrimWhiteSpace(text);
    if (EqualsIgnoringCase(word, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        return false;
    }
    return std::nullopt;
}

} // namespace

void StringMap::AddAll(const StringMap& other) {
    for (const auto& [key, value] : other.dict) {
        Set(key, value);
    }
}

std::optional<std::string> StringMap::Get(std::string_view key) const {
    const std::string* value = Value(key);
    return value == nullptr ? std::nullopt : std::optional<std::string>(*value);
}

const std::string* StringMap::Value(std::string_view key) const {
    const auto* entry = dict.Find(key);
    return entry == nullptr ? nullptr : &entry->value;
}

// Only the key is checked here; each setter has to make sure that its text holds no ":" or ";".
// The check comes before the map is touched, so a refused key changes nothing.
void StringMap::Store(std::string_view key, std::string text) {
    // A key with a separator would come back as other pairs than it went in as.
    if (Holds(key, pairSeparators)) {
        Refuse("stringmap keys cannot contain : or ; - ", key);
    }
    dict.GetOrAdd(key).value = std::move(text);
}

StringMap StringMap::Without(std::span<const std::string_view> keys) const {
    StringMap kept;
    for (const auto& entry : dict) {
        if (std::ranges::find(keys, std::string_view(entry.key)) == keys.end()) {
            // Appending without a lookup is enough, as the keys of the source map are already
            // unique.
            kept.dict.AppendFilled([&](std::string& key, std::string& value) {
                key = entry.key;
                value = entry.value;
            });
        }
    }
    return kept;
}

StringMap StringMap::Parse(std::string_view text) {
    StringMap map;
    if (text == emptyMap) {
        return map;
    }
    // Room for every pair at once: most maps are read whole, a few pairs long.
    std::size_t pairs = 1;
    // Two pairs have one ";" between them, hence the start at 1. Malformed and repeated pairs are
    // counted too, so the number is an upper limit.
    for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', at + 1)) {
        ++pairs;
    }
    map.dict.Reserve(pairs);
    for (const std::string_view part : PiecesAt(text, ';')) {
        const std::size_t colon = part.find(':');
        // Exactly one colon is asked for: "a:" is a pair with an empty value, while "a" and
        // "a:1:2" are reported and the reading goes on with the next part.
        if (colon != std::string_view::npos && part.find(':', colon + 1) == std::string_view::npos) {
            const std::string_view key = part.substr(0, colon);
            const std::string_view value = part.substr(colon + 1);
            // A key given again keeps its place and takes the later value.
            if (auto* given = map.dict.Find(key)) {
                // "a:1;b:2;a:3" thus gives a:3 and then b:2.
                given->value.assign(value);
            } else {
                // Appended to the empty texts made in place: cheaper than an assignment.
                map.dict.AppendFilled([&](std::string& newKey, std::string& newValue) {
                    newKey.append(key);
                    newValue.append(value);
                });
            }
        } else {
            Report("invalid variable pair: " + std::string(part));
        }
    }
    return map;
}

std::string StringMap::ToString() const {
    // The word cannot be mistaken for a pair, since every pair is written with a ":".
    if (dict.empty()) {
        return std::string(emptyMap);
    }
    return ListAndArrayExtensions::Join(
        std::views::transform(dict, [](const auto& entry) { return entry.key + ":" + entry.value; }), ";");
}

std::string StringMap::SafeValue(std::string_view text) {
    return ReplaceSeparators(text, pairSeparators);
}

std::string StringMap::SafeListValue(std::string_view text) {
    return ReplaceSeparators(text, listSeparators);
}

void StringMap::Set(std::string_view key, std::string_view text) {
    // A comma is allowed in a plain value, but GetList would split there: "a,b" reads back as two
    // elements.
    if (Holds(text, pairSeparators)) {
        Refuse("stringmap values cannot contain : or ; - ", text);
    }
    Store(key, std::string(text));
}

// Without this overload a string literal would pick the bool one, because a pointer turns into
// bool by a built-in conversion and into a string_view only by a user-defined one.
void StringMap::Set(std::string_view key, const char* text) {
    if (text == nullptr) {
        Remove(key);
        return;
    }
    // The explicit string_view selects the checking overload; passing text as it is would call
    // this function again.
    Set(key, std::string_view(text));
}

void StringMap::Set(std::string_view key, const std::vector<std::string>& texts) {
    // Every text is checked before anything is stored, so one bad element leaves the old value in
    // place. An empty list and a list of one empty text are stored alike, and GetList gives one
    // empty text for both.
    for (const std::string& text : texts) {
        if (Holds(text, listSeparators)) {
            Refuse("stringmap list values cannot contain : , or ; - ", text);
        }
    }
    Store(key, ListAndArrayExtensions::Join(texts, ","));
}

void StringMap::Set(std::string_view key, const std::vector<int32_t>& numbers) {
    // Needs no check for separators: whole numbers are written with digits and a minus sign.
    Store(key, ListAndArrayExtensions::Join(numbers, ","));
}

void StringMap::Set(std::string_view key, const OrderedSet<Condition>& conditions) {
    // Uses the text form of ChangeData, which GetConditions reads back with ParseConditions.
    Store(key, ChangeData::OutputConditions(conditions));
}

void StringMap::Set(std::string_view key, AbilityType ability) {
    Store(key, EnumName(ability));
}

void StringMap::Set(std::string_view key, int32_t number) {
    Store(key, NumberText::Format(number));
}

void StringMap::Set(std::string_view key, engine::Color color) {
    Store(key, ColorExtension::Serialize(color));
}

void StringMap::Set(std::string_view key, bool flag) {
    Store(key, flag ? "True" : "False");
}

std::optional<int32_t> StringMap::GetInt(std::string_view key) const {
    // An absent key and an unreadable text both give no value, and so GetIntDefault answers both
    // with its default; only the second is reported.
    return ReadOrReport(Value(key), NumberText::ParseInt, "int parse error: ");
}

std::optional<AbilityType> StringMap::GetAbilityType(std::string_view key) const {
    return ReadOrReport(Value(key), EnumFromNameOrNumber<AbilityType>, "AbilityType parse error: ");
}

std::optional<bool> StringMap::GetBool(std::string_view key) const {
    return ReadOrReport(Value(key), ParseBool, "bool parse error: ");
}

std::optional<engine::Color> StringMap::GetColor(std::string_view key) const {
    const std::string* text = Value(key);
    // Deserialize returns a plain colour and not an optional, so there is no failure to report
    // here, unlike in the getters that use ReadOrReport.
    return text == nullptr ? std::nullopt : std::optional<engine::Color>(ColorExtension::Deserialize(*text));
}

std::optional<std::vector<std::string>> StringMap::GetList(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const std::string_view part : PiecesAt(*text, ',')) {
        // Copies each piece, so the list stays good after the map changes or is gone.
        texts.emplace_back(part);
    }
    return texts;
}

std::optional<OrderedSet<Condition>> StringMap::GetConditions(std::string_view key) const {
    const std::string* text = Value(key);
    // ParseConditions may give no value itself, so an empty result does not prove that the key is
    // absent.
    return text == nullptr ? std::nullopt : ChangeData::ParseConditions(*text);
}

std::optional<std::vector<int32_t>> StringMap::GetIntArray(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<int32_t> numbers;
    for (const std::string_view part : PiecesAt(*text, ',')) {
        const auto number = NumberText::ParseInt(part);
        if (!number) {
            Report("invalid int string value for: " + std::string(key) + " : " + std::string(part));
        }
        // The 0 put in for an unreadable element keeps the later ones at their index: "1,x,3"
        // gives 1, 0, 3.
        numbers.push_back(number.value_or(0));
    }
    return numbers;
}

// String maps in change records.

void ChangeData::Set(std::string_view key, const StringMap& map) {
    StoreText(key, map.ToString());
}

std::optional<StringMap> ChangeData::GetStringMap(std::string_view key) const {
    const std::string* text = Value(key);
    // A present key always gives a map, perhaps an empty one, because Parse skips bad pairs and
    // does not fail as a whole.
    return text == nullptr ? std::nullopt : std::optional<StringMap>(StringMap::Parse(*text));
}

} // namespace talemoot
