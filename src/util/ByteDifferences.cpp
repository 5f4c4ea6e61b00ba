/*
 * Compares two byte arrays under a mask, passing over eight matching bytes in one step and going
 * byte by byte only through blocks that differ and a tail of under eight.
 */
#include "util/ByteDifferences.h"

#include <algorithm>
#include <cstring>

namespace talemoot {

bool ByteDifferences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                     std::uint8_t mask, std::size_t most, std::vector<std::uint32_t>& out) {
    out.clear();
    const std::size_t size = std::min(a.size(), b.size());
    // The mask repeated in all eight bytes, so 0x0F gives 0x0F0F0F0F0F0F0F0F and the machine's
    // byte order does not matter.
    const std::uint64_t masks = std::uint64_t{mask} * 0x0101010101010101u;
    for (std::size_t i = 0; i < size; i += 8) {
        if (i + 8 <= size) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (((x ^ y) & masks) == 0) {
                continue;
            }
        }
        for (std::size_t j = i; j < std::min(i + 8, size); ++j) {
            if (((a[j] ^ b[j]) & mask) != 0) {
                // Tested before adding, so exactly `most` differences still return true.
                if (out.size() == most) {
                    return false;
                }
                out.push_back(static_cast<std::uint32_t>(j));
            }
        }
    }
    return true;
}

} // namespace talemoot
