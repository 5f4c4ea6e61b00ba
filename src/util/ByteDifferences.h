#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talemoot {

// The indexes, in order, at which two byte arrays of one length differ in the bits of the mask;
// false, with `out` holding the first `most`, when more than `most` differ. Eight bytes are
// compared at a time, as most match.
bool ByteDifferences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                     std::uint8_t mask, std::size_t most, std::vector<std::uint32_t>& out);

} // namespace talemoot
