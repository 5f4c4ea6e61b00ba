/*
 * Turns one JSON value into the C++ type the caller names, choosing the branch at compile time.
 * Each branch checks the JSON kind before converting, so the library's own conversions and
 * exceptions are not relied on, and failures go through Bad with the key.
 */
#pragma once

#include "engine/Vector.h"
#include "util/EnumNames.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// Reading the typed values of a catalogue entry's own objects ("item", "trap" ...). A value of
// the wrong kind throws std::invalid_argument saying which key is wrong and how.
namespace talemoot::TemplateValues {

using Json = nlohmann::json;

// Never returns, so the branches of Read can go straight on to the conversion after a failed
// check.
[[noreturn]] inline void Bad(std::string_view key, std::string_view what) {
    throw std::invalid_argument("\"" + std::string(key) + "\" " + std::string(what));
}

template <typename V> V Read(const Json& value, std::string_view key) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) {
            Bad(key, "is not true or false");
        }
        return value.get<bool>();
    } else if constexpr (std::is_same_v<V, int32_t>) {
        // The range is tested before get, which would narrow silently: 3000000000 is refused, and
        // so is 3.0, which is stored as a float.
        if (!value.is_number_integer() || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            Bad(key, "is not a whole number");
        }
        return value.get<int32_t>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) {
            Bad(key, "is not text");
        }
        return value.get<std::string>();
    } else if constexpr (std::is_same_v<V, engine::Vector3>) {
        // The array and size tests come first, so the three indexes below exist.
        if (!value.is_array() || value.size() != 3 ||
            !std::ranges::all_of(value, [](const Json& each) { return each.is_number(); })) {
            Bad(key, "is not 3 numbers");
        }
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    } else {
        // Any other type is taken for an enum given by name. Reading it as text first means a
        // number fails with "is not text", an unknown name with "names no member".
        const auto member = EnumFromName<V>(Read<std::string>(value, key));
        if (!member) {
            Bad(key, "names no member");
        }
        return *member;
    }
}

} // namespace talemoot::TemplateValues
