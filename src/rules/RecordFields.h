#pragma once

#include "board/ModelManager.h"

#include <optional>

// Helpers of the entity classes that apply records to their fields.
namespace talemoot::RecordFields {

// Takes a value that was read into the field; true when there was one.
template <typename T> bool Take(const std::optional<T>& read, T& field) {
    if (read) {
        field = *read;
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
