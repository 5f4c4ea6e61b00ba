#include "util/RangeExtensions.h"

namespace talemoot::RangeExtensions {

bool Contains(const engine::RangeInt& range, int32_t number) {
    // In 64 bits, so a range that reaches past the largest 32-bit value does not wrap.
    return number >= range.start && int64_t{number} < int64_t{range.start} + range.length;
}

} // namespace talemoot::RangeExtensions
