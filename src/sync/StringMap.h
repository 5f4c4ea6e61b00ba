#pragma once

#include "engine/Color.h"
#include "rules/AbilityType.h"
#include "rules/Condition.h"
#include "util/OrderedMap.h"
#include "util/OrderedSet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// A small keyed text map that travels as one value of a change record: rule variables,
// class-level choices, an effect's fields. Its text form is key ":" value pairs joined by
// ";" ("none" when empty), so keys and values never hold ":" or ";", and list values never
// hold ",". Pairs keep the order their keys were first added in.
class StringMap {
public:
    StringMap() = default;

    // Sets every pair of other, in its order; present keys are overwritten.
    void AddAll(const StringMap& other);
    std::optional<std::string> Get(std::string_view key) const;
    bool Contains(std::string_view key) const { return dict.Contains(key); }
    void Remove(std::string_view key) { dict.Erase(key); }
    // The pairs whose keys are none of these, in their order.
    StringMap Without(std::span<const std::string_view> keys) const;

    // Pairs that are not exactly key ":" value are reported and skipped; "none" is empty.
    static StringMap Parse(std::string_view text);
    std::string ToString() const;
    // Equal text forms: the same pairs added in another order are not equal.
    bool operator==(const StringMap& other) const { return ToString() == other.ToString(); }

    // User text made fit to be a value: ":" and ";" become their full-width forms, which
    // look the same and count the same length. SafeListValue also replaces ",".
    static std::string SafeValue(std::string_view text);
    static std::string SafeListValue(std::string_view text);

    // Each setter replaces a present value in place or adds the key at the end. A key or
    // value holding a separator is a programming error: std::invalid_argument, no change.
    void Set(std::string_view key, std::string_view text);
    // A null text removes the key.
    void Set(std::string_view key, const char* text);
    // Joined by ","; the empty list is stored as the empty text.
    void Set(std::string_view key, const std::vector<std::string>& texts);
    void Set(std::string_view key, const std::vector<int32_t>& numbers);
    // "none" when empty, else the names joined by ",".
    void Set(std::string_view key, const OrderedSet<Condition>& conditions);
    void Set(std::string_view key, AbilityType ability);
    void Set(std::string_view key, int32_t number);
    void Set(std::string_view key, engine::Color color);
    void Set(std::string_view key, bool flag);
    // No value removes the key.
    template <typename T> void Set(std::string_view key, const std::optional<T>& value) {
        if (value) {
            Set(key, *value);
        } else {
            Remove(key);
        }
    }

    // The getters give no value for an absent key; text that does not read is reported.
    std::optional<int32_t> GetInt(std::string_view key) const;
    int32_t GetIntDefault(std::string_view key, int32_t def) const { return GetInt(key).value_or(def); }
    // By exact member name or number.
    std::optional<AbilityType> GetAbilityType(std::string_view key) const;
    // "True" or "False" in any capitals, white space around allowed.
    std::optional<bool> GetBool(std::string_view key) const;
    // Always a colour when the key is there, white when the text is not one.
    std::optional<engine::Color> GetColor(std::string_view key) const;
    // Split at every ",", empty parts included: the empty text is one empty element.
    std::optional<std::vector<std::string>> GetList(std::string_view key) const;
    std::vector<std::string> GetListDefault(std::string_view key) const {
        return GetList(key).value_or(std::vector<std::string>());
    }
    std::optional<OrderedSet<Condition>> GetConditions(std::string_view key) const;
    // One number per element of GetList; an element that does not read is reported and is 0.
    std::optional<std::vector<int32_t>> GetIntArray(std::string_view key) const;

private:
    const std::string* Value(std::string_view key) const;
    void Store(std::string_view key, std::string text);

    OrderedMap<std::string, std::string> dict;
};

} // namespace talemoot
