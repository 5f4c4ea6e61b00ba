#pragma once

#include "sync/ChangeData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// What every fuzz target shares: its input as text, and the checks it makes of what the reader
// gives back. A check that fails ends the run the way a crash does, so libFuzzer keeps the input.
namespace talemoot::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// The record as its JSON reads back: a key without a value (read from a null or missing one)
// is written with the empty text.
inline ChangeData AsWritten(const ChangeData& record) {
    ChangeData written = record;
    for (const auto& prop : record.GetProperties()) {
        if (!prop.value) {
            written.Set(prop.key, "", true);
        }
    }
    return written;
}

} // namespace talemoot::fuzz
