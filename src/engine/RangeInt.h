#pragma once

#include <cstdint>

namespace talemoot::engine {

// A run of whole numbers: start, start + 1, ... start + length - 1.
struct RangeInt {
    std::int32_t start = 0;
    std::int32_t length = 0;

    friend bool operator==(const RangeInt&, const RangeInt&) = default;
};

} // namespace talemoot::engine
