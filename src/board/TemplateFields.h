#pragma once

#include "engine/Vector.h"
#include "util/EnumNames.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace talemoot {
class Entity;
}

// Reading the values of a catalogue entry's class-specific fields: each reader throws
// std::invalid_argument saying which key holds what is wrong.
namespace talemoot::TemplateFields {

using Json = nlohmann::json;
// What a template does to each entity made from it.
using SetUp = std::function<void(Entity&)>;

template <typename V> struct IsList : std::false_type {};
template <typename E> struct IsList<std::vector<E>> : std::true_type {};

[[noreturn]] inline void Bad(std::string_view key, std::string_view what) {
    throw std::invalid_argument("\"" + std::string(key) + "\" " + std::string(what));
}

// An object whose every key is one of those named.
inline void OnlyKeys(const Json& object, std::string_view name,
                     std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) {
        Bad(name, "is not an object");
    }
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            Bad(name, "has an unknown field \"" + key + "\"");
        }
    }
}

inline const Json& List(const Json& value, std::string_view key) {
    if (!value.is_array()) {
        Bad(key, "is not a list");
    }
    return value;
}

template <typename V> V Read(const Json& value, std::string_view key) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) {
            Bad(key, "is not true or false");
        }
        return value.get<bool>();
    } else if constexpr (std::is_same_v<V, int32_t>) {
        if (!value.is_number_integer() || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            Bad(key, "is not a whole number");
        }
        return value.get<int32_t>();
    } else if constexpr (std::is_same_v<V, float>) {
        if (!value.is_number()) {
            Bad(key, "is not a number");
        }
        return value.get<float>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) {
            Bad(key, "is not text");
        }
        return value.get<std::string>();
    } else if constexpr (IsList<V>::value) {
        V read;
        for (const Json& each : List(value, key)) {
            read.push_back(Read<typename V::value_type>(each, key));
        }
        return read;
    } else if constexpr (std::is_same_v<V, engine::Vector3>) {
        if (!value.is_array() || value.size() != 3 ||
            !std::ranges::all_of(value, [](const Json& each) { return each.is_number(); })) {
            Bad(key, "is not 3 numbers");
        }
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    } else {
        const auto member = EnumFromName<V>(Read<std::string>(value, key));
        if (!member) {
            Bad(key, "names no member");
        }
        return *member;
    }
}

// The field read from the object's key when it has one; left as it is otherwise.
template <typename V> void Take(const Json& object, std::string_view key, V& field) {
    if (const auto found = object.find(key); found != object.end()) {
        field = Read<V>(*found, key);
    }
}

// How one key of an object sets a field of entities of class T.
struct Field {
    std::string_view key;
    std::function<SetUp(const Json&)> read;
};

template <typename T, typename V> Field Of(std::string_view key, V T::*field) {
    return {key, [key, field](const Json& value) -> SetUp {
                return [field, read = Read<V>(value, key)](Entity& entity) {
                    // A thing that changed model keeps its own class.
                    if (auto* typed = dynamic_cast<T*>(&entity)) {
                        typed->*field = read;
                    }
                };
            }};
}

// What each key of the object sets; a key no field has is bad, said with the object's name
// and the note.
inline std::vector<SetUp> ReadFields(const Json& object, std::string_view what,
                                     const std::vector<Field>& fields, std::string_view note = {}) {
    if (!object.is_object()) {
        Bad(what, "is not an object");
    }
    std::vector<SetUp> setUps;
    for (const auto& [key, value] : object.items()) {
        const auto field = std::ranges::find(fields, key, &Field::key);
        if (field == fields.end()) {
            Bad(what, "has no field \"" + key + "\"" + std::string(note));
        }
        setUps.push_back(field->read(value));
    }
    return setUps;
}

} // namespace talemoot::TemplateFields
