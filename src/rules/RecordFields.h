#pragma once

#include "board/ModelManager.h"

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

// Helpers of the entity classes that apply records to their fields.
namespace talemoot::RecordFields {

// Takes a value that was read into the field; true when there was one. A value read just now
// is moved there, not copied.
template <typename Read, typename T>
requires std::same_as<std::remove_cvref_t<Read>, std::optional<T>>
bool Take(Read&& read, T& field) {
    if (read) {
        field = *std::forward<Read>(read);
    }
    return read.has_value();
}

// The board's square index is stale once anything stands elsewhere or takes other room.
inline void MapUpdated() {
    if (ModelManager::instance) {
        ModelManager::instance->MapUpdated();
    }
}

} // namespace talemoot::RecordFields
