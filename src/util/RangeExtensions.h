#pragma once

#include "engine/RangeInt.h"

#include <cstdint>

namespace talemoot::RangeExtensions {

// start <= number < start + length.
bool Contains(const engine::RangeInt& range, int32_t number);

} // namespace talemoot::RangeExtensions
