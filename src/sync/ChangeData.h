#pragma once

#include "engine/Clock.h"
#include "engine/Material.h"
#include "sync/UnixTime.h"
#include "util/EnumNames.h"
#include "util/OrderedMap.h"
#include "util/OrderedSet.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace simdjson::dom {
class element;
}

namespace talemoot::engine {
struct Color;
}

namespace talemoot {

// The game's own values that records carry. Each one's setters and getters below are defined
// in its own .cpp, so that this header needs none of their headers; a file that uses them
// includes the value's header.
enum class ChatType : int;
enum class Condition : int;
enum class DamageType : int;
class ClassLevel;
class Effect;
struct CharacterClass;
struct Initiative;
struct LightingSettings;
struct MonsterAbility;
struct MultiattackOption;
struct Player;
struct Race;
struct SlainMonster;
class StringMap;

// One change to a shared game, or one saved object: text keys with text values, each key
// once, in the order it was first set. Every kind of value has exactly one text form, written
// by a typed Set and read back by the matching getter, so every device reads the same state.
// Getters never fail on malformed text: they report it (never to the crash reporter) and give
// no value.
class ChangeData {
public:
    struct Prop {
        std::string key;
        // No value only after a hard set of an absent text.
        std::optional<std::string> value;

        // key ":" value, for diagnostics.
        std::string ToString() const;
    };
    using Properties = OrderedMap<std::string, std::optional<std::string>, Prop>;
    // The most keys a record is read with: no record the system writes comes near it, and a
    // larger one is refused before it costs memory and time.
    static constexpr std::size_t maxKeys = 10000;
    // A wall-clock time of the device's time zone.
    using LocalTime = UnixTime::LocalTime;

    ChangeData() = default;

    // Stores a text. Unless `hard`, an empty or absent (null) text removes the key instead;
    // `hard` is for emptied fields whose emptiness must reach the other devices.
    void Set(std::string_view key, std::string_view value, bool hard = false);
    void Set(std::string_view key, const char* value, bool hard = false);
    std::optional<std::string> Get(std::string_view key) const;
    const Prop* GetProp(std::string_view key) const;
    // Appends a pair with no value when the key is not there. The reference lasts until the
    // next pair is added or removed.
    Prop& GetOrCreateProp(std::string_view key);
    // Room for this many pairs in all.
    void Reserve(std::size_t pairs) { properties.Reserve(pairs); }
    // Removes every pair whose key is given; the others keep their order.
    void RemoveKeys(std::initializer_list<std::string_view> keys) { RemoveKeysIn(keys); }
    template <std::ranges::input_range Keys> void RemoveKeys(const Keys& keys) { RemoveKeysIn(keys); }
    const Properties& GetProperties() const { return properties; }

    // The typed setters below always store their text.
    void Set(std::string_view key, int32_t value);
    void Set(std::string_view key, int64_t value);
    void Set(std::string_view key, float value);
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, engine::UtcTime value);
    void Set(std::string_view key, LocalTime value);
    template <typename E>
    requires std::is_enum_v<E>
    void Set(std::string_view key, E value) { StoreText(key, EnumName(value)); }
    void Set(std::string_view key, const OrderedSet<Condition>& conditions);
    void Set(std::string_view key, glm::ivec2 point);
    void Set(std::string_view key, glm::vec2 point);
    // Lists are joined without escaping; an empty list is stored as "none".
    void Set(std::string_view key, const std::vector<glm::ivec2>& points);
    void Set(std::string_view key, const std::vector<std::string>& texts);
    void Set(std::string_view key, const std::vector<int32_t>& numbers);
    // Base64 under the key "data"; no data removes "data".
    void Set(std::optional<std::span<const std::uint8_t>> data);
    // The game's own values, each in its owner's text form; lists joined by ";".
    void Set(std::string_view key, const Player& player);
    void Set(std::string_view key, const std::vector<Player>& players);
    void Set(std::string_view key, const SlainMonster& monster);
    void Set(std::string_view key, const std::vector<SlainMonster>& monsters);
    void Set(std::string_view key, const std::vector<Initiative>& initiatives);
    // Stat-block entries joined by ";;;".
    void Set(std::string_view key, const std::vector<MonsterAbility>& abilities);
    // Options joined by ";", the attack names of one by ",".
    void Set(std::string_view key, const std::vector<MultiattackOption>& options);
    void Set(std::string_view key, const StringMap& map);
    void Set(std::string_view key, const LightingSettings& settings);
    // Each colour's text joined by ";".
    void Set(std::string_view key, const std::vector<engine::Color>& colors);
    // An effect as its map's text; effects as those texts joined by ";;".
    void Set(std::string_view key, const Effect& effect);
    void Set(std::string_view key, const std::vector<std::unique_ptr<Effect>>& effects);
    // Under the class's name, the text of the variables alone ("none" when there are none); a
    // class level without a class is a programming error (std::invalid_argument).
    void Set(const ClassLevel& classLevel);
    // By name.
    void Set(std::string_view key, const Race& race);
    // A model's materials, one group per renderer: materials joined by ";", groups by ";;";
    // "none" for no groups. No list at all removes the key.
    void Set(std::string_view key, const std::optional<std::vector<engine::Materials>>& materials);

    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<int64_t> GetLong(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    // True only for the exact text "True".
    std::optional<bool> GetBool(std::string_view key) const;
    // GetBool's reading of the key's text found by the caller (none: not there or no value).
    static std::optional<bool> BoolOf(const std::string* text) {
        return text == nullptr ? std::nullopt : std::optional<bool>(*text == "True");
    }
    std::optional<engine::UtcTime> GetDatetime(std::string_view key) const;
    // By exact member name or number.
    template <typename T> std::optional<T> GetEnum(std::string_view key) const {
        static_assert(std::is_enum_v<T>, "T must be an enumerated type");
        return ReadOrReport(key, EnumFromNameOrNumber<T>, [](std::string_view text) {
            return "parsing enum failed: " + std::string(text);
        });
    }
    // inCharacter when the text names no chat type, also when the key is absent.
    ChatType GetChatType(std::string_view key) const;
    std::optional<DamageType> GetDamageType(std::string_view key) const;
    // Names match ignoring case.
    std::optional<Condition> GetCondition(std::string_view key) const;
    std::optional<OrderedSet<Condition>> GetConditions(std::string_view key) const;
    std::optional<glm::ivec2> GetVector2Int(std::string_view key) const;
    std::optional<glm::vec2> GetVector2(std::string_view key) const;
    // Points that do not read are reported one by one and left out.
    std::optional<std::vector<glm::ivec2>> GetVector2IntList(std::string_view key) const;
    // No value for the empty text; "a,,b" gives three texts.
    std::optional<std::vector<std::string>> GetList(std::string_view key) const;
    // No value when any element does not read.
    std::optional<std::vector<int32_t>> GetIntList(std::string_view key) const;
    std::optional<std::vector<std::uint8_t>> GetData() const;
    std::optional<Player> GetPlayer(std::string_view key) const;
    // No value when any player does not read.
    std::optional<std::vector<Player>> GetPlayers(std::string_view key) const;
    // One entry or a list; never fails, bad entries read as SlainMonster::Parse gives them.
    std::optional<std::vector<SlainMonster>> GetSlainMonsters(std::string_view key) const;
    // Entries that do not read are reported and left out.
    std::optional<std::vector<MonsterAbility>> GetMonsterAbilities(std::string_view key) const;
    // Empty attack names are kept.
    std::optional<std::vector<MultiattackOption>> GetMultiattacks(std::string_view key) const;
    // No value when any entry does not read.
    std::optional<std::vector<Initiative>> GetInitiatives(std::string_view key) const;
    // Pairs that do not read are reported by StringMap::Parse and skipped.
    std::optional<StringMap> GetStringMap(std::string_view key) const;
    // Never fails on a text: one that does not read is reported and gives the default settings.
    std::optional<LightingSettings> GetLightingSettings(std::string_view key) const;
    // Never fails on a text: a colour that does not read is reported and still gives a colour.
    std::optional<std::vector<engine::Color>> GetColors(std::string_view key) const;
    // Each effect rebuilt by the class its map names; an unknown class gives a plain effect.
    std::unique_ptr<Effect> GetEffect(std::string_view key) const;
    std::optional<std::vector<std::unique_ptr<Effect>>> GetEffects(std::string_view key) const;
    // None for an absent or empty value and for "none"; pairs that do not read are reported by
    // StringMap::Parse and skipped.
    std::optional<ClassLevel> GetClassLevel(const CharacterClass& characterClass) const;
    // The class level of each class of the class table, in the table's order; other keys are
    // never taken for class levels.
    std::vector<ClassLevel> GetClassLevels() const;
    // The race of exactly that name; null when absent, and a report when no race is named so.
    const Race* GetRace(std::string_view key) const;
    // "none" is the empty list; any other text is read by the board's material catalogue
    // (absent while there is none).
    std::optional<std::vector<engine::Materials>> GetMaterials(std::string_view key) const;

    // "none" for an empty set, else the names joined by "," in the set's order.
    static std::string OutputConditions(const OrderedSet<Condition>& conditions);
    // "none" is the empty set; names ignore case and repeat freely; one unknown name fails all.
    static std::optional<OrderedSet<Condition>> ParseConditions(std::string_view text);
    // Whether the text is exactly what OutputConditions writes for the set it reads as.
    static bool ValidateConditions(std::string_view text);
    static std::string Stringify(glm::ivec2 point);
    static std::optional<glm::ivec2> DestringifyVector2Int(std::string_view text);

    // The same keys with the same values, in any order; no value differs from the empty text.
    bool operator==(const ChangeData& other) const;
    // "{" key:value, ... "}", for diagnostics.
    std::string ToString() const;

    // {"properties":[{"key":…,"value":…},…]} in pair order, compact, raw UTF-8; invalid
    // UTF-8 is replaced, never thrown on.
    std::string ToJson() const;
    // Appends the text ToJson gives.
    void AppendJson(std::string& out) const;
    nlohmann::ordered_json ToJsonValue() const;
    // No record (and a report) for text that is not that form or holds more than maxKeys
    // keys; never throws.
    static std::optional<ChangeData> FromJson(std::string_view text);
    // The same for a parsed JSON value, with no report: problem says what is wrong.
    static std::optional<ChangeData> ReadJson(const simdjson::dom::element& element, std::string& problem);

private:
    template <typename Keys> void RemoveKeysIn(const Keys& keys) {
        properties.EraseIf(
            [&](const Prop& prop) { return std::ranges::find(keys, prop.key) != std::ranges::end(keys); });
    }
    Prop* Find(std::string_view key) { return const_cast<Prop*>(GetProp(key)); }
    // Appends the pair of a key that is not there, its value made in place from the arguments
    // given (none for no value).
    template <typename... Text> Prop& Add(std::string_view key, Text&&... value);
    void Remove(std::string_view key);
    const std::string* Value(std::string_view key) const;
    // What parse reads from the key's text: no value when there is no text, and a report of
    // reportText(text) when parse gives none.
    template <typename Parse, typename ReportText>
    auto ReadOrReport(std::string_view key, Parse parse, ReportText reportText) const
        -> decltype(parse(std::string_view())) {
        const std::string* text = Value(key);
        if (text == nullptr) {
            return std::nullopt;
        }
        auto value = parse(*text);
        if (!value) {
            Report(reportText(*text));
        }
        return value;
    }
    void StoreText(std::string_view key, std::string text);
    void SetText(std::string_view key, std::optional<std::string_view> value, bool hard);
    static void Report(const std::string& text);
    // A bit of keyBits for the key, from its length and its first and last letters.
    static std::uint64_t KeyBit(std::string_view key) {
        const unsigned first = key.empty() ? 0 : static_cast<unsigned char>(key.front());
        const unsigned last = key.empty() ? 0 : static_cast<unsigned char>(key.back());
        return std::uint64_t{1} << ((key.size() * 7 + first + last * 3) & 63);
    }

    Properties properties;
    // The bits of every key ever added, removed ones included: a key whose bit is clear is not
    // there, which a reader asking for the many keys a record may lack, and a record being
    // filled with new keys, learn without a scan.
    std::uint64_t keyBits = 0;
};

} // namespace talemoot
