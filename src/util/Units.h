#pragma once

#include <cstdint>

namespace talemoot::Units {

// Longest name a user may give, in UTF-16 code units.
inline constexpr int32_t textCharacterNameLimit = 128;
// Longest other text a user may write, in UTF-16 code units.
inline constexpr int32_t textCharacterLimit = 3000;

} // namespace talemoot::Units
